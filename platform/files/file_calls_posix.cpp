/*
 * Passes a path's narrow bytes unconverted to the POSIX calls and turns their failures into null
 * or false.
 */
#include <fcntl.h>
#include <unistd.h>

#include "file_calls.h"

namespace platform_files {

std::filesystem::path PathFromText(const char* text) { return std::filesystem::path(text); }

std::FILE* OpenFileToRead(const std::filesystem::path& path) {
  return std::fopen(path.c_str(), "rb");
}

std::FILE* CreateNewFile(const std::filesystem::path& path) {
  // Exclusive creation fails on every existing name, links included.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    close(descriptor);
    // The exclusive open above made this still empty file; left behind, it would make the next
    // attempt at the same path fail.
    unlink(path.c_str());
  }
  return file;
}

bool MayWriteFile(const std::filesystem::path& path) { return access(path.c_str(), W_OK) == 0; }

}  // namespace platform_files

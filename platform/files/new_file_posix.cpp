#include <fcntl.h>
#include <unistd.h>

#include "new_file.h"

namespace platform_files {

std::FILE* CreateNewFile(const char* path) {
  // Exclusive creation fails on every existing name, links included.
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    close(descriptor);
    unlink(path);
  }
  return file;
}

bool MayWriteFile(const char* path) { return access(path, W_OK) == 0; }

}  // namespace platform_files

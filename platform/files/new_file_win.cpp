#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "new_file.h"

namespace platform_files {

std::FILE* CreateNewFile(const char* path) {
  // The C runtime's fopen knows no exclusive mode; its _open does, in binary mode.
  const int descriptor =
      _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (!file) {
    _close(descriptor);
    _unlink(path);
  }
  return file;
}

bool MayWriteFile(const char* path) {
  constexpr int kWriteAccess = 2;
  return _access(path, kWriteAccess) == 0;
}

}  // namespace platform_files

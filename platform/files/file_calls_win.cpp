// Every call takes the path's wide form, the one PathFromText made from the ANSI text, so that
// each reads the same name.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>

#include "file_calls.h"

namespace platform_files {

std::filesystem::path PathFromText(const char* text) {
  // The file dialogs' ...A forms give ANSI text; the length counts the terminating null.
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 1) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length) != length) return {};
  wide.resize(static_cast<size_t>(length - 1));
  return std::filesystem::path(wide);
}

std::FILE* OpenFileToRead(const std::filesystem::path& path) {
  return _wfopen(path.c_str(), L"rb");
}

std::FILE* CreateNewFile(const std::filesystem::path& path) {
  // The C runtime's fopen knows no exclusive mode; its _wopen does, in binary mode.
  const int descriptor =
      _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
             _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (!file) {
    _close(descriptor);
    _wunlink(path.c_str());
  }
  return file;
}

bool MayWriteFile(const std::filesystem::path& path) {
  constexpr int kWriteAccess = 2;
  return _waccess(path.c_str(), kWriteAccess) == 0;
}

}  // namespace platform_files

// The preset library's base folder on Windows: the public Documents folder shared by all users,
// with '/' as its separator.
// The shell's header builds on windows.h, which must come first.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include "Vantorel.h"

std::string Vantorel::TARetrieveSystemPath() {
  // The shell writes at most MAX_PATH characters here, whatever the folder.
  char path[MAX_PATH] = {};
  if (FAILED(
          SHGetFolderPathA(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return "";
  }
  std::string base = path;
  for (char& c : base)
    if (c == '\\') c = '/';
  return base;
}

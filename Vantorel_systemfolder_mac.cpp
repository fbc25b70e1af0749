// The preset library's base folder on macOS: the shared user-data folder of the local domain
// (/Users/Shared), which the folder manager creates when it is missing.
#include <CoreServices/CoreServices.h>

#include <vector>

#include "Vantorel.h"

std::string Vantorel::TARetrieveSystemPath() {
  FSRef folder;
  if (FSFindFolder(kLocalDomain, kSharedUserDataFolderType, kCreateFolder, &folder) != noErr) {
    return "";
  }
  // 1024 bytes hold every path the system makes; a longer one is read whole, never cut.
  for (UInt32 size = 1024; size <= 65536; size *= 4) {
    std::vector<UInt8> path(size);
    if (FSRefMakePath(&folder, path.data(), size) == noErr) {
      return reinterpret_cast<const char*>(path.data());
    }
  }
  return "";
}

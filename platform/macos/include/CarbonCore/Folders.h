// The folder manager: well-known folders by domain and folder type.
#ifndef VANTOREL_MACOS_FOLDERS_H
#define VANTOREL_MACOS_FOLDERS_H

#include <CarbonCore/Files.h>

enum {
  kOnSystemDisk = -32768,
  kOnAppropriateDisk = -32767,
  kSystemDomain = -32766,
  kLocalDomain = -32765,
  kNetworkDomain = -32764,
  kUserDomain = -32763,
  kClassicDomain = -32762
};

enum {
  kSharedUserDataFolderType = 0x73646174  // 'sdat': data shared by all users (/Users/Shared)
};

enum { kDontCreateFolder = 0, kCreateFolder = 1 };

#ifdef __cplusplus
extern "C" {
#endif

// Finds the folder of `folderType` in the domain `vRefNum`, creating it when `createFolder` is
// set; fnfErr when it is unknown or missing, paramErr for a null reference. Any thread.
OSErr FSFindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder,
                   FSRef* foundRef);

#ifdef __cplusplus
}
#endif

#endif

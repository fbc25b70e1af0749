// File-system references of the Carbon file manager, as far as the folder lookup needs them.
#ifndef VANTOREL_MACOS_FILES_H
#define VANTOREL_MACOS_FILES_H

#include <CarbonCore/MacErrors.h>
#include <MacTypes.h>

typedef SInt16 FSVolumeRefNum;  // a volume, or one of the domain constants of Folders.h

// An opaque reference to a file or folder.
struct FSRef {
  UInt8 hidden[80];
};
typedef struct FSRef FSRef;

static_assert(sizeof(FSRef) == 80, "FSRef size");

#ifdef __cplusplus
extern "C" {
#endif

// Writes the POSIX path of `ref` as zero-terminated UTF-8 into `path` of `pathBufferSize` bytes;
// paramErr for null arguments, an unknown reference or a buffer too small. Any thread.
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 pathBufferSize);

#ifdef __cplusplus
}
#endif

#endif

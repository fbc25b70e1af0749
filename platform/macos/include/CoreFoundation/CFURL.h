// File URLs made from POSIX paths.
#ifndef VANTOREL_MACOS_CFURL_H
#define VANTOREL_MACOS_CFURL_H

#include <CoreFoundation/CFBase.h>

typedef const struct __CFURL* CFURLRef;

typedef CFIndex CFURLPathStyle;
enum { kCFURLPOSIXPathStyle = 0, kCFURLHFSPathStyle = 1, kCFURLWindowsPathStyle = 2 };

#ifdef __cplusplus
extern "C" {
#endif

CFTypeID CFURLGetTypeID(void);
// A new file URL for a POSIX path (trailing slashes dropped); null for other path styles.
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory);
// A new string of the URL's POSIX path, without a trailing slash; null for other styles.
CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle);
// Writes the path as zero-terminated UTF-8 into `buffer`; false when it does not fit.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen);
// Whether the URL names a directory.
Boolean CFURLHasDirectoryPath(CFURLRef anURL);

#ifdef __cplusplus
}
#endif

#endif

// Immutable byte buffers.
#ifndef VANTOREL_MACOS_CFDATA_H
#define VANTOREL_MACOS_CFDATA_H

#include <CoreFoundation/CFBase.h>

typedef const struct __CFData* CFDataRef;

#ifdef __cplusplus
extern "C" {
#endif

CFTypeID CFDataGetTypeID(void);
// A new buffer holding a copy of `length` bytes; null for a negative length or null bytes.
CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
// Number of bytes.
CFIndex CFDataGetLength(CFDataRef theData);
// The bytes, valid while the buffer lives (null when it is empty).
const UInt8* CFDataGetBytePtr(CFDataRef theData);
// Copies the bytes of `range` into `buffer`; a range outside the buffer copies nothing.
void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer);

#ifdef __cplusplus
}
#endif

#endif

// Data providers: bytes an image reads, wrapped without copying.
#ifndef VANTOREL_MACOS_CGDATAPROVIDER_H
#define VANTOREL_MACOS_CGDATAPROVIDER_H

#include <CoreGraphics/CGBase.h>

typedef struct CGDataProvider* CGDataProviderRef;
typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);

#ifdef __cplusplus
extern "C" {
#endif

// Wraps size bytes at data; releaseData (may be null) is called when the provider goes.
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData);
// Null is ignored.
void CGDataProviderRelease(CGDataProviderRef provider);

#ifdef __cplusplus
}
#endif

#endif

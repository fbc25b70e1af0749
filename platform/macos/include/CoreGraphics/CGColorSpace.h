// Colour spaces: reference-counted Core Foundation objects.
#ifndef VANTOREL_MACOS_CGCOLORSPACE_H
#define VANTOREL_MACOS_CGCOLORSPACE_H

#include <CoreGraphics/CGBase.h>

typedef struct CGColorSpace* CGColorSpaceRef;

typedef int32_t CGColorRenderingIntent;
enum { kCGRenderingIntentDefault = 0 };

#ifdef __cplusplus
extern "C" {
#endif

// A new device-dependent RGB colour space, or null.
CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void);
// A new colour space from a ColorSync profile (a CMProfileRef), or null when there is none.
CGColorSpaceRef CGColorSpaceCreateWithPlatformColorSpace(const void* ref);
// Null is ignored.
void CGColorSpaceRelease(CGColorSpaceRef space);

#ifdef __cplusplus
}
#endif

#endif

// Drawing contexts. A context is the graphics port of an AppKit graphics context
// (NSGraphicsContext's graphicsPort); drawing into it reaches that context's window or bitmap.
#ifndef VANTOREL_MACOS_CGCONTEXT_H
#define VANTOREL_MACOS_CGCONTEXT_H

#include <CoreGraphics/CGGeometry.h>
#include <CoreGraphics/CGImage.h>

typedef struct CGContext* CGContextRef;

#ifdef __cplusplus
extern "C" {
#endif

// Draws image scaled into rect (user space). Main thread, inside a paint callback.
void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);
// A size in user space as device pixels: larger on a high-resolution screen.
CGSize CGContextConvertSizeToDeviceSpace(CGContextRef c, CGSize size);

#ifdef __cplusplus
}
#endif

#endif

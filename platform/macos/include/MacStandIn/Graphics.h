// Test hooks of the Core Graphics, ColorSync and cursor stand-ins: the screen's pixel scale, the
// display profile's presence, what was drawn and where the cursor is. Not part of the macOS SDK.
// Main thread.
#ifndef VANTOREL_MACOS_STANDIN_GRAPHICS_H
#define VANTOREL_MACOS_STANDIN_GRAPHICS_H

#include <CoreGraphics/CoreGraphics.h>

// One CGContextDrawImage call: the image as it was described, the rectangle it filled.
struct MacStandInImageDraw {
  size_t width;
  size_t height;
  size_t bitsPerComponent;
  size_t bitsPerPixel;
  size_t bytesPerRow;
  CGBitmapInfo bitmapInfo;
  const void* data;  // the provider's bytes
  CGColorSpaceRef space;
  CGRect rect;
};

#ifdef __cplusplus
extern "C" {
#endif

// Device pixels per user-space unit that contexts report (1 at start; 2 for a Retina screen).
void MacStandIn_SetDeviceScale(CGFloat scale);
// Whether CMGetSystemProfile finds a display profile (true at start).
void MacStandIn_SetSystemProfileAvailable(Boolean available);
// Colour spaces made from a display profile, and device RGB ones, since the start.
UInt32 MacStandIn_ProfileColorSpacesMade(void);
UInt32 MacStandIn_DeviceRGBColorSpacesMade(void);
// Images drawn so far, and a copy of the last draw (false when there was none).
UInt32 MacStandIn_ImageDrawCount(void);
Boolean MacStandIn_LastImageDraw(struct MacStandInImageDraw* out);
// Makes the cursor calls fail (kCGErrorFailure) or succeed again.
void MacStandIn_SetCursorCallsFail(Boolean fail);
// Whether the cursor is hidden, and where CGDisplayMoveCursorToPoint last put it.
Boolean MacStandIn_CursorHidden(void);
CGPoint MacStandIn_LastCursorMove(void);
UInt32 MacStandIn_CursorMoveCount(void);

#ifdef __cplusplus
}
#endif

#endif

// Displays and the mouse cursor on them. Main thread.
#ifndef VANTOREL_MACOS_CGDIRECTDISPLAY_H
#define VANTOREL_MACOS_CGDIRECTDISPLAY_H

#include <CoreGraphics/CGGeometry.h>

typedef uint32_t CGDirectDisplayID;

#ifdef __cplusplus
extern "C" {
#endif

CGDirectDisplayID CGMainDisplayID(void);
// The display's height in pixels.
size_t CGDisplayPixelsHigh(CGDirectDisplayID display);
// Hiding and showing nest: the cursor shows again after as many shows as hides.
CGError CGDisplayHideCursor(CGDirectDisplayID display);
CGError CGDisplayShowCursor(CGDirectDisplayID display);
// point: pixels from the display's top left.
CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point);

#ifdef __cplusplus
}
#endif

#endif

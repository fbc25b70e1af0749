// The main display's size, from AppKit's main screen.
#import <AppKit/AppKit.h>
#include <CoreGraphics/CGDirectDisplay.h>

extern "C" size_t CGDisplayPixelsHigh(CGDirectDisplayID display) {
  if (display != CGMainDisplayID()) return 0;
  NSScreen* screen = [NSScreen mainScreen];
  return screen != nil ? (size_t)[screen frame].size.height : 0;
}

#import "CocoaEditorFixture.h"

@implementation KeyCatchingResponder
- (void)keyDown:(NSEvent*)event {
  ++keys;
}
@end

@implementation FakeWheelEvent
- (CGFloat)deltaY {
  return deltaY;
}
- (NSPoint)locationInWindow {
  return location;
}
- (NSUInteger)modifierFlags {
  return flags;
}
@end

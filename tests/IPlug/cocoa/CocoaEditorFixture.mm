#import "CocoaEditorFixture.h"

@implementation KeyCatchingResponder
- (void)keyDown:(NSEvent*)event {
  ++keys;
}
@end

#import "CocoaEditorFixture.h"

#import <Foundation/NSDebug.h>

#include <cstdio>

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

namespace cocoa_testing {

namespace {

FreedObjectMessages* gListening = nullptr;

}  // namespace

FreedObjectMessages::FreedObjectMessages()
    : mSavedZombies(NSZombieEnabled), mSavedHandler(_NSLog_printf_handler) {
  gListening = this;
  NSZombieEnabled = YES;
  _NSLog_printf_handler = &Hear;
}

FreedObjectMessages::~FreedObjectMessages() {
  NSZombieEnabled = mSavedZombies;
  _NSLog_printf_handler = mSavedHandler;
  gListening = nullptr;
}

std::string FreedObjectMessages::Reports() const {
  std::string all;
  for (const std::string& report : mReports) all += report + "\n";
  return all;
}

// Every message still reaches the test's output; a zombie's report is also kept.
void FreedObjectMessages::Hear(NSString* message) {
  std::string text = [message UTF8String];
  std::fputs(text.c_str(), stderr);
  if (gListening &&
      [message rangeOfString:@"sent to deallocated instance"].location != NSNotFound) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    gListening->mReports.push_back(text);
  }
}

}  // namespace cocoa_testing

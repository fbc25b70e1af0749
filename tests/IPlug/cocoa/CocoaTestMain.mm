// Test programs of the Cocoa editor: Cocoa readied as a host would, one autorelease pool for
// the whole run (each test drains its own inside).
#import <AppKit/AppKit.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSApplicationLoad();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  [pool release];
  return result;
}

// Test programs of the Cocoa editor: Cocoa readied as a host would, objects counted by class, one
// autorelease pool for the whole run (each test drains its own inside).
// GNUstep declares its per-class allocation counts, which tell leaked objects, only where NDEBUG is
// not defined.
#undef NDEBUG
#import <Foundation/NSDebug.h>

#import <AppKit/AppKit.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  GSDebugAllocationActive(YES);
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSApplicationLoad();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  [pool release];
  return result;
}

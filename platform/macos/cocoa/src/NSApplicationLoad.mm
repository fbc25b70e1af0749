// Readies Cocoa in a process that has not started it: the shared application object exists
// afterwards, as the editor's windows and events need.
#import <AppKit/AppKit.h>

extern "C" BOOL NSApplicationLoad(void) { return [NSApplication sharedApplication] != nil; }

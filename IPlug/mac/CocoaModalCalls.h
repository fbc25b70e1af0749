// The platform calls with which the macOS editor waits for the user: tracking a context menu and
// running an open or save panel. Each is one replaceable function, so that tests can answer in
// the user's place: GNUstep's menu tracking cannot be ended from code, and a panel would wait
// for a user who is not there. Everything around these calls runs for real. Main thread.
#pragma once

#import <AppKit/AppKit.h>

struct CocoaModalCalls {
  // Shows menu as a context menu for event; the chosen entry sends its action along the
  // responder chain that starts at view. Returns when the menu closes.
  void (*popUpContextMenu)(NSMenu* menu, NSEvent* event, NSView* view);
  // Runs panel modally in folder proposing file; the chosen path, or nil when cancelled.
  NSString* (*runSavePanel)(NSSavePanel* panel, NSString* folder, NSString* file);
  // Runs panel modally in folder proposing file, offering files of types; the chosen path, or
  // nil when cancelled.
  NSString* (*runOpenPanel)(NSOpenPanel* panel, NSString* folder, NSString* file, NSArray* types);
};

// The calls in use: the platform's unless a test replaced them.
CocoaModalCalls& CocoaModal();
// The platform's own calls.
CocoaModalCalls PlatformModalCalls();

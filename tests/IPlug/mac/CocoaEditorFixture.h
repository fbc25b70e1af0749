// Helpers for tests of the Cocoa editor: an IGraphicsMac attached to a recording plug-in, its
// view open in a borderless window, a control that records what reaches it, synthetic events,
// the run loop run for a while, and the answers a test gives in place of the user.
#pragma once

#import <AppKit/AppKit.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#import "CocoaModalCalls.h"
#include "IControl.h"
#import "IGraphicsCocoa.h"
#include "IGraphicsMac.h"
#include "RecordingPlug.h"

namespace cocoa_testing {

// One call that reached a RecordingControl.
struct Heard {
  std::string what;  // "down", "dblclick", "up", "drag", "wheel", "key", "over"
  int x, y;
  IMouseMod mod;
  int value;  // wheel steps or key number
};

class RecordingControl : public IControl {
 public:
  RecordingControl(IPlugBase* plug, IRECT rect, int paramIdx = -1)
      : IControl(plug, rect, paramIdx) {}
  bool Draw(IGraphics* graphics) override {
    ++draws;
    graphics->FillIRect(&colour, &Rect);
    return true;
  }
  void OnMouseDown(int x, int y, IMouseMod* mod) override { Hear("down", x, y, mod); }
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override { Hear("dblclick", x, y, mod); }
  void OnMouseUp(int x, int y, IMouseMod* mod) override { Hear("up", x, y, mod); }
  void OnMouseDrag(int x, int y, int, int, IMouseMod* mod) override { Hear("drag", x, y, mod); }
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d) override { Hear("wheel", x, y, mod, d); }
  void OnMouseOver(int x, int y, IMouseMod* mod) override { Hear("over", x, y, mod); }
  bool OnKeyDown(int x, int y, int key) override {
    heard.push_back({"key", x, y, IMouseMod(), key});
    return takesKeys;
  }
  void TextFromTextEntry(const char* text) override { typed.push_back(text); }

  std::vector<Heard> heard;
  std::vector<std::string> typed;
  int draws = 0;
  bool takesKeys = true;
  IColor colour = COLOR_BLUE;

 private:
  void Hear(const char* what, int x, int y, IMouseMod* mod, int value = 0) {
    heard.push_back({what, x, y, mod ? *mod : IMouseMod(), value});
  }
};

// A control that opens a text entry for its parameter on a right-button press, as the
// framework's controls do where prompting is allowed (the instrument's keep it off).
class PromptingControl : public IControl {
 public:
  PromptingControl(IPlugBase* plug, IRECT rect, int paramIdx) : IControl(plug, rect, paramIdx) {
    SetPromptDisabled(false);
  }
  bool Draw(IGraphics*) override { return true; }
};

// While one lives, objects freed are kept as GNUstep's zombies, which report every message sent
// to them through NSLog instead of reading freed memory: it collects those reports.
class FreedObjectMessages {
 public:
  FreedObjectMessages();
  ~FreedObjectMessages();
  FreedObjectMessages(const FreedObjectMessages&) = delete;
  FreedObjectMessages& operator=(const FreedObjectMessages&) = delete;

  // The reports so far, one a line ("" when none).
  std::string Reports() const;
  size_t Count() const { return mReports.size(); }

 private:
  static void Hear(NSString* message);

  BOOL mSavedZombies;
  NSLog_printf_handler* mSavedHandler;
  std::vector<std::string> mReports;
};

// A responder that takes the keys a view passes on.
}  // namespace cocoa_testing

@interface KeyCatchingResponder : NSResponder {
 @public
  int keys;
}
@end

// A wheel event (GNUstep makes none from code): answers what the view asks of one.
@interface FakeWheelEvent : NSObject {
 @public
  CGFloat deltaY;
  NSPoint location;
  NSUInteger flags;
}
- (CGFloat)deltaY;
- (NSPoint)locationInWindow;
- (NSUInteger)modifierFlags;
@end

namespace cocoa_testing {

// The run loop runs (timers fire, repaints happen) for about seconds.
inline void RunLoopFor(double seconds) {
  NSDate* until = [NSDate dateWithTimeIntervalSinceNow:seconds];
  while ([until timeIntervalSinceNow] > 0) {
    [[NSRunLoop currentRunLoop] runMode:NSDefaultRunLoopMode beforeDate:until];
  }
}

// A borderless window of width by height at the screen's bottom left, as a host's; the caller
// releases it (closing it does not).
inline NSWindow* MakeHostWindow(int width, int height) {
  NSWindow* window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, width, height)
                                                 styleMask:NSBorderlessWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
  [window setReleasedWhenClosed:NO];
  return window;
}

// A mouse event at point (x, y) of window's content.
inline NSEvent* MouseEvent(NSWindow* window, NSEventType type, double x, double y,
                           NSUInteger flags = 0, int clicks = 1) {
  return [NSEvent mouseEventWithType:type
                            location:NSMakePoint(x, y)
                       modifierFlags:flags
                           timestamp:0
                        windowNumber:[window windowNumber]
                             context:nil
                         eventNumber:0
                          clickCount:clicks
                            pressure:1];
}

inline NSEvent* KeyEvent(NSWindow* window, unsigned short keyCode, NSString* characters) {
  return [NSEvent keyEventWithType:NSKeyDown
                          location:NSZeroPoint
                     modifierFlags:0
                         timestamp:0
                      windowNumber:[window windowNumber]
                           context:nil
                        characters:characters
       charactersIgnoringModifiers:characters
                         isARepeat:NO
                           keyCode:keyCode];
}

// A right-button click at point (x, y) of window's content, through the window.
inline void RightClickIn(NSWindow* window, double x, double y) {
  [window sendEvent:MouseEvent(window, NSRightMouseDown, x, y)];
  [window sendEvent:MouseEvent(window, NSRightMouseUp, x, y)];
}

// Types text through window, one key event a character.
inline void TypeInto(NSWindow* window, NSString* text) {
  for (NSUInteger i = 0; i < [text length]; ++i) {
    [window sendEvent:KeyEvent(window, 0, [text substringWithRange:NSMakeRange(i, 1)])];
  }
}

// A recording plug-in (Audio Unit API) with a Mac editor of width by height, attached.
struct MacEditor {
  explicit MacEditor(int width = 100, int height = 480, int nParams = 4) : plug(Config(nParams)) {
    for (int i = 0; i < nParams; ++i) plug.GetParamAt(i)->InitDouble("p", 0.0, 0.0, 10.0, 0.01);
    graphics = new IGraphicsMac(&plug, width, height, 25);
    plug.AttachGraphics(graphics);
  }
  ~MacEditor() {
    Close();
    [pool release];
  }
  static RecordingPlug::Config Config(int nParams) {
    RecordingPlug::Config config;
    config.nParams = nParams;
    config.api = kAPIAU;
    return config;
  }
  RecordingControl* Add(IRECT rect, int paramIdx = -1) {
    auto* control = new RecordingControl(&plug, rect, paramIdx);
    graphics->AttachControl(control);
    return control;
  }
  PromptingControl* AddPrompting(IRECT rect, int paramIdx) {
    auto* control = new PromptingControl(&plug, rect, paramIdx);
    graphics->AttachControl(control);
    return control;
  }
  // Opens the view in a borderless window at the screen's bottom left; answers the view.
  IGraphicsCocoa_vVantorel_au* Open() {
    MakeWindow();
    view = static_cast<IGraphicsCocoa_vVantorel_au*>(graphics->OpenWindow(nullptr));
    [[window contentView] addSubview:view];
    [window orderFront:nil];
    return view;
  }
  // Opens the view inside a view of the host's, which fills the window; answers that view
  // (retained by the window only).
  NSView* OpenInContainer() {
    MakeWindow();
    NSView* container = [[[NSView alloc] initWithFrame:[[window contentView] bounds]] autorelease];
    [[window contentView] addSubview:container];
    view = static_cast<IGraphicsCocoa_vVantorel_au*>(graphics->OpenWindow(container));
    [window orderFront:nil];
    return container;
  }
  void Close() {
    if (view) [view removeFromSuperview];
    view = nil;
    [window close];
    [window release];
    window = nil;
  }
  // A mouse event at view point (x, y) of the window.
  NSEvent* Mouse(NSEventType type, double x, double y, NSUInteger flags = 0, int clicks = 1) {
    return MouseEvent(window, type, x, y, flags, clicks);
  }
  // A wheel turn of dy at view point (x, y); autoreleased.
  NSEvent* Wheel(double x, double y, CGFloat dy, NSUInteger flags = 0) {
    FakeWheelEvent* event = [[[FakeWheelEvent alloc] init] autorelease];
    event->deltaY = dy;
    event->location = NSMakePoint(x, y);
    event->flags = flags;
    return static_cast<NSEvent*>(static_cast<id>(event));
  }
  // Hands an event to the window, which sends it where the platform would.
  void Send(NSEvent* event) { [window sendEvent:event]; }
  void Type(NSString* text) { TypeInto(window, text); }
  NSEvent* Key(unsigned short keyCode, NSString* characters) {
    return KeyEvent(window, keyCode, characters);
  }

  void MakeWindow() { window = MakeHostWindow(graphics->Width(), graphics->Height()); }

  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  RecordingPlug plug;
  IGraphicsMac* graphics;  // owned by plug
  NSWindow* window = nil;
  IGraphicsCocoa_vVantorel_au* view = nil;
};

// Replaces the platform's modal calls for one test and puts them back afterwards.
class ModalAnswers {
 public:
  ModalAnswers() : mSaved(CocoaModal()) { Current() = this; }
  ~ModalAnswers() {
    CocoaModal() = mSaved;
    Current() = nullptr;
  }
  // What happens while a menu is shown: menu, and the view its actions start from.
  std::function<void(NSMenu*, NSView*)> onMenu;
  // What a panel answers: the chosen path, or nil to cancel.
  std::function<NSString*(NSSavePanel*, NSString* folder, NSString* file, NSArray* types)> onPanel;

  void Install() {
    CocoaModal().popUpContextMenu = [](NSMenu* menu, NSEvent*, NSView* view) {
      if (Current()->onMenu) Current()->onMenu(menu, view);
    };
    CocoaModal().runSavePanel = [](NSSavePanel* panel, NSString* folder, NSString* file) {
      return Current()->onPanel ? Current()->onPanel(panel, folder, file, nil) : nil;
    };
    CocoaModal().runOpenPanel = [](NSOpenPanel* panel, NSString* folder, NSString* file,
                                   NSArray* types) {
      return Current()->onPanel ? Current()->onPanel(panel, folder, file, types) : nil;
    };
  }

 private:
  static ModalAnswers*& Current() {
    static ModalAnswers* current = nullptr;
    return current;
  }
  CocoaModalCalls mSaved;
};

// Chooses the entry at path (positions from the top menu down) as the user would: its action
// travels the responder chain from view.
inline void ChooseEntry(NSMenu* menu, NSView* view, const std::vector<int>& path) {
  NSMenu* current = menu;
  for (size_t i = 0; i < path.size(); ++i) {
    NSMenuItem* item = [current itemAtIndex:path[i]];
    if (i + 1 < path.size()) {
      current = [item submenu];
    } else {
      [view tryToPerform:[item action] with:item];
    }
  }
}

}  // namespace cocoa_testing

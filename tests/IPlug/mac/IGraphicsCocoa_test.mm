// The Cocoa view: coordinate, key and modifier rules, its timer and paint, events reaching the
// editor, and its removal from the window.
#import "CocoaEditorFixture.h"

#include <MacStandIn/Graphics.h>

using cocoa_testing::MacEditor;
using cocoa_testing::RecordingControl;
using cocoa_testing::RunLoopFor;

namespace {

constexpr int kH = 480;

bool SameRect(NSRect a, NSRect b) {
  return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
         a.size.height == b.size.height;
}

}  // namespace

TEST(CocoaCoordinates, EditorRectanglesBecomeViewRectanglesAndPaintsGrowByOne) {
  const struct {
    IRECT editor;
    NSRect view;
    IRECT back;  // the editor rectangle drawRect: makes of the view rectangle
  } cases[] = {
      {IRECT(10, 20, 30, 40), NSMakeRect(10, 439, 21, 21), IRECT(10, 20, 31, 41)},
      {IRECT(0, 0, 100, 480), NSMakeRect(0, -1, 101, 481), IRECT(0, 0, 101, 481)},
      {IRECT(5, 470, 6, 479), NSMakeRect(5, 0, 2, 10), IRECT(5, 470, 7, 480)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameRect(ToNSRect(c.editor, kH), c.view)) << c.editor.Left;
    EXPECT_EQ(FromPaintRect(c.view, kH), c.back) << c.editor.Left;
  }
  // Each coordinate is truncated on its own.
  EXPECT_EQ(FromPaintRect(NSMakeRect(10.7, 439.9, 21.9, 21.2), kH), IRECT(10, 20, 31, 41));
}

TEST(CocoaCoordinates, MousePositionsAreShiftedLeftAndUp) {
  const struct {
    NSPoint view;
    int x, y;
  } cases[] = {
      {NSMakePoint(2, kH - 3), 0, 0},       {NSMakePoint(0, 0), -2, kH - 3},
      {NSMakePoint(0, kH), -2, -3},         {NSMakePoint(12.9, 100.99), 10, kH - 103},
      {NSMakePoint(-0.5, 0.5), -2, kH - 3},
  };
  for (const auto& c : cases) {
    int x = 99, y = 99;
    ToEditorPoint(c.view, kH, &x, &y);
    EXPECT_EQ(x, c.x) << c.view.x << "," << c.view.y;
    EXPECT_EQ(y, c.y) << c.view.x << "," << c.view.y;
  }
}

TEST(CocoaKeys, KeyCodesAndCharactersGiveTheEditorsKeyNumbers) {
  const struct {
    unsigned short code;
    unichar character;
    int key;
  } cases[] = {
      {49, ' ', kKeySpace},
      {49, 0x00A0, kKeySpace},
      {126, 0xF700, kKeyUpArrow},
      {125, 0xF701, kKeyDownArrow},
      {123, 0xF702, kKeyLeftArrow},
      {124, 0xF703, kKeyRightArrow},
      {0, 'a', 15},
      {0, 'A', 15},
      {6, 'z', 40},
      {6, 'Z', 40},
      {29, '0', 5},
      {25, '9', 14},
      {43, ',', -1},
      {0, 0x00E9, -1},
      {10, ' ', -1},  // a blank from another key
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyNumberFor(c.code, c.character), c.key) << c.code << " " << c.character;
  }
}

TEST(CocoaModifiers, LeftAndRightButtonEventsMapTheModifierKeys) {
  const struct {
    NSUInteger flags;
    bool right;
    IMouseMod mod;
  } cases[] = {
      {0, false, IMouseMod(true, false)},
      {NSCommandKeyMask, false, IMouseMod(true, true)},
      {NSShiftKeyMask | NSControlKeyMask, false, IMouseMod(true, false, true, true)},
      {NSAlternateKeyMask, true, IMouseMod(false, true, false, false, true)},
      {NSCommandKeyMask, true, IMouseMod(false, true)},
      {NSShiftKeyMask | NSAlternateKeyMask, false, IMouseMod(true, false, true, false, true)},
  };
  for (const auto& c : cases) {
    const IMouseMod mod = ModifiersFor(c.flags, c.right);
    EXPECT_EQ(mod.L, c.mod.L) << c.flags;
    EXPECT_EQ(mod.R, c.mod.R) << c.flags;
    EXPECT_EQ(mod.S, c.mod.S) << c.flags;
    EXPECT_EQ(mod.C, c.mod.C) << c.flags;
    EXPECT_EQ(mod.A, c.mod.A) << c.flags;
  }
}

TEST(CocoaView, PlainInitRunsTheViewInitialiserAndStaysDetached) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  IGraphicsCocoa_vVantorel_au* view = [[IGraphicsCocoa_vVantorel_au alloc] init];
  ASSERT_NE(view, nil);
  // Only NSView's initialiser makes the subview list a view is born with.
  EXPECT_NE([view subviews], nil);
  EXPECT_FALSE([view isOpaque]);
  EXPECT_EQ([view graphics], nullptr);
  [view drawRect:NSMakeRect(0, 0, 10, 10)];  // detached: nothing to draw, nothing happens
  [view release];
  [pool release];
}

TEST(CocoaView, OpensAtTheEditorsSizeAndMouseEventsReachTheControlUnderThePointer) {
  MacEditor e;
  RecordingControl* control = e.Add(IRECT(0, 0, 100, 480), 1);
  IGraphicsCocoa_vVantorel_au* view = e.Open();
  EXPECT_TRUE(e.graphics->WindowIsOpen());
  EXPECT_EQ(e.graphics->GetWindow(), view);
  EXPECT_TRUE(SameRect([view frame], NSMakeRect(0, 0, 100, 480)));
  EXPECT_TRUE([view isOpaque]);
  EXPECT_EQ([e.window firstResponder], view);

  [view mouseDown:e.Mouse(NSLeftMouseDown, 2, kH - 3)];
  [view mouseDragged:e.Mouse(NSLeftMouseDragged, 12, kH - 13)];
  [view mouseUp:e.Mouse(NSLeftMouseUp, 12, kH - 13)];
  [view mouseDown:e.Mouse(NSLeftMouseDown, 2, kH - 3, 0, 2)];
  [view mouseDown:e.Mouse(NSLeftMouseDown, 2, kH - 3, 0, 3)];
  [view mouseDown:e.Mouse(NSLeftMouseDown, 30, 30, NSCommandKeyMask)];
  [view rightMouseDown:e.Mouse(NSRightMouseDown, 30, 30, NSAlternateKeyMask, 2)];
  [view rightMouseDragged:e.Mouse(NSRightMouseDragged, 31, 30)];
  [view rightMouseUp:e.Mouse(NSRightMouseUp, 31, 30)];

  const std::vector<std::string> expected = {"down", "drag", "up",   "dblclick", "dblclick",
                                             "down", "down", "drag", "up"};
  ASSERT_EQ(control->heard.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(control->heard[i].what, expected[i]) << i;
  EXPECT_EQ(control->heard[0].x, 0);
  EXPECT_EQ(control->heard[0].y, 0);
  EXPECT_EQ(control->heard[1].x, 10);
  EXPECT_EQ(control->heard[1].y, 10);
  EXPECT_TRUE(control->heard[5].mod.L && control->heard[5].mod.R);
  EXPECT_EQ(control->heard[5].x, 28);
  EXPECT_EQ(control->heard[5].y, kH - 33);
  const IMouseMod right = control->heard[6].mod;
  EXPECT_TRUE(!right.L && right.R && right.A);
  // The press and release of each gesture on the parameter's control reach the host in pairs.
  EXPECT_EQ(e.plug.EventsOf(RecordingPlug::Call::kBeginInformHostOfParamChange).size(),
            e.plug.EventsOf(RecordingPlug::Call::kEndInformHostOfParamChange).size());
}

TEST(CocoaView, KeysGoToTheControlUnderTheLastMousePositionOrOnToTheNextResponder) {
  MacEditor e;
  e.Add(IRECT(0, 0, 100, 480));  // the background: keys over it are not the editor's
  RecordingControl* control = e.Add(IRECT(10, 10, 60, 60));
  IGraphicsCocoa_vVantorel_au* view = e.Open();
  KeyCatchingResponder* next = [[KeyCatchingResponder alloc] init];
  [view setNextResponder:next];

  [view keyDown:e.Key(0, @"a")];  // before any mouse event: (0, 0) is over the background
  EXPECT_TRUE(control->heard.empty());
  EXPECT_EQ(next->keys, 1);

  [view mouseMoved:e.Mouse(NSMouseMoved, 22, kH - 23)];  // editor (20, 20)
  [view keyDown:e.Key(0, @"A")];
  [view keyDown:e.Key(49, @" ")];
  [view keyDown:e.Key(126, [NSString stringWithFormat:@"%C", (unichar)NSUpArrowFunctionKey])];
  [view keyDown:e.Key(43, @",")];  // no key number: passed on untouched
  [view keyDown:e.Key(0, @"")];    // no character: dropped
  [view keyDown:e.Key(0, @"ab")];  // two characters: dropped
  control->takesKeys = false;
  [view keyDown:e.Key(7, @"x")];  // not taken: passed on

  ASSERT_EQ(control->heard.size(), 4u);
  EXPECT_EQ(control->heard[0].value, 15);
  EXPECT_EQ(control->heard[0].x, 20);
  EXPECT_EQ(control->heard[0].y, 20);
  EXPECT_EQ(control->heard[1].value, kKeySpace);
  EXPECT_EQ(control->heard[2].value, kKeyUpArrow);
  EXPECT_EQ(control->heard[3].value, kKeyAlphaA + ('x' - 'a'));
  EXPECT_EQ(next->keys, 3);
  [view setNextResponder:nil];
  [next release];
}

TEST(CocoaView, TheTimerRepaintsDirtyControlsIntoTheWindow) {
  MacEditor e(100, kH);
  RecordingControl* control = e.Add(IRECT(10, 20, 30, 40), 0);
  e.graphics->SetParameterFromPlug(0, 0.0, false);  // the control's first value
  IGraphicsCocoa_vVantorel_au* view = e.Open();
  RunLoopFor(0.2);
  control->draws = 0;
  const UInt32 drawsBefore = MacStandIn_ImageDrawCount();

  e.plug.GetParamAt(0)->SetPlainValue(5.0);
  e.graphics->SetParameterFromPlug(0, 5.0, false);  // the control changes, so it is dirty
  RunLoopFor(0.3);
  EXPECT_GE(control->draws, 1);
  EXPECT_GT(MacStandIn_ImageDrawCount(), drawsBefore);
  // The dirty rectangle came back to the editor one pixel larger on the right and at the bottom.
  EXPECT_EQ(e.graphics->GetDrawRECT(), IRECT(10, 20, 31, 41));

  // The picture in the window: the control's blue inside its rectangle, nothing drawn elsewhere.
  NSBitmapImageRep* picture = [view bitmapImageRepForCachingDisplayInRect:[view bounds]];
  [view cacheDisplayInRect:[view bounds] toBitmapImageRep:picture];
  NSColor* inside = [picture colorAtX:15 y:25];  // bitmap rows count from the top
  NSColor* outside = [picture colorAtX:50 y:100];
  EXPECT_NEAR([inside blueComponent], 1.0, 0.01);
  EXPECT_NEAR([inside redComponent], 0.0, 0.01);
  EXPECT_NEAR([outside blueComponent], 0.0, 0.01);

  // An idle editor repaints nothing.
  control->draws = 0;
  RunLoopFor(0.2);
  EXPECT_EQ(control->draws, 0);
}

TEST(CocoaView, TheHostsRemovalClosesTheEditorAndLaterEventsDoNothing) {
  MacEditor e;
  RecordingControl* control = e.Add(IRECT(0, 0, 100, 480), 0);
  IGraphicsCocoa_vVantorel_au* view = [e.Open() retain];
  RunLoopFor(0.1);
  control->draws = 0;
  [view removeFromSuperview];
  e.view = nil;
  EXPECT_FALSE(e.graphics->WindowIsOpen());
  EXPECT_EQ([view superview], nil);
  EXPECT_EQ([view graphics], nullptr);
  EXPECT_FALSE([view isOpaque]);

  [view mouseDown:e.Mouse(NSLeftMouseDown, 10, 10)];
  [view keyDown:e.Key(0, @"a")];
  [view onTimer:nil];
  e.graphics->SetAllControlsDirty();
  RunLoopFor(0.1);
  [view release];
  EXPECT_TRUE(control->heard.empty());
  EXPECT_EQ(control->draws, 0);
}

TEST(CocoaView, ClosingTheEditorFirstTakesTheViewOutOfItsWindow) {
  MacEditor e;
  IGraphicsCocoa_vVantorel_au* view = [e.Open() retain];
  e.graphics->CloseWindow();
  e.view = nil;
  EXPECT_EQ([view superview], nil);
  EXPECT_EQ([view graphics], nullptr);
  EXPECT_FALSE(e.graphics->WindowIsOpen());
  e.graphics->CloseWindow();  // a second close does nothing
  [view release];
}

TEST(CocoaView, TooltipsAreRegisteredForVisibleControlsAndNamedByTheControlUnderThePointer) {
  MacEditor e;
  RecordingControl* named = e.Add(IRECT(0, 0, 50, 50));
  named->SetTooltip("Energy");
  RecordingControl* hidden = e.Add(IRECT(50, 0, 100, 50));
  hidden->Hide(true);
  e.graphics->EnableTooltips(true);
  IGraphicsCocoa_vVantorel_au* view = e.Open();
  e.graphics->UpdateTooltips();

  NSString* text = [view view:view stringForToolTip:0 point:NSZeroPoint userData:nullptr];
  EXPECT_STREQ([text UTF8String], "");  // no control under the pointer yet
  e.graphics->HandleMouseOver(true);
  [view mouseMoved:e.Mouse(NSMouseMoved, 12, kH - 13)];
  text = [view view:view stringForToolTip:0 point:NSZeroPoint userData:nullptr];
  EXPECT_STREQ([text UTF8String], "Energy");
}

TEST(CocoaView, WheelStepsAreTheVerticalDeltaTruncatedTowardsZero) {
  MacEditor e;
  RecordingControl* control = e.Add(IRECT(0, 0, 100, 480));
  IGraphicsCocoa_vVantorel_au* view = e.Open();
  const struct {
    CGFloat delta;
    int steps;
  } cases[] = {{0.9, 0}, {0.7, 0}, {-1.6, -1}, {2.5, 2}, {-0.2, 0}};
  for (const auto& c : cases) [view scrollWheel:e.Wheel(12, kH - 13, c.delta, NSShiftKeyMask)];
  ASSERT_EQ(control->heard.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(control->heard[i].what, "wheel");
    EXPECT_EQ(control->heard[i].value, cases[i].steps) << cases[i].delta;
    EXPECT_EQ(control->heard[i].x, 10);
    EXPECT_EQ(control->heard[i].y, 10);
    EXPECT_TRUE(control->heard[i].mod.L && control->heard[i].mod.S);
  }
}

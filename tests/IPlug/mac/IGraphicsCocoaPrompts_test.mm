// Native popup menus built from IPopupMenu and the chosen item; the text field, its formatter,
// and a text entry's commit and cancel.
#undef NDEBUG  // GNUstep declares its allocation counts only then
#import <Foundation/NSDebug.h>

#import "CocoaEditorFixture.h"

#import "IGraphicsCocoaPrompts.h"
#include "IPopupMenu.h"

using cocoa_testing::ChooseEntry;
using cocoa_testing::MacEditor;
using cocoa_testing::ModalAnswers;
using cocoa_testing::RecordingControl;

namespace {

// The preset selector's shape: two items, then a sub-menu of five.
struct PresetMenu {
  PresetMenu() {
    main.AddItem("Load...");
    main.AddItem("Save...");
    for (int i = 0; i < 5; ++i) sub.AddItem(("Factory " + std::to_string(i)).c_str());
    main.AddItem("Factory", &sub);
  }
  IPopupMenu main;
  IPopupMenu sub;  // owned here, not by main
};

NSString* Title(NSMenu* menu, int i) { return [[menu itemAtIndex:i] title]; }

}  // namespace

TEST(CocoaMenus, EveryModelItemBecomesOneEntryWithItsFlags) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  IPopupMenu sub;
  sub.AddItem("inner");
  IPopupMenu menu;
  menu.AddItem("plain");
  menu.AddItem("disabled and ticked", -1, IPopupMenuItem::kDisabled | IPopupMenuItem::kChecked);
  menu.AddItem("indented", -1, IPopupMenuItem::kTitle);
  menu.AddSeparator();
  IPopupMenuItem* both = menu.AddItem("sub and separator", &sub);
  both->SetChecked(true);  // flags are not applied to a sub-menu's entry
  NSView* receiver = [[[IGraphicsMenuRcvr_vVantorel_au alloc] init] autorelease];
  IGraphicsNSMenu_vVantorel_au* native = [[[IGraphicsNSMenu_vVantorel_au alloc]
      initWithIPopupMenuAndReciever:(&menu):(receiver)] autorelease];
  ASSERT_EQ([native numberOfItems], 5);
  EXPECT_EQ([native AssociatedIPopupMenu], &menu);
  EXPECT_FALSE([native autoenablesItems]);

  NSMenuItem* plain = [native itemAtIndex:0];
  EXPECT_STREQ([[plain title] UTF8String], "plain");
  EXPECT_TRUE([plain isEnabled]);
  EXPECT_EQ([plain state], NSOffState);
  EXPECT_STREQ([NSStringFromSelector([plain action]) UTF8String], "OnMenuSelection:");
  EXPECT_EQ([plain target], nil);
  NSMenuItem* disabled = [native itemAtIndex:1];
  EXPECT_FALSE([disabled isEnabled]);
  EXPECT_EQ([disabled state], NSOnState);
  EXPECT_EQ([[native itemAtIndex:2] indentationLevel], 1);
  EXPECT_EQ([[native itemAtIndex:0] indentationLevel], 0);
  EXPECT_TRUE([[native itemAtIndex:3] isSeparatorItem]);
  NSMenuItem* subEntry = [native itemAtIndex:4];
  EXPECT_FALSE([subEntry isSeparatorItem]);
  ASSERT_TRUE([[subEntry submenu] isKindOfClass:[IGraphicsNSMenu_vVantorel_au class]]);
  EXPECT_EQ([static_cast<IGraphicsNSMenu_vVantorel_au*>([subEntry submenu]) AssociatedIPopupMenu],
            &sub);
  EXPECT_EQ([subEntry state], NSOffState);
  EXPECT_STREQ([Title([subEntry submenu], 0) UTF8String], "inner");
  [pool release];
}

TEST(CocoaMenus, NumberPrefixesFollowTheMenusStyle) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const struct {
    int style;
    const char* first;
    const char* eleventh;
  } cases[] = {{0, "item", "item"},
               {1, "1: item", "11: item"},
               {2, "01: item", "11: item"},
               {3, "001: item", "011: item"}};
  for (const auto& c : cases) {
    IPopupMenu menu;
    for (int i = 0; i < 11; ++i) menu.AddItem("item");
    menu.SetPrefix(c.style);
    IGraphicsNSMenu_vVantorel_au* native =
        [[[IGraphicsNSMenu_vVantorel_au alloc] initWithIPopupMenuAndReciever:(&menu
                                                                              ):(nil)] autorelease];
    EXPECT_STREQ([Title(native, 0) UTF8String], c.first) << c.style;
    EXPECT_STREQ([Title(native, 10) UTF8String], c.eleventh) << c.style;
  }
  [pool release];
}

TEST(CocoaMenus, TheChoiceComesBackInTheMenuThatHoldsIt) {
  ModalAnswers answers;
  std::vector<int> choice;
  bool mutexFree = false;
  MacEditor e;
  RecordingControl* control = e.Add(IRECT(10, 10, 60, 30), 0);
  answers.onMenu = [&](NSMenu* menu, NSView* view) {
    mutexFree = e.plug.GetInstanceMutex()->HeldDepth() == 0;
    ChooseEntry(menu, view, choice);
  };
  answers.Install();
  e.Open();
  WDL_MutexLock lock(e.plug.GetInstanceMutex());
  e.graphics->OnMouseDown(20, 20, nullptr);  // the control holds the mouse
  PresetMenu presets;
  IRECT area(60, 40, 440, 65);

  choice = {2, 0};
  EXPECT_EQ(e.graphics->CreateIPopupMenu(&presets.main, &area), &presets.sub);
  EXPECT_EQ(presets.sub.GetChosenIndex(), 0);
  EXPECT_EQ(e.graphics->GetMouseCapture(), -1);  // the control that opened it lets go
  EXPECT_TRUE(mutexFree);

  choice = {1};
  EXPECT_EQ(e.graphics->CreateIPopupMenu(&presets.main, &area), &presets.main);
  EXPECT_EQ(presets.main.GetChosenIndex(), 1);

  choice = {};  // dismissed with Escape
  presets.main.SetChosenIndex(-1);
  presets.sub.SetChosenIndex(-1);
  EXPECT_EQ(e.graphics->CreateIPopupMenu(&presets.main, &area), nullptr);
  EXPECT_EQ(presets.main.GetChosenIndex(), -1);
  EXPECT_EQ(presets.sub.GetChosenIndex(), -1);
  EXPECT_EQ(e.plug.GetInstanceMutex()->HeldDepth(), 1);
  (void)control;
}

TEST(CocoaMenus, NoViewNoMenu) {
  ModalAnswers answers;
  int shown = 0;
  answers.onMenu = [&](NSMenu*, NSView*) { ++shown; };
  answers.Install();
  MacEditor e;
  PresetMenu presets;
  IRECT area(0, 0, 10, 10);
  EXPECT_EQ(e.graphics->CreateIPopupMenu(&presets.main, &area), nullptr);
  EXPECT_EQ(shown, 0);
}

namespace {

// A text entry opened for control over (10, 10, 90, 30), with param when given.
NSTextField* OpenEntry(MacEditor& e, IControl* control, IParam* param, IText* style,
                       const char* text = "1.5") {
  IRECT area(10, 10, 90, 30);
  e.graphics->CreateTextEntry(control, style, &area, text, param);
  return [e.view textField];
}

bool Accepts(NSTextField* field, NSString* text) {
  return [[field formatter] isPartialStringValid:text
                                newEditingString:nullptr
                                errorDescription:nullptr];
}

}  // namespace

TEST(CocoaTextEntry, TheFieldLiesOverTheControlStyledAndFilteredByTheParametersKind) {
  MacEditor e;
  RecordingControl* control = e.Add(IRECT(10, 10, 90, 30), 0);
  e.Open();
  NSString* face = [[NSFont systemFontOfSize:0] fontName];  // a face this system has
  IText style(9, &COLOR_RED, [face UTF8String], IText::kStyleNormal, IText::kAlignFar);
  style.TextEntryBGColor = IColor(255, 0, 0, 255);
  style.TextEntryFGColor = IColor(255, 255, 255, 0);
  NSTextField* field = OpenEntry(e, control, e.plug.GetParamAt(0), &style);
  ASSERT_NE(field, nil);
  EXPECT_EQ([field superview], e.view);
  NSRect frame = [field frame];
  EXPECT_EQ(frame.origin.x, 10);
  EXPECT_EQ(frame.origin.y, 480 - 1 - 30);
  EXPECT_EQ(frame.size.width, 81);
  EXPECT_STREQ([[field stringValue] UTF8String], "1.5");
  EXPECT_EQ([field alignment], NSRightTextAlignment);
  EXPECT_FALSE([field isBordered]);
  EXPECT_EQ([field focusRingType], NSFocusRingTypeNone);
  EXPECT_EQ([[field cell] lineBreakMode], NSLineBreakByTruncatingTail);
  EXPECT_EQ([[field font] pointSize], 8);  // 9 x 0.9, truncated
  EXPECT_NEAR([[field backgroundColor] blueComponent], 1.0, 0.01);
  EXPECT_NEAR([[field textColor] greenComponent], 1.0, 0.01);

  // A double parameter: digits, signs and the full stop, at most 7 characters.
  const struct {
    NSString* text;
    bool accepted;
  } doubles[] = {{@"-12.5", true},   {@"+3", true},        {@"1e5", false}, {@"1,5", false},
                 {@"1234567", true}, {@"12345678", false}, {@"", true}};
  for (const auto& c : doubles)
    EXPECT_EQ(Accepts(field, c.text), c.accepted) << [c.text UTF8String];

  // A second entry while one is open is ignored.
  OpenEntry(e, control, nullptr, &style, "other");
  EXPECT_EQ([e.view textField], field);
  [e.view endUserInput];
  EXPECT_EQ([e.view textField], nil);
  EXPECT_EQ([e.window firstResponder], e.view);

  // An integer parameter refuses the full stop too.
  IParam count;
  count.InitInt("count", 1, 0, 10);
  field = OpenEntry(e, control, &count, &style);
  EXPECT_TRUE(Accepts(field, @"-7"));
  EXPECT_FALSE(Accepts(field, @"1.5"));
  [e.view endUserInput];
}

TEST(CocoaTextEntry, EndingTheEditCommitsThroughTheParameterOrHandsFreeTextToTheControl) {
  MacEditor e;
  RecordingControl* control = e.Add(IRECT(10, 10, 90, 30), 2);
  e.Open();
  IText style;
  NSTextField* field = OpenEntry(e, control, e.plug.GetParamAt(2), &style);
  [field setStringValue:@"2.5"];
  [e.view controlTextDidEndEditing:nil];
  EXPECT_EQ([e.view textField], nil);
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(2)->GetPlainValue(), 2.5);
  EXPECT_DOUBLE_EQ(control->GetValue(), 0.25);

  // Text that is not a number sets 0.
  field = OpenEntry(e, control, e.plug.GetParamAt(2), &style);
  [field setStringValue:@"abc"];
  [e.view controlTextDidEndEditing:nil];
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(2)->GetPlainValue(), 0.0);

  // Free text: no formatter, anything may be typed, and the control receives it.
  field = OpenEntry(e, control, nullptr, &style, "name");
  EXPECT_EQ([field formatter], nil);
  [field setStringValue:@"My preset, 2!"];
  [e.view controlTextDidEndEditing:nil];
  ASSERT_EQ(control->typed.size(), 1u);
  EXPECT_EQ(control->typed[0], "My preset, 2!");
  OpenEntry(e, nullptr, nullptr, &style);  // no control: ignored
  EXPECT_EQ([e.view textField], nil);
}

TEST(CocoaTextEntry, TheWheelAForcedEndOrTheViewsRemovalDropTheText) {
  MacEditor e;
  RecordingControl* control = e.Add(IRECT(10, 10, 90, 30), 2);
  e.Open();
  IText style;
  const double before = e.plug.GetParamAt(2)->GetPlainValue();

  NSTextField* field = OpenEntry(e, control, e.plug.GetParamAt(2), &style);
  [field setStringValue:@"9"];
  // While the field is open a drag reaches no control, but the release does.
  [e.view mouseDown:e.Mouse(NSLeftMouseDown, 20, 460)];
  [e.view mouseDragged:e.Mouse(NSLeftMouseDragged, 25, 455)];
  [e.view mouseUp:e.Mouse(NSLeftMouseUp, 25, 455)];
  ASSERT_EQ(control->heard.size(), 2u);
  EXPECT_EQ(control->heard[0].what, "down");
  EXPECT_EQ(control->heard[1].what, "up");
  e.graphics->ForceEndUserEdit();
  EXPECT_EQ([e.view textField], nil);

  field = OpenEntry(e, control, e.plug.GetParamAt(2), &style);
  [field setStringValue:@"9"];
  [e.view scrollWheel:e.Wheel(20, 460, 1.0)];
  EXPECT_EQ([e.view textField], nil);
  EXPECT_EQ(control->heard.back().what, "wheel");

  field = OpenEntry(e, control, e.plug.GetParamAt(2), &style);
  [field setStringValue:@"9"];
  [e.view removeFromSuperview];  // the host closes the editor
  e.view = nil;
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(2)->GetPlainValue(), before);
  EXPECT_FALSE(e.graphics->WindowIsOpen());
}

TEST(CocoaTextEntry, AnEditEndedThroughTheWindowCommitsAndLeavesNoFreedFieldInUse) {
  // Each way ends the edit from inside the field's own end of editing, which goes on using the
  // field after the view has closed the entry.
  const struct {
    const char* how;
    std::function<void(MacEditor&, NSView* container)> end;
  } cases[] = {
      {"Return", [](MacEditor& e, NSView*) { e.Send(e.Key(36, @"\r")); }},
      {"Tab", [](MacEditor& e, NSView*) { e.Send(e.Key(48, @"\t")); }},
      {"a click elsewhere in the editor",
       [](MacEditor& e, NSView*) {
         e.Send(e.Mouse(NSLeftMouseDown, 52, 277));
         e.Send(e.Mouse(NSLeftMouseUp, 52, 277));
       }},
      {"the host removing a view above the editor",
       [](MacEditor&, NSView* container) { [container removeFromSuperview]; }},
  };
  Class fields = [NSTextField class];
  Class formatters = [CocoaFormatter_vVantorel_au class];
  for (const auto& c : cases) {
    const int fieldsBefore = GSDebugAllocationCount(fields);
    const int formattersBefore = GSDebugAllocationCount(formatters);
    cocoa_testing::FreedObjectMessages freed;
    {
      MacEditor e;
      e.AddPrompting(IRECT(10, 10, 90, 30), 2);
      NSView* container = e.OpenInContainer();
      // A right-button press on the control opens the entry over it, the text selected.
      cocoa_testing::RightClickIn(e.window, 17, 457);
      ASSERT_NE([e.view textField], nil) << c.how;
      e.Type(@"2.5");
      c.end(e, container);
      EXPECT_EQ([e.view textField], nil) << c.how;
      EXPECT_DOUBLE_EQ(e.plug.GetParamAt(2)->GetPlainValue(), 2.5) << c.how;
    }
    // The field went with the pool around the events; no message reached it once freed.
    EXPECT_EQ(GSDebugAllocationCount(fields), fieldsBefore) << c.how;
    EXPECT_EQ(GSDebugAllocationCount(formatters), formattersBefore) << c.how;
    EXPECT_EQ(freed.Count(), 0u) << c.how << ":\n" << freed.Reports();
  }
}

TEST(CocoaPromptObjects, MenusFormattersAndFieldsAreFreedOnceUsed) {
  ModalAnswers answers;
  answers.onMenu = [](NSMenu* menu, NSView* view) { ChooseEntry(menu, view, {2, 1}); };
  answers.Install();
  Class menus = [IGraphicsNSMenu_vVantorel_au class];
  Class receivers = [IGraphicsMenuRcvr_vVantorel_au class];
  Class formatters = [CocoaFormatter_vVantorel_au class];
  const int menusBefore = GSDebugAllocationCount(menus);
  const int receiversBefore = GSDebugAllocationCount(receivers);
  const int formattersBefore = GSDebugAllocationCount(formatters);
  {
    MacEditor e;
    RecordingControl* control = e.Add(IRECT(10, 10, 90, 30), 0);
    e.Open();
    PresetMenu presets;
    IRECT area(0, 0, 10, 10);
    for (int i = 0; i < 3; ++i) {
      NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
      {
        WDL_MutexLock lock(e.plug.GetInstanceMutex());
        EXPECT_EQ(e.graphics->CreateIPopupMenu(&presets.main, &area), &presets.sub);
      }
      IText style;
      NSTextField* field = OpenEntry(e, control, e.plug.GetParamAt(0), &style);
      EXPECT_EQ(GSDebugAllocationCount(formatters), formattersBefore + 1);
      [field setStringValue:@"1"];
      [e.view controlTextDidEndEditing:nil];
      [pool release];
    }
    EXPECT_EQ(GSDebugAllocationCount(menus), menusBefore);  // the main menu and its sub-menu
    EXPECT_EQ(GSDebugAllocationCount(receivers), receiversBefore);
    EXPECT_EQ(GSDebugAllocationCount(formatters), formattersBefore);
  }
}

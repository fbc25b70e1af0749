// The Cocoa view factory, as a host finds and uses it: by the class name the unit's Cocoa view
// property gives, for the unit it was opened for.
#undef NDEBUG  // GNUstep declares its allocation counts only then
#import <Foundation/NSDebug.h>

#import "CocoaEditorFixture.h"

#import <AudioUnit/AUCocoaUIView.h>
#include <MacStandIn/MacStandIn.h>

#include "AUPlugFixture.h"
#include "AUProperties.h"
#import "IGraphicsCocoaPrompts.h"

namespace {

constexpr const char* kBundleID = "com.tavoaudio.test.recording";

class ViewFactoryTest : public au_plug_test::AUPlugTest {
 protected:
  void SetUp() override {
    RecordingAUPlug::nextConfig = RecordingAUPlug::Config();
    RecordingAUPlug::nextConfig.bundleID = kBundleID;
    RecordingAUPlug::nextConfig.viewFactoryClassName = "TestRecording_View";
    SetUpUnit();
    MacStandIn_RegisterBundle(kBundleID, "/tmp/Recording.component");
  }
  void TearDown() override { [pool release]; }
  void AttachEditor() {
    graphics = new IGraphicsMac(plug, 120, 90, 0);
    plug->AttachGraphics(graphics);
  }
  // The factory object a host makes from the unit's Cocoa view property; nil without one.
  id MakeFactory() {
    AudioUnitCocoaViewInfo info = {};
    if (au_host::GetValue(Unit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &info) !=
        noErr) {
      return nil;
    }
    CFRelease(info.mCocoaAUViewBundleLocation);
    const std::string name = au_host::TakeText(info.mCocoaAUViewClass[0]);
    Class factoryClass = NSClassFromString([NSString stringWithUTF8String:name.c_str()]);
    return [[[factoryClass alloc] init] autorelease];
  }

  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  IGraphicsMac* graphics = nullptr;
};

TEST_F(ViewFactoryTest, TheHostMakesTheEditorsViewThroughTheNamedFactory) {
  AttachEditor();
  id factory = MakeFactory();
  ASSERT_TRUE([factory conformsToProtocol:@protocol(AUCocoaUIBase)]);
  ASSERT_NE(factory, nil);
  EXPECT_EQ([factory interfaceVersion], 0u);
  EXPECT_STREQ([[factory description] UTF8String], "Test Recording View");

  NSView* view = [factory uiViewForAudioUnit:Unit() withSize:NSMakeSize(800, 600)];
  ASSERT_NE(view, nil);
  EXPECT_TRUE([view isKindOfClass:[IGraphicsCocoa_vVantorel_au class]]);
  EXPECT_EQ([view frame].size.width, 120);  // the editor's size, not the preferred one
  EXPECT_EQ([view frame].size.height, 90);
  EXPECT_EQ(graphics->GetWindow(), view);
  EXPECT_EQ(plug->guiOpenCount, 1);

  // The host puts it in a window and later takes it out: the editor closes.
  NSWindow* window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, 120, 90)
                                                 styleMask:NSBorderlessWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
  [window setReleasedWhenClosed:NO];
  [[window contentView] addSubview:view];
  [view removeFromSuperview];
  EXPECT_FALSE(graphics->WindowIsOpen());
  [window close];
  [window release];
}

TEST_F(ViewFactoryTest, AnEntryOpenWhenTheHostClosesLeavesNoTextFieldWhateverTheOrder) {
  enum Step { kRemoveView, kCloseWindow, kCloseUnit };
  const struct {
    const char* order;
    std::vector<Step> steps;
  } orders[] = {
      {"the window (the view with it), then the unit", {kCloseWindow, kCloseUnit}},
      {"the view, the window, then the unit", {kRemoveView, kCloseWindow, kCloseUnit}},
      {"the unit, then the window", {kCloseUnit, kCloseWindow}},
  };
  Class fields = [NSTextField class];
  Class formatters = [CocoaFormatter_vVantorel_au class];
  Class views = [IGraphicsCocoa_vVantorel_au class];
  for (const auto& o : orders) {
    const int fieldsBefore = GSDebugAllocationCount(fields);
    const int formattersBefore = GSDebugAllocationCount(formatters);
    const int viewsBefore = GSDebugAllocationCount(views);
    cocoa_testing::FreedObjectMessages freed;
    NSAutoreleasePool* events = [[NSAutoreleasePool alloc] init];
    SetUpUnit();
    AttachEditor();
    graphics->AttachControl(new cocoa_testing::PromptingControl(plug, IRECT(10, 10, 90, 30), 0));
    NSView* view = [MakeFactory() uiViewForAudioUnit:Unit() withSize:NSMakeSize(120, 90)];
    NSWindow* window = cocoa_testing::MakeHostWindow(120, 90);
    [[window contentView] addSubview:view];
    [window orderFront:nil];
    // The user opens a text entry on the control (editor point 15, 20) and types into it.
    cocoa_testing::RightClickIn(window, 17, 90 - 20 - 3);
    ASSERT_NE([static_cast<IGraphicsCocoa_vVantorel_au*>(graphics->GetWindow()) textField], nil)
        << o.order;
    cocoa_testing::TypeInto(window, @"0.7");

    for (Step step : o.steps) {
      switch (step) {
        case kRemoveView:
          [view removeFromSuperview];
          break;
        case kCloseWindow:
          [window close];
          [window release];
          // The window and its views go once the host's event is done.
          [events release];
          events = [[NSAutoreleasePool alloc] init];
          break;
        case kCloseUnit:
          unit->Close();
          break;
      }
    }
    [events release];
    EXPECT_EQ(GSDebugAllocationCount(fields), fieldsBefore) << o.order;
    EXPECT_EQ(GSDebugAllocationCount(formatters), formattersBefore) << o.order;
    EXPECT_EQ(GSDebugAllocationCount(views), viewsBefore) << o.order;
    EXPECT_EQ(freed.Count(), 0u) << o.order << ":\n" << freed.Reports();
  }
}

TEST_F(ViewFactoryTest, AUnitWithoutAnEditorGetsNoView) {
  Class factoryClass = NSClassFromString(@"TestRecording_View");
  ASSERT_NE(factoryClass, Nil);
  id factory = [[[factoryClass alloc] init] autorelease];
  EXPECT_EQ([factory uiViewForAudioUnit:Unit() withSize:NSMakeSize(100, 100)], nil);
  EXPECT_EQ(plug->guiOpenCount, 0);
  EXPECT_EQ(MakeFactory(), nil);  // nor does its Cocoa view property name a factory
}

}  // namespace

// The Cocoa view factory, as a host finds and uses it: by the class name the unit's Cocoa view
// property gives, for the unit it was opened for.
#import "CocoaEditorFixture.h"

#import <AudioUnit/AUCocoaUIView.h>
#include <MacStandIn/MacStandIn.h>

#include "AUPlugFixture.h"
#include "AUProperties.h"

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

TEST_F(ViewFactoryTest, AUnitWithoutAnEditorGetsNoView) {
  Class factoryClass = NSClassFromString(@"TestRecording_View");
  ASSERT_NE(factoryClass, Nil);
  id factory = [[[factoryClass alloc] init] autorelease];
  EXPECT_EQ([factory uiViewForAudioUnit:Unit() withSize:NSMakeSize(100, 100)], nil);
  EXPECT_EQ(plug->guiOpenCount, 0);
  EXPECT_EQ(MakeFactory(), nil);  // nor does its Cocoa view property name a factory
}

}  // namespace

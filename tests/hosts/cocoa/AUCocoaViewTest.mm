// The instrument's editor as an Audio Unit host opens it: the Cocoa view property names the
// factory class, the factory makes the view for the opened unit, the host puts it in a window,
// lets its timer run, takes a picture, drags a knob and closes it again.
// GNUstep declares its per-class allocation counts, which tell leaked objects, only where NDEBUG is
// not defined.
#undef NDEBUG
#import <Foundation/NSDebug.h>

#import <AppKit/AppKit.h>
#import <AudioUnit/AUCocoaUIView.h>
#include <MacStandIn/MacStandIn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AUComponentFixture.h"
#include "AUProperties.h"
#include "lice.h"

namespace {

constexpr int kWidth = 500, kHeight = 480;
constexpr int kKnobFrames = 29;

void RunLoopFor(double seconds) {
  NSDate* until = [NSDate dateWithTimeIntervalSinceNow:seconds];
  while ([until timeIntervalSinceNow] > 0) {
    [[NSRunLoop currentRunLoop] runMode:NSDefaultRunLoopMode beforeDate:until];
  }
}

// A knob of the layout: where it sits, its parameter and its strip in the bundle.
struct Knob {
  int x, y;
  AudioUnitParameterID param;
  const char* strip;
};
const Knob kKnobs[] = {
    {321, 370, 0, "ta_knob_0033_red.png"}, {395, 370, 1, "ta_knob_0034_red.png"},
    {210, 341, 14, "ta_knob_0032.png"},    {210, 105, 15, "ta_knob_0029.png"},
    {55, 223, 2, "ta_knob_0041.png"},      {210, 223, 3, "ta_knob_0042.png"},
    {365, 223, 4, "ta_knob_0043.png"},
};

// The frame a knob shows for a normalised value.
int FrameFor(double normalized) { return static_cast<int>(0.5 + normalized * (kKnobFrames - 1)); }

// Pixels of frame that are opaque and differ from the frames next to it: seen through the
// picture, they tell which frame the knob shows.
std::vector<std::pair<int, int>> TellingPixels(LICE_IBitmap* strip, int frame) {
  const int w = strip->getWidth(), h = strip->getHeight() / kKnobFrames;
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < h && found.size() < 8; ++y) {
    for (int x = 0; x < w && found.size() < 8; ++x) {
      const LICE_pixel p = LICE_GetPixel(strip, x, frame * h + y);
      if (LICE_GETA(p) != 255) continue;
      bool telling = true;
      for (int other : {frame - 1, frame + 1}) {
        if (other < 0 || other >= kKnobFrames) continue;
        const LICE_pixel q = LICE_GetPixel(strip, x, other * h + y);
        if ((p & 0xFFFFFF00u) == (q & 0xFFFFFF00u) || LICE_GETA(q) != 255) telling = false;
      }
      if (telling) found.push_back({x, y});
    }
  }
  return found;
}

class AUCocoaViewTest : public au_test::VantorelUnitTest {
 protected:
  void SetUp() override {
    GSDebugAllocationActive(YES);
    liveCF = MacStandIn_CFLiveObjectCount();
    views = GSDebugAllocationCount(NSClassFromString(@"IGraphicsCocoa_vVantorel_au"));
    // A Mac host loads the bundle that holds the unit; here its resources are found that way.
    [NSBundle bundleWithPath:@VANTOREL_BUNDLE_PATH];
    MacStandIn_RegisterBundle(VANTOREL_BUNDLE_ID, VANTOREL_BUNDLE_PATH);
    VantorelUnitTest::SetUp();
  }

  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  CFIndex liveCF = 0;
  int views = 0;
};

TEST_F(AUCocoaViewTest, TheHostOpensDrawsDragsAndClosesTheInstrumentsEditor) {
  // The Cocoa view property names the bundle and the factory class.
  AudioUnitCocoaViewInfo info = {};
  ASSERT_EQ(au_host::GetValue(Unit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &info),
            noErr);
  EXPECT_EQ(au_host::TakeText(
                CFURLCopyFileSystemPath(info.mCocoaAUViewBundleLocation, kCFURLPOSIXPathStyle)),
            VANTOREL_BUNDLE_PATH);
  CFRelease(info.mCocoaAUViewBundleLocation);
  const std::string className = au_host::TakeText(info.mCocoaAUViewClass[0]);
  EXPECT_EQ(className, "Vantorel_View");
  Class factoryClass = NSClassFromString([NSString stringWithUTF8String:className.c_str()]);
  ASSERT_NE(factoryClass, Nil);
  ASSERT_TRUE([factoryClass conformsToProtocol:@protocol(AUCocoaUIBase)]);
  id factory = [[factoryClass alloc] init];
  EXPECT_STREQ([[factory description] UTF8String], "Vantorel View");

  NSView* view = [factory uiViewForAudioUnit:Unit() withSize:NSMakeSize(640, 480)];
  ASSERT_NE(view, nil);
  EXPECT_EQ([view frame].size.width, kWidth);
  EXPECT_EQ([view frame].size.height, kHeight);
  NSWindow* window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, kWidth, kHeight)
                                                 styleMask:NSBorderlessWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
  [window setReleasedWhenClosed:NO];
  [[window contentView] addSubview:view];
  [window orderFront:nil];
  RunLoopFor(0.3);

  // The picture, saved under the build folder and read at the knobs.
  NSBitmapImageRep* picture = [view bitmapImageRepForCachingDisplayInRect:[view bounds]];
  [view cacheDisplayInRect:[view bounds] toBitmapImageRep:picture];
  NSData* png = [picture representationUsingType:NSPNGFileType
                                      properties:[NSDictionary dictionary]];
  ASSERT_TRUE([png writeToFile:@VANTOREL_SCREENSHOT_PATH atomically:YES]);
  for (const Knob& knob : kKnobs) {
    const std::string strip = std::string(VANTOREL_BUNDLE_PATH) + "/Resources/" + knob.strip;
    LICE_IBitmap* bitmap = LICE_LoadPNG(strip.c_str());
    ASSERT_NE(bitmap, nullptr) << strip;
    AudioUnitParameterInfo param = {};
    ASSERT_EQ(au_host::GetValue(Unit(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global,
                                knob.param, &param),
              noErr);
    // The host owns the name the unit hands over with the info.
    if (param.cfNameString && (param.flags & kAudioUnitParameterFlag_CFNameRelease)) {
      CFRelease(param.cfNameString);
    }
    const double normalized =
        (param.defaultValue - param.minValue) / (param.maxValue - param.minValue);
    const int frame = FrameFor(normalized);
    const auto pixels = TellingPixels(bitmap, frame);
    EXPECT_FALSE(pixels.empty()) << knob.strip;
    for (const auto& [x, y] : pixels) {
      const LICE_pixel expected =
          LICE_GetPixel(bitmap, x, frame * (bitmap->getHeight() / kKnobFrames) + y);
      NSColor* seen = [picture colorAtX:knob.x + x y:knob.y + y];
      EXPECT_NEAR([seen redComponent] * 255, LICE_GETR(expected), 1.5)
          << knob.strip << " " << x << "," << y;
      EXPECT_NEAR([seen greenComponent] * 255, LICE_GETG(expected), 1.5) << knob.strip;
      EXPECT_NEAR([seen blueComponent] * 255, LICE_GETB(expected), 1.5) << knob.strip;
    }
    delete bitmap;
  }

  // A drag up the energy knob: the host hears the gesture begin, the value change and the end.
  MacStandIn_ClearAUEvents();
  const float before = au_test::Param(Unit(), 15);
  const Knob& energy = kKnobs[3];
  auto mouse = [&](NSEventType type, double x, double y) {
    return [NSEvent mouseEventWithType:type
                              location:NSMakePoint(x, y)
                         modifierFlags:0
                             timestamp:0
                          windowNumber:[window windowNumber]
                               context:nil
                           eventNumber:0
                            clickCount:1
                              pressure:1];
  };
  const double vx = energy.x + 40 + 2, vy = kHeight - (energy.y + 40) - 3;  // the knob's middle
  [view mouseDown:mouse(NSLeftMouseDown, vx, vy)];
  for (int step = 1; step <= 4; ++step)
    [view mouseDragged:mouse(NSLeftMouseDragged, vx, vy + 5 * step)];
  [view mouseUp:mouse(NSLeftMouseUp, vx, vy + 20)];
  EXPECT_GT(au_test::Param(Unit(), 15), before);
  std::vector<AudioUnitEventType> heard;
  for (UInt32 i = 0; i < MacStandIn_AUEventCount(); ++i) {
    MacStandInAUEvent event;
    ASSERT_TRUE(MacStandIn_AUEventAt(i, &event));
    if (event.event.mArgument.mParameter.mParameterID != 15) continue;
    if (heard.empty() || heard.back() != event.event.mEventType)
      heard.push_back(event.event.mEventType);
  }
  const std::vector<AudioUnitEventType> expected = {kAudioUnitEvent_BeginParameterChangeGesture,
                                                    kAudioUnitEvent_ParameterValueChange,
                                                    kAudioUnitEvent_EndParameterChangeGesture};
  EXPECT_EQ(heard, expected);
  // Only the view's timer asks for the moved knob to be repainted.
  const UInt32 paints = MacStandIn_ImageDrawCount();
  RunLoopFor(0.2);
  EXPECT_GT(MacStandIn_ImageDrawCount(), paints);

  // The host takes the view out and lets go of everything: no view, no Core Foundation object
  // is left.
  [view removeFromSuperview];
  [window close];
  [window release];
  [factory release];
  [pool release];
  pool = [[NSAutoreleasePool alloc] init];
  unit->Close();
  EXPECT_EQ(GSDebugAllocationCount(NSClassFromString(@"IGraphicsCocoa_vVantorel_au")), views);
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveCF);
}

}  // namespace

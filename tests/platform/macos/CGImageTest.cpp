// Core Graphics objects, the display profile and the cursor of the stand-in: what the editor's
// screen copy and cursor calls rely on.
#include <ColorSync/ColorSync.h>
#include <CoreGraphics/CoreGraphics.h>
#include <MacStandIn/Graphics.h>

#include <vector>

#include "CFTestSupport.h"

namespace {

class CGImageTest : public CFBalancedTest {};

int releasedCalls = 0;
// Adds one to the integer that info points to; the test passes the address of releasedCalls when
// it creates the provider.
void CountRelease(void* info, const void*, size_t) { ++*static_cast<int*>(info); }

}  // namespace

TEST_F(CGImageTest, AnImageMustFitItsProvidersBytes) {
  std::vector<unsigned char> pixels(16 * 4 * 4);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  // Without a release callback the vector keeps ownership of the bytes, so it has to outlive the
  // provider.
  CGDataProviderRef provider =
      CGDataProviderCreateWithData(nullptr, pixels.data(), pixels.size(), nullptr);
  // A row of 16 pixels at 32 bits takes 64 bytes, and 4 rows use all 256 bytes of the buffer, as
  // do 8 rows of 32. Five rows would need 320 bytes, and a stride of 60 is shorter than one line.
  const struct {
    size_t width, height, bytesPerRow;
    bool made;
  } cases[] = {
      {16, 4, 64, true},  {8, 8, 32, true},   {16, 5, 64, false},  // more rows than bytes
      {16, 4, 60, false},                                          // rows shorter than a line
      {0, 4, 64, false},  {16, 0, 64, false},
  };
  for (const auto& c : cases) {
    CGImageRef image =
        CGImageCreate(c.width, c.height, 8, 32, c.bytesPerRow, space, kCGImageAlphaNoneSkipFirst,
                      provider, nullptr, false, kCGRenderingIntentDefault);
    EXPECT_EQ(image != nullptr, c.made) << c.width << "x" << c.height << "/" << c.bytesPerRow;
    // For the refused cases this releases null, which has to be accepted, as the calls after the
    // loop also check.
    CGImageRelease(image);
  }
  EXPECT_EQ(CGImageCreate(1, 1, 8, 32, 4, space, 0, nullptr, nullptr, false, 0), nullptr);
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(space);
  CGImageRelease(nullptr);
  CGColorSpaceRelease(nullptr);
  CGDataProviderRelease(nullptr);
}

TEST_F(CGImageTest, AnImageKeepsItsProviderAndColourSpaceUntilItGoes) {
  std::vector<unsigned char> pixels(4);
  // The counter is global, so it is reset in case the test runs more than once in a process.
  releasedCalls = 0;
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGDataProviderRef provider =
      CGDataProviderCreateWithData(&releasedCalls, pixels.data(), pixels.size(), &CountRelease);
  CGImageRef image = CGImageCreate(1, 1, 8, 32, 4, space, kCGImageAlphaNoneSkipFirst, provider,
                                   nullptr, false, kCGRenderingIntentDefault);
  ASSERT_NE(image, nullptr);
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(space);
  EXPECT_EQ(releasedCalls, 0);
  // The test has given up its own references, yet the image, the provider and the colour space are
  // all still alive because the image holds the other two.
  EXPECT_EQ(LiveSinceStart(), 3);
  CGImageRelease(image);
  // Releasing the image drops the last reference to the provider, which runs the callback exactly
  // once.
  EXPECT_EQ(releasedCalls, 1);
}

TEST_F(CGImageTest, ColourSpacesFromTheDisplayProfile) {
  CMProfileRef profile = nullptr;
  ASSERT_EQ(CMGetSystemProfile(&profile), noErr);
  const UInt32 before = MacStandIn_ProfileColorSpacesMade();
  CGColorSpaceRef space = CGColorSpaceCreateWithPlatformColorSpace(profile);
  EXPECT_NE(space, nullptr);
  EXPECT_EQ(MacStandIn_ProfileColorSpacesMade(), before + 1);
  // The profile is closed while the colour space made from it still exists; the space is released
  // separately.
  EXPECT_EQ(CMCloseProfile(profile), noErr);
  CGColorSpaceRelease(space);
  EXPECT_EQ(CGColorSpaceCreateWithPlatformColorSpace(nullptr), nullptr);

  MacStandIn_SetSystemProfileAvailable(false);
  EXPECT_NE(CMGetSystemProfile(&profile), noErr);
  // The variable still held the pointer of the closed profile, so null here shows that a failed
  // query overwrites it.
  EXPECT_EQ(profile, nullptr);
  // Availability is shared by the whole process and has to be restored for later tests.
  MacStandIn_SetSystemProfileAvailable(true);
}

// Hides are counted: after two hides and one show the cursor is still hidden, and only the second
// show brings it back.
TEST(CGCursor, HidingNestsAndMovesAreRecorded) {
  const CGDirectDisplayID main = CGMainDisplayID();
  EXPECT_FALSE(MacStandIn_CursorHidden());
  EXPECT_EQ(CGDisplayHideCursor(main), kCGErrorSuccess);
  EXPECT_EQ(CGDisplayHideCursor(main), kCGErrorSuccess);
  EXPECT_EQ(CGDisplayShowCursor(main), kCGErrorSuccess);
  EXPECT_TRUE(MacStandIn_CursorHidden());
  EXPECT_EQ(CGDisplayShowCursor(main), kCGErrorSuccess);
  EXPECT_FALSE(MacStandIn_CursorHidden());
  EXPECT_EQ(CGDisplayMoveCursorToPoint(main, CGPointMake(12, 34)), kCGErrorSuccess);
  EXPECT_EQ(MacStandIn_LastCursorMove().x, 12);
  EXPECT_EQ(MacStandIn_LastCursorMove().y, 34);
  EXPECT_NE(CGDisplayHideCursor(main + 1), kCGErrorSuccess);  // no such display
  MacStandIn_SetCursorCallsFail(true);
  EXPECT_EQ(CGDisplayHideCursor(main), kCGErrorFailure);
  MacStandIn_SetCursorCallsFail(false);
  // The cursor being visible shows that neither refused hide, for the unknown display or during
  // forced failure, was counted.
  EXPECT_FALSE(MacStandIn_CursorHidden());
}

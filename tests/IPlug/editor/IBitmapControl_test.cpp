// Bitmap controls: frame sizes, the frame a value shows, switch steps, contact presses, and the
// two kinds of editor background.
#include "IBitmapControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "EditorFixture.h"
#include "IPanelControl.h"

namespace {

using editor_testing::Editor;
using editor_testing::MakeWhereBitmap;
using editor_testing::Where;
using Call = RecordingPlug::Call;

// Normalised values the plug-in was told, in order.
std::vector<double> PushedValues(const RecordingPlug& plug) {
  // Keeps only the values reported to the host; other recorded events, such as gesture begin and
  // end, are skipped.
  std::vector<double> values;
  for (const auto& event : plug.EventsOf(Call::kInformHostOfParamChange)) {
    values.push_back(event.value);
  }
  return values;
}

TEST(IBitmap, FrameSizeFollowsTheStripsLayout) {
  // Only the dimension along the strip is divided, with integer division, so 21 pixels in 2 frames
  // give 10. A frame count of zero or less is treated as one, which also avoids dividing by zero.
  const struct {
    int w, h, frames;
    bool horizontal;
    int frameW, frameH;
  } cases[] = {
      {10, 290, 29, false, 10, 10},  // stacked frames share the height
      {290, 10, 29, true, 10, 10},   // side-by-side frames share the width
      {21, 10, 2, true, 10, 10},     // truncated
      {10, 21, 2, false, 10, 10},   {20, 30, 1, true, 20, 30},
      {20, 30, 0, false, 20, 30},  // no frames counts as one
      {20, 30, -3, true, 20, 30},
  };
  for (const auto& c : cases) {
    const IBitmap bitmap(nullptr, c.w, c.h, c.frames, c.horizontal);
    EXPECT_EQ(bitmap.FrameW(), c.frameW) << c.w << "x" << c.h << "/" << c.frames;
    EXPECT_EQ(bitmap.FrameH(), c.frameH) << c.w << "x" << c.h << "/" << c.frames;
  }
}

TEST(IBitmapControl, CoversOneFrameAtItsPositionWithTheBlendAsked) {
  Editor e;
  IBitmap strip(nullptr, 300, 12, 3, true);
  IBitmapControl control(&e.plug, 5, 7, 2, &strip, IChannelBlend::kBlendAdd);
  // The strip is 300 wide with 3 side-by-side frames, so one frame is 100 by 12 and the rectangle
  // runs from 5, 7 to 105, 19.
  EXPECT_EQ(*control.GetRECT(), IRECT(5, 7, 105, 19));
  EXPECT_EQ(*control.GetTargetRECT(), IRECT(5, 7, 105, 19));
  EXPECT_EQ(control.ParamIdx(), 2);
  EXPECT_EQ(control.GetBlend()->Method, IChannelBlend::kBlendAdd);
  EXPECT_FLOAT_EQ(control.GetBlend()->Weight, 1.0f);
  ISwitchControl button(&e.plug, 0, 0, -1, &strip);
  EXPECT_EQ(button.GetBlend()->Method, IChannelBlend::kBlendNone);
}

// Which source row (vertical strips of 29 frames, 2 pixels each) or column a value draws.
struct FrameCase {
  int frames;
  bool horizontal;
  double value;
  // Counted from 1, not 0.
  int expectedFrame;
};

TEST(IBitmapControl, DrawsTheFrameNearestItsValue) {
  // The frame is 1 + value * (frames - 1), rounded to the nearest and kept in range. With 29
  // frames, 0.017 * 28 = 0.476 stays on frame 1, while 0.018 * 28 = 0.504 moves to frame 2. A
  // value of -0.2 shows the first frame.
  const FrameCase cases[] = {
      {29, false, 0.0, 1},   {29, false, 0.5, 15}, {29, false, 1.0, 29}, {29, false, 0.017, 1},
      {29, false, 0.018, 2}, {29, false, -0.2, 1}, {3, true, 0.5, 2},    {3, true, 1.0, 3},
      {1, false, 1.0, 1},    {0, false, 1.0, 1},
  };
  for (const FrameCase& c : cases) {
    Editor e(40, 40);
    // The pixels need room for at least one frame, even when the strip itself is given a count of
    // 0.
    const int frameCount = c.frames > 0 ? c.frames : 1;
    auto pixels =
        c.horizontal ? MakeWhereBitmap(2 * frameCount, 2) : MakeWhereBitmap(2, 2 * frameCount);
    IBitmap strip(pixels.get(), pixels->getWidth(), pixels->getHeight(), c.frames, c.horizontal);
    auto* control = new IBitmapControl(&e.plug, 3, 4, -1, &strip);
    e.graphics->AttachControl(control);
    control->SetValue(c.value);
    IRECT all(0, 0, 40, 40);
    e.graphics->Draw(&all);
    // Frames are 2 pixels long, so frame 15 starts at 28. The bitmap's colour at each point
    // encodes its position, so the pixel drawn at the control's corner tells which frame was used.
    const int offset = 2 * (c.expectedFrame - 1);
    const LICE_pixel expected = c.horizontal ? Where(offset, 0) : Where(0, offset);
    EXPECT_EQ(e.Pixel(3, 4), expected) << c.frames << " frames, value " << c.value;
    // The opposite corner of the 2 by 2 frame shows that the frame is copied in full and not
    // shifted.
    EXPECT_EQ(e.Pixel(4, 5), c.horizontal ? Where(offset + 1, 1) : Where(1, offset + 1));
  }
}

// The value after each click on a switch of that many frames, starting from 0.
struct SwitchCase {
  int frames;
  std::vector<double> values;
};

TEST(ISwitchControl, EachPressStepsOneFrameAndWrapsToZeroAfterTheLast) {
  // A step is 1 / (frames - 1), so 3 frames go 0.5, 1.0 and back to 0. One frame or none would
  // make that divisor useless, and the switch uses a step of 1 instead.
  const SwitchCase cases[] = {
      {2, {1.0, 0.0, 1.0}}, {3, {0.5, 1.0, 0.0, 0.5}}, {5, {0.25, 0.5, 0.75, 1.0, 0.0}},
      {1, {1.0, 0.0}},      {0, {1.0, 0.0}},
  };
  for (const SwitchCase& c : cases) {
    Editor e;
    IBitmap strip(nullptr, 10, 10, c.frames);
    auto* button = new ISwitchControl(&e.plug, 0, 0, 1, &strip);
    e.graphics->AttachControl(button);
    std::vector<double> seen;
    IMouseMod right(false, true);  // any button steps
    for (size_t i = 0; i < c.values.size(); ++i) {
      button->OnMouseDown(1, 1, &right);
      seen.push_back(button->GetValue());
    }
    ASSERT_EQ(seen.size(), c.values.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_NEAR(seen[i], c.values[i], 1e-12) << c.frames << " frames, click " << i + 1;
    }
    // Every press reports to the host exactly once, including the one that wraps.
    EXPECT_EQ(PushedValues(e.plug).size(), c.values.size()) << c.frames << " frames";
  }
}

TEST(ISwitchControl, TwentyNineFramesComeBackToZeroAfterTwentyNinePresses) {
  Editor e;
  IBitmap strip(nullptr, 10, 290, 29);
  ISwitchControl button(&e.plug, 0, 0, -1, &strip);
  for (int i = 0; i < 28; ++i) button.OnMouseDown(0, 0, nullptr);
  // Adding 1/28 twenty-eight times leaves a rounding error, hence the tolerance. The next press
  // has to wrap even if the sum falls slightly short of 1, and it must land on exactly 0.
  EXPECT_NEAR(button.GetValue(), 1.0, 1e-9);
  button.OnMouseDown(0, 0, nullptr);
  EXPECT_EQ(button.GetValue(), 0.0);
}

TEST(ISwitchControl, ADoubleClickIsOneMoreStep) {
  Editor e;
  IBitmap strip(nullptr, 10, 30, 3);
  auto* button = new ISwitchControl(&e.plug, 0, 0, 0, &strip);
  e.graphics->AttachControl(button);
  button->SetValueFromPlug(0.5);  // a default exists, but is not what a double click restores
  IMouseMod left(true, false);
  WDL_MutexLock lock(e.plug.GetInstanceMutex());
  e.graphics->OnMouseDblClick(1, 1, &left);
  EXPECT_DOUBLE_EQ(button->GetValue(), 1.0);
  // The 0.5 that came from the plug-in is not reported back; only the step from 0.5 to 1.0 is.
  EXPECT_EQ(PushedValues(e.plug), (std::vector<double>{1.0}));
}

TEST(IContactControl, AClickSendsTheStepThenZeroInsideOneGesture) {
  const struct {
    int frames;
    double step;
  } cases[] = {{2, 1.0}, {1, 1.0}, {3, 0.5}};
  for (const auto& c : cases) {
    Editor e;
    IBitmap strip(nullptr, 10, 10 * (c.frames > 0 ? c.frames : 1), c.frames);
    e.graphics->AttachControl(new IContactControl(&e.plug, 0, 0, 2, &strip));
    // Drops what attaching recorded, so the list holds just the click.
    e.plug.ClearEvents();
    IMouseMod left(true, false);
    WDL_MutexLock lock(e.plug.GetInstanceMutex());
    e.graphics->OnMouseDown(2, 2, &left);
    e.graphics->OnMouseUp(2, 2, &left);
    std::vector<Call> calls;
    std::vector<double> informed;
    for (const auto& event : e.plug.Events()) {
      // The plug-in's own change notices are left out, since the order checked here is that of the
      // host calls.
      if (event.call == Call::kOnParamChange) continue;
      calls.push_back(event.call);
      EXPECT_EQ(event.paramIdx, 2);
      if (event.call == Call::kInformHostOfParamChange) informed.push_back(event.value);
    }
    EXPECT_EQ(calls, (std::vector<Call>{
                         Call::kBeginInformHostOfParamChange, Call::kInformHostOfParamChange,
                         Call::kInformHostOfParamChange, Call::kEndInformHostOfParamChange}))
        << c.frames << " frames";
    // The press sends one switch step, 0.5 for 3 frames, and the value then returns to 0 before
    // the gesture ends, so the host sees a pulse and not a lasting state.
    EXPECT_EQ(informed, (std::vector<double>{c.step, 0.0})) << c.frames << " frames";
  }
}

TEST(IPanelControl, FillsItsRectangleWithItsColourAndBlend) {
  Editor e(20, 20);
  const IColor colour(255, 10, 20, 30);
  auto* panel = new IPanelControl(&e.plug, IRECT(2, 3, 6, 8), &colour);
  e.graphics->AttachControl(panel);
  EXPECT_EQ(panel->ParamIdx(), -1);
  EXPECT_EQ(*panel->GetColor(), colour);
  IRECT all(0, 0, 20, 20);
  e.graphics->Draw(&all);
  EXPECT_EQ(e.Pixel(2, 3), LICE_RGBA(10, 20, 30, 255));
  EXPECT_EQ(e.Pixel(5, 7), LICE_RGBA(10, 20, 30, 255));
  // The right and bottom edges are exclusive: a rectangle ending at 6, 8 paints up to column 5 and
  // row 7.
  EXPECT_EQ(e.Pixel(6, 7), LICE_RGBA(0, 0, 0, 0));
  EXPECT_EQ(e.Pixel(5, 8), LICE_RGBA(0, 0, 0, 0));
}

TEST(AttachPanelBackground, PutsAPanelOverTheWholeEditorFirstInTheList) {
  Editor e(20, 10);
  auto* first = e.Add(IRECT(1, 1, 5, 5), "first");
  e.graphics->AttachPanelBackground(&COLOR_BLUE);
  ASSERT_EQ(e.graphics->GetNControls(), 2);
  // The control attached earlier moves from index 0 to 1, so indices obtained before adding a
  // background no longer fit.
  EXPECT_EQ(e.graphics->GetControl(1), first);
  auto* panel = dynamic_cast<IPanelControl*>(e.graphics->GetControl(0));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(*panel->GetRECT(), IRECT(0, 0, 20, 10));
  EXPECT_EQ(*panel->GetColor(), COLOR_BLUE);
  EXPECT_EQ(panel->GetBlend()->Method, IChannelBlend::kBlendNone);
}

// An editor whose bitmaps are made in memory, so that a background can be loaded by id.
class MemoryBitmapGraphics : public IGraphicsHeadless {
 public:
  // The editor is 30 by 20, the same size as the bitmap made below, so the background covers it
  // exactly.
  explicit MemoryBitmapGraphics(IPlugBase* plug) : IGraphicsHeadless(plug, 30, 20, 25, "") {}
  LICE_IBitmap* OSLoadBitmap(int id, const char* name) override {
    // Called only so that the base class records the id; its result is not used.
    IGraphicsHeadless::OSLoadBitmap(id, name);  // recorded
    return MakeWhereBitmap(30, 20).release();   // the bitmap cache owns it from now on
  }
};

TEST(AttachBackground, PutsAnOpaqueOneFrameBitmapAtTheOriginFirstInTheList) {
  RecordingPlug plug;
  auto* graphics = new MemoryBitmapGraphics(&plug);
  plug.AttachGraphics(graphics);
  std::vector<std::string> log;
  graphics->AttachControl(new editor_testing::LoggingControl(&plug, IRECT(1, 1, 2, 2), &log, "a"));
  // An id no other test of this process loads: the cache keeps bitmaps by id.
  graphics->AttachBackground(7301, "background.png");
  EXPECT_EQ(graphics->LoadedBitmapIds(), (std::vector<int>{7301}));
  ASSERT_EQ(graphics->GetNControls(), 2);
  auto* background = dynamic_cast<IBitmapControl*>(graphics->GetControl(0));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(*background->GetRECT(), IRECT(0, 0, 30, 20));
  EXPECT_EQ(background->ParamIdx(), -1);
  // Clobber replaces what is underneath instead of blending with it, unlike the panel background,
  // which uses kBlendNone.
  EXPECT_EQ(background->GetBlend()->Method, IChannelBlend::kBlendClobber);
  EXPECT_EQ(background->GetBitmap()->FrameCount, 1);
  IRECT all(0, 0, 30, 20);
  graphics->Draw(&all);
  // The far corner matches the bitmap's own last pixel, so the image is drawn from the origin,
  // unscaled and in full.
  EXPECT_EQ(LICE_GetPixel(graphics->GetDrawBitmap(), 29, 19), Where(29, 19));
}

}  // namespace

// Knobs: drag and wheel arithmetic with gearing and the fine modifiers, clamping, the
// double-click default, and the filmstrip knob's frames.
#include "IKnobControl.h"

#include <gtest/gtest.h>

#include "EditorFixture.h"

namespace {

using editor_testing::Editor;
using editor_testing::MakeWhereBitmap;
using editor_testing::Where;
using Call = RecordingPlug::Call;

// A knob whose drawing does not matter.
class PlainKnob : public IKnobControl {
 public:
  using IKnobControl::IKnobControl;
  bool Draw(IGraphics*) override { return true; }
};

// Screen coordinates grow downwards, so a negative dY is a move up and raises a vertical knob. The
// expected change is relative to a starting value of 0.5.
struct DragCase {
  const char* what;
  EDirection direction;
  double gearing;
  IMouseMod mod;
  int dX, dY;
  double expectedChange;
};

// The change is the movement divided by the knob's span along its direction and by the gearing,
// then by ten with shift or control. The rectangle is 100 wide and 80 high, so 40 up at gearing 4
// is 40 / 80 / 4 = 0.125. The last row combines everything: -50 / 100 / 2 / 10 = -0.025.
TEST(IKnobControl, DragChangesTheValueByTheMovementOverTheSpanAndGearing) {
  const IMouseMod none, shift(true, false, true), control(true, false, false, true);
  const IMouseMod alt(true, false, false, false, true);
  const DragCase cases[] = {
      {"40 up of 80 at gearing 4", kVertical, 4.0, none, 0, -40, 0.125},
      {"40 down of 80 at gearing 4", kVertical, 4.0, none, 0, 40, -0.125},
      {"shift is ten times finer", kVertical, 4.0, shift, 0, -40, 0.0125},
      {"control is ten times finer", kVertical, 4.0, control, 0, -40, 0.0125},
      {"alt changes nothing", kVertical, 4.0, alt, 0, -40, 0.125},
      {"vertical ignores sideways moves", kVertical, 4.0, none, 30, 0, 0.0},
      {"gearing 1: the full height is the range", kVertical, 1.0, none, 5, -20, 0.25},
      {"horizontal: 40 right of 100", kHorizontal, 4.0, none, 40, 0, 0.1},
      {"horizontal ignores vertical moves", kHorizontal, 4.0, none, 0, -40, 0.0},
      {"any other direction is horizontal", static_cast<EDirection>(7), 2.0, shift, -50, 9, -0.025},
  };
  for (const DragCase& c : cases) {
    Editor e;
    auto* knob = new PlainKnob(&e.plug, IRECT(0, 10, 100, 90), 0, c.direction, c.gearing);
    e.graphics->AttachControl(knob);
    // Starting in the middle leaves room both ways, so no row is cut off by the clamp.
    knob->SetValue(0.5);
    IMouseMod mod = c.mod;
    knob->OnMouseDrag(1, 1, c.dX, c.dY, &mod);
    EXPECT_NEAR(knob->GetValue(), 0.5 + c.expectedChange, 1e-12) << c.what;
    // One report per drag call, including the rows in which the value does not move.
    const auto informed = e.plug.EventsOf(Call::kInformHostOfParamChange);
    ASSERT_EQ(informed.size(), 1u) << c.what;
    EXPECT_NEAR(informed[0].value, 0.5 + c.expectedChange, 1e-12) << c.what;
  }
}

// This knob lives on the stack and must not be attached, since an editor deletes the controls in
// its list.
TEST(IKnobControl, DefaultsToAVerticalKnobAtTheInstrumentsGearing) {
  Editor e;
  PlainKnob knob(&e.plug, IRECT(0, 0, 10, 10), 1);
  EXPECT_EQ(knob.GetDirection(), kVertical);
  EXPECT_DOUBLE_EQ(knob.GetGearing(), 4.0);
}

// Mouse positions are absolute here, and the editor turns them into movements since the last
// position. From 40 to 30 is 10 up on a knob 40 high: 10 / 40 / 4 = 0.0625.
TEST(IKnobControl, AKnobDraggedThroughTheEditorStaysInsideItsRange) {
  Editor e(100, 100);
  auto* knob = new PlainKnob(&e.plug, IRECT(10, 10, 50, 50), 2, kVertical, 4.0);
  e.graphics->AttachControl(knob);
  IMouseMod left(true, false);
  // Held across the mouse calls below. Being declared after the fixture, the lock is released
  // before the plug-in that owns the mutex is destroyed.
  WDL_MutexLock lock(e.plug.GetInstanceMutex());
  e.graphics->OnMouseDown(20, 40, &left);
  e.graphics->OnMouseDrag(20, 30, &left);  // 10 up of 40: +0.0625
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.0625);
  // A move of 530 pixels would add about 3.3, so the value stops at 1. The next drag goes as far
  // past the other end and stops at 0.
  e.graphics->OnMouseDrag(20, -500, &left);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0);
  e.graphics->OnMouseDrag(20, 5000, &left);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.0);
  e.graphics->OnMouseUp(20, 5000, &left);
  const auto& events = e.plug.Events();
  ASSERT_FALSE(events.empty());
  // The press and release bracket the three value reports with a begin and an end, so the host
  // sees one continuous gesture.
  EXPECT_EQ(events.front().call, Call::kBeginInformHostOfParamChange);
  EXPECT_EQ(events.back().call, Call::kEndInformHostOfParamChange);
  EXPECT_EQ(e.plug.EventsOf(Call::kInformHostOfParamChange).size(), 3u);
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(2)->GetPlainValue(), 0.0);
}

// The step is d * 0.01, or d * 0.001 with shift or control, and the result is held within 0..1.
// For instance 0.01 - 5 * 0.01 = -0.04 becomes 0.
TEST(IKnobControl, TheWheelMovesAHundredthPerStepOrAThousandthWithAModifier) {
  const IMouseMod none, shift(false, false, true), control(false, false, false, true);
  const struct {
    IMouseMod mod;
    int d;
    double start, expected;
  } cases[] = {
      {none, 3, 0.5, 0.53},  {shift, 3, 0.5, 0.503}, {control, 3, 0.5, 0.503},
      {none, -2, 0.5, 0.48}, {none, -5, 0.01, 0.0},  {none, 10, 0.95, 1.0},
      {shift, -1, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    Editor e;
    auto* knob = new PlainKnob(&e.plug, IRECT(0, 0, 10, 10), 0);
    e.graphics->AttachControl(knob);
    knob->SetValue(c.start);
    IMouseMod mod = c.mod;
    knob->OnMouseWheel(1, 1, &mod, c.d);
    EXPECT_NEAR(knob->GetValue(), c.expected, 1e-12) << c.start << " by " << c.d;
  }
}

// The default comes from the value sent while attaching, so the knob has to be in the editor
// before AttachGraphics runs. The return is treated as a user edit: it sets the parameter back to
// 3.0 and is reported to the host.
TEST(IKnobControl, ADoubleClickReturnsToTheValueTheEditorWasAttachedWith) {
  RecordingPlug plug;
  plug.GetParamAt(1)->InitDouble("Level", 3.0, 0.0, 10.0, 0.01);
  auto* graphics = new IGraphicsHeadless(&plug, 50, 50, 25, "");
  auto* knob = new PlainKnob(&plug, IRECT(0, 0, 20, 20), 1);
  graphics->AttachControl(knob);
  plug.AttachGraphics(graphics);  // the knob's first value, 0.3, becomes its default
  IMouseMod left(true, false);
  WDL_MutexLock lock(plug.GetInstanceMutex());
  graphics->OnMouseDown(5, 15, &left);
  graphics->OnMouseDrag(5, 5, &left);
  graphics->OnMouseUp(5, 5, &left);
  // Ten pixels up on a knob 20 high adds 10 / 20 / 4 = 0.125 to 0.3. The assertion makes sure the
  // knob has left its default, or the double-click would prove nothing.
  ASSERT_NEAR(knob->GetValue(), 0.425, 1e-12);
  graphics->OnMouseDblClick(5, 5, &left);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.3);
  EXPECT_DOUBLE_EQ(plug.GetParamAt(1)->GetPlainValue(), 3.0);
  EXPECT_DOUBLE_EQ(plug.EventsOf(Call::kInformHostOfParamChange).back().value, 0.3);
}

// The strip holds 29 frames of 3 by 2 stacked vertically, and the knob takes its size from one of
// them: (4,6) to (7,8). Frames count from 1, so frame 15 for value 0.5 starts at strip row 2 * 14
// = 28.
TEST(IKnobMultiControl, CoversOneFrameAndShowsTheFrameNearestItsValue) {
  const struct {
    double value;
    int frame;
  } cases[] = {{0.0, 1}, {0.5, 15}, {1.0, 29}, {0.018, 2}, {-0.2, 1}, {1.7, 29}};
  for (const auto& c : cases) {
    Editor e(40, 40);
    auto pixels = MakeWhereBitmap(3, 2 * 29);
    // The strip is given a bare pointer, so the pixels must stay alive until drawing is done.
    IBitmap strip(pixels.get(), 3, 2 * 29, 29);
    auto* knob = new IKnobMultiControl(&e.plug, 4, 6, 0, &strip);
    e.graphics->AttachControl(knob);
    EXPECT_EQ(*knob->GetRECT(), IRECT(4, 6, 7, 8));
    EXPECT_EQ(knob->GetDirection(), kVertical);
    EXPECT_DOUBLE_EQ(knob->GetGearing(), 4.0);
    knob->SetValue(c.value);
    IRECT all(0, 0, 40, 40);
    e.graphics->Draw(&all);
    // Opposite corners of the frame are compared, which catches a wrong offset as well as a wrong
    // frame.
    EXPECT_EQ(e.Pixel(4, 6), Where(0, 2 * (c.frame - 1))) << c.value;
    EXPECT_EQ(e.Pixel(6, 7), Where(2, 2 * (c.frame - 1) + 1)) << c.value;
  }
}

// Five frames of 4 by 3 lie side by side. At 0.75 the frame is 1 + 0.75 * 4 = 4, whose columns are
// 12 to 15 of the strip.
TEST(IKnobMultiControl, AHorizontalStripIsCutIntoFramesSideBySide) {
  Editor e(40, 40);
  auto pixels = MakeWhereBitmap(4 * 5, 3);
  IBitmap strip(pixels.get(), 20, 3, 5, true);
  auto* knob = new IKnobMultiControl(&e.plug, 1, 1, 0, &strip, kHorizontal, 2.0);
  e.graphics->AttachControl(knob);
  EXPECT_EQ(*knob->GetRECT(), IRECT(1, 1, 5, 4));
  knob->SetValue(0.75);  // frame 4
  IRECT all(0, 0, 40, 40);
  e.graphics->Draw(&all);
  EXPECT_EQ(e.Pixel(1, 1), Where(12, 0));
  EXPECT_EQ(e.Pixel(4, 3), Where(15, 2));
  EXPECT_EQ(e.Pixel(5, 1), LICE_RGBA(0, 0, 0, 0));  // no more than one frame is drawn
}

}  // namespace

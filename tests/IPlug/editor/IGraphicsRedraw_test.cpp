/*
 * Checks which controls get redrawn, in which order, and when they stop being dirty. Controls
 * write their names to the editor's log as they draw, and the graphics object keeps the rectangles
 * copied to the screen. Strict drawing picks controls by the requested area, whereas non-strict
 * drawing starts from the dirty ones and redraws what overlaps them. Added controls start dirty,
 * so tests that need a clean start call SettleAll before marking the ones they study.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "IGraphics.h"

namespace {

using editor_testing::Editor;
using editor_testing::LoggingControl;
using Log = std::vector<std::string>;

TEST(IsDirty, UnionOfTheDirtyControls) {
  Editor e(100, 100);
  LoggingControl* a = e.Add(IRECT(10, 10, 20, 20), "a");
  LoggingControl* b = e.Add(IRECT(50, 5, 60, 15), "b");
  LoggingControl* c = e.Add(IRECT(0, 80, 5, 90), "c");
  e.SettleAll();

  IRECT r;
  EXPECT_FALSE(e.graphics->IsDirty(&r));
  // With nothing dirty the rectangle is left empty.
  EXPECT_EQ(r, IRECT());

  // The argument does not clear the flag: SetDirty(false) still marks the control dirty.
  a->SetDirty(false);
  b->SetDirty(false);
  EXPECT_TRUE(e.graphics->IsDirty(&r));
  // Left 10 and bottom 20 come from a, top 5 and right 60 from b. Including the clean c would have
  // stretched it to left 0 and bottom 90.
  EXPECT_EQ(r, IRECT(10, 5, 60, 20));
  (void)c;
}

// Two early exits with opposite answers: no bitmap to draw on is a failure, nothing to draw is a
// success.
TEST(Draw, FalseBeforePrepDrawAndTrueWithoutControls) {
  RecordingPlug plug;
  IGraphicsHeadless editor(&plug, 10, 10, 25, "");
  editor.AttachControl(new LoggingControl(&plug, IRECT(0, 0, 5, 5), nullptr, "a"));
  IRECT r(0, 0, 10, 10);
  EXPECT_FALSE(editor.Draw(&r));
  EXPECT_TRUE(editor.ScreenUpdates().empty());

  Editor e;
  e.graphics->OpenWindow(nullptr);
  EXPECT_TRUE(e.graphics->Draw(&r));
  EXPECT_TRUE(e.graphics->ScreenUpdates().empty());  // not even DrawScreen
}

TEST(StrictDraw, DrawsWhatMeetsTheAreaInOrderAndCleansEverything) {
  Editor e(100, 100);
  e.graphics->OpenWindow(nullptr);
  e.Add(IRECT(0, 0, 100, 100), "background");
  e.Add(IRECT(10, 10, 30, 30), "inside");
  e.Add(IRECT(30, 30, 40, 40), "touching");  // the area's right/bottom edge meets its left/top
  e.Add(IRECT(60, 60, 70, 70), "outside");
  LoggingControl* hidden = e.Add(IRECT(10, 10, 20, 20), "hidden");
  e.Add(IRECT(0, 0, 0, 0), "empty");
  hidden->Hide(true);
  // Everything is clean from here on, which shows that strict drawing selects by area and not by
  // dirtiness.
  e.SettleAll();
  // Makes the hidden control dirty again, so the loop below proves that it is cleaned without
  // being drawn.
  hidden->SetDirty(false);

  IRECT area(5, 5, 30, 30);
  EXPECT_TRUE(e.graphics->Draw(&area));
  EXPECT_EQ(e.log, (Log{"background", "inside", "touching"}));
  EXPECT_EQ(e.graphics->ScreenUpdates(), std::vector<IRECT>{area});
  EXPECT_EQ(e.graphics->GetDrawRECT(), area);
  for (int i = 0; i < e.graphics->GetNControls(); ++i) {
    EXPECT_FALSE(e.graphics->GetControl(i)->IsDirty()) << i;
  }
}

TEST(StrictDraw, EmptyAreaDrawsNothingButCleansAndCopies) {
  Editor e(100, 100);
  e.graphics->OpenWindow(nullptr);
  LoggingControl* a = e.Add(IRECT(0, 0, 10, 10), "a");
  IRECT none;
  EXPECT_TRUE(e.graphics->Draw(&none));
  EXPECT_TRUE(e.log.empty());
  EXPECT_FALSE(a->IsDirty());
  // The empty rectangle is still passed on to the screen copy.
  EXPECT_EQ(e.graphics->ScreenUpdates(), std::vector<IRECT>{IRECT()});
}

TEST(StrictDraw, AValueFromThePlugInDrawsTwice) {
  Editor e(100, 100);
  e.graphics->OpenWindow(nullptr);
  LoggingControl* knob = e.Add(IRECT(0, 0, 10, 10), "knob", 0);
  // Gives the knob a known value first, so that 0.2 is a change after settling.
  knob->SetValueFromPlug(0.1);
  e.SettleAll();
  knob->SetValueFromPlug(0.2);
  // The first tick draws but leaves the knob dirty for one more round; the second cleans it, and
  // the third finds nothing to do.
  EXPECT_TRUE(e.graphics->Tick());
  EXPECT_TRUE(knob->IsDirty());
  EXPECT_TRUE(e.graphics->Tick());
  EXPECT_FALSE(knob->IsDirty());
  EXPECT_FALSE(e.graphics->Tick());
  EXPECT_EQ(e.log, (Log{"knob", "knob"}));
}

TEST(StrictDraw, ReturnsWhatDrawScreenAnswers) {
  Editor e(100, 100);
  e.Add(IRECT(0, 0, 10, 10), "a");
  IRECT area(0, 0, 10, 10);
  EXPECT_FALSE(e.graphics->Draw(&area));  // the headless screen copy fails while closed
  e.graphics->OpenWindow(nullptr);
  EXPECT_TRUE(e.graphics->Draw(&area));
}

TEST(StrictDraw, FillsAreNotClippedToTheArea) {
  Editor e(100, 100);
  LoggingControl* panel = e.Add(IRECT(0, 0, 50, 50), "panel");
  panel->fill = true;
  IRECT area(0, 0, 10, 10);
  e.graphics->Draw(&area);
  // The panel meets the area and is drawn whole, so red reaches (40, 40) although the area ends at
  // 10.
  EXPECT_EQ(e.Pixel(40, 40), LICE_RGBA(255, 0, 0, 255));
}

// No SettleAll here, so the background is dirty, and that alone brings in "far", well outside the
// requested area. The draw rectangle grows to the full 100 x 100, but the screen copy keeps the
// area passed in.
TEST(NonStrictDraw, DirtyBackgroundRedrawsEveryVisibleControl) {
  Editor e(100, 100);
  e.graphics->OpenWindow(nullptr);
  e.graphics->SetStrictDrawing(false);
  LoggingControl* background = e.Add(IRECT(0, 0, 100, 100), "background");
  e.Add(IRECT(80, 80, 90, 90), "far");
  LoggingControl* hidden = e.Add(IRECT(0, 0, 10, 10), "hidden");
  hidden->Hide(true);
  background->Hide(true);  // the background is drawn even when hidden
  IRECT area(0, 0, 5, 5);
  e.graphics->Draw(&area);
  EXPECT_EQ(e.log, (Log{"background", "far"}));
  EXPECT_EQ(e.graphics->GetDrawRECT(), IRECT(0, 0, 100, 100));
  EXPECT_EQ(e.graphics->ScreenUpdates(), std::vector<IRECT>{area});
  EXPECT_TRUE(hidden->IsDirty());  // hidden controls are not cleaned on this road
}

TEST(NonStrictDraw, EachDirtyControlIsRedrawnOverWhatLiesUnderIt) {
  Editor e(100, 100);
  e.graphics->OpenWindow(nullptr);
  e.graphics->SetStrictDrawing(false);
  e.Add(IRECT(0, 0, 100, 100), "background");
  LoggingControl* a = e.Add(IRECT(10, 10, 20, 20), "a");
  e.Add(IRECT(15, 15, 25, 25), "over a");
  LoggingControl* b = e.Add(IRECT(60, 60, 70, 70), "b");
  LoggingControl* clean = e.Add(IRECT(90, 90, 95, 95), "clean");
  e.SettleAll();
  a->SetDirty(false);
  b->SetDirty(false);
  IRECT area(10, 10, 70, 70);
  e.graphics->Draw(&area);
  // One pass for each dirty control, over its own rectangle. "over a" is clean but overlaps a
  // between 15 and 20, so it has to be painted again on top. The background appears twice, once
  // under a and once under b.
  EXPECT_EQ(e.log, (Log{"background", "a", "over a", "background", "b"}));
  // Left over from the last pass, the one for b.
  EXPECT_EQ(e.graphics->GetDrawRECT(), IRECT(60, 60, 70, 70));
  EXPECT_EQ(e.graphics->ScreenUpdates(), std::vector<IRECT>{area});
  EXPECT_FALSE(a->IsDirty());
  EXPECT_FALSE(b->IsDirty());
  EXPECT_FALSE(clean->IsDirty());
}

TEST(NonStrictDraw, ARequestedRedrawKeepsTheControlDirtyOnce) {
  Editor e(100, 100);
  e.graphics->SetStrictDrawing(false);
  e.Add(IRECT(0, 0, 100, 100), "background");
  LoggingControl* a = e.Add(IRECT(10, 10, 20, 20), "a");
  LoggingControl* overA = e.Add(IRECT(15, 15, 25, 25), "over a");
  e.SettleAll();
  a->SetDirty(false);
  // This sets up two dirty controls that overlap, so "over a" is drawn both in a's pass and in its
  // own.
  overA->Hide(false);  // dirty, with one more redraw requested
  IRECT area(10, 10, 25, 25);
  e.graphics->Draw(&area);
  EXPECT_FALSE(a->IsDirty());
  EXPECT_TRUE(overA->IsDirty());  // drawn twice (under a, then itself) and cleaned once
  e.log.clear();
  e.graphics->Draw(&area);
  // Now a is clean, so there is a single pass, and a is redrawn because it lies under "over a".
  EXPECT_EQ(e.log, (Log{"background", "a", "over a"}));
  EXPECT_FALSE(overA->IsDirty());
}

TEST(NonStrictDraw, AHiddenDirtyControlIsNotDrawn) {
  Editor e(100, 100);
  e.graphics->SetStrictDrawing(false);
  e.Add(IRECT(0, 0, 100, 100), "background");
  LoggingControl* a = e.Add(IRECT(10, 10, 20, 20), "a");
  e.SettleAll();
  a->Hide(true);
  IRECT area(10, 10, 20, 20);
  e.graphics->Draw(&area);
  // The pass over the hidden control's rectangle still happens: repainting the background there
  // removes what the control had drawn.
  EXPECT_EQ(e.log, (Log{"background"}));
}

}  // namespace

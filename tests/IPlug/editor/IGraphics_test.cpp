/*
 * Exercises the list of controls an editor owns and the traffic between that list and the plug-in.
 * Logging controls are bound to parameter indices, values are pushed through the editor, and the
 * tests then read back the controls and the calls recorded by the plug-in. Values come in
 * normalised or plain form, and plain ones are converted through the parameter's range before a
 * control sees them. Tests concerned with attaching or destruction build the plug-in and editor by
 * hand instead of through the fixture, because there the order of the steps is what matters.
 */
#include "IGraphics.h"

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "RecordingGraphics.h"

namespace {

using editor_testing::Editor;
using editor_testing::LoggingControl;
using Call = RecordingPlug::Call;

// A control that reports its destruction into a shared list.
class CountedControl : public LoggingControl {
 public:
  CountedControl(IPlugBase* plug, std::vector<std::string>* deaths, std::string name)
      : LoggingControl(plug, IRECT(0, 0, 1, 1), nullptr, name), mDeaths(deaths), mName(name) {}
  ~CountedControl() override { mDeaths->push_back(mName); }

 private:
  // Borrowed: the list must outlive the control, whose destructor still writes to it.
  std::vector<std::string>* mDeaths;
  std::string mName;
};

// Zero and negative rates both fall back to 25; any positive rate in the table is kept, even 1.
TEST(IGraphics, FrameRateDefaultsTo25) {
  RecordingPlug plug;
  const int rates[][2] = {{0, 25}, {-3, 25}, {1, 1}, {30, 30}};
  for (const auto& rate : rates) {
    IGraphicsHeadless editor(&plug, 10, 20, rate[0], "");
    EXPECT_EQ(editor.FPS(), rate[1]);
    EXPECT_EQ(editor.Width(), 10);
    EXPECT_EQ(editor.Height(), 20);
    EXPECT_EQ(editor.GetDrawBitmap(), nullptr);  // made by PrepDraw only
    EXPECT_EQ(editor.GetMouseCapture(), -1);
    EXPECT_TRUE(editor.GetStrictDrawing());
    EXPECT_FALSE(editor.TooltipsEnabled());
  }
}

TEST(IGraphics, PrepDrawMakesTheDrawBitmap) {
  Editor e(12, 7);
  ASSERT_NE(e.graphics->GetDrawBitmap(), nullptr);
  EXPECT_EQ(e.graphics->GetDrawBitmap()->getWidth(), 12);
  EXPECT_EQ(e.graphics->GetDrawBitmap()->getHeight(), 7);
  EXPECT_EQ(e.graphics->GetBits(), e.graphics->GetDrawBitmap()->getBits());
}

// The return value is the control's position in the list, which is also the index GetControl
// takes. An index past the end gives null.
TEST(IGraphics, AttachControlAppendsInOrder) {
  Editor e;
  EXPECT_EQ(e.graphics->AttachControl(new LoggingControl(&e.plug, IRECT(), nullptr, "a")), 0);
  EXPECT_EQ(e.graphics->AttachControl(new LoggingControl(&e.plug, IRECT(), nullptr, "b")), 1);
  EXPECT_EQ(e.graphics->GetNControls(), 2);
  EXPECT_EQ(e.graphics->GetControl(2), nullptr);
}

// The list of deaths lives outside the inner block so that it survives the editor. Inside, the
// editor is declared after the plug-in and is therefore destroyed first, while the plug-in its
// controls point to still exists.
TEST(IGraphics, DestructorDeletesKeyCatcherThenControlsLastFirst) {
  std::vector<std::string> deaths;
  {
    RecordingPlug plug;
    IGraphicsHeadless editor(&plug, 10, 10, 25, "");
    editor.AttachControl(new CountedControl(&plug, &deaths, "first"));
    editor.AttachControl(new CountedControl(&plug, &deaths, "second"));
    editor.AttachKeyCatcher(new CountedControl(&plug, &deaths, "catcher"));
  }
  EXPECT_EQ(deaths, (std::vector<std::string>{"catcher", "second", "first"}));
}

// The auxiliary slots 0, 1 and 2 are bound to parameters 3, 1 and 1. An update of parameter 1
// stops at the first match within a control, so slot 1 changes and slot 2, with the same binding,
// keeps 0.
TEST(IGraphics, SetParameterFromPlugReachesBoundAndAuxiliaryControls) {
  Editor e;
  LoggingControl* bound = e.Add(IRECT(0, 0, 1, 1), "bound", 1);
  LoggingControl* other = e.Add(IRECT(0, 0, 1, 1), "other", 2);
  LoggingControl* aux = e.Add(IRECT(0, 0, 1, 1), "aux");
  aux->AddAuxParam(3);
  aux->AddAuxParam(1);
  aux->AddAuxParam(1);
  e.graphics->SetParameterFromPlug(1, 0.4, true);
  EXPECT_EQ(bound->GetValue(), 0.4);
  EXPECT_EQ(other->GetValue(), 0.0);
  EXPECT_EQ(aux->GetAuxParam(1)->Value, 0.4);  // the first auxiliary bound to 1 only
  EXPECT_EQ(aux->GetAuxParam(2)->Value, 0.0);
  EXPECT_EQ(aux->GetAuxParam(0)->Value, 0.0);

  // With false the value is plain and is normalised by the range: 7.5 of 0..10 becomes 0.75.
  e.graphics->SetParameterFromPlug(1, 7.5, false);  // plain: 0..10
  EXPECT_DOUBLE_EQ(bound->GetValue(), 0.75);
  EXPECT_DOUBLE_EQ(aux->GetAuxParam(1)->Value, 0.75);
  // The value came from the plug-in's side, so it is not reported back to the host.
  EXPECT_TRUE(e.plug.EventsOf(Call::kInformHostOfParamChange).empty());
}

// The plug-in's parameters are 0 to 3. Index 9 is ignored although a control is bound to it,
// because no such parameter exists to supply a range or a name.
TEST(IGraphics, ParameterIndicesThatNameNoParameterAreIgnored) {
  Editor e;
  LoggingControl* stray = e.Add(IRECT(0, 0, 1, 1), "stray", 9);
  LoggingControl* none = e.Add(IRECT(0, 0, 1, 1), "none");
  // Cleaned first, so that an update wrongly delivered for -1 would show as a dirty flag even if
  // it left the value alone.
  none->SetClean();
  for (int index : {-1, 4, 9}) {
    e.graphics->SetParameterFromPlug(index, 0.5, false);
    e.graphics->SetParameterFromPlug(index, 0.5, true);
  }
  EXPECT_EQ(stray->GetValue(), 0.0);
  EXPECT_EQ(none->GetValue(), 0.0);
  EXPECT_FALSE(none->IsDirty());
  e.graphics->AssignParamNameToolTips();
  EXPECT_STREQ(stray->GetTooltip(), "");
  EXPECT_STREQ(none->GetTooltip(), "");
}

// The index here is a position in the control list, not a parameter index. With two controls, -1
// and 2 are the nearest invalid positions on either side.
TEST(IGraphics, SetControlFromPlugIgnoresIndicesOutsideTheList) {
  Editor e;
  LoggingControl* a = e.Add(IRECT(0, 0, 1, 1), "a");
  LoggingControl* b = e.Add(IRECT(0, 0, 1, 1), "b");
  e.graphics->SetControlFromPlug(-1, 0.9);
  e.graphics->SetControlFromPlug(2, 0.9);
  EXPECT_EQ(a->GetValue(), 0.0);
  EXPECT_EQ(b->GetValue(), 0.0);
  e.graphics->SetControlFromPlug(1, 0.9);
  EXPECT_EQ(b->GetValue(), 0.9);
}

// In contrast to SetParameterFromPlug, a change made here is reported to the host. The report is
// made per control, so two controls on one parameter give two events.
TEST(IGraphics, SetParameterFromGUIActsAsTheUser) {
  Editor e;
  LoggingControl* a = e.Add(IRECT(0, 0, 1, 1), "a", 2);
  LoggingControl* b = e.Add(IRECT(0, 0, 1, 1), "b", 2);
  e.graphics->SetParameterFromGUI(2, 0.3);
  EXPECT_EQ(a->GetValue(), 0.3);
  EXPECT_EQ(b->GetValue(), 0.3);
  EXPECT_EQ(e.plug.EventsOf(Call::kInformHostOfParamChange).size(), 2u);
}

// These calls select by parameter index, not by list position. Index 1 reaches a, which is bound
// to parameter 1 but sits at position 0, and leaves b at position 1 untouched.
TEST(IGraphics, HideGrayOutAndClampByParameter) {
  Editor e;
  LoggingControl* a = e.Add(IRECT(0, 0, 1, 1), "a", 1);
  LoggingControl* b = e.Add(IRECT(0, 0, 1, 1), "b", 2);
  e.graphics->HideControl(1, true);
  e.graphics->GrayOutControl(1, true);
  EXPECT_TRUE(a->IsHidden());
  EXPECT_TRUE(a->IsGrayed());
  EXPECT_FALSE(b->IsHidden());
  EXPECT_FALSE(b->IsGrayed());

  e.graphics->ClampControl(1, 0.2, 0.4, true);
  EXPECT_EQ(a->GetClampLo(), 0.2);
  EXPECT_EQ(a->GetClampHi(), 0.4);
  // Normalised to 2 / 10 = 0.2 and 5 / 10 = 0.5. The limits of a, bound to another parameter, must
  // stay as they were.
  e.graphics->ClampControl(2, 2.0, 5.0, false);  // plain values of a 0..10 parameter
  EXPECT_DOUBLE_EQ(b->GetClampLo(), 0.2);
  EXPECT_DOUBLE_EQ(b->GetClampHi(), 0.5);
  EXPECT_EQ(a->GetClampHi(), 0.4);
}

// A control without a parameter gets no tooltip, while the bound ones take the name of their own
// parameter.
TEST(IGraphics, TooltipsAreTheParameterNames) {
  RecordingPlug plug;
  plug.GetParamAt(0)->InitDouble("Volume", 0.0, 0.0, 1.0, 0.01);
  plug.GetParamAt(1)->InitBool("Bypass", false);
  auto* editor = new IGraphicsHeadless(&plug, 10, 10, 25, "");
  auto* volume = new LoggingControl(&plug, IRECT(), nullptr, "v", 0);
  auto* bypass = new LoggingControl(&plug, IRECT(), nullptr, "b", 1);
  auto* none = new LoggingControl(&plug, IRECT(), nullptr, "n");
  editor->AttachControl(volume);
  editor->AttachControl(bypass);
  editor->AttachControl(none);
  plug.AttachGraphics(editor);
  editor->AssignParamNameToolTips();
  EXPECT_STREQ(volume->GetTooltip(), "Volume");
  EXPECT_STREQ(bypass->GetTooltip(), "Bypass");
  EXPECT_STREQ(none->GetTooltip(), "");
}

// Each parameter starts at a different value, so a control fed from the wrong index would fail the
// check. Parameter 3 starts at 6 of 0..10, hence 0.6. This first value also becomes the control's
// default.
TEST(IGraphics, AttachingToThePlugInSendsTheFirstValues) {
  RecordingPlug plug;
  for (int i = 0; i < 4; ++i) plug.GetParamAt(i)->InitDouble("p", 2.0 * i, 0.0, 10.0, 0.01);
  auto* editor = new IGraphicsHeadless(&plug, 10, 10, 25, "");
  auto* control = new LoggingControl(&plug, IRECT(), nullptr, "c", 3);
  editor->AttachControl(control);
  plug.AttachGraphics(editor);
  EXPECT_DOUBLE_EQ(control->GetValue(), 0.6);
  EXPECT_DOUBLE_EQ(control->GetDefaultValue(), 0.6);
}

// The control is cleaned before each call, so that the dirty flag can only come from the call
// under test.
TEST(IGraphics, SetStrictDrawingMarksEveryControlDirty) {
  Editor e;
  LoggingControl* a = e.Add(IRECT(0, 0, 1, 1), "a");
  a->SetClean();
  e.graphics->SetStrictDrawing(false);
  EXPECT_FALSE(e.graphics->GetStrictDrawing());
  EXPECT_TRUE(a->IsDirty());
  a->SetClean();
  e.graphics->SetAllControlsDirty();
  EXPECT_TRUE(a->IsDirty());
}

// Resizing deletes the controls, so pointers returned by Add must not be used afterwards and a
// caller has to attach new ones.
TEST(IGraphics, ResizeEmptiesTheListAndRemakesTheBitmaps) {
  Editor e(20, 10);
  e.Add(IRECT(0, 0, 1, 1), "a");
  e.graphics->ReleaseMouseCapture();
  e.graphics->Resize(30, 15);
  EXPECT_EQ(e.graphics->GetNControls(), 0);
  EXPECT_EQ(e.graphics->GetMouseCapture(), -1);
  EXPECT_EQ(e.graphics->Width(), 30);
  EXPECT_EQ(e.graphics->Height(), 15);
  ASSERT_NE(e.graphics->GetDrawBitmap(), nullptr);
  EXPECT_EQ(e.graphics->GetDrawBitmap()->getWidth(), 30);
  const auto resizes = e.plug.EventsOf(Call::kResizeGraphics);
  ASSERT_EQ(resizes.size(), 1u);
  // The recorded resize event carries the width in paramIdx and the height in value.
  EXPECT_EQ(resizes[0].paramIdx, 30);
  EXPECT_EQ(resizes[0].value, 15);
}

// The open entry refers to the label, so it has to end before the label is deleted; otherwise
// finishing it later would reach a destroyed control. Text that arrives afterwards is refused with
// false.
TEST(IGraphics, ResizeEndsAnOpenTextEntryBeforeItDeletesTheControls) {
  Editor e(20, 10);
  e.graphics->OpenWindow(nullptr);
  LoggingControl* label = e.Add(IRECT(0, 0, 10, 10), "label");
  IRECT area(0, 0, 10, 10);
  e.graphics->CreateTextEntry(label, label->GetText(), &area, "old", nullptr);
  // Without an entry that is really open here, the checks after the resize would pass without
  // proving anything.
  ASSERT_TRUE(e.graphics->CurrentTextEntry().open);
  e.graphics->Resize(30, 15);  // deletes the label
  ASSERT_FALSE(e.graphics->CurrentTextEntry().open);
  EXPECT_EQ(e.graphics->CurrentTextEntry().control, nullptr);
  EXPECT_FALSE(e.graphics->FinishTextEntry("typed"));
}

// The overload with four arguments returns null and leaves the window closed, whereas the one
// taking a single parent opens it.
TEST(IGraphics, BaseBodiesOfTheContract) {
  RecordingPlug plug;
  IGraphicsHeadless editor(&plug, 10, 10, 25, "");
  EXPECT_EQ(editor.OpenWindow(nullptr, nullptr, 0, 0), nullptr);
  EXPECT_FALSE(editor.WindowIsOpen());
  EXPECT_NE(editor.OpenWindow(nullptr), nullptr);
  EXPECT_TRUE(editor.WindowIsOpen());
  editor.CloseWindow();
  EXPECT_FALSE(editor.WindowIsOpen());
  // The qualified name calls the base class's own body, bypassing virtual dispatch.
  EXPECT_STREQ(editor.IGraphics::GetGUIAPI(), "");
}

// Attaching sends one update per parameter, so four are recorded although only parameter 1 has a
// control. Recording does not replace the normal work: the control still receives 4 / 10 = 0.4.
TEST(RecordingGraphics, RecordsAndStillUpdatesTheControls) {
  RecordingPlug plug;
  plug.GetParamAt(1)->InitDouble("p", 4.0, 0.0, 10.0, 0.01);
  auto* editor = new RecordingGraphics(&plug);
  auto* control = new LoggingControl(&plug, IRECT(), nullptr, "c", 1);
  editor->AttachControl(control);
  plug.AttachGraphics(editor);
  EXPECT_EQ(editor->Updates().size(), 4u);
  EXPECT_EQ(editor->PrepDrawCount(), 1);
  EXPECT_NE(editor->GetDrawBitmap(), nullptr);
  EXPECT_DOUBLE_EQ(control->GetValue(), 0.4);
}

}  // namespace

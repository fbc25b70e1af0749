// The text control: updates from the plug-in, drawing, and the value and name it shows for
// another control's parameter.
#include "ITextControl.h"

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "IKnobControl.h"
#include "IParam.h"

namespace {

using editor_testing::Editor;

TEST(ITextControl, TakesTheWholeStyleAndTheTextItIsGiven) {
  Editor e;
  const IColor colour(255, 1, 2, 3);
  IText style(17, &colour, "Arial", IText::kStyleBold, IText::kAlignFar);
  ITextControl text(&e.plug, IRECT(0, 0, 10, 10), &style, "Init");
  EXPECT_STREQ(text.GetTextString(), "Init");
  EXPECT_STREQ(text.GetText()->Font, "Arial");
  EXPECT_EQ(text.GetText()->Size, 17);
  EXPECT_EQ(text.GetText()->Color, colour);
  EXPECT_EQ(text.GetText()->Style, IText::kStyleBold);
  EXPECT_EQ(text.GetText()->Align, IText::kAlignFar);
  EXPECT_EQ(text.ParamIdx(), -1);
}

TEST(ITextControl, OnlyADifferentTextFromThePlugInMakesItDirty) {
  Editor e;
  IText style;
  auto* text = new ITextControl(&e.plug, IRECT(0, 0, 10, 10), &style, "Init");
  e.graphics->AttachControl(text);
  // Settles the control first, so that the IsDirty checks below answer for SetTextFromPlug and not
  // for the attaching.
  e.SettleAll();
  text->SetTextFromPlug("Init");
  EXPECT_FALSE(text->IsDirty());
  text->SetTextFromPlug("init");  // exact comparison
  EXPECT_TRUE(text->IsDirty());
  EXPECT_STREQ(text->GetTextString(), "init");
  e.SettleAll();
  text->SetTextFromPlug("");
  EXPECT_TRUE(text->IsDirty());
  EXPECT_STREQ(text->GetTextString(), "");
  EXPECT_TRUE(e.plug.EventsOf(RecordingPlug::Call::kInformHostOfParamChange).empty());
}

TEST(ITextControl, DrawsItsTextInItsColourAndNothingWhenEmpty) {
  Editor e(60, 20);
  const IColor red = COLOR_RED;
  IText style(14, &red, "Arial", IText::kStyleNormal, IText::kAlignNear);
  auto* text = new ITextControl(&e.plug, IRECT(0, 0, 60, 20), &style, "");
  e.graphics->AttachControl(text);
  IRECT all(0, 0, 60, 20);
  e.graphics->Draw(&all);
  // Counts the pixels whose red channel is above zero, so the faint edges of smoothed letters
  // count as well as full red. This tells text from background only because the empty control
  // leaves red at zero in the whole area, which the first check below establishes.
  const auto countRed = [&] {
    int n = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 60; ++x) n += LICE_GETR(e.Pixel(x, y)) > 0 ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(countRed(), 0);
  text->SetTextFromPlug("HHH");
  e.graphics->Draw(&all);
  EXPECT_GT(countRed(), 0);
}

// A knob on parameter 0 with a value display and a name display beside it.
struct Displays : Editor {
  // The Editor base is built before this body runs, so plug and graphics exist when the controls
  // are made.
  explicit Displays(void (*init)(IPlugBase*)) : Editor(100, 100, 1, init) {
    knob = new Knob(&plug, IRECT(0, 0, 20, 20), 0);
    value = new ITextControl(&plug, IRECT(0, 20, 40, 30), &style, "");
    name = new ITextControl(&plug, IRECT(0, 30, 40, 40), &style, "");
    graphics->AttachControl(knob);
    graphics->AttachControl(value);
    graphics->AttachControl(name);
    knob->SetValDisplayControl(value);
    knob->SetNameDisplayControl(name);
  }
  struct Knob : IKnobControl {
    using IKnobControl::IKnobControl;
    bool Draw(IGraphics*) override { return true; }
  };
  IText style;
  Knob* knob;
  ITextControl* value;
  ITextControl* name;
};

TEST(DisplayControls, APushedValueShowsItsDisplayTextWithLabelAndTheParametersName) {
  Displays d(
      [](IPlugBase* plug) { plug->GetParamAt(0)->InitDouble("Volume", 0, 0, 10, 0.1, "dB"); });
  EXPECT_EQ(d.knob->GetValDisplayControl(), d.value);
  EXPECT_EQ(d.knob->GetNameDisplayControl(), d.name);
  // The knob starts at 0 and 25 wheel steps bring it to a normalised 0.25, which is 2.5 on the
  // range 0 to 10.
  d.knob->OnMouseWheel(0, 0, nullptr, 25);
  EXPECT_STREQ(d.value->GetTextString(), "2.5 dB");
  EXPECT_STREQ(d.name->GetTextString(), "Volume");
}

TEST(DisplayControls, AValueWithADisplayTextShowsItWithoutLabel) {
  Displays d([](IPlugBase* plug) {
    plug->GetParamAt(0)->InitEnum("Mode", 0, 3, "units");
    plug->GetParamAt(0)->SetDisplayText(1, "Soft");
  });
  d.knob->SetValue(0.5);
  d.knob->SetDirty(true);
  // With three values, 0.5 falls on index 1 (0.5 x 2), which has a display text; the space before
  // the label stays although no label follows. Below, 1.0 falls on index 2, which has no text, so
  // its number is shown with the label.
  EXPECT_STREQ(d.value->GetTextString(), "Soft ");
  d.knob->SetValue(1.0);
  d.knob->SetDirty(true);
  EXPECT_STREQ(d.value->GetTextString(), "2 units");
}

TEST(DisplayControls, AreWrittenOnlyWhenAValueIsPushedAndTheTextChanges) {
  Displays d(
      [](IPlugBase* plug) { plug->GetParamAt(0)->InitDouble("Volume", 0, 0, 10, 0.1, "dB"); });
  d.knob->SetValueFromPlug(0.7);  // from the plug-in: no push, no display update
  EXPECT_STREQ(d.value->GetTextString(), "");
  // SetDirty(true) is the push that writes the displays: 0.7 of the range 0 to 10 reads 7.0.
  d.knob->SetDirty(true);
  EXPECT_STREQ(d.value->GetTextString(), "7.0 dB");
  // Clears the marks left by the first push, so that a dirty display below could come only from
  // the second.
  d.SettleAll();
  d.knob->SetDirty(true);  // the same texts again
  EXPECT_FALSE(d.value->IsDirty());
  EXPECT_FALSE(d.name->IsDirty());
}

}  // namespace

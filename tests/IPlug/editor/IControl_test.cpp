/*
 * Exercises the base control's own behaviour through a LoggingControl placed in an Editor whose
 * plug-in records the calls it receives. Each test works on a fresh editor, changes a value in the
 * role of the plug-in, the user or plain code, and then reads both the control's state and the
 * recorded calls. HostValues narrows those calls to what was sent for one parameter. A new control
 * is dirty, so several tests call SetClean before the step whose effect on the dirty state they
 * check.
 */
#include "IControl.h"

#include <gtest/gtest.h>

#include <limits>

#include "EditorFixture.h"

namespace {

using editor_testing::Editor;
using editor_testing::LoggingControl;
using Call = RecordingPlug::Call;

// The normalised values the plug-in told the host, in order.
std::vector<double> HostValues(const RecordingPlug& plug, int paramIdx) {
  std::vector<double> values;
  for (const auto& event : plug.EventsOf(Call::kInformHostOfParamChange)) {
    if (event.paramIdx == paramIdx) values.push_back(event.value);
  }
  return values;
}

TEST(IControl, StartsDirtyWithTheBaseDefaults) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(1, 2, 3, 4), "c", 2);
  EXPECT_TRUE(c->IsDirty());
  EXPECT_EQ(c->ParamIdx(), 2);
  EXPECT_EQ(*c->GetTargetRECT(), IRECT(1, 2, 3, 4));
  EXPECT_EQ(c->GetValue(), 0.0);
  // A default of -1 lies outside the 0 to 1 range and stands for "none yet": a double click in
  // that state restores nothing, as a later test shows.
  EXPECT_EQ(c->GetDefaultValue(), -1.0);
  EXPECT_EQ(c->GetClampLo(), 0.0);
  EXPECT_EQ(c->GetClampHi(), 1.0);
  EXPECT_EQ(c->GetTextEntryLength(), 7);
  EXPECT_EQ(c->GetBlend()->Method, IChannelBlend::kBlendNone);
  EXPECT_EQ(c->GetBlend()->Weight, 1.0f);
  EXPECT_STREQ(c->GetText()->Font, "Monaco");
  EXPECT_STREQ(c->GetTooltip(), "");
  EXPECT_FALSE(c->IsHidden());
  EXPECT_FALSE(c->IsGrayed());
}

// The range, the value set, and the value that both the control and the host must end up with.
// With the range 0.2 to 0.6, 0.9 ends as 0.6 and 0.1 as 0.2.
struct ClampCase {
  double lo, hi, value, pushed;
};

TEST(IControl, SetDirtyClampsAndPushesTheValue) {
  const ClampCase cases[] = {
      {0.0, 1.0, 1.2, 1.0}, {0.0, 1.0, -0.5, 0.0}, {0.0, 1.0, 0.4, 0.4},
      {0.2, 0.6, 0.1, 0.2}, {0.2, 0.6, 0.9, 0.6},  {0.2, 0.6, 0.5, 0.5},
  };
  for (const ClampCase& c : cases) {
    // A new editor for each case keeps the recorded calls of one case out of the next, which the
    // count of exactly one OnParamChange below relies on.
    Editor e;
    LoggingControl* control = e.Add(IRECT(0, 0, 5, 5), "c", 1);
    control->SetClampRange(c.lo, c.hi);
    control->SetClean();
    control->SetValue(c.value);
    control->SetDirty(true);
    EXPECT_TRUE(control->IsDirty());
    EXPECT_DOUBLE_EQ(control->GetValue(), c.pushed);
    EXPECT_EQ(HostValues(e.plug, 1), std::vector<double>{c.pushed}) << c.value;
    ASSERT_EQ(e.plug.EventsOf(Call::kOnParamChange).size(), 1u);
    EXPECT_TRUE(e.plug.EventsOf(Call::kOnParamChange)[0].paramChangeFromGUI);
  }
}

TEST(IControl, SetDirtyWithoutPushOrParameterSendsNothing) {
  Editor e;
  LoggingControl* bound = e.Add(IRECT(0, 0, 5, 5), "bound", 1);
  LoggingControl* unbound = e.Add(IRECT(0, 0, 5, 5), "unbound");
  // Both values start out of range, which shows that clamping depends neither on the push nor on a
  // parameter: 2.0 ends at 1.0 and -3.0 at 0.0.
  bound->SetValue(2.0);
  bound->SetDirty(false);
  unbound->SetValue(-3.0);
  unbound->SetDirty(true);
  EXPECT_EQ(bound->GetValue(), 1.0);  // still clamped
  EXPECT_EQ(unbound->GetValue(), 0.0);
  EXPECT_TRUE(e.plug.EventsOf(Call::kInformHostOfParamChange).empty());
}

TEST(IControl, FirstValueFromThePlugInIsTheDoubleClickDefault) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(0, 0, 5, 5), "c", 0);
  c->SetClean();
  c->SetValueFromPlug(0.3);
  EXPECT_EQ(c->GetValue(), 0.3);
  EXPECT_EQ(c->GetDefaultValue(), 0.3);
  EXPECT_FALSE(c->IsDirty());  // the first value does not call SetDirty
  EXPECT_FALSE(c->RedrawRequested());

  c->SetValueFromPlug(0.8);
  EXPECT_EQ(c->GetValue(), 0.8);
  EXPECT_EQ(c->GetDefaultValue(), 0.3);
  EXPECT_TRUE(c->IsDirty());
  EXPECT_TRUE(c->RedrawRequested());
  EXPECT_TRUE(e.plug.EventsOf(Call::kInformHostOfParamChange).empty());  // never echoed

  IMouseMod mod(true, false);
  c->OnMouseDblClick(1, 1, &mod);
  // The double click goes back to the first value, 0.3, not to the latest, 0.8. Unlike the two
  // values from the plug-in, this change is sent to the host, so it is the one event recorded.
  EXPECT_EQ(c->GetValue(), 0.3);
  EXPECT_EQ(HostValues(e.plug, 0), std::vector<double>{0.3});
}

TEST(IControl, SameValueFromThePlugInChangesNothing) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(0, 0, 5, 5), "c", 0);
  // The first value takes a path of its own that leaves the control clean, so only a second, equal
  // value tests the comparison.
  c->SetValueFromPlug(0.5);
  c->SetClean();
  c->SetValueFromPlug(0.5);
  EXPECT_FALSE(c->IsDirty());
  EXPECT_FALSE(c->RedrawRequested());
}

TEST(IControl, NaNFromThePlugInCountsAsAChange) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(0, 0, 5, 5), "c", 0);
  c->SetValueFromPlug(0.5);
  c->SetClean();
  // NaN compares unequal to everything, itself included, so an inequality check lets it through. A
  // check for a difference above some tolerance would be false for NaN and would drop the change.
  c->SetValueFromPlug(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(c->IsDirty());
  EXPECT_TRUE(c->RedrawRequested());
}

TEST(IControl, DoubleClickWithoutAValueFromThePlugInDoesNothing) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(0, 0, 5, 5), "c", 0);
  // SetValue does not set the double-click default, so there is nothing to go back to and 0.7
  // stays.
  c->SetValue(0.7);
  c->SetClean();
  IMouseMod mod(true, false);
  c->OnMouseDblClick(1, 1, &mod);
  EXPECT_EQ(c->GetValue(), 0.7);
  EXPECT_FALSE(c->IsDirty());
  EXPECT_TRUE(e.plug.EventsOf(Call::kInformHostOfParamChange).empty());
}

TEST(IControl, UserInputIsPushedOnlyWhenItDiffers) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(0, 0, 5, 5), "c", 3);
  c->SetValueFromUserInput(0.25);
  c->SetValueFromUserInput(0.25);
  EXPECT_EQ(HostValues(e.plug, 3), std::vector<double>{0.25});
  EXPECT_TRUE(c->RedrawRequested());
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(3)->GetPlainValue(), 2.5);
}

TEST(IControl, GrayOutSetsTheWeightWhateverItWas) {
  Editor e;
  auto* c = new LoggingControl(&e.plug, IRECT(0, 0, 5, 5), nullptr, "c");
  e.graphics->AttachControl(c);
  c->GrayOut(true);
  EXPECT_TRUE(c->IsGrayed());
  EXPECT_EQ(c->GetBlend()->Weight, 0.25f);
  c->GrayOut(false);
  EXPECT_FALSE(c->IsGrayed());
  EXPECT_EQ(c->GetBlend()->Weight, 1.0f);

  class HalfWeight : public LoggingControl {
   public:
    using LoggingControl::LoggingControl;
    void SetHalf() { Blend.Weight = 0.5f; }
  };
  auto* half = new HalfWeight(&e.plug, IRECT(0, 0, 5, 5), nullptr, "half");
  e.graphics->AttachControl(half);
  half->SetHalf();
  half->GrayOut(true);
  // Ungraying writes a fixed weight of 1.0 and does not bring back the 0.5 from before, so a
  // control with a weight of its own has to set it again afterwards.
  half->GrayOut(false);
  EXPECT_EQ(half->GetBlend()->Weight, 1.0f);
  EXPECT_TRUE(half->IsDirty());
}

TEST(IControl, HideRequestsOneMoreRedraw) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(0, 0, 5, 5), "c");
  c->SetClean();
  c->Hide(true);
  EXPECT_TRUE(c->IsHidden());
  EXPECT_TRUE(c->IsDirty());
  c->SetClean();
  EXPECT_TRUE(c->IsDirty());  // the hide asked for another pass
  // The SetClean before this one used up the extra pass, so this one leaves the control clean.
  c->SetClean();
  EXPECT_FALSE(c->IsDirty());
}

TEST(IControl, IsHitUsesTheHalfOpenTargetRectangle) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(10, 10, 20, 20), "c");
  EXPECT_TRUE(c->IsHit(10, 10));
  EXPECT_TRUE(c->IsHit(19, 19));
  EXPECT_FALSE(c->IsHit(20, 15));
  EXPECT_FALSE(c->IsHit(15, 20));
  // An empty rectangle contains no pixel, so even (0, 0) misses, and (15, 15), inside the old
  // rectangle, no longer hits.
  c->SetTargetRECT(IRECT());
  EXPECT_FALSE(c->IsHit(0, 0));
  EXPECT_FALSE(c->IsHit(15, 15));
}

TEST(IControl, AuxiliaryParameters) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(0, 0, 5, 5), "c");
  c->AddAuxParam(2);
  c->AddAuxParam(3);
  // A repeated parameter gets a slot of its own, and a lookup by parameter answers the first
  // match: parameter 2 sits in slots 0 and 2 and is found at 0.
  c->AddAuxParam(2);
  EXPECT_EQ(c->NAuxParams(), 3);
  EXPECT_EQ(c->AuxParamIdx(2), 0);
  EXPECT_EQ(c->AuxParamIdx(3), 1);
  EXPECT_EQ(c->AuxParamIdx(1), -1);
  EXPECT_EQ(c->GetAuxParam(1)->ParamIdx, 3);
  EXPECT_EQ(c->GetAuxParam(1)->Value, 0.0);

  c->SetClean();
  // The first argument is the slot, not the parameter: slot 1 holds parameter 3.
  c->SetAuxParamValueFromPlug(1, 0.0);  // unchanged
  EXPECT_FALSE(c->IsDirty());
  c->SetAuxParamValueFromPlug(1, 0.6);
  EXPECT_EQ(c->GetAuxParam(1)->Value, 0.6);
  EXPECT_TRUE(c->IsDirty());
  EXPECT_TRUE(c->RedrawRequested());

  // Sends each slot, changed or not, so parameter 2 goes out twice with 0.0, once for each of its
  // slots.
  c->SetAllAuxParamsFromGUI();
  EXPECT_EQ(HostValues(e.plug, 2), (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(HostValues(e.plug, 3), std::vector<double>{0.6});
}

TEST(IControl, DefaultEventHandlersDoNothing) {
  Editor e;
  LoggingControl* c = e.Add(IRECT(0, 0, 5, 5), "c", 0);
  c->SetValueFromPlug(0.5);
  c->SetClean();
  IMouseMod left(true, false);
  c->OnMouseDown(1, 1, &left);
  c->OnMouseUp(1, 1, &left);
  c->OnMouseDrag(2, 2, 1, 1, &left);
  c->OnMouseWheel(1, 1, &left, 3);
  c->OnMouseOver(1, 1, &left);
  c->OnMouseOut();
  c->OnGUIIdle();
  EXPECT_FALSE(c->OnKeyDown(1, 1, 15));
  EXPECT_EQ(c->GetValue(), 0.5);
  EXPECT_FALSE(c->IsDirty());
  EXPECT_TRUE(e.plug.EventsOf(Call::kInformHostOfParamChange).empty());
}

TEST(IControl, PromptIsDisabledByDefault) {
  Editor e;
  // The window is opened so that its absence cannot be the reason why no text entry appears.
  e.graphics->OpenWindow(nullptr);
  LoggingControl* c = e.Add(IRECT(0, 0, 10, 10), "c", 0);
  c->SetClean();
  IMouseMod right(false, true);
  c->OnMouseDown(1, 1, &right);
  EXPECT_FALSE(e.graphics->CurrentTextEntry().open);
  EXPECT_FALSE(c->RedrawRequested());
}

TEST(IControl, RightClickPromptsInAFieldCentredOnTheControl) {
  Editor e;
  e.graphics->OpenWindow(nullptr);
  // Both pairs of edges add up to 61 (10 + 51 and 21 + 40), so the centre of 30.5 has to be
  // truncated to 30. The 40 by 16 field then runs from 30 - 20 to 30 + 20 across and from 30 - 8
  // to 30 + 8 down.
  LoggingControl* c = e.Add(IRECT(10, 21, 51, 40), "c", 0);
  c->SetPromptDisabled(false);
  IMouseMod right(false, true);
  c->OnMouseDown(12, 22, &right);
  const auto& entry = e.graphics->CurrentTextEntry();
  ASSERT_TRUE(entry.open);
  EXPECT_EQ(entry.control, c);
  EXPECT_EQ(entry.param, e.plug.GetParamAt(0));
  // centre (30, 30): (int)(61 * 0.5) and (int)(61 * 0.5)
  EXPECT_EQ(entry.area, IRECT(10, 22, 50, 38));
  EXPECT_TRUE(c->RedrawRequested());
}

}  // namespace

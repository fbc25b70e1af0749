/*
 * Checks how a parameter is edited by prompt. PromptUserInput shows a popup menu when the
 * parameter has display texts and opens a text entry when it is continuous; a menu choice is
 * applied before the call returns, while typed text arrives later through
 * SetFromStringAfterPrompt. The headless graphics object records the menus and the entry, and the
 * tests supply the answers. PromptEditor provides one parameter of each kind, with a control
 * attached to each.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "IGraphics.h"
#include "IParam.h"

namespace {

using editor_testing::Editor;
using editor_testing::LoggingControl;

// Parameter 0 is the list and parameter 1 the number. InitParams is handed to the base
// constructor, before this struct's own members exist, so it is static and touches nothing but the
// plug it receives.
struct PromptEditor : Editor {
  PromptEditor() : Editor(40, 30, 2, &InitParams) {
    graphics->OpenWindow(nullptr);
    modeControl = Add(IRECT(0, 0, 10, 10), "mode", 0);
    gainControl = Add(IRECT(0, 0, 10, 10), "gain", 1);
  }
  static void InitParams(IPlugBase* plug) {
    IParam* mode = plug->GetParamAt(0);
    // Three values, 0 to 2, starting at 1, which is "Soft".
    mode->InitEnum("Mode", 1, 3);
    mode->SetDisplayText(0, "Off");
    mode->SetDisplayText(1, "Soft");
    mode->SetDisplayText(2, "Hard");
    plug->GetParamAt(1)->InitDouble("Gain", 0.0, -10.0, 10.0, 0.1);
    // Away from the default of 0, so the text entry has a distinctive text to show.
    plug->GetParamAt(1)->SetPlainValue(2.5);
  }
  LoggingControl* modeControl;
  LoggingControl* gainControl;
};

TEST(PromptUserInput, EnumeratedParameterGetsAMenuOfItsDisplayTexts) {
  PromptEditor e;
  // Both menu tests hold the instance mutex while prompting. The lock is declared after the editor
  // and is therefore released before the editor is destroyed.
  WDL_MutexLock lock(e.plug.GetInstanceMutex());
  // The answer has to be queued first, because the menu is shown and answered within the prompt
  // call.
  e.graphics->QueueMenuAnswer({2});
  IRECT area(1, 2, 3, 4);
  e.graphics->PromptUserInput(e.modeControl, e.plug.GetParamAt(0), &area);
  ASSERT_EQ(e.graphics->ShownMenus().size(), 1u);
  const auto& shown = e.graphics->ShownMenus()[0];
  EXPECT_EQ(shown.labels, (std::vector<std::string>{"Off", "Soft", "Hard"}));
  EXPECT_EQ(shown.area, area);
  // The control holds the normalized value, 2 / 2 = 1.0, and the parameter the plain one; a choice
  // updates both.
  EXPECT_DOUBLE_EQ(e.modeControl->GetValue(), 1.0);  // plain 2 of 0..2
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(0)->GetPlainValue(), 2.0);
}

TEST(PromptUserInput, MenuTicksTheCurrentValueAndADismissChangesNothing) {
  PromptEditor e;
  bool softTicked = false, othersTicked = false;
  // Runs while the menu is up, which is when its ticks can be inspected. No answer is queued, so
  // the menu ends dismissed.
  e.graphics->whileModal = [&] {
    IPopupMenu* menu = e.graphics->ShownMenus().back().menu;
    softTicked = menu->IsItemChecked(1);
    othersTicked = menu->IsItemChecked(0) || menu->IsItemChecked(2);
  };
  IRECT area(0, 0, 10, 10);
  e.plug.GetInstanceMutex()->Lock();
  e.graphics->PromptUserInput(e.modeControl, e.plug.GetParamAt(0), &area);
  e.plug.GetInstanceMutex()->Unlock();
  EXPECT_TRUE(softTicked);
  EXPECT_FALSE(othersTicked);
  // The control was at 0.0 although "Soft" was ticked, so the tick follows the parameter, not the
  // control.
  EXPECT_EQ(e.modeControl->GetValue(), 0.0);
  EXPECT_TRUE(e.plug.EventsOf(RecordingPlug::Call::kInformHostOfParamChange).empty());
}

TEST(PromptUserInput, ContinuousParameterGetsATextEntryWithItsDisplayText) {
  PromptEditor e;
  IRECT area(5, 5, 45, 21);
  e.graphics->PromptUserInput(e.gainControl, e.plug.GetParamAt(1), &area);
  // The prompt has returned and the entry is still open: unlike a menu, it does not wait for the
  // user.
  const auto& entry = e.graphics->CurrentTextEntry();
  ASSERT_TRUE(entry.open);
  EXPECT_EQ(entry.text, "2.5");
  EXPECT_EQ(entry.area, area);
  EXPECT_EQ(entry.param, e.plug.GetParamAt(1));
  EXPECT_STREQ(entry.style.Font, "Monaco");
  EXPECT_TRUE(e.graphics->ShownMenus().empty());
}

// Each call leaves out one of the three arguments. The remaining ones are valid, so a single
// missing check would open an entry and fail the test.
TEST(PromptUserInput, MissingPiecesDoNothing) {
  PromptEditor e;
  IRECT area(0, 0, 10, 10);
  e.graphics->PromptUserInput(nullptr, e.plug.GetParamAt(1), &area);
  e.graphics->PromptUserInput(e.gainControl, nullptr, &area);
  e.graphics->PromptUserInput(e.gainControl, e.plug.GetParamAt(1), nullptr);
  EXPECT_FALSE(e.graphics->CurrentTextEntry().open);
  EXPECT_TRUE(e.graphics->ShownMenus().empty());
}

struct TypedCase {
  int paramIdx;
  const char* typed;
  double plain;
};

TEST(SetFromStringAfterPrompt, TypedTextBecomesAValue) {
  // Numbers are read from the start of the text, so "4dB" is 4 and "abc" is 0. Display texts must
  // match exactly, including case; text that matches none gives 0, the same as "Off".
  const TypedCase cases[] = {
      {1, "7.5", 7.5},  {1, "-3", -3.0}, {1, "abc", 0.0},  {1, "4dB", 4.0},
      {0, "Hard", 2.0}, {0, "Off", 0.0}, {0, "hard", 0.0}, {0, "nothing", 0.0},
  };
  for (const TypedCase& c : cases) {
    PromptEditor e;
    LoggingControl* control = c.paramIdx == 0 ? e.modeControl : e.gainControl;
    control->SetValue(0.123);  // so that every result is a change
    e.graphics->SetFromStringAfterPrompt(control, e.plug.GetParamAt(c.paramIdx), c.typed);
    EXPECT_DOUBLE_EQ(e.plug.GetParamAt(c.paramIdx)->GetPlainValue(), c.plain) << c.typed;
  }
}

TEST(SetFromStringAfterPrompt, NegatedDisplayNegatesTheTypedNumber) {
  PromptEditor e;
  e.plug.GetParamAt(1)->SetDisplayNegated(true);
  // The user types what the display shows, so 6 is stored as -6.
  e.graphics->SetFromStringAfterPrompt(e.gainControl, e.plug.GetParamAt(1), "6");
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(1)->GetPlainValue(), -6.0);
  e.graphics->SetFromStringAfterPrompt(e.gainControl, nullptr, "1");  // no parameter: nothing
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(1)->GetPlainValue(), -6.0);
}

}  // namespace

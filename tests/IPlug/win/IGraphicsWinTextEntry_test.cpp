// The Windows editor's text entry under wine: the edit window it opens, the characters it lets
// through for each kind of parameter, commit and cancel at the next timer tick, and the entry's
// font going with the entry.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "IParam.h"
#include "RecordingPlug.h"
#include "WinEditorFixture.h"
#include "WinEditorTest.h"

using win_testing::Pump;
using win_testing::PumpUntil;
using win_testing::RecordingControl;
using win_testing::RecordingWinEditor;

namespace {

// A control that keeps the text an entry without a parameter hands it.
class TextControl : public RecordingControl {
 public:
  using RecordingControl::RecordingControl;
  // Keeps a copy of each text before handing it on to the base class, so a test can check both how
  // often a text arrived and what it said.
  void TextFromTextEntry(const char* text) override {
    texts.push_back(text);
    RecordingControl::TextFromTextEntry(text);
  }
  std::vector<std::string> texts;
};

// Reads at most 63 characters and the terminator; a window without text gives an empty string.
std::string TextOf(HWND window) {
  char text[64] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

// Opens an editor with two controls, one above the other: gain, made with parameter index 0, and
// label, made without one. A test opens an entry with Enter, types into it, then ends it and waits
// with EntryEnds before it looks at what the controls received.
class WinTextEntryTest : public win_testing::WinEditorTestBase {
 protected:
  void SetUp() override {
    MakeEditor(RecordingPlug::Config(), 200, 100);
    // The range 0 to 10 makes the control's normalized value a tenth of the typed number: 7.5
    // becomes 0.75 and 5 becomes 0.5.
    plug->GetParamAt(0)->InitDouble("Gain", 0.0, 0.0, 10.0, 0.01);
    plug->GetParamAt(1)->InitInt("Voices", 1, 1, 16);
    plug->GetParamAt(2)->InitBool("Mute", false);
    plug->GetParamAt(3)->InitEnum("Mode", 0, 3);
    gain = new RecordingControl(plug.get(), IRECT(0, 0, 100, 50), 0xFF0000, 0);
    label = new TextControl(plug.get(), IRECT(0, 50, 100, 100), 0x0000FF);
    editor->AttachControl(gain);
    editor->AttachControl(label);
    plug->AttachGraphics(editor);
    Open();
  }
  // Opens an entry over control as a control's prompt does: with the instance mutex held.
  HWND Enter(IControl* control, IParam* param, const char* str, IText text = IText()) {
    IRECT area = *control->GetRECT();
    // The lock lasts only until Enter returns, so the messages a test pumps afterwards are handled
    // with this hold on the mutex released.
    WDL_MutexLock lock(plug->GetInstanceMutex());
    editor->CreateTextEntry(control, &text, &area, str, param);
    return editor->GetEditWindow();
  }
  // The message only reports the handle the edit window draws with; it passes no ownership, so
  // callers must not delete the font.
  HFONT FontOf(HWND edit) { return reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)); }
  // An entry is closed from a timer tick, so messages have to be pumped for it to end. False means
  // the edit window was still there when the time limit ran out.
  bool EntryEnds() {
    return PumpUntil([&] { return editor->GetEditWindow() == nullptr; }, 2000);
  }
  // Typing as the system delivers it to the edit window: the characters the keys make.
  void Type(HWND edit, const char* text) {
    // Sent rather than posted: the edit window's procedure has dealt with each character by the
    // time Type returns, and the text can be checked without pumping.
    for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(*c), 1);
  }

  RecordingControl* gain = nullptr;
  TextControl* label = nullptr;
};

TEST_F(WinTextEntryTest, TheEditWindowLiesOverTheAreaWithTheTextSelectedAndTheFocus) {
  const struct {
    int align;
    DWORD alignStyle;
  } rows[] = {{IText::kAlignNear, ES_LEFT},
              {IText::kAlignCenter, ES_CENTER},
              {IText::kAlignFar, ES_RIGHT},
              {7, ES_CENTER}};
  // Alignment 7 is none of the three named ones and is expected to fall back to centered.
  for (const auto& row : rows) {
    IText text;
    text.Align = row.align;
    HWND edit = Enter(gain, plug->GetParamAt(0), "2.5", text);
    ASSERT_NE(edit, nullptr) << row.align;
    char className[16] = {};
    GetClassNameA(edit, className, sizeof(className));
    EXPECT_STREQ(className, "Edit") << row.align;
    EXPECT_EQ(GetParent(edit), static_cast<HWND>(editor->GetWindow()));
    // The fixed bits are WS_CHILD and WS_VISIBLE (0x50000000) with ES_MULTILINE (0x4) and
    // ES_AUTOHSCROLL (0x80); the alignment adds 0 to 2, so a centered entry has 0x50000085.
    // WS_CLIPSIBLINGS is masked out, so the check holds with or without it.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
              0x50000084u | row.alignStyle)
        << row.align;
    EXPECT_EQ(GetWindowLongA(edit, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0) << row.align;
    EXPECT_EQ(GetDlgCtrlID(edit), 99);
    RECT r = {};
    GetWindowRect(edit, &r);
    // GetWindowRect answers in screen coordinates; the rectangle is mapped as two points into the
    // editor's client area, where the control's area is given.
    MapWindowPoints(nullptr, static_cast<HWND>(editor->GetWindow()), reinterpret_cast<POINT*>(&r),
                    2);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    // The window is one pixel larger than the difference of the area's edges in each direction:
    // 100 - 0 + 1 across and 50 - 0 + 1 down.
    EXPECT_EQ(r.right - r.left, 101);
    EXPECT_EQ(r.bottom - r.top, 51);
    EXPECT_EQ(TextOf(edit), "2.5");
    // Both start at a value the selection of a three-character text cannot have, so an unanswered
    // message would show.
    DWORD from = 99, to = 99;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 3u);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 7);  // the control's entry length
    // One entry at a time.
    IRECT elsewhere(0, 50, 100, 100);
    IText style;
    editor->CreateTextEntry(label, &style, &elsewhere, "other", nullptr);
    EXPECT_EQ(editor->GetEditWindow(), edit);
    // The open entry has to be gone before the next row, since a second one is refused while it
    // lasts.
    editor->ForceEndUserEdit();
    ASSERT_TRUE(EntryEnds());
  }
  // With no control there is no entry, and the null style and area must not be read on the way.
  editor->CreateTextEntry(nullptr, nullptr, nullptr, "none", nullptr);
  EXPECT_EQ(editor->GetEditWindow(), nullptr);
}

TEST_F(WinTextEntryTest, TheLimitIsTheControlsEntryLength) {
  label->SetTextEntryLength(3);
  HWND edit = Enter(label, nullptr, "");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
  // The edit window drops what goes beyond the limit, so three of the six characters stay.
  Type(edit, "abcdef");
  EXPECT_EQ(TextOf(edit), "abc");
}

TEST_F(WinTextEntryTest, ALongEntryReachesTheControlWhole) {
  label->SetTextEntryLength(60);
  HWND edit = Enter(label, nullptr, "");
  ASSERT_NE(edit, nullptr);
  const std::string typed = "Fifty characters of one entry, typed into its box.";
  ASSERT_EQ(typed.size(), 50u);
  Type(edit, typed.c_str());
  win_testing::PostKeyPress(edit, VK_RETURN);
  ASSERT_TRUE(EntryEnds());
  ASSERT_EQ(label->texts.size(), 1u);
  EXPECT_EQ(label->texts[0], typed);
}

TEST_F(WinTextEntryTest, TheFontFollowsTheTextStyle) {
  const struct {
    int style;
    LONG weight;
    BYTE italic;
  } rows[] = {{IText::kStyleNormal, FW_NORMAL, 0},
              {IText::kStyleBold, FW_BOLD, 0},
              {IText::kStyleItalic, FW_NORMAL, 1}};
  for (const auto& row : rows) {
    IColor black(255, 0, 0, 0);
    IText text(17, &black, "Arial", row.style);
    HWND edit = Enter(label, nullptr, "x", text);
    ASSERT_NE(edit, nullptr);
    LOGFONTA font = {};
    ASSERT_NE(GetObjectA(FontOf(edit), sizeof(font), &font), 0) << row.style;
    // A positive height asks for the height of the character cell, so the style's size arrives
    // unnegated.
    EXPECT_EQ(font.lfHeight, 17);
    // The default weight (0) is reported as it was asked for.
    EXPECT_EQ(font.lfWeight == 0 ? FW_NORMAL : font.lfWeight, row.weight) << row.style;
    EXPECT_EQ(font.lfItalic, row.italic) << row.style;
    EXPECT_STREQ(font.lfFaceName, "Arial");
    editor->ForceEndUserEdit();
    ASSERT_TRUE(EntryEnds());
  }
}

TEST_F(WinTextEntryTest, TheFontGoesWithTheEntryHoweverItEnds) {
  enum End { kReturn, kEscape, kClose };
  // Closing the window comes last because the other two endings need an open editor for their keys
  // and ticks.
  for (End end : {kReturn, kEscape, kClose}) {
    HWND edit = Enter(label, nullptr, "x");
    ASSERT_NE(edit, nullptr);
    // Taken while the edit window still exists, as it cannot be asked afterwards.
    HFONT font = FontOf(edit);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    if (end == kClose) {
      editor->CloseWindow();
    } else {
      win_testing::PostKeyPress(edit, end == kReturn ? VK_RETURN : VK_ESCAPE);
      ASSERT_TRUE(EntryEnds()) << end;
    }
    // GetObjectType gives 0 for a handle that no longer names an object, which shows the font was
    // deleted. After CloseWindow this must hold at once, without pumping.
    EXPECT_EQ(GetObjectType(font), 0u) << end;
  }
}

TEST_F(WinTextEntryTest, ReturnCommitsAtTheNextTickAndTheTextReachesTheControl) {
  HWND edit = Enter(gain, plug->GetParamAt(0), "2.5");
  // The entry opens with its whole text selected, so the first character replaces "2.5" and the
  // result is "7.5", not "2.57.5".
  Type(edit, "7.5");
  win_testing::PostKeyPress(edit, VK_RETURN);
  // State 4 marks a commit that waits for the tick. Pumping stops as soon as it is seen, which
  // leaves the moment between key and tick open to the next check.
  ASSERT_TRUE(PumpUntil([&] { return editor->GetEntryState() == 4; }, 1000));
  EXPECT_TRUE(IsWindow(edit));  // applied by the tick, not by the key
  ASSERT_TRUE(EntryEnds());
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.75);
  EXPECT_DOUBLE_EQ(plug->GetParamAt(0)->GetPlainValue(), 7.5);

  // Without a parameter the control gets the text as typed, without the line break Return
  // would make in the multi-line edit window.
  edit = Enter(label, nullptr, "old");
  Type(edit, "Fire");
  win_testing::PostKeyPress(edit, VK_RETURN);
  ASSERT_TRUE(EntryEnds());
  ASSERT_EQ(label->texts.size(), 1u);
  EXPECT_EQ(label->texts[0], "Fire");
}

TEST_F(WinTextEntryTest, EscapeDiscardsTheText) {
  HWND edit = Enter(gain, plug->GetParamAt(0), "2.5");
  Type(edit, "9");
  win_testing::PostKeyPress(edit, VK_ESCAPE);
  ASSERT_TRUE(EntryEnds());
  // Still the parameter's default: neither the typed 9 nor the 2.5 the entry opened with was
  // applied.
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.0);
  edit = Enter(label, nullptr, "old");
  Type(edit, "new");
  win_testing::PostKeyPress(edit, VK_ESCAPE);
  ASSERT_TRUE(EntryEnds());
  EXPECT_TRUE(label->texts.empty());
}

TEST_F(WinTextEntryTest, LosingTheFocusOrAnEnterNotificationCommits) {
  HWND edit = Enter(gain, plug->GetParamAt(0), "5");
  EXPECT_EQ(editor->GetEntryState(), 0);  // the focus came before the procedure
  SetFocus(edit);
  // Moving the focus sends WM_KILLFOCUS before SetFocus returns, so the state can be checked
  // without pumping.
  SetFocus(static_cast<HWND>(editor->GetWindow()));
  EXPECT_EQ(editor->GetEntryState(), 4);
  ASSERT_TRUE(EntryEnds());
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.5);

  edit = Enter(label, nullptr, "x");
  // Sent by hand because the real focus change happened before the entry's procedure was in place;
  // it takes the state from 0 to 1.
  SendMessageA(edit, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(editor->GetEntryState(), 1);
  // The notification code is the high word, here 1, and the control identifier in the low word is
  // 0.
  EXPECT_EQ(SendMessageA(edit, WM_COMMAND, MAKEWPARAM(0, 1), 0), 0);
  EXPECT_EQ(editor->GetEntryState(), 4);
  // Without a parameter the entry asks for Return, so a dialog does not take it.
  MSG returnKey = {edit, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  // No message has been pumped since the commit, so no tick has closed the entry and its window
  // can still answer.
  EXPECT_TRUE(SendMessageA(edit, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&returnKey)) &
              DLGC_WANTALLKEYS);
}

TEST_F(WinTextEntryTest, EachKindOfParameterTakesOnlyTheCharactersOfItsNumbers) {
  IParam* gainParam = plug->GetParamAt(0);
  IParam* voices = plug->GetParamAt(1);
  IParam* mute = plug->GetParamAt(2);
  IParam* mode = plug->GetParamAt(3);
  const struct {
    IParam* param;
    char c;
    bool taken;
  } rows[] = {
      {gainParam, '7', true},   {gainParam, '0', true},  {gainParam, '-', true},
      {gainParam, '+', true},   {gainParam, '.', true},  {gainParam, 'e', false},
      {gainParam, ',', false},  {gainParam, ' ', false}, {voices, '9', true},
      {voices, '-', true},      {voices, '.', false},    {voices, 'x', false},
      {mute, '1', true},        {mute, '.', false},      {mode, '2', true},
      {mode, 'a', false},       {nullptr, 'e', true},    {nullptr, '.', true},
      {nullptr, ',', true},     {nullptr, '\r', false},  {nullptr, '\n', false},
      {gainParam, '\r', false},
  };
  for (const auto& row : rows) {
    // Each entry opens over label, whatever the parameter, so the parameter passed in decides
    // which characters are taken, not the control. Carriage return and line feed are refused even
    // without a parameter, which keeps the multi-line edit window to one line.
    HWND edit = Enter(label, row.param, "");
    ASSERT_NE(edit, nullptr);
    const char typed[2] = {row.c, 0};
    Type(edit, typed);
    EXPECT_EQ(TextOf(edit), row.taken ? std::string(typed) : std::string())
        << row.c << " " << (row.param ? row.param->GetNameForHost() : "none");
    editor->ForceEndUserEdit();
    ASSERT_TRUE(EntryEnds());
  }
  // Backspace always works, even where it is no number's character.
  for (IParam* param : {gainParam, voices, mute, mode, static_cast<IParam*>(nullptr)}) {
    HWND edit = Enter(label, param, "12");
    // Puts the caret behind the text with nothing selected; otherwise Backspace would delete the
    // selected "12" whole instead of leaving "1".
    SendMessageA(edit, EM_SETSEL, 2, 2);
    SendMessageA(edit, WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(TextOf(edit), "1");
    editor->ForceEndUserEdit();
    ASSERT_TRUE(EntryEnds());
  }
}

}  // namespace

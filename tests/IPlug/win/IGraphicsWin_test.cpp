// The Windows editor window under wine: its class and styles, its life, the redraw timer and
// painting, the mouse, the wheel, keys, tooltips, resizing and the window's side of a text entry.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <atomic>
#include <memory>
#include <thread>

#include "IParam.h"
#include "RecordingPlug.h"
#include "WinEditorFixture.h"
#include "WinEditorTest.h"
#include "lice.h"

using win_testing::ControlCall;
using win_testing::HostWindow;
using win_testing::Pump;
using win_testing::PumpUntil;
using win_testing::RecordingControl;
using win_testing::RecordingWinEditor;

namespace {

// The left control covers x from 0 to 100 and the right one from 101 to 200, so both must change
// with this size. The resize tests count on it too: 260 by 130 is a growth of 60 and 30.
constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlue = 0x0000FF;
// The test program's own bitmap resource (tests/IPlug/win/win_editor_test.rc).
constexpr int kKnobResource = 107;

// Each coordinate is cut to 16 bits, so -5 travels as 0xFFFB and comes back as -5 only where the
// receiver reads the half as a signed number.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// GetClassInfoA gives zero while the class is not registered for this module. Only that result is
// used; what it writes to info is dropped.
bool ClassExists() {
  WNDCLASSA info;
  return GetClassInfoA(GetModuleHandleA(nullptr), "IPlugWndClass", &info) != 0;
}

// Each test starts with a closed editor holding two controls side by side, the left one on
// parameter 0 and the right one on no parameter (-1). The editor deletes its controls, so left and
// right must not be touched after a Resize to another size or after the plug is gone.
class WinEditorTest : public win_testing::WinEditorTestBase {
 protected:
  void SetUp() override {
    RecordingPlug::Config config;
    // The value is read here, once, so a derived fixture has to set api in its constructor, which
    // runs before SetUp.
    config.api = api;
    MakeEditor(config, kWidth, kHeight);
    left = new RecordingControl(plug.get(), IRECT(0, 0, 100, 100), kRed, 0);
    right = new RecordingControl(plug.get(), IRECT(101, 0, 200, 100), kBlue, -1);
    editor->AttachControl(left);
    editor->AttachControl(right);
    plug->AttachGraphics(editor);  // the controls take their parameters' values
  }
  // The host window's echo target and key list are put back, so that a key sent in the next test
  // is neither echoed to this test's window nor counted with old ones.
  void TearDown() override {
    WinEditorTestBase::TearDown();
    host.echoKeysTo = nullptr;
    host.ClearKeys();
  }
  // Sends a mouse message to the editor window, as the system would deliver it.
  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    // SendMessageA returns after the window procedure has handled the message, so a test can check
    // the outcome at once, without pumping. The handle is fetched on each call and is null while
    // the editor is closed.
    SendMessageA(static_cast<HWND>(editor->GetWindow()), message, wParam, lParam);
  }

  EAPI api = kAPIVST3;
  RecordingControl* left = nullptr;
  RecordingControl* right = nullptr;
};

// Digits follow the four arrows and letters follow the digits: '0' is 5, so '9' is 14, and 'A' is
// 15, so 'M' is 15 + 12 = 27. The codes just outside those runs ('/', '@' and '[') catch a range
// check that is off by one, and the numeric pad does not count as digits.
TEST(WinEditorKeys, VirtualKeysGiveKeyNumbers) {
  const struct {
    WPARAM virtualKey;
    int key;
  } rows[] = {
      {VK_SPACE, 0},    {VK_UP, 1},  {VK_DOWN, 2},    {VK_LEFT, 3},    {VK_RIGHT, 4},
      {'0', 5},         {'9', 14},   {'A', 15},       {'Z', 40},       {'M', 27},
      {VK_NUMPAD1, -1}, {VK_F1, -1}, {VK_RETURN, -1}, {VK_ESCAPE, -1}, {'/', -1},
      {'@', -1},        {'[', -1},   {VK_SHIFT, -1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(KeyNumberForVirtualKey(row.virtualKey), row.key) << row.virtualKey;
  }
}

TEST(WinEditorTimer, IntervalIsTheWholeMillisecondsOfAFrame) {
  EXPECT_EQ(IGraphicsWin::TimerInterval(25), 40u);
  EXPECT_EQ(IGraphicsWin::TimerInterval(30), 33u);
}

// The redraw comes from the window's own timer only: a tick of another timer of the same window
// (one a host or a control set) draws nothing.
TEST_F(WinEditorTest, OnlyTheRedrawTimersTicksDraw) {
  HWND window = Open();
  ASSERT_TRUE(PumpUntil([&] { return left->draws > 0 && right->draws > 0; }, 2000));
  // From here on the ticks come from this test alone.
  ASSERT_TRUE(KillTimer(window, IGraphicsWin::kRedrawTimer));
  Pump(100);
  const int before = left->draws;
  left->SetDirty(false);
  SendMessageA(window, WM_TIMER, IGraphicsWin::kRedrawTimer + 1, 0);
  EXPECT_EQ(left->draws, before);
  SendMessageA(window, WM_TIMER, IGraphicsWin::kRedrawTimer, 0);
  EXPECT_EQ(left->draws, before + 1);
}

TEST_F(WinEditorTest, TheWindowIsAVisibleChildOfTheHostWithTheEditorsClass) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(editor->WindowIsOpen());
  EXPECT_EQ(editor->GetWindow(), window);
  EXPECT_STREQ(editor->GetGUIAPI(), "Windows GDI");
  EXPECT_EQ(GetParent(window), parent);
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  EXPECT_STREQ(name, "IPlugWndClass");
  GetWindowTextA(window, name, sizeof(name));
  EXPECT_STREQ(name, "IPlug");
  // 0x50000000 is WS_CHILD (0x40000000) with WS_VISIBLE (0x10000000) and no other bit, so the
  // window has no border and its outer size equals its client size.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), 0x50000000u);
  EXPECT_EQ(GetWindowLongPtrA(window, GWL_EXSTYLE), 0);
  RECT r = {};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, kWidth);
  EXPECT_EQ(r.bottom - r.top, kHeight);

  WNDCLASSA info = {};
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "IPlugWndClass", &info));
  // Without CS_DBLCLKS the system sends a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK, and
  // controls would get no double clicks.
  EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(info.lpfnWndProc, &IGraphicsWin::PlugWindowProc);
  EXPECT_EQ(info.hCursor, LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(info.hIcon, nullptr);
  // With no background brush the system does not erase the window before a paint, so the editor's
  // own drawing has to cover it.
  EXPECT_EQ(info.hbrBackground, nullptr);
  EXPECT_EQ(info.lpszMenuName, nullptr);
  // The redraw timer is running: it can be stopped (and is started again).
  EXPECT_TRUE(KillTimer(window, IGraphicsWin::kRedrawTimer));
  SetTimer(window, IGraphicsWin::kRedrawTimer, 40, nullptr);

  editor->CloseWindow();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(editor->WindowIsOpen());
  EXPECT_EQ(editor->GetWindow(), nullptr);
  editor->CloseWindow();  // closing a closed editor does nothing
}

TEST_F(WinEditorTest, TheFirstTicksDrawTheWholeEditorOnScreen) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  // Drawing is driven by messages, so they have to be pumped before the screen shows anything. An
  // ASSERT ends the test here, as a screenshot of an undrawn window would tell nothing.
  ASSERT_TRUE(PumpUntil([&] { return left->draws > 0 && right->draws > 0; }, 2000));
  const win_testing::Screenshot shot = win_testing::TakeScreenshot(window);
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  // The samples are opposite corners of each control. Pixel 99 is the last one inside a 100-pixel
  // extent and 199 the last in the window, so a picture that is shifted or cut short fails.
  EXPECT_EQ(shot.At(0, 0), kRed);
  EXPECT_EQ(shot.At(99, 99), kRed);
  EXPECT_EQ(shot.At(101, 0), kBlue);
  EXPECT_EQ(shot.At(199, 99), kBlue);
}

TEST_F(WinEditorTest, AControlMadeDirtyElsewhereIsRedrawnAloneAtTheNextTick) {
  Open();
  ASSERT_TRUE(PumpUntil([&] { return left->draws > 0 && right->draws > 0; }, 2000));
  // Until the system has no more paints of its own for the new window.
  int before = -1;
  // Each round notes the total and pumps for 100 ms, and the loop ends after a round that added no
  // draw. With totals of 4, 6 and 6 it stops after the second round. Starting from -1 makes the
  // first round run, and 20 rounds are the limit.
  for (int i = 0; i < 20 && before != left->draws + right->draws; ++i) {
    before = left->draws + right->draws;
    Pump(100);
  }
  const int leftDraws = left->draws, rightDraws = right->draws;
  // (The controls share no edge, which the redraw would count as meeting.)
  editor->screenCopies.clear();
  // The audio thread moves parameter 0, under the instance mutex as the front-end does.
  std::thread audio([&] {
    WDL_MutexLock lock(plug->GetInstanceMutex());
    editor->SetParameterFromPlug(0, 0.75, true);
  });
  // The change is complete before any message is pumped here, so the redraw that follows comes
  // from this thread's timer and not from the thread that set the value.
  audio.join();
  ASSERT_TRUE(PumpUntil([&] { return left->draws > leftDraws; }, 2000));
  // PumpUntil returns at the first new draw. The extra time lets the second one arrive, and would
  // also show a third one or a draw of the right control.
  Pump(200);
  EXPECT_EQ(left->draws, leftDraws + 2);
  EXPECT_EQ(right->draws, rightDraws);
  // The change and the one more redraw a value from the plug-in asks for: each repaints the
  // control's rectangle only.
  EXPECT_EQ(editor->screenCopies.size(), 2u);
  for (const IRECT& r : editor->screenCopies) EXPECT_EQ(r, IRECT(0, 0, 100, 100));
}

TEST_F(WinEditorTest, MouseMessagesReachControlsWithPositionsAndModifiers) {
  HWND window = Open();
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(20, 30));
  // The press captures the mouse, so that moves and the release still arrive once the pointer is
  // outside the window, and takes the focus, so that keys come to the editor.
  EXPECT_EQ(GetCapture(), window);
  EXPECT_EQ(GetFocus(), window);
  // A drag out past the left edge: positions are signed.
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, At(-5, 40));
  Send(WM_LBUTTONUP, MK_SHIFT, At(-5, 40));
  EXPECT_EQ(GetCapture(), nullptr);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, At(150, 10));
  EXPECT_EQ(GetCapture(), nullptr);  // the control started no drag
  // No capture is held now, yet the release is still delivered, to the control under its position:
  // it is the second call on the right control.
  Send(WM_LBUTTONUP, 0, At(150, 10));
  Send(WM_RBUTTONDOWN, MK_RBUTTON, At(160, 20));
  Send(WM_RBUTTONUP, 0, At(160, 20));

  ASSERT_EQ(left->calls.size(), 3u);
  EXPECT_EQ(left->calls[0].kind, ControlCall::kDown);
  EXPECT_EQ(left->calls[0].x, 20);
  EXPECT_EQ(left->calls[0].y, 30);
  // The modifiers come from the flags in each message and not from the state of the keyboard,
  // where no key is down. The drag carries MK_CONTROL without MK_SHIFT, so C turns true and S
  // false.
  EXPECT_TRUE(left->calls[0].mod.L);
  EXPECT_TRUE(left->calls[0].mod.S);
  EXPECT_FALSE(left->calls[0].mod.C);
  EXPECT_EQ(left->calls[1].kind, ControlCall::kDrag);
  // The movement runs from the press at (20, 30) to (-5, 40): -5 - 20 = -25 and 40 - 30 = 10. An x
  // read as unsigned would be 65531 and give a huge jump to the right.
  EXPECT_EQ(left->calls[1].dX, -25);
  EXPECT_EQ(left->calls[1].dY, 10);
  EXPECT_TRUE(left->calls[1].mod.C);
  EXPECT_FALSE(left->calls[1].mod.S);
  EXPECT_EQ(left->calls[2].kind, ControlCall::kUp);
  // The release lies outside both controls and still goes to the left one, because the control
  // that took the press keeps the mouse until then.
  EXPECT_EQ(left->calls[2].x, -5);

  ASSERT_EQ(right->calls.size(), 4u);
  EXPECT_EQ(right->calls[0].kind, ControlCall::kDblClick);
  EXPECT_EQ(right->calls[0].x, 150);
  EXPECT_EQ(right->calls[1].kind, ControlCall::kUp);
  EXPECT_EQ(right->calls[2].kind, ControlCall::kDown);
  EXPECT_TRUE(right->calls[2].mod.R);
  EXPECT_FALSE(right->calls[2].mod.L);
  EXPECT_EQ(right->calls[3].kind, ControlCall::kUp);
}

TEST_F(WinEditorTest, AMiddlePressIsLetGoByItsRelease) {
  HWND window = Open();
  Send(WM_MBUTTONDOWN, MK_MBUTTON, At(20, 30));
  // A middle press takes the capture like the other buttons, so its release has to give it back,
  // or the window would go on holding the mouse.
  EXPECT_EQ(GetCapture(), window);
  Send(WM_MBUTTONUP, 0, At(25, 35));
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(left->calls.size(), 2u);
  EXPECT_EQ(left->calls[0].kind, ControlCall::kDown);
  EXPECT_EQ(left->calls[1].kind, ControlCall::kUp);
  EXPECT_EQ(left->calls[1].x, 25);
  EXPECT_EQ(left->calls[1].y, 35);
  // The gesture the press began for the control's parameter ends with it.
  EXPECT_EQ(plug->EventsOf(RecordingPlug::Call::kBeginInformHostOfParamChange).size(), 1u);
  EXPECT_EQ(plug->EventsOf(RecordingPlug::Call::kEndInformHostOfParamChange).size(), 1u);
}

TEST_F(WinEditorTest, ADragWithoutTheCaptureIsIgnored) {
  Open();
  // The message says that the left button is down, but no press came to this window first. That
  // happens when a button is pressed elsewhere and the pointer is then moved in, so the flag alone
  // must not start a drag.
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(20, 30));
  EXPECT_TRUE(left->calls.empty());
}

TEST_F(WinEditorTest, TheWheelGivesWholeNotchesAtClientPositions) {
  HWND window = Open();
  // The host window moves, so that screen and client positions differ.
  SetWindowPos(parent, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // in the host
  Pump(20);
  // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages sent here. With the
  // client origin at x = 30, a position left unconverted would reach the control as 180 instead of
  // 150.
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  ASSERT_EQ(origin.x, 30);
  // A notch is 120 units and the division cuts toward zero: 60 and -60 give 0, and -300, which is
  // 2.5 notches, gives -2.
  const struct {
    short delta;
    int d;
  } rows[] = {{120, 1}, {-120, -1}, {60, 0}, {-60, 0}, {240, 2}, {-300, -2}};
  for (const auto& row : rows) {
    Send(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(row.delta)),
         At(origin.x + 150, origin.y + 50));
  }
  // All six messages arrive, so a turn of less than one notch is still reported to the control,
  // with d at 0.
  ASSERT_EQ(right->calls.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(right->calls[i].kind, ControlCall::kWheel);
    EXPECT_EQ(right->calls[i].d, rows[i].d) << rows[i].delta;
    EXPECT_EQ(right->calls[i].x, 150);
    EXPECT_EQ(right->calls[i].y, 50);
    EXPECT_TRUE(right->calls[i].mod.S);
  }
}

TEST_F(WinEditorTest, HoverAndLeaveReachTheControls) {
  editor->HandleMouseOver(true);
  Open();
  Send(WM_MOUSEMOVE, 0, At(120, 20));
  // The system sends this message when the pointer has left the window, where no further move
  // would tell the editor. The control gets its mouse-out and the hovered index goes back to -1,
  // meaning none.
  Send(WM_MOUSELEAVE, 0, 0);
  ASSERT_EQ(right->calls.size(), 2u);
  EXPECT_EQ(right->calls[0].kind, ControlCall::kOver);
  EXPECT_EQ(right->calls[0].x, 120);
  EXPECT_EQ(right->calls[1].kind, ControlCall::kOut);
  EXPECT_EQ(editor->GetMouseOver(), -1);
}

TEST_F(WinEditorTest, TooltipsFollowTheHoveredControl) {
  editor->HandleMouseOver(true);
  editor->EnableTooltips(true);
  right->SetTooltip("Right knob");
  HWND window = Open();
  HWND tooltip = editor->GetTooltipWindow();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_TRUE(editor->TooltipsEnabled());
  // A child window cannot own one: the system gives the tooltip to its top-level window.
  EXPECT_EQ(GetWindow(tooltip, GW_OWNER), GetAncestor(window, GA_ROOT));
  char name[32] = {};
  GetClassNameA(tooltip, name, sizeof(name));
  EXPECT_STREQ(name, "tooltips_class32");
  // The whole window is one tool, whose text is changed for the control under the pointer, so
  // controls do not register tools of their own.
  EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);

  auto toolText = [&] {
    char text[80] = {};
    TOOLINFOA tool = {};
    tool.cbSize = 64;
    // The tooltip finds its tool by this pair, the window and an id, and the id here is the window
    // handle itself. Any other pair would match no tool and leave the text empty.
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text;
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
    return std::string(text);
  };
  Send(WM_MOUSEMOVE, 0, At(150, 50));
  // The text is set by the hover message and not by the move before it. Sending it directly spares
  // the test the system's hover delay.
  Send(WM_MOUSEHOVER, 0, At(150, 50));
  EXPECT_EQ(toolText(), "Right knob");
  Send(WM_MOUSEMOVE, 0, At(50, 50));  // another control clears it
  EXPECT_EQ(toolText(), "");

  editor->CloseWindow();
  // The tooltip belongs to the top-level window, so it would outlive the editor's window if
  // closing the editor did not destroy it as well.
  EXPECT_FALSE(IsWindow(tooltip));
}

TEST_F(WinEditorTest, TakenKeysStayInTheEditorAndOthersGoToTheHost) {
  Open();
  // Key messages carry no position, so the editor looks up the cursor to choose the control. The
  // editor lies at the screen's origin here, which makes (150, 50) the client position too.
  SetCursorPos(150, 50);  // over the right control (the first control is the background)
  Send(WM_KEYDOWN, 'A', 0);
  Send(WM_KEYDOWN, '7', 0);
  right->takeKeys = false;
  Send(WM_KEYDOWN, VK_SPACE, 0);  // not taken: on to the host
  Send(WM_KEYDOWN, VK_F1, 0);     // no key number
  Send(WM_KEYDOWN, VK_NUMPAD1, 0);
  Send(WM_KEYUP, 'A', 0);
  // The third call is the space bar: a control is asked about each key that has a number, and its
  // refusal is what sends the key on. '7' arrives as 5 + 7 = 12.
  ASSERT_EQ(right->calls.size(), 3u);
  EXPECT_EQ(right->calls[0].key, 15);
  EXPECT_EQ(right->calls[0].x, 150);
  EXPECT_EQ(right->calls[0].y, 50);
  EXPECT_EQ(right->calls[1].key, 12);
  EXPECT_EQ(right->calls[2].key, 0);
  // These are the refused space, the two keys without a number, and the release of 'A'. The
  // release goes to the host although the press was taken.
  ASSERT_EQ(host.Keys().size(), 4u);
  EXPECT_EQ(host.Keys()[0].virtualKey, static_cast<WPARAM>(VK_SPACE));
  EXPECT_EQ(host.Keys()[1].virtualKey, static_cast<WPARAM>(VK_F1));
  EXPECT_EQ(host.Keys()[2].virtualKey, static_cast<WPARAM>(VK_NUMPAD1));
  EXPECT_EQ(host.Keys()[3].message, static_cast<UINT>(WM_KEYUP));
}

TEST_F(WinEditorTest, AKeyTheHostSendsBackIsNotForwardedAgain) {
  HWND window = Open();
  // From here on the host answers each key by sending it back to the editor window. Forwarding the
  // echo as well would pass the key back and forth without end.
  host.echoKeysTo = window;
  Send(WM_KEYDOWN, VK_F2, 0);
  Send(WM_KEYUP, VK_F2, 0);
  // Each went to the host once; the echoes got the default handling.
  EXPECT_EQ(host.Keys().size(), 2u);
  // The guard must cover just the one key being forwarded. If it stayed set, this key would never
  // reach the host.
  Send(WM_KEYDOWN, VK_F3, 0);
  EXPECT_EQ(host.Keys().size(), 3u);
}

TEST_F(WinEditorTest, TwoEditorsShareTheClassWhileEitherIsOpen) {
  RecordingWinEditor* second = new RecordingWinEditor(nullptr, 50, 50, 30);
  std::unique_ptr<IGraphicsWin> owned(second);
  second->SetModuleHandle(GetModuleHandleA(nullptr));
  second->PrepDraw();
  // An editor that exists but has no window does not register the class. This also fails if an
  // earlier test left the class behind.
  EXPECT_FALSE(ClassExists());
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(second->OpenWindow(parent), nullptr);
  EXPECT_TRUE(ClassExists());
  editor->CloseWindow();
  EXPECT_TRUE(ClassExists());
  EXPECT_TRUE(second->WindowIsOpen());
  second->CloseWindow();
  EXPECT_FALSE(ClassExists());
  // And again, from nothing.
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(ClassExists());
}

TEST_F(WinEditorTest, OpeningAnOpenEditorRemakesItsWindowWhereItWas) {
  HWND first = Open();
  // Both the place and the size differ from what opening gives (the origin, 200 by 100), so the
  // checks below can pass only if the old window's rectangle was carried over.
  SetWindowPos(first, nullptr, 10, 20, 150, 80, SWP_NOZORDER);
  HWND second = static_cast<HWND>(editor->OpenWindow(parent));
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(IsWindow(first));
  RECT r = {};
  GetWindowRect(second, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 80);
  editor->CloseWindow();
  // One close is enough after two openings: remaking the window must not leave an extra count on
  // the class.
  EXPECT_FALSE(ClassExists());
}

TEST_F(WinEditorTest, AWindowDestroyedWithItsParentIsLetGo) {
  HWND window = Open();
  DestroyWindow(parent);  // the host destroys its window without closing the editor first
  EXPECT_FALSE(IsWindow(window));
  // CloseWindow was not called, so the editor has to learn of the loss from its own window's
  // destruction and drop the handle.
  EXPECT_FALSE(editor->WindowIsOpen());
  // The class cannot go while its last window is still being destroyed; the next window
  // registers it afresh, and the editor's end removes it.
  parent = HostWindow::MakeChild(host.Handle(), 400, 300);
  ASSERT_NE(Open(), nullptr);
  editor->CloseWindow();
  EXPECT_FALSE(ClassExists());
  ASSERT_NE(Open(), nullptr);
  DestroyWindow(parent);
  // The editor goes with the plug, so editor, left and right all dangle after this line.
  plug.reset();
  EXPECT_FALSE(ClassExists());
}

TEST_F(WinEditorTest, ResizeGrowsTheWindowAndPaintsAnEmptyEditorOnce) {
  HWND window = Open();
  editor->Resize(kWidth, kHeight);  // the same size changes nothing
  EXPECT_EQ(editor->GetNControls(), 2);
  editor->Resize(260, 130);
  EXPECT_EQ(editor->GetNControls(), 0);
  RECT r = {};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 260);
  EXPECT_EQ(r.bottom - r.top, 130);
  // Under VST3 the host resizes its own window.
  GetWindowRect(parent, &r);
  // The parent keeps the 400 by 300 it was made with, although the editor in it grew.
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(plug->EventsOf(RecordingPlug::Call::kResizeGraphics).size(), 1u);
  // Without controls Draw paints nothing; the window must still stop asking.
  UpdateWindow(window);
  // Windows keeps generating WM_PAINT while an update region remains, so a paint that draws
  // nothing must still validate the window or the thread would never come to rest.
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  Pump(60);
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
}

class WinEditorAUTest : public WinEditorTest {
 protected:
  WinEditorAUTest() { api = kAPIAU; }
};

TEST_F(WinEditorAUTest, ResizeOutsideVST3ResizesTheParentAndItsParentToo) {
  Open();
  RECT r = {};
  GetWindowRect(host.Handle(), &r);
  // The host window's outer size depends on its frame, so it is measured first and the check is on
  // growth alone.
  const SIZE top = {r.right - r.left, r.bottom - r.top};
  editor->Resize(260, 130);
  GetWindowRect(parent, &r);
  // The parent grows by the same difference as the editor: 400 + (260 - 200) = 460, and below, 300
  // + (130 - 100) = 330.
  EXPECT_EQ(r.right - r.left, 460);
  EXPECT_EQ(r.bottom - r.top, 330);
  GetWindowRect(host.Handle(), &r);
  EXPECT_EQ(r.right - r.left, top.cx + 60);
  EXPECT_EQ(r.bottom - r.top, top.cy + 30);
  SetWindowPos(host.Handle(), nullptr, 0, 0, top.cx, top.cy, SWP_NOMOVE | SWP_NOZORDER);
}

TEST_F(WinEditorTest, TheCursorIsHiddenAndComesBackWhereItWas) {
  Open();
  SetCursorPos(33, 44);
  editor->HideMouseCursor();
  // The system counts hides and shows, so two hides that both went through would need two shows.
  // The second call has to be ignored for the single ShowMouseCursor below to bring the cursor
  // back.
  editor->HideMouseCursor();  // once only
  SetCursorPos(150, 60);
  editor->ShowMouseCursor();
  POINT p = {};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 33);
  EXPECT_EQ(p.y, 44);
  CURSORINFO info = {};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetCursorInfo(&info));
  EXPECT_TRUE(info.flags & CURSOR_SHOWING);
  SetCursorPos(150, 60);
  editor->ShowMouseCursor();  // not hidden: nothing moves
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 150);
}

TEST_F(WinEditorTest, BitmapsComeFromTheModulesPngResources) {
  // The id selects the picture and the name gives only its type: a different name in capitals
  // loads the same resource. The caller owns the bitmap and deletes it.
  LICE_IBitmap* knob = editor->OSLoadBitmap(kKnobResource, "resources/img/ta_knob_0029.png");
  ASSERT_NE(knob, nullptr);
  EXPECT_GT(knob->getWidth(), 0);
  EXPECT_EQ(knob->getHeight() % 29, 0);
  LICE_IBitmap* capitals = editor->OSLoadBitmap(kKnobResource, "KNOB.PNG");
  ASSERT_NE(capitals, nullptr);
  EXPECT_EQ(capitals->getWidth(), knob->getWidth());
  delete knob;
  delete capitals;
  // The id is valid in these cases, so the name alone causes the refusal. Only the last extension
  // counts, which is why "knob.png.gif" fails, and a null name is refused without being read.
  EXPECT_EQ(editor->OSLoadBitmap(kKnobResource, "knob.bmp"), nullptr);
  EXPECT_EQ(editor->OSLoadBitmap(kKnobResource, "knob"), nullptr);
  EXPECT_EQ(editor->OSLoadBitmap(kKnobResource, "knob.png.gif"), nullptr);
  EXPECT_EQ(editor->OSLoadBitmap(kKnobResource, nullptr), nullptr);
  EXPECT_EQ(editor->OSLoadBitmap(999, "missing.png"), nullptr);
}

TEST_F(WinEditorTest, APressCommitsAnIdleEntryAtTheNextTick) {
  HWND window = Open();
  // The range is 0 to 10, so the text "2.5" becomes the normalised value 2.5 / 10 = 0.25 and "7.5"
  // becomes 0.75.
  plug->GetParamAt(0)->InitDouble("Gain", 0.0, 0.0, 10.0, 0.01);
  const struct {
    UINT message;
    WPARAM buttons;
    const char* text;
    double value;
  } rows[] = {{WM_LBUTTONDOWN, MK_LBUTTON, "2.5", 0.25},
              {WM_LBUTTONDBLCLK, MK_LBUTTON, "7.5", 0.75}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    HWND edit = editor->OpenTestEntry(left, plug->GetParamAt(0), row.text);
    ASSERT_NE(edit, nullptr);
    Send(row.message, row.buttons, At(150, 50));
    // The entry states in these tests are 0 for idle, 1 for editing with the focus, 2 while the
    // editor paints around the entry, 3 for cancel and 4 for commit. A message only sets 3 or 4;
    // the next timer tick carries it out, destroys the edit window and returns to 0.
    EXPECT_EQ(editor->GetEntryState(), 4);
    EXPECT_TRUE(right->calls.empty());  // the press went to the entry, not the editor
    ASSERT_TRUE(PumpUntil([&] { return editor->GetEditWindow() == nullptr; }, 2000));
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(editor->GetEntryState(), 0);
    EXPECT_DOUBLE_EQ(left->GetValue(), row.value);
  }
  (void)window;
}

TEST_F(WinEditorTest, TheWheelCancelsAnEntryAndAPressWhileEditingToo) {
  Open();
  HWND edit = editor->OpenTestEntry(right, nullptr, "typed");
  SendMessageA(static_cast<HWND>(editor->GetWindow()), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(editor->GetEntryState(), 3);
  ASSERT_TRUE(PumpUntil([&] { return editor->GetEditWindow() == nullptr; }, 2000));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_TRUE(right->calls.empty());

  editor->OpenTestEntry(right, nullptr, "typed");
  // In the idle state a press commits, as the test above shows. With the focus in the edit window
  // the same press cancels, so the state has to be set before it.
  editor->SetEntryState(1);  // the edit window has the focus
  Send(WM_RBUTTONDOWN, MK_RBUTTON, At(10, 10));
  EXPECT_EQ(editor->GetEntryState(), 3);
  EXPECT_TRUE(left->calls.empty());
  // An ending that is already under way must stay a cancel and not be turned into something else
  // before the tick.
  editor->ForceEndUserEdit();
  EXPECT_EQ(editor->GetEntryState(), 3);
  ASSERT_TRUE(PumpUntil([&] { return editor->GetEditWindow() == nullptr; }, 2000));
}

TEST_F(WinEditorTest, AResizeEndsAnOpenEntryWithoutTheControlsItDeletes) {
  HWND window = Open();
  plug->GetParamAt(0)->InitDouble("Gain", 0.0, 0.0, 10.0, 0.01);
  HWND edit = editor->OpenTestEntry(left, plug->GetParamAt(0), "7.5");
  ASSERT_NE(edit, nullptr);
  editor->SetEntryState(4);  // the user asked for a commit just before
  plug->ClearEvents();
  editor->Resize(260, 130);  // deletes both controls
  // The tick that ends the entry would otherwise use a control that has been deleted. The commit
  // asked for above has to become a cancel for the same reason.
  ASSERT_EQ(editor->GetEditControl(), nullptr);
  EXPECT_EQ(editor->GetEditParam(), nullptr);
  EXPECT_EQ(editor->GetEntryState(), 3);  // cancelled at the next tick
  // The edit window lives on until the tick and can still ask for its colours. With no control to
  // take them from, the answer is 0.
  EXPECT_EQ(SendMessageA(window, WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(edit)), 0);
  ASSERT_TRUE(PumpUntil([&] { return editor->GetEditWindow() == nullptr; }, 2000));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(editor->GetEntryState(), 0);
  // Nothing was committed, neither into the parameter nor to the host.
  EXPECT_DOUBLE_EQ(plug->GetParamAt(0)->GetPlainValue(), 0.0);
  EXPECT_TRUE(plug->EventsOf(RecordingPlug::Call::kInformHostOfParamChange).empty());
}

TEST_F(WinEditorTest, TheEditorPaintsAroundAnOpenEntry) {
  HWND window = Open();
  ASSERT_TRUE(PumpUntil([&] { return right->draws > 0; }, 2000));
  HWND edit = editor->OpenTestEntry(left, nullptr, "x");
  ASSERT_NE(edit, nullptr);
  editor->screenCopies.clear();
  {
    WDL_MutexLock lock(plug->GetInstanceMutex());
    right->SetDirty(false);
  }
  // The right control's redraw moves the entry to state 2. The first rectangle copied is that
  // control's alone, so the area under the edit window is not painted over.
  ASSERT_TRUE(PumpUntil([&] { return editor->GetEntryState() == 2; }, 2000));
  ASSERT_FALSE(editor->screenCopies.empty());
  EXPECT_EQ(editor->screenCopies[0], IRECT(101, 0, 200, 100));
  // The entry stays open; the next tick turns the state back.
  EXPECT_TRUE(PumpUntil([&] { return editor->GetEntryState() == 0; }, 2000));
  EXPECT_TRUE(IsWindow(edit));
  // The edit window's colours come from its control's text style.
  HDC dc = GetDC(edit);
  // The handler sets the colours and the mode on the device context it is given and returns the
  // brush for the background, so the context has to stay held until they have been read back.
  const LRESULT brush = SendMessageA(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH)));
  const IText* style = left->GetText();
  EXPECT_EQ(GetBkColor(dc),
            RGB(style->TextEntryBGColor.R, style->TextEntryBGColor.G, style->TextEntryBGColor.B));
  EXPECT_EQ(GetTextColor(dc),
            RGB(style->TextEntryFGColor.R, style->TextEntryFGColor.G, style->TextEntryFGColor.B));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  ReleaseDC(edit, dc);
  // Closing the window discards the entry.
  editor->CloseWindow();
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(editor->GetEditWindow(), nullptr);
  EXPECT_EQ(editor->GetEntryState(), 0);
}

// An edit window other than the editor's own can send this message too, so the handler has to
// check for an entry before it looks for a control's text style.
TEST_F(WinEditorTest, WithoutAnEntryEditColoursAreLeftToTheSystem) {
  HWND window = Open();
  EXPECT_EQ(SendMessageA(window, WM_CTLCOLOREDIT, 0, 0), 0);
}

}  // namespace

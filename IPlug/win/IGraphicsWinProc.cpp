// The editor window's procedure: the redraw timer and painting, the mouse with capture, hover and
// leave, double clicks and the wheel, keys, the edit window's colours, and the window's side of
// an open text entry. Each call into the editor holds the plug-in's instance mutex, since the
// audio thread moves control values too; the window is looked up again after every call that
// may have closed it (a modal menu, a host reacting to a key).
#include <windowsx.h>

#include <string>

#include "IControl.h"
#include "IGraphicsWin.h"
#include "IParam.h"
#include "IPlugBase.h"
#include "WDL_Mutex.h"

namespace {

constexpr int kWheelStep = WHEEL_DELTA;  // 120 a notch

// A key being sent on to the host: a host that sends it back to the editor's window gets the
// default handling, never a second forward. Main thread only; not a member, because the host
// may close the editor while it handles the key.
bool g_forwardingKey = false;

WDL_Mutex* MutexOf(IPlugBase* plug) { return plug ? plug->GetInstanceMutex() : nullptr; }

COLORREF ColorRefOf(const IColor& colour) { return RGB(colour.R, colour.G, colour.B); }

}  // namespace

int KeyNumberForVirtualKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_SPACE:
      return kKeySpace;
    case VK_UP:
      return kKeyUpArrow;
    case VK_DOWN:
      return kKeyDownArrow;
    case VK_LEFT:
      return kKeyLeftArrow;
    case VK_RIGHT:
      return kKeyRightArrow;
    default:
      break;
  }
  if (virtualKey >= '0' && virtualKey <= '9') return static_cast<int>(virtualKey) - 43;
  if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<int>(virtualKey) - 50;
  return -1;
}

IMouseMod MouseModFor(WPARAM wParam) {
  return IMouseMod((wParam & MK_LBUTTON) != 0, (wParam & MK_RBUTTON) != 0, (wParam & MK_SHIFT) != 0,
                   (wParam & MK_CONTROL) != 0, GetKeyState(VK_MENU) < 0);
}

LRESULT CALLBACK IGraphicsWin::PlugWindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* editor = static_cast<IGraphicsWin*>(create->lpCreateParams);  // OpenWindow's
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor));
    if (editor) SetTimer(window, kRedrawTimer, TimerInterval(editor->FPS()), nullptr);
    SetFocus(window);
    return 0;
  }
  auto* editor = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  if (!editor || editor->PlugWindow != window) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    editor->WindowDestroyed();
    return 0;
  }
  if (editor->TextEntryOpen() && editor->EntryState == kEntryEditing) {
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
      editor->EntryState = kEntryCancel;
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
  return editor->HandleMessage(window, message, wParam, lParam);
}

LRESULT IGraphicsWin::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return 0;
    case WM_PAINT:
      HandlePaint(window);
      return 0;
    case WM_CLOSE:
      CloseWindow();
      return 0;
    case WM_TIMER:
      if (wParam == kRedrawTimer) OnTimerTick();
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      return HandleKey(window, message, wParam, lParam);
    case WM_CTLCOLOREDIT: {
      if (!EditControl) return 0;
      HDC dc = reinterpret_cast<HDC>(wParam);
      const IText* style = EditControl->GetText();
      SetBkColor(dc, ColorRefOf(style->TextEntryBGColor));
      SetTextColor(dc, ColorRefOf(style->TextEntryFGColor));
      SetBkMode(dc, OPAQUE);
      // The stock DC brush paints the rest of the edit window in the same background.
      SetDCBrushColor(dc, ColorRefOf(style->TextEntryBGColor));
      return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    case WM_MOUSEMOVE:
      HandleMouseMove(window, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      HandleButtonDown(window, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      ReleaseCapture();
      IMouseMod mod = MouseModFor(wParam);
      WDL_MutexLock lock(MutexOf(Plug));
      OnMouseUp(x, y, &mod);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      // Like a press: an open entry takes it as its commit.
      if (TextEntryOpen()) {
        EntryState = kEntryCommit;
        return 0;
      }
      IMouseMod mod = MouseModFor(wParam);
      bool captured = false;
      {
        WDL_MutexLock lock(MutexOf(Plug));
        captured = OnMouseDblClick(x, y, &mod);
      }
      if (captured && PlugWindow == window) SetCapture(window);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      if (TextEntryOpen()) {
        EntryState = kEntryCancel;
        return 0;
      }
      const int d = GET_WHEEL_DELTA_WPARAM(wParam) / kWheelStep;  // truncated towards zero
      RECT r = {};
      GetWindowRect(window, &r);
      IMouseMod mod = MouseModFor(GET_KEYSTATE_WPARAM(wParam));
      WDL_MutexLock lock(MutexOf(Plug));
      OnMouseWheel(x - r.left, y - r.top, &mod, d);
      return 0;
    }
    case WM_MOUSEHOVER:
      if (TooltipIndex >= 0 && TooltipIndex < GetNControls()) {
        const char* tip = GetControl(TooltipIndex)->GetTooltip();
        SetTooltipText(tip ? tip : "");
        TooltipShowing = true;
      }
      return 0;
    case WM_MOUSELEAVE: {
      ClearTooltip();
      WDL_MutexLock lock(MutexOf(Plug));
      OnMouseOut();
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void IGraphicsWin::HandlePaint(HWND window) {
  WDL_MutexLock lock(MutexOf(Plug));
  RECT update = {};
  if (GetUpdateRect(window, &update, FALSE)) {
    IRECT r(update.left, update.top, update.right, update.bottom);
    Draw(&r);
  }
  // Draw paints nothing when there are no controls (after a resize, say): the region is
  // validated here too, or the window would be asked to paint for ever.
  ValidateRect(window, nullptr);
}

void IGraphicsWin::OnTimerTick() {
  WDL_MutexLock lock(MutexOf(Plug));
  if (TextEntryOpen() && EntryState != kEntryIdle) {
    if (EntryState == kEntryCommit || EntryState == kEntryCancel) {
      FinishTextEntry();
    } else {
      EntryState = kEntryIdle;
    }
    return;
  }
  IRECT dirty;
  if (!IsDirty(&dirty) || !PlugWindow) return;
  const RECT area = {dirty.Left, dirty.Top, dirty.Right, dirty.Bottom};
  InvalidateRect(PlugWindow, &area, FALSE);
  if (TextEntryOpen()) {
    // The edit window lies over its control: the editor paints around it.
    const IRECT* covered = EditControl ? EditControl->GetRECT() : nullptr;
    if (covered) {
      const RECT edit = {covered->Left, covered->Top, covered->Right, covered->Bottom};
      ValidateRect(PlugWindow, &edit);
    }
    UpdateWindow(PlugWindow);
    EntryState = kEntryRepainted;
  } else {
    UpdateWindow(PlugWindow);
  }
}

void IGraphicsWin::FinishTextEntry() {
  if (EntryState == kEntryCommit && EditControl) {
    // As long as the edit window holds (its limit is the control's entry length); main thread,
    // so the buffer may be allocated.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(EditWindow)) + 1, '\0');
    const int copied = GetWindowTextA(EditWindow, &text[0], static_cast<int>(text.size()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    if (EditParam) {
      SetFromStringAfterPrompt(EditControl, EditParam, text.c_str());
    } else {
      EditControl->TextFromTextEntry(text.c_str());
    }
  }
  DiscardTextEntry();
}

LRESULT IGraphicsWin::HandleKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_forwardingKey) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_KEYDOWN) {
    const int key = KeyNumberForVirtualKey(wParam);
    if (key >= 0) {
      POINT p = {};
      GetCursorPos(&p);
      ScreenToClient(window, &p);
      WDL_MutexLock lock(MutexOf(Plug));
      if (OnKeyDown(p.x, p.y, key)) return 0;
    }
  }
  ForwardKeyToHost(window, message, wParam, lParam);
  // The host may have closed the editor meanwhile; the window's own default handling is safe
  // either way.
  return DefWindowProcA(window, message, wParam, lParam);
}

void IGraphicsWin::ForwardKeyToHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND root = GetAncestor(window, GA_ROOT);
  if (!root || root == window) return;
  g_forwardingKey = true;
  SendMessageA(root, message, wParam, lParam);
  g_forwardingKey = false;
}

void IGraphicsWin::HandleMouseMove(HWND window, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  IMouseMod mod = MouseModFor(wParam);
  if (mod.L || mod.R) {
    if (GetCapture() != window || TextEntryOpen()) return;
    WDL_MutexLock lock(MutexOf(Plug));
    OnMouseDrag(x, y, &mod);
    return;
  }
  bool tracking = false;
  int over = -1;
  {
    WDL_MutexLock lock(MutexOf(Plug));
    tracking = OnMouseOver(x, y, &mod);
    over = GetMouseOver();
  }
  if (!tracking || PlugWindow != window) return;
  TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, window, HOVER_DEFAULT};
  if (TooltipsEnabled() && over != TooltipIndex) {
    TooltipIndex = over;
    if (over >= 0) track.dwFlags |= TME_HOVER;
    ClearTooltip();
  }
  TrackMouseEvent(&track);
}

void IGraphicsWin::HandleButtonDown(HWND window, WPARAM wParam, LPARAM lParam) {
  ClearTooltip();
  if (TextEntryOpen()) {
    EntryState = kEntryCommit;
    return;
  }
  SetFocus(window);
  SetCapture(window);
  IMouseMod mod = MouseModFor(wParam);
  WDL_MutexLock lock(MutexOf(Plug));
  OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &mod);
}

// The Windows editor back-end: the child window's life and its window class, the copy of the draw
// bitmap to the screen, resizing, the cursor, tooltips and bitmaps from the module's resources.
#include "IGraphicsWin.h"

#include <commctrl.h>
#include <string.h>

#include <cstring>

#include "IControl.h"
#include "IPlugBase.h"
#include "lice.h"

namespace {

constexpr const char* kWindowClass = "IPlugWndClass";
constexpr const char* kWindowTitle = "IPlug";
constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE;  // 0x50000000

// The common-controls class set the tooltips are initialised with. The header names 8
// ICC_TAB_CLASSES (ICC_WIN95_CLASSES is 0xFF); 8 is kept, as it registers the tooltip class too.
constexpr DWORD kCommonControlClasses = 8;
// The tool record's size: 64 bytes, the record without its trailing reserved field, which every
// version of the common controls accepts (the header's TTTOOLINFOA_V2_SIZE).
constexpr UINT kToolRecordBytes = 64;
constexpr DWORD kTooltipStyle = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX;  // 0x80000003
constexpr UINT kToolFlags = TTF_IDISHWND | TTF_SUBCLASS;                  // 0x11

bool IsChildWindow(HWND window) {
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
  return (style & WS_CHILD) && !(exStyle & WS_EX_MDICHILD);
}

SIZE WindowSize(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void ResizeBy(HWND window, SIZE old, int dw, int dh) {
  SetWindowPos(window, nullptr, 0, 0, old.cx + dw, old.cy + dh,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int IGraphicsWin::sOpenWindows = 0;

IGraphicsWin::IGraphicsWin(IPlugBase* plug, int width, int height, int fps)
    : IGraphics(plug, width, height, fps) {}

IGraphicsWin::~IGraphicsWin() {
  CloseWindow();
  // A class that outlived its last window (destroyed with its parent) goes now.
  if (sOpenWindows == 0) UnregisterClassA(kWindowClass, ModuleHandle);
  delete[] CustomColours;
  CustomColours = nullptr;
  MainWindowClass.Set("");
}

bool IGraphicsWin::DrawScreen(IRECT* rect) {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(PlugWindow, &paint);
  LICE_SysBitmap* bitmap = GetDrawBitmap();
  HDC source = bitmap ? bitmap->getDC() : nullptr;
  if (screen && source && rect) {
    BitBlt(screen, rect->Left, rect->Top, rect->W(), rect->H(), source, rect->Left, rect->Top,
           SRCCOPY);
  }
  EndPaint(PlugWindow, &paint);
  return true;
}

void IGraphicsWin::ForceEndUserEdit() {
  if (!TextEntryOpen()) return;
  // The edit window goes at the next tick; the control and parameter are forgotten now, since
  // the caller may be about to delete them (a resize does).
  EntryState = kEntryCancel;
  EditControl = nullptr;
  EditParam = nullptr;
}

void IGraphicsWin::Resize(int w, int h) {
  if (w == Width() && h == Height()) return;
  const int dw = w - Width(), dh = h - Height();
  IGraphics::Resize(w, h);
  if (!PlugWindow) return;  // also when the plug-in's resize closed it
  const SIZE own = WindowSize(PlugWindow);
  HWND parent = nullptr, grandparent = nullptr;
  SIZE parentSize = {}, grandparentSize = {};
  if (IsChildWindow(PlugWindow)) {
    parent = GetParent(PlugWindow);
    if (parent) parentSize = WindowSize(parent);
    if (parent && IsChildWindow(parent)) {
      grandparent = GetParent(parent);
      if (grandparent) grandparentSize = WindowSize(grandparent);
    }
  }
  ResizeBy(PlugWindow, own, dw, dh);
  // A VST3 plug-in asks its host to resize the host's windows instead (ResizeGraphics).
  const EAPI api = Plug ? Plug->GetAPI() : kAPIVST3;
  if (api != kAPIVST3 && api != kAPIRTAS) {
    if (parent) ResizeBy(parent, parentSize, dw, dh);
    if (grandparent) ResizeBy(grandparent, grandparentSize, dw, dh);
  }
  const RECT all = {0, 0, Width(), Height()};
  InvalidateRect(PlugWindow, &all, FALSE);
}

void* IGraphicsWin::OpenWindow(void* parent) {
  int x = 0, y = 0, w = Width(), h = Height();
  ParentWindow = static_cast<HWND>(parent);
  if (PlugWindow) {
    // Re-made where it was, at the size it had.
    RECT r = {};
    GetWindowRect(PlugWindow, &r);
    POINT topLeft = {r.left, r.top};
    if (HWND current = GetParent(PlugWindow)) ScreenToClient(current, &topLeft);
    x = topLeft.x;
    y = topLeft.y;
    w = r.right - r.left;
    h = r.bottom - r.top;
    CloseWindow();
  }
  if (sOpenWindows == 0) {
    // A class left behind (its last window went with its parent, so it could not be removed
    // then) is replaced, so that the window procedure is always this module's.
    UnregisterClassA(kWindowClass, ModuleHandle);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = PlugWindowProc;
    windowClass.hInstance = ModuleHandle;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
  }
  ++sOpenWindows;
  HWND window = CreateWindowExA(0, kWindowClass, kWindowTitle, kWindowStyle, x, y, w, h,
                                ParentWindow, nullptr, ModuleHandle, this);
  if (!window) {
    if (--sOpenWindows == 0) UnregisterClassA(kWindowClass, ModuleHandle);
    return nullptr;
  }
  PlugWindow = window;
  SetAllControlsDirty();
  if (TooltipsEnabled()) MakeTooltip();
  return PlugWindow;
}

void IGraphicsWin::MakeTooltip() {
  INITCOMMONCONTROLSEX classes = {sizeof(classes), kCommonControlClasses};
  if (InitCommonControlsEx(&classes)) {
    TooltipWindow =
        CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, kTooltipStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, PlugWindow, nullptr, ModuleHandle, nullptr);
  }
  bool added = false;
  if (TooltipWindow) {
    SetWindowPos(TooltipWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TOOLINFOA tool = {};
    tool.cbSize = kToolRecordBytes;
    tool.uFlags = kToolFlags;
    tool.hwnd = PlugWindow;
    tool.uId = reinterpret_cast<UINT_PTR>(PlugWindow);
    added = SendMessageA(TooltipWindow, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
  }
  if (!added) {
    if (TooltipWindow) DestroyWindow(TooltipWindow);
    TooltipWindow = nullptr;
    EnableTooltips(false);
  }
}

void IGraphicsWin::SetTooltipText(const char* text) {
  if (!TooltipWindow || !PlugWindow) return;
  TOOLINFOA tool = {};
  tool.cbSize = kToolRecordBytes;
  tool.hwnd = PlugWindow;
  tool.uId = reinterpret_cast<UINT_PTR>(PlugWindow);
  tool.lpszText = const_cast<char*>(text);
  SendMessageA(TooltipWindow, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

void IGraphicsWin::ClearTooltip() {
  if (!TooltipShowing) return;
  SetTooltipText(nullptr);
  TooltipShowing = false;
}

void IGraphicsWin::DiscardTextEntry() {
  if (EditWindow) {
    if (EditDefaultProc) {
      SetWindowLongPtrA(EditWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditDefaultProc));
    }
    DestroyWindow(EditWindow);
  }
  // Only now that no window uses it.
  if (EditFont) DeleteObject(EditFont);
  EditFont = nullptr;
  EditWindow = nullptr;
  EditControl = nullptr;
  EditParam = nullptr;
  EditDefaultProc = nullptr;
  EntryState = kEntryIdle;
}

void IGraphicsWin::ForgetWindow() {
  if (TextEntryOpen()) DiscardTextEntry();
  if (TooltipWindow) DestroyWindow(TooltipWindow);
  TooltipWindow = nullptr;
  TooltipShowing = false;
  TooltipIndex = -1;
  PlugWindow = nullptr;
}

void IGraphicsWin::CloseWindow() {
  if (!PlugWindow) return;
  // Forgotten before it is destroyed, so that its last messages get the default handling.
  HWND window = PlugWindow;
  ForgetWindow();
  DestroyWindow(window);
  ForgetWindowClass();
}

void IGraphicsWin::ForgetWindowClass() {
  if (sOpenWindows > 0 && --sOpenWindows == 0) UnregisterClassA(kWindowClass, ModuleHandle);
}

void IGraphicsWin::WindowDestroyed() {
  ForgetWindow();
  ForgetWindowClass();
}

void IGraphicsWin::HideMouseCursor() {
  if (CursorHidden) return;
  POINT p = {};
  GetCursorPos(&p);
  HiddenCursorX = p.x;
  HiddenCursorY = p.y;
  ShowCursor(FALSE);
  CursorHidden = true;
}

void IGraphicsWin::ShowMouseCursor() {
  if (!CursorHidden) return;
  SetCursorPos(HiddenCursorX, HiddenCursorY);
  ShowCursor(TRUE);
  CursorHidden = false;
}

LICE_IBitmap* IGraphicsWin::OSLoadBitmap(int id, const char* name) {
  if (!name) return nullptr;
  const char* dot = std::strrchr(name, '.');
  if (!dot || strcasecmp(dot + 1, "png") != 0) return nullptr;
  return LICE_LoadPNGFromResource(ModuleHandle, MAKEINTRESOURCEA(id));
}

// The host's top-level window, which owns the editor's message boxes. It is found once from the
// window the host gave the editor and remembered with its class name, so that a message box shown
// after the host took that window away still finds a window of the host by its class. A
// remembered window that no longer exists is searched for again.
#include <cstring>

#include "IGraphicsWin.h"

namespace {

// Window-class names, in characters with the terminator.
constexpr int kClassNameChars = 128;

}  // namespace

HWND IGraphicsWin::FindMainWindow() {
  if (MainWindow && IsWindow(MainWindow)) return MainWindow;
  MainWindow = nullptr;
  if (ParentWindow && IsWindow(ParentWindow)) {
    HWND top = ParentWindow;
    while (HWND up = GetParent(top)) top = up;
    char name[kClassNameChars] = {};
    GetClassNameA(top, name, kClassNameChars);
    MainWindow = top;
    MainWindowClass.Set(name);
    return MainWindow;
  }
  if (MainWindowClass.GetLength()) {
    ProcessId = GetCurrentProcessId();
    EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(this));
  }
  return MainWindow;
}

BOOL CALLBACK IGraphicsWin::MatchMainWindow(HWND window, LPARAM editor) {
  auto* graphics = reinterpret_cast<IGraphicsWin*>(editor);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != graphics->ProcessId) return TRUE;
  char name[kClassNameChars] = {};
  GetClassNameA(window, name, kClassNameChars);
  if (strcmp(name, graphics->MainWindowClass.Get()) != 0) return TRUE;
  graphics->MainWindow = window;
  return FALSE;
}

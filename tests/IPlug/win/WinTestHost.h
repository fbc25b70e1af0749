// What the Windows editor's tests need of a host: a top-level window of its own to put the editor
// in (which records the keys sent to it), a message pump and a screenshot of a window through
// GDI.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win_testing {

// A visible top-level window at the screen's top-left corner, without a frame.
class HostWindow {
 public:
  HostWindow(int width, int height);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // The program's one host window, 1000 by 960, made on first use.
  static HostWindow& Shared();
  // A visible child window of parent at its top-left corner, as a host's frame around a view.
  static HWND MakeChild(HWND parent, int width, int height);

  HWND Handle() const { return mWindow; }
  void ClearKeys() { mKeys.clear(); }
  // Key messages that reached this window: the message and its virtual-key code.
  struct Key {
    UINT message;
    WPARAM virtualKey;
  };
  const std::vector<Key>& Keys() const { return mKeys; }
  // A host that hands every key it gets back to this child window (as some hosts do with
  // keys they do not use).
  HWND echoKeysTo = nullptr;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND mWindow = nullptr;
  std::vector<Key> mKeys;
};

// Queues a press and release of key for window, as the keyboard would (a modal loop, such as a
// menu's, reads them from the queue).
void PostKeyPress(HWND window, WPARAM key);
// Dispatches this thread's messages for about ms milliseconds.
void Pump(int ms);
// Dispatches messages until done() is true or ms milliseconds have passed; answers done().
template <class Done>
bool PumpUntil(Done done, int ms) {
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < static_cast<DWORD>(ms)) Pump(5);
  return done();
}

// The window's client area as shown, pixels in 0x00RRGGBB, rows top first.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Screenshot TakeScreenshot(HWND window);
// Writes the screenshot as a PNG file; false when it cannot.
bool SaveScreenshot(const Screenshot& shot, const std::string& path);
// How many top-level windows this thread owns, and how many windows lie below parent.
int CountThreadWindows();
int CountChildWindows(HWND parent);
// The folder of the running test program.
std::string ProgramFolder();

}  // namespace win_testing

/*
 * Gives tests a real window to put an editor in, a way to run its messages and ways to inspect the
 * result. Posted messages are handled only while something dispatches them, so creating and
 * destroying a host both end with a short Pump. Proc finds its HostWindow through the window's
 * user data and logs the keys there. Screenshots travel from the window through a memory bitmap
 * into a pixel vector, which can then be encoded as PNG and written out.
 */
#include "WinTestHost.h"

#include "png_writer.h"

namespace win_testing {

namespace {

constexpr const char* kHostClass = "VantorelTestHost";

}  // namespace

HostWindow::HostWindow(int width, int height) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = Proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kHostClass;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassA(&windowClass);  // fails harmlessly when a previous host registered it
  // The last argument, this, reaches Proc in WM_NCCREATE, before the constructor returns.
  mWindow = CreateWindowExA(0, kHostClass, "Vantorel test host", WS_POPUP | WS_VISIBLE, 0, 0, width,
                            height, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  Pump(20);
}

HostWindow::~HostWindow() {
  if (mWindow) DestroyWindow(mWindow);
  Pump(10);
}

HostWindow& HostWindow::Shared() {
  static HostWindow* shared = new HostWindow(1000, 960);  // lives until the program ends
  return *shared;
}

HWND HostWindow::MakeChild(HWND parent, int width, int height) {
  // WS_CLIPCHILDREN keeps the frame's own painting off the editor inside it.
  return CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                         height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

LRESULT CALLBACK HostWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // A message that comes before WM_NCCREATE finds user data 0, so host is null and the default
  // procedure handles it.
  auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (host && (message == WM_KEYDOWN || message == WM_KEYUP)) {
    // Logged before the echo, because SendMessageA runs the child's handler at once and a key the
    // child passes back enters Proc again.
    host->mKeys.push_back({message, wParam});
    if (host->echoKeysTo) SendMessageA(host->echoKeysTo, message, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void PostKeyPress(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);         // repeat count 1
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);  // released, previously down
}

void Pump(int ms) {
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
  // 0x20, 32 ms. The loop body runs at least once, even for ms 0.
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(1);
  } while (GetTickCount() - start < static_cast<DWORD>(ms));
}

Screenshot TakeScreenshot(HWND window) {
  Screenshot shot;
  RECT client = {};
  GetClientRect(window, &client);
  // A client rectangle starts at 0, 0, so right and bottom are its size.
  shot.width = client.right;
  shot.height = client.bottom;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = shot.width;
  // A negative height makes the bitmap top-down, so the first row in memory is the top one.
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, 0, SRCCOPY);
  // GDI may batch drawing; the flush finishes the copy before the bits are read directly.
  GdiFlush();
  const auto* pixels = static_cast<const unsigned*>(bits);
  // Rows of 32-bit pixels have no padding, so the image is one continuous run. It is copied out
  // here because the bits go away with the bitmap.
  shot.pixels.assign(pixels, pixels + static_cast<size_t>(shot.width) * shot.height);
  // The top byte carries no colour, and clearing it lets tests compare with plain 0xRRGGBB values.
  for (unsigned& p : shot.pixels) p &= 0xFFFFFF;
  // A bitmap must be out of its device context before it can be deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return shot;
}

bool SaveScreenshot(const Screenshot& shot, const std::string& path) {
  lice_testing::PngImage image;
  image.width = shot.width;
  image.height = shot.height;
  image.colourType = 2;  // RGB
  image.rows.reserve(shot.pixels.size() * 3);
  for (unsigned p : shot.pixels) {
    image.rows.push_back(static_cast<unsigned char>(p >> 16));
    image.rows.push_back(static_cast<unsigned char>(p >> 8));
    image.rows.push_back(static_cast<unsigned char>(p));
  }
  const std::vector<unsigned char> bytes = lice_testing::EncodePng(image);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  CloseHandle(file);
  // An empty encoding counts as failure, although the file has been created by then.
  return ok && !bytes.empty();
}

namespace {

BOOL CALLBACK CountOne(HWND, LPARAM counter) {
  ++*reinterpret_cast<int*>(counter);
  // TRUE keeps the enumeration going to the next window.
  return TRUE;
}

}  // namespace

int CountThreadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountOne, reinterpret_cast<LPARAM>(&count));
  return count;
}

int CountChildWindows(HWND parent) {
  int count = 0;
  // EnumChildWindows also visits children of children, so the count covers the whole tree below
  // parent.
  EnumChildWindows(parent, CountOne, reinterpret_cast<LPARAM>(&count));
  return count;
}

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  // The separator is cut off too: C:\\t\\a.exe gives C:\\t. Without a separator the whole path
  // remains.
  return folder.substr(0, folder.find_last_of("\\/"));
}

}  // namespace win_testing

#include "VST3EditorDriverWin.h"

#include <cstring>

#include "IFileSelectorControl.h"
#include "ITextControl.h"
#include "Vantorel.h"
#include "Vantorel_presetfile.h"
#include "WinModalCalls.h"
#include "WinTestHost.h"

namespace vantorel_hosts {

namespace {

constexpr int kFirstPictureMs = 400;  // the window's first timer ticks draw the whole editor

std::string gChosenFile;

// The user's part of the open dialog: the file chosen is gChosenFile.
BOOL WINAPI ChooseTheFile(OPENFILENAMEA* dialog) {
  if (gChosenFile.size() + 1 > dialog->nMaxFile) return FALSE;
  std::memcpy(dialog->lpstrFile, gChosenFile.c_str(), gChosenFile.size() + 1);
  return TRUE;
}

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace

VST3EditorWindow::VST3EditorWindow(Steinberg::Vst::IEditController* controller)
    : Controller(controller) {
  win_testing::HostWindow& host = win_testing::HostWindow::Shared();
  View = controller->createView("editor");
  Steinberg::ViewRect size = {};
  if (!View || View->getSize(&size) != Steinberg::kResultOk) return;
  Parent = win_testing::HostWindow::MakeChild(host.Handle(), size.right, size.bottom);
  if (View->attached(Parent, Steinberg::kPlatformTypeHWND) != Steinberg::kResultOk) return;
  Editor = FindWindowExA(Parent, nullptr, "IPlugWndClass", nullptr);
  win_testing::Pump(kFirstPictureMs);
}

VST3EditorWindow::~VST3EditorWindow() {
  if (View) {
    if (Editor) View->removed();
    View->release();
  }
  if (Parent) DestroyWindow(Parent);
}

bool VST3EditorWindow::LoadPreset(const std::string& path) {
  // The instrument's code runs in this program: its load button and name bar are at hand.
  auto* plug = dynamic_cast<Vantorel*>(Controller);
  if (!Editor || !plug) return false;
  char full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return false;
  gChosenFile = full;
  const WinModalCalls platform = WinModal();
  WinModal().getOpenFileName = &ChooseTheFile;
  const IRECT* button = plug->GetLoadSelector()->GetRECT();
  const LPARAM centre = At((button->Left + button->Right) / 2, (button->Top + button->Bottom) / 2);
  SendMessageA(Editor, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  SendMessageA(Editor, WM_LBUTTONUP, 0, centre);
  WinModal() = platform;
  win_testing::Pump(kFirstPictureMs);
  return plug->GetPresetNameBar()->GetTextString() ==
         vantorel_presets::DisplayName(gChosenFile, vantorel_presets::PlatformDialect());
}

bool VST3EditorWindow::WritePicture(const std::string& path) {
  if (!Editor) return false;
  win_testing::Pump(kFirstPictureMs);
  return win_testing::SaveScreenshot(win_testing::TakeScreenshot(Editor), path);
}

}  // namespace vantorel_hosts

#include "VST3EditorDriverWin.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "EditorLayoutWin.h"
#include "Vantorel_presetfile.h"
#include "WinOpenDialogUser.h"
#include "WinTestHost.h"

namespace vantorel_hosts {

namespace {

using vst3_test::EditorPlace;

constexpr int kFirstPictureMs = 400;  // the window's first timer ticks draw the whole editor
// A preset value goes through single precision on its way from the file to the parameter.
constexpr double kValueTolerance = 1e-6;
// Of the preset name's pixels, the share a new name changes at the least.
constexpr double kNewNameShare = 0.01;

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The values the file holds, as the Windows editor reads them; false when it holds none.
bool ReadPresetValues(const char* path, vantorel_presets::PresetLine* values) {
  std::ifstream file(path, std::ios::binary);
  const std::string contents{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  using vantorel_presets::PresetDialect;
  *values = vantorel_presets::ParsePresetLine(
      vantorel_presets::LastLine(contents, PresetDialect::kWindows), PresetDialect::kWindows);
  for (bool found : values->Found) {
    if (found) return true;
  }
  return false;
}

// Whether every value of the file is the host's plain value of its parameter.
bool HoldsTheValues(Steinberg::Vst::IEditController* controller,
                    const vantorel_presets::PresetLine& values) {
  bool holds = true;
  for (int i = 0; i < vantorel_presets::kNumElements; ++i) {
    if (!values.Found[i]) continue;
    const int id = vantorel_presets::kElements[i].ParamIdx;
    const double plain = controller->normalizedParamToPlain(id, controller->getParamNormalized(id));
    if (std::fabs(plain - values.Values[i]) > kValueTolerance) {
      std::fprintf(stderr, "parameter %d is %g, the file holds %g\n", id, plain, values.Values[i]);
      holds = false;
    }
  }
  return holds;
}

double ShareChanged(const win_testing::Screenshot& a, const win_testing::Screenshot& b,
                    const EditorPlace& place) {
  int changed = 0;
  for (int y = place.top; y < place.bottom; ++y) {
    for (int x = place.left; x < place.right; ++x) changed += a.At(x, y) != b.At(x, y);
  }
  return static_cast<double>(changed) / ((place.right - place.left) * (place.bottom - place.top));
}

// Says what the user saw of the dialog that is not as it should be.
bool AsItShouldBe(const OpenDialogSeen& seen) {
  if (!seen.answered) std::fprintf(stderr, "the open dialog did not come or take the file\n");
  if (!seen.ownerDisabled) std::fprintf(stderr, "the open dialog left the host window enabled\n");
  if (!seen.callReturned) {
    std::fprintf(stderr, "a call into the instrument waited for the open dialog to close\n");
  }
  return seen.answered && seen.ownerDisabled && seen.callReturned;
}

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
  if (!Editor) return false;
  char full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  vantorel_presets::PresetLine values;
  if (length == 0 || length >= MAX_PATH || !ReadPresetValues(full, &values)) {
    std::fprintf(stderr, "%s holds no preset values\n", path.c_str());
    return false;
  }
  const win_testing::Screenshot before = win_testing::TakeScreenshot(Editor);
  Steinberg::Vst::IEditController* controller = Controller;
  OpenDialogUser user(GetCurrentThreadId(), GetAncestor(Editor, GA_ROOT), full,
                      [controller] { controller->getParamNormalized(0); });
  // The press returns once the dialog has closed and the editor has loaded what it chose.
  const LPARAM button = At(vst3_test::kLoadButton.CentreX(), vst3_test::kLoadButton.CentreY());
  SendMessageA(Editor, WM_LBUTTONDOWN, MK_LBUTTON, button);
  SendMessageA(Editor, WM_LBUTTONUP, 0, button);
  if (!AsItShouldBe(user.Seen())) return false;
  win_testing::Pump(kFirstPictureMs);
  const bool newName = ShareChanged(before, win_testing::TakeScreenshot(Editor),
                                    vst3_test::kPresetName) > kNewNameShare;
  if (!newName) std::fprintf(stderr, "the preset bar shows no new name\n");
  return HoldsTheValues(Controller, values) && newName;
}

bool VST3EditorWindow::WritePicture(const std::string& path) {
  if (!Editor) return false;
  win_testing::Pump(kFirstPictureMs);
  return win_testing::SaveScreenshot(win_testing::TakeScreenshot(Editor), path);
}

}  // namespace vantorel_hosts

// The real Vantorel.vst3's editor view under wine: attached to a host window it opens the editor's
// window there, draws the editor with every knob at the host-visible parameter value, and
// removed takes the window away again (so does releasing the view without removing it);
// attaching and removing again and again leaves neither windows nor references behind. A right
// click on a knob asks the host for its menu over the view that holds the window. With a factory
// library installed, a preset chosen from the real preset menu loads into the knobs and the name
// bar, and a knob dragged reaches the host as one edit.
#include <gtest/gtest.h>
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include <string>
#include <vector>

#include "EditorKnobPixels.h"
#include "VST3HostObjects.h"
#include "VST3ModuleFixture.h"
#include "WinTestHost.h"
#include "vst3_view.h"

namespace {

using namespace Steinberg;
using win_testing::HostWindow;
using win_testing::Pump;

// The editor windows among parent's children.
int CountEditorWindows(HWND parent) {
  int count = 0;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM counter) -> BOOL {
        char name[32] = {};
        GetClassNameA(child, name, sizeof(name));
        if (std::string(name) == "IPlugWndClass") ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

class VantorelViewWindowTest : public vst3_test::VantorelInstanceTest {
 protected:
  void TearDown() override {
    if (view) {
      EXPECT_EQ(view->release(), 0u);  // after the host's other references
    }
    if (IsWindow(parent)) DestroyWindow(parent);
  }
  void OpenView() {
    Initialize();
    view = controller->createView("editor");
    ASSERT_NE(view, nullptr);
  }
  // The host lets go of the instrument before the view, which holds it.
  void ReleaseInstrument() {
    component->terminate();
    units.reset();
    processor.reset();
    controller.reset();
    EXPECT_EQ(component.reset(), 1u);
  }
  HMODULE Module() { return GetModuleHandleA(vst3_test::Vantorel().BinaryPath().c_str()); }

  HostWindow& host = HostWindow::Shared();
  HWND parent = HostWindow::MakeChild(host.Handle(), 1000, 960);
  IPlugView* view = nullptr;
};

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The factory presets of the source tree installed where the module looks for its library (the
// public Documents folder, inside the run's own wine prefix); the folders and files it made go
// again with it.
class TemporaryFactoryLibrary {
 public:
  TemporaryFactoryLibrary() {
    char documents[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT,
                                documents))) {
      return;
    }
    std::string folder = documents;
    for (const char* part : {"TavoAudio", "Vantorel", "Presets", "Factory"}) {
      folder += std::string("\\") + part;
      if (!CreateDirectoryA(folder.c_str(), nullptr)) return;  // it must be ours alone
      mFolders.push_back(folder);
    }
    const std::string source =
        win_testing::ProgramFolder() + "\\" + VANTOREL_FACTORY_PRESETS_FROM_TESTS + "\\";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((source + "*.vantorelpreset").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      const std::string target = folder + "\\" + found.cFileName;
      if (CopyFileA((source + found.cFileName).c_str(), target.c_str(), TRUE)) {
        mFiles.push_back(target);
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  ~TemporaryFactoryLibrary() {
    for (const std::string& file : mFiles) DeleteFileA(file.c_str());
    for (auto f = mFolders.rbegin(); f != mFolders.rend(); ++f) RemoveDirectoryA(f->c_str());
  }
  size_t Presets() const { return mFiles.size(); }

 private:
  std::vector<std::string> mFolders;
  std::vector<std::string> mFiles;
};

// The share of pixels in [left, right) x [top, bottom) that differ between two pictures.
double ShareChanged(const win_testing::Screenshot& a, const win_testing::Screenshot& b, int left,
                    int top, int right, int bottom) {
  int changed = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) changed += a.At(x, y) != b.At(x, y);
  }
  return static_cast<double>(changed) / ((right - left) * (bottom - top));
}

TEST_F(VantorelViewWindowTest, AttachedOpensTheEditorInTheHostsWindow) {
  OpenView();
  ViewRect size = {};
  ASSERT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.right, 1000);
  EXPECT_EQ(size.bottom, 960);
  ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk);
  EXPECT_EQ(CountEditorWindows(parent), 1);
  Pump(400);
  const win_testing::Screenshot shot = win_testing::TakeScreenshot(parent);
  EXPECT_TRUE(
      win_testing::SaveScreenshot(shot, win_testing::ProgramFolder() + "\\vantorel-view-win.png"));
  vst3_test::ExpectKnobsAtTheirValues(
      shot, [&](int id) { return controller->getParamNormalized(id); },
      [&](int resource) { return LICE_LoadPNGFromResource(Module(), MAKEINTRESOURCEA(resource)); });
  // A second attach without a remove opens nothing more.
  EXPECT_EQ(view->attached(parent, kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(CountEditorWindows(parent), 1);
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(CountEditorWindows(parent), 0);
  WNDCLASSA info;
  EXPECT_FALSE(GetClassInfoA(Module(), "IPlugWndClass", &info));
  ReleaseInstrument();
}

TEST_F(VantorelViewWindowTest, ASecondViewCannotTakeTheOpenWindowFromTheFirst) {
  OpenView();
  IPlugView* second = controller->createView("editor");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk);
  HWND window = FindWindowExA(parent, nullptr, "IPlugWndClass", nullptr);
  ASSERT_NE(window, nullptr);
  // The editor has one window, and the first view has it.
  EXPECT_EQ(second->attached(parent, kPlatformTypeHWND), kResultFalse);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(CountEditorWindows(parent), 1);
  EXPECT_EQ(second->removed(), kResultOk);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(CountEditorWindows(parent), 1);
  ASSERT_EQ(view->removed(), kResultOk);
  EXPECT_FALSE(IsWindow(window));
  // Once the first has let it go, the second may open it.
  ASSERT_EQ(second->attached(parent, kPlatformTypeHWND), kResultOk);
  EXPECT_EQ(CountEditorWindows(parent), 1);
  EXPECT_EQ(second->removed(), kResultOk);
  EXPECT_EQ(CountEditorWindows(parent), 0);
  EXPECT_EQ(second->release(), 0u);
  ReleaseInstrument();
}

// A careless host lets go of the attached view without removing it, its own window staying.
TEST_F(VantorelViewWindowTest, AViewReleasedWhileAttachedTakesItsWindowAndTheNextViewOpens) {
  OpenView();
  ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk);
  HWND window = FindWindowExA(parent, nullptr, "IPlugWndClass", nullptr);
  ASSERT_NE(window, nullptr);
  Pump(100);
  EXPECT_EQ(view->release(), 0u);
  view = nullptr;
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(CountEditorWindows(parent), 0);
  view = controller->createView("editor");
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk);
  EXPECT_EQ(CountEditorWindows(parent), 1);
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(CountEditorWindows(parent), 0);
  ReleaseInstrument();
}

// A right click on a knob asks the host for its menu over the view that shows the editor, also
// while a view made before it (and refused the window) is alive.
TEST_F(VantorelViewWindowTest, TheContextMenuComesOverTheViewWithTheWindow) {
  OpenView();
  IPlugView* shown = controller->createView("editor");
  ASSERT_NE(shown, nullptr);
  vst3_host::RecordingComponentHandler handler;
  vst3_host::ContextMenu menu;
  handler.menu = &menu;
  ASSERT_EQ(controller->setComponentHandler(&handler), kResultOk);
  ASSERT_EQ(shown->attached(parent, kPlatformTypeHWND), kResultOk);
  ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultFalse);
  HWND editor = FindWindowExA(parent, nullptr, "IPlugWndClass", nullptr);
  ASSERT_NE(editor, nullptr);
  Pump(100);
  const vst3_test::EditorKnob& knob = vst3_test::kEditorKnobs[0];
  SendMessageA(editor, WM_RBUTTONDOWN, MK_RBUTTON, At(knob.x + 30, knob.y + 30));
  SendMessageA(editor, WM_RBUTTONUP, 0, At(knob.x + 30, knob.y + 30));
  ASSERT_EQ(menu.popups.size(), 1u);
  EXPECT_EQ(handler.menuView, shown);
  ASSERT_FALSE(handler.Calls().empty());
  EXPECT_EQ(handler.Calls().back().what, "menu");
  EXPECT_EQ(handler.Calls().back().id, static_cast<uint32>(knob.paramIdx));
  EXPECT_EQ(shown->removed(), kResultOk);
  EXPECT_EQ(shown->release(), 0u);
  ASSERT_EQ(controller->setComponentHandler(nullptr), kResultOk);
  EXPECT_EQ(menu.References(), 0);
  ReleaseInstrument();
}

TEST_F(VantorelViewWindowTest, AttachingAndRemovingAgainLeavesNothingBehind) {
  OpenView();
  ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk);
  Pump(100);
  ASSERT_EQ(view->removed(), kResultOk);
  const int topLevel = win_testing::CountThreadWindows();
  for (int round = 0; round < 20; ++round) {
    ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk) << round;
    EXPECT_EQ(CountEditorWindows(parent), 1);
    Pump(30);
    ASSERT_EQ(view->removed(), kResultOk);
  }
  EXPECT_EQ(CountEditorWindows(parent), 0);
  EXPECT_EQ(win_testing::CountThreadWindows(), topLevel);
  ReleaseInstrument();  // and TearDown's release of the view frees it: no reference is left
}

TEST_F(VantorelViewWindowTest, APresetFromTheMenuLoadsAndAKnobDragReachesTheHost) {
  TemporaryFactoryLibrary library;
  ASSERT_EQ(library.Presets(), 6u);
  OpenView();
  vst3_host::RecordingComponentHandler handler;
  ASSERT_EQ(controller->setComponentHandler(&handler), kResultOk);
  ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk);
  HWND editor = FindWindowExA(parent, nullptr, "IPlugWndClass", nullptr);
  ASSERT_NE(editor, nullptr);
  Pump(400);
  const win_testing::Screenshot before = win_testing::TakeScreenshot(parent);

  // The user clicks the preset name bar and, in the menu, goes to the last item ("Factory >
  // SFX"), into its sub-menu and up to its last item, "SFX - Jet Turbine". The menu's own loop
  // reads the keys.
  for (WPARAM key : {VK_UP, VK_RIGHT, VK_UP, VK_RETURN}) win_testing::PostKeyPress(editor, key);
  const LPARAM name = At(vst3_test::kPresetName.CentreX(), vst3_test::kPresetName.CentreY());
  SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, name);
  SendMessageA(editor, WM_LBUTTONUP, 0, name);
  Pump(400);
  const win_testing::Screenshot after = win_testing::TakeScreenshot(parent);
  EXPECT_TRUE(win_testing::SaveScreenshot(
      after, win_testing::ProgramFolder() + "\\vantorel-view-win-jet-turbine.png"));
  // The file's values, in the knobs' order (fade, volume, soundfield, energy, jet type, jet
  // velocity, mass spread).
  const double jetTurbine[] = {0.6, 0.75, 0.5, 0.95, 0.97, 0.75, 0.7};
  for (size_t i = 0; i < 7; ++i) {
    const int id = vst3_test::kEditorKnobs[i].paramIdx;
    EXPECT_NEAR(controller->normalizedParamToPlain(id, controller->getParamNormalized(id)),
                jetTurbine[i], 1e-6)  // the file is read in single precision
        << id;
  }
  vst3_test::ExpectKnobsAtTheirValues(
      after, [&](int id) { return controller->getParamNormalized(id); },
      [&](int resource) { return LICE_LoadPNGFromResource(Module(), MAKEINTRESOURCEA(resource)); });
  // The name bar shows the preset's name in place of its title.
  EXPECT_GT(ShareChanged(before, after, 130, 86, 870, 130), 0.01);
  EXPECT_TRUE(handler.Calls().empty());  // a preset loads without telling the host

  // The fade knob dragged up by 40 pixels: one gesture for the host.
  const vst3_test::EditorKnob& fade = vst3_test::kEditorKnobs[0];
  const double start = controller->getParamNormalized(fade.paramIdx);
  const int x = fade.x + 30, y = fade.y + 30;
  SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  for (int step = 1; step <= 4; ++step) {
    SendMessageA(editor, WM_MOUSEMOVE, MK_LBUTTON, At(x, y - 10 * step));
  }
  SendMessageA(editor, WM_LBUTTONUP, 0, At(x, y - 40));
  const auto& calls = handler.Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front().what, "begin");
  EXPECT_EQ(calls.back().what, "end");
  for (const auto& call : calls) EXPECT_EQ(call.id, static_cast<uint32>(fade.paramIdx));
  for (size_t i = 1; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i].what, "perform") << i;
  EXPECT_GT(calls[calls.size() - 2].value, start);
  EXPECT_DOUBLE_EQ(calls[calls.size() - 2].value, controller->getParamNormalized(fade.paramIdx));

  ASSERT_EQ(view->removed(), kResultOk);
  ASSERT_EQ(controller->setComponentHandler(nullptr), kResultOk);
  ReleaseInstrument();
}

TEST_F(VantorelViewWindowTest, APointerThatIsNoWindowOpensNothing) {
  OpenView();
  int notAWindow = 0;
  EXPECT_EQ(view->attached(&notAWindow, kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->removed(), kResultOk);
  ReleaseInstrument();
}

}  // namespace

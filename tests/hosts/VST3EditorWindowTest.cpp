// The real Vantorel.vst3's editor view under wine: attached to a host window it opens the editor's
// window there, draws the editor with every knob at the host-visible parameter value, and
// removed takes the window away again; attaching and removing again and again leaves neither
// windows nor references behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "EditorKnobPixels.h"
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

TEST_F(VantorelViewWindowTest, APointerThatIsNoWindowOpensNothing) {
  OpenView();
  int notAWindow = 0;
  EXPECT_EQ(view->attached(&notAWindow, kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->removed(), kResultOk);
  ReleaseInstrument();
}

}  // namespace

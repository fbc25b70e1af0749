// The instrument's editor in a real window under wine: its bitmaps from the real module's
// resources at the sizes the layout expects, its first picture on screen (saved as a PNG under
// the build folder) with every knob showing the frame of its default value, the knobs and the
// preset bar at the layout's places (which hosts clicking the real module's view go by), and
// opening and closing it again and again without leaving windows or references behind. (Wine
// counts no GDI objects per process: GetGuiResources answers 0, so GDI handles cannot be counted
// here.)
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EditorBitmapTable.h"
#include "EditorKnobPixels.h"
#include "IControl.h"
#include "IFileSelectorControl.h"
#include "IGraphicsWin.h"
#include "IParam.h"
#include "IPlugVST3.h"
#include "IPlugVST3_Module.h"
#include "Vantorel.h"
#include "Vantorel_controls.h"
#include "WinTestHost.h"
#include "lice.h"

IPlugVST3* MakePlug();

namespace {

using win_testing::HostWindow;
using win_testing::Pump;

std::string FromProgram(const char* relative) {
  return win_testing::ProgramFolder() + "\\" + relative;
}

void ExpectAtPlace(IControl* control, const vst3_test::EditorPlace& place) {
  ASSERT_NE(control, nullptr);
  const IRECT* rect = control->GetRECT();
  EXPECT_EQ(rect->Left, place.left);
  EXPECT_EQ(rect->Top, place.top);
  EXPECT_EQ(rect->Right, place.right);
  EXPECT_EQ(rect->Bottom, place.bottom);
}

std::unique_ptr<LICE_IBitmap> LoadFile(const std::string& path) {
  return std::unique_ptr<LICE_IBitmap>(LICE_LoadPNG(path.c_str()));
}

TEST(VantorelWinEditorBitmaps, TheRealModuleHoldsEveryBitmapAtTwiceTheLayoutsSize) {
  HMODULE module = LoadLibraryA(FromProgram(VANTOREL_VST3_FLAT_MODULE_FROM_TESTS).c_str());
  ASSERT_NE(module, nullptr);
  IGraphicsWin editor(nullptr, 1000, 960, 25);
  editor.SetModuleHandle(module);
  const auto table = EditorBitmapTable();
  ASSERT_EQ(table.size(), 15u);
  for (const auto& [id, name] : table) {
    SCOPED_TRACE(name);
    std::unique_ptr<LICE_IBitmap> loaded(
        editor.OSLoadBitmap(id, ("resources/img/" + name).c_str()));
    ASSERT_NE(loaded, nullptr);
    auto small = LoadFile(FromProgram(VANTOREL_BITMAP_DIR_FROM_TESTS) + "\\..\\1x\\" + name);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(loaded->getWidth(), 2 * small->getWidth());
    EXPECT_EQ(loaded->getHeight(), 2 * small->getHeight());
    auto file = LoadFile(FromProgram(VANTOREL_BITMAP_DIR_FROM_TESTS) + "\\" + name);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(loaded->getWidth(), file->getWidth());
    ASSERT_EQ(loaded->getHeight(), file->getHeight());
    int differing = 0;
    for (int y = 0; y < file->getHeight(); ++y) {
      for (int x = 0; x < file->getWidth(); ++x) {
        differing += loaded->getBits()[y * loaded->getRowSpan() + x] !=
                     file->getBits()[y * file->getRowSpan() + x];
      }
    }
    EXPECT_EQ(differing, 0);
  }
  // The backdrop covers the whole editor.
  std::unique_ptr<LICE_IBitmap> background(editor.OSLoadBitmap(101, "ta_background_0003.png"));
  ASSERT_NE(background, nullptr);
  EXPECT_GE(background->getWidth(), editor.Width());
  EXPECT_GE(background->getHeight(), editor.Height());
  EXPECT_EQ(editor.OSLoadBitmap(100, "missing.png"), nullptr);
  FreeLibrary(module);
}

// The instrument made as the module's factory makes it, its bitmaps taken from this program's
// copy of the module's resources.
class VantorelWinEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHInstance = GetModuleHandleA(nullptr);
    plug = MakePlug();
    ASSERT_NE(plug, nullptr);
    editor = static_cast<IGraphicsWin*>(plug->GetGraphics());
    ASSERT_NE(editor, nullptr);
  }
  void TearDown() override {
    if (editor) editor->CloseWindow();
    if (plug) plug->release();
    if (IsWindow(parent)) DestroyWindow(parent);
  }

  IPlugVST3* plug = nullptr;
  IGraphicsWin* editor = nullptr;
  HostWindow& host = HostWindow::Shared();
  HWND parent = HostWindow::MakeChild(host.Handle(), 1000, 960);
};

TEST_F(VantorelWinEditorTest, TheFirstPictureShowsEveryKnobAtItsDefault) {
  EXPECT_EQ(editor->Width(), 1000);
  EXPECT_EQ(editor->Height(), 960);
  EXPECT_STREQ(editor->GetGUIAPI(), "Windows GDI");
  HWND window = static_cast<HWND>(editor->OpenWindow(parent));
  ASSERT_NE(window, nullptr);
  Pump(400);
  const win_testing::Screenshot shot = win_testing::TakeScreenshot(window);
  ASSERT_EQ(shot.width, 1000);
  ASSERT_EQ(shot.height, 960);
  EXPECT_TRUE(win_testing::SaveScreenshot(shot, FromProgram("vantorel-editor-win.png")));

  // The layout's knob positions are the controls' own.
  int knobsFound = 0;
  for (int i = 0; i < editor->GetNControls(); ++i) {
    const IControl* control = editor->GetControl(i);
    for (const vst3_test::EditorKnob& knob : vst3_test::kEditorKnobs) {
      if (control->ParamIdx() != knob.paramIdx) continue;
      ++knobsFound;
      EXPECT_EQ(const_cast<IControl*>(control)->GetRECT()->Left, knob.x) << knob.paramIdx;
      EXPECT_EQ(const_cast<IControl*>(control)->GetRECT()->Top, knob.y) << knob.paramIdx;
    }
  }
  EXPECT_EQ(knobsFound, 7);
  // So are the preset bar's load button and preset name (its menu).
  auto* vantorel = dynamic_cast<Vantorel*>(plug);
  ASSERT_NE(vantorel, nullptr);
  ExpectAtPlace(vantorel->GetLoadSelector(), vst3_test::kLoadButton);
  int menus = 0;
  for (int i = 0; i < editor->GetNControls(); ++i) {
    if (auto* menu = dynamic_cast<IPopupMenu_PresetSelector*>(editor->GetControl(i))) {
      ++menus;
      ExpectAtPlace(menu, vst3_test::kPresetName);
    }
  }
  EXPECT_EQ(menus, 1);
  vst3_test::ExpectKnobsAtTheirValues(
      shot, [&](int id) { return plug->GetParamAt(id)->GetNormalized(); },
      [](int resource) {
        return LICE_LoadPNGFromResource(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource));
      });
}

TEST_F(VantorelWinEditorTest, OpeningAndClosingAgainAndAgainLeavesNothingBehind) {
  editor->EnableTooltips(true);  // the tooltip window comes and goes with each window too
  // A first round makes what stays for the module's life (the bitmap and font caches).
  ASSERT_NE(editor->OpenWindow(parent), nullptr);
  Pump(100);
  editor->CloseWindow();
  Pump(20);
  const int topLevel = win_testing::CountThreadWindows(),
            children = win_testing::CountChildWindows(parent);
  plug->addRef();
  const Steinberg::uint32 references = plug->release();
  for (int round = 0; round < 20; ++round) {
    ASSERT_NE(editor->OpenWindow(parent), nullptr) << round;
    EXPECT_GT(win_testing::CountChildWindows(parent), children);
    Pump(50);
    editor->CloseWindow();
  }
  Pump(20);
  EXPECT_EQ(win_testing::CountThreadWindows(), topLevel);
  EXPECT_EQ(win_testing::CountChildWindows(parent), children);
  plug->addRef();
  EXPECT_EQ(plug->release(), references);
  WNDCLASSA info;
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "IPlugWndClass", &info));
}

}  // namespace

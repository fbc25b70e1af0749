// A test with an editor of its own in a real window: the test makes the plug-in and its editor
// (MakeEditor) and attaches its controls; the fixture closes and frees both afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "RecordingPlug.h"
#include "WinEditorFixture.h"

namespace win_testing {

class WinEditorTestBase : public ::testing::Test {
 protected:
  // A plug-in made from config and its width x height editor at 25 frames a second, drawing
  // from this program's resources; the test attaches its controls and then the editor.
  void MakeEditor(const RecordingPlug::Config& config, int width, int height) {
    plug = std::make_unique<RecordingPlug>(config);
    editor = new RecordingWinEditor(plug.get(), width, height, 25);
    editor->SetModuleHandle(GetModuleHandleA(nullptr));
  }
  void TearDown() override {
    if (plug) editor->CloseWindow();
    plug.reset();
    if (IsWindow(parent)) DestroyWindow(parent);
  }
  HWND Open() {
    HWND window = static_cast<HWND>(editor->OpenWindow(parent));
    Pump(60);  // the first ticks draw the editor
    return window;
  }

  // One top-level host window for the whole program (wine waits for a window manager, which
  // Xvfb lacks, each time a top-level window goes), and a child of it for each test to put the
  // editor in.
  HostWindow& host = HostWindow::Shared();
  HWND parent = HostWindow::MakeChild(host.Handle(), 400, 300);
  std::unique_ptr<RecordingPlug> plug;
  RecordingWinEditor* editor = nullptr;  // owned by plug once attached
};

}  // namespace win_testing

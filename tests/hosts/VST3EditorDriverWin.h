// Drives the instrument's VST3 editor as a user in front of its window does, for the main job
// under wine: the view attached to a host window of its own, a preset file chosen with the load
// button (the open dialog answered with that file through the editor's modal calls, which a
// program reaches only with the module's code linked into it), and a picture of the window.
// Main thread.
#pragma once

#include <windows.h>

#include <string>

#include "vst3_controller.h"
#include "vst3_view.h"

namespace vantorel_hosts {

// The editor's view, attached to a child of the host window while this object lives.
class VST3EditorWindow {
 public:
  // controller: the instrument's, whose code runs in this program.
  explicit VST3EditorWindow(Steinberg::Vst::IEditController* controller);
  // Removes and releases the view, and destroys the host's child window.
  ~VST3EditorWindow();
  VST3EditorWindow(const VST3EditorWindow&) = delete;
  VST3EditorWindow& operator=(const VST3EditorWindow&) = delete;

  // Whether the view opened the editor's window.
  bool IsOpen() const { return Editor != nullptr; }
  // Clicks the load button and chooses path (made a full path first) in its dialog; false when
  // the preset bar then shows another name than the file's (the file held nothing to load).
  bool LoadPreset(const std::string& path);
  // Lets the window's timer draw it, then writes what it shows as a PNG file.
  bool WritePicture(const std::string& path);

 private:
  Steinberg::Vst::IEditController* Controller;
  Steinberg::IPlugView* View = nullptr;
  HWND Parent = nullptr;
  HWND Editor = nullptr;
};

}  // namespace vantorel_hosts

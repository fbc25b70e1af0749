// Drives the real Vantorel.vst3's editor as a user in front of its window does, for the main job
// under wine: the view attached to a host window of its own, a preset file chosen with the load
// button in the system's own open dialog (answered by OpenDialogUser from a second thread, as a
// user would), and a picture of the window. It knows the instrument only as a host does: through
// the controller, the editor's layout and what the window shows. Main thread.
#pragma once

#include <windows.h>

#include <string>

#include "vst3_controller.h"
#include "vst3_view.h"

namespace vantorel_hosts {

// The editor's view, attached to a child of the host window while this object lives.
class VST3EditorWindow {
 public:
  // controller: the instrument's, from the module the program loaded.
  explicit VST3EditorWindow(Steinberg::Vst::IEditController* controller);
  // Removes and releases the view, and destroys the host's child window.
  ~VST3EditorWindow();
  VST3EditorWindow(const VST3EditorWindow&) = delete;
  VST3EditorWindow& operator=(const VST3EditorWindow&) = delete;

  // Whether the view opened the editor's window.
  bool IsOpen() const { return Editor != nullptr; }
  // Clicks the load button and chooses path (made a full path first) in the open dialog. False,
  // saying why on stderr, when the file holds no preset values, when the dialog did not come or
  // take the file, when it was not modal or kept the instrument locked while it was open, or when
  // afterwards the parameters do not hold the file's values or the preset bar shows no new name.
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

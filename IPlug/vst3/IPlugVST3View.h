// The editor view a VST3 host embeds: a bridge between the host's view calls and the plug-in's
// editor, which lives as long as the plug-in; the view only opens and closes the editor's window
// (a child of the host's "HWND" window). Main thread.
#pragma once

#include "CPluginView.h"

class IPlugVST3;

class IPlugVST3View : public Steinberg::CPluginView {
 public:
  using tresult = Steinberg::tresult;

  // Holds a reference to plug until destroyed.
  explicit IPlugVST3View(IPlugVST3* plug);
  // Closes the window its own attach opened, as removed() does (a host may let go of a view
  // without removing it), leaves the plug-in's open-view list, then releases the plug-in.
  ~IPlugVST3View() override;

  // kResultOk only for "HWND" and a plug-in with an editor.
  tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
  // Opens the editor's window in parent, then tells the plug-in its editor opened. kResultFalse
  // (and nothing opened) without an editor, for another type, when this view or another one
  // already has the editor's window open, or when no window could be opened.
  tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
  // After an attached that opened a window: tells the plug-in its editor closed and closes the
  // window, when it is still the editor's. Always kResultOk.
  tresult PLUGIN_API removed() override;
  // The editor's size from (0, 0); kResultFalse without an editor.
  tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
  // Keeps the rectangle (a null one is ignored); after ResizeGraphics asked for it, tells the
  // plug-in its window was resized. Always kResultOk.
  tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;

  // The plug-in asked the host to resize this view: the next onSize is the answer.
  void ExpectNewSize() { ExpectingNewSize = true; }
  // Whether the editor's window is open and this view's attach opened it.
  bool HoldsEditorWindow();

 private:
  IPlugVST3* Plug;
  bool ExpectingNewSize = false;
  void* Window = nullptr;  // the editor's window this view's attach opened; null when none
};

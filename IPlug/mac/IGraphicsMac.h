// The macOS editor back-end: the editor shown in a Cocoa view (IGraphicsCocoa_vVantorel_au),
// drawn from the bundle's PNG resources, with native menus, text fields, panels and alerts.
// Every member runs on the main thread (AppKit's) with the instance mutex held by its caller;
// the modal ones give the mutex up while they wait for the user. Usable from C++: the Cocoa
// objects are kept behind plain pointers.
#pragma once

#include <CoreGraphics/CGColorSpace.h>

#include "IGraphics.h"
#include "WDL_HeapBuf.h"
#include "WDL_String.h"

class IGraphicsMac : public IGraphics {
 public:
  // Readies Cocoa for hosts that have not loaded it; the view is made by OpenWindow.
  IGraphicsMac(IPlugBase* plug, int width, int height, int fps);
  ~IGraphicsMac() override;

  // The plug-in bundle's identifier, with which bitmaps and paths are found. Set once, right
  // after construction.
  void SetBundleIdentifier(const char* id) { mBundleID.Set(id); }
  const char* GetBundleIdentifier() const { return mBundleID.Get(); }

  bool DrawScreen(IRECT* rect) override;
  bool MeasureIText(IText* text, char* str, IRECT* rect) override;
  void ForceEndUserEdit() override;
  // Rebuilds the editor at the new size (the caller attaches its controls again) and resizes
  // the view; the current size changes nothing.
  void Resize(int w, int h) override;
  bool WindowIsOpen() override { return mView != nullptr; }
  const char* GetGUIAPI() override { return "Cocoa GUI"; }
  // type 1: OK and Cancel; 3: Yes, No and Cancel; 4: Yes and No; otherwise OK. Answers 1 for
  // the first button, 7 for the second and 2 for the third (0 when none was pressed).
  int ShowMessageBox(const char* text, const char* caption, int type) override;
  IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, IRECT* area) override;
  void CreateTextEntry(IControl* control, IText* text, IRECT* area, const char* str,
                       IParam* param) override;
  void HostPath(WDL_String* path) override;
  void PluginPath(WDL_String* path) override;
  void DesktopPath(WDL_String* path) override;
  void AppSupportPath(WDL_String* path, bool systemWide) override;
  void SandboxSafeAppSupportPath(WDL_String* path) override;
  // An empty folder starts the panel in "~/Desktop" and stays so afterwards.
  void PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder,
                     char* extensions) override;
  // Shows nothing: no colour is chosen.
  bool PromptForColor(IColor*, char*) override { return false; }
  // A text beginning with "http:" or "https:" (any case) opens as a web address, anything else
  // as a file path; false when no URL can be made or the system cannot open it.
  bool OpenURL(const char* url, const char* windowTitle, const char* confirmText,
               const char* errorText) override;
  // Closes any open view, makes a new one (timer running), adds it to parent when given and
  // answers it, autoreleased: the host keeps it by inserting it into its window.
  void* OpenWindow(void* parent) override;
  using IGraphics::OpenWindow;  // the view component's form keeps the base's answer
  void* OpenCocoaWindow(void* parent) { return OpenWindow(parent); }
  // For hosts that hand over a window reference: the editor in a borderless child window over it.
  void AttachSubWindow(void* hostWindowRef) override;
  void RemoveSubWindow() override;
  // Stops the timer, removes the tooltips and takes the view out of its window.
  void CloseWindow() override;
  void* GetWindow() override { return mView; }
  bool GetTextFromClipboard(WDL_String* text) override;
  void HideMouseCursor() override;
  void ShowMouseCursor() override;
  void UpdateTooltips() override;
  // The bundle's resource of that file name; the id is not used.
  LICE_IBitmap* OSLoadBitmap(int id, const char* name) override;

  // The system version as hexadecimal digits (0x1068 for 10.6.8); 0 when it cannot be told.
  static int GetUserOSVersion();

 private:
  bool CopyToContext(void* cgContext);
  const void* HighResolutionPixels(int* rowPixels);
  void MakeColorSpace();

  void* mView = nullptr;  // IGraphicsCocoa_vVantorel_au*, not owned: its window keeps it
  WDL_String mBundleID;
  CGColorSpaceRef mColorSpace = nullptr;
  WDL_HeapBuf mHighResBuffer;   // the pixel-doubled copy for high-resolution screens
  void* mHostWindow = nullptr;  // NSWindow* wrapping the host's window reference, owned
};

// The bundle bundleID's PNG resource named by the last path component of fileName without its
// extension ("resources/img/knob.png" gives knob); null unless fileName ends in ".png" (any case)
// and the bundle holds it and it decodes. Main thread.
LICE_IBitmap* LoadImgFromResourceOSX(const char* bundleID, const char* fileName);

// A button that runs the back-end's open or save dialog and hands the chosen path to the
// plug-in: every use toggles the value between 0 and 1 and pushes it, and the plug-in reads the
// path when it handles that change. Main thread, under the instance mutex (released by the
// back-end while the dialog is open), like every control.
#pragma once

#include "IControl.h"
#include "WDL_String.h"

class IFileSelectorControl : public IControl {
 public:
  // Where a use of the selector stands.
  enum EFileSelectorState : int {
    kFSNone = 0,       // idle
    kFSSelecting = 1,  // the dialog is open
    kFSDone = 2,       // a dialog has just closed; one more redraw pass is due
  };

  // A selector over rect standing for paramIndex. bitmap (copied) is shown while the dialog is
  // open; folder is where the dialog starts and extensions a space-separated list of the file
  // extensions it offers (null: empty).
  IFileSelectorControl(IPlugBase* plug, IRECT rect, int paramIndex, IBitmap* bitmap,
                       EFileAction action, const char* folder = "", const char* extensions = "");

  // Any button, anywhere on the control: runs the dialog, then toggles and pushes the value,
  // also when the user cancels (the path is then empty). Nothing without an attached editor.
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  // A press like any other: the dialog opens. The base's restore of the first value would push a
  // change that loads or saves the last file again without asking.
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override;
  // The top-left part of the bitmap, only while the dialog is open.
  bool Draw(IGraphics* graphics) override;
  // Dirty as usual, and once more after a dialog has closed.
  bool IsDirty() override;

  // The last path chosen or assigned (empty when none) into out.
  void GetLastSelectedFileForPlug(WDL_String* out) const;
  // Makes path (null: empty) the last path, as if it had been chosen.
  void SetLastSelectedFileFromPlug(const char* path);

  EFileSelectorState GetState() const { return State; }
  EFileAction GetFileAction() const { return FileAction; }
  // The folder the next dialog starts in: the given one, then the folder last chosen.
  const char* GetFolder() const { return Dir.Get(); }
  const char* GetExtensions() const { return Extensions.Get(); }
  const IBitmap* GetBitmap() const { return &Bitmap; }

 protected:
  IBitmap Bitmap;
  WDL_String Dir;
  WDL_String File;
  WDL_String Extensions;
  EFileAction FileAction;
  EFileSelectorState State = kFSNone;
};

#include "IFileSelectorControl.h"

#include "IGraphics.h"
#include "IPlugBase.h"

IFileSelectorControl::IFileSelectorControl(IPlugBase* plug, IRECT rect, int paramIndex,
                                           IBitmap* bitmap, EFileAction action, const char* folder,
                                           const char* extensions)
    : IControl(plug, rect, paramIndex),
      Bitmap(*bitmap),
      Dir(folder),
      Extensions(extensions),
      FileAction(action) {}

void IFileSelectorControl::OnMouseDown(int, int, IMouseMod*) {
  IGraphics* graphics = Plug ? Plug->GetGraphics() : nullptr;
  if (!graphics) return;
  State = kFSSelecting;
  SetDirty(false);
  // Modal: the back-end releases the instance mutex while the dialog is open and takes it
  // again before it returns, so what follows runs under the mutex. The back-end only reads the
  // extensions; its signature is the contract's.
  graphics->PromptForFile(&File, FileAction, &Dir, const_cast<char*>(Extensions.Get()));
  // Toggling on every use, chosen or cancelled, makes each use a change the plug-in hears of.
  Value = Value + 1.0 > 1.0 ? 0.0 : Value + 1.0;
  State = kFSDone;
  SetDirty(true);
}

void IFileSelectorControl::OnMouseDblClick(int x, int y, IMouseMod* mod) { OnMouseDown(x, y, mod); }

bool IFileSelectorControl::Draw(IGraphics* graphics) {
  if (State == kFSSelecting) graphics->DrawBitmap(&Bitmap, &Rect, 0, 0, nullptr);
  return true;
}

bool IFileSelectorControl::IsDirty() {
  if (Dirty) return true;
  // The pass after a dialog closed draws the selector without its pressed image.
  if (State == kFSDone) {
    State = kFSNone;
    return true;
  }
  return false;
}

void IFileSelectorControl::GetLastSelectedFileForPlug(WDL_String* out) const {
  out->Set(File.Get());
}

void IFileSelectorControl::SetLastSelectedFileFromPlug(const char* path) { File.Set(path); }

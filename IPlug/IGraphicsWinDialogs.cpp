// The Windows editor's menus, text entry, dialogs, folders and clipboard are the next piece of
// the Windows back-end. Until they exist these answer as a user who dismissed every dialog would:
// no menu item, no entry, no file, no colour, no folder, no clipboard text.
#include "IGraphicsWin.h"

int IGraphicsWin::ShowMessageBox(const char*, const char*, int) { return 0; }
void IGraphicsWin::HostPath(WDL_String* path) { path->Set(""); }
void IGraphicsWin::PluginPath(WDL_String* path) { path->Set(""); }
void IGraphicsWin::DesktopPath(WDL_String* path) { path->Set(""); }
void IGraphicsWin::AppSupportPath(WDL_String* path, bool) { path->Set(""); }
void IGraphicsWin::SandboxSafeAppSupportPath(WDL_String* path) { path->Set(""); }
void IGraphicsWin::PromptForFile(WDL_String* file, EFileAction, WDL_String*, char*) {
  if (file) file->Set("");
}
bool IGraphicsWin::PromptForColor(IColor*, char*) { return false; }
bool IGraphicsWin::OpenURL(const char*, const char*, const char*, const char*) { return false; }
bool IGraphicsWin::GetTextFromClipboard(WDL_String* text) {
  if (text) text->Set("");
  return false;
}

// The Windows editor's modal dialogs: the open and save dialogs, the colour dialog, message boxes
// and URL opening. Each gives up the instance mutex while it waits for the user, so that the
// audio thread never waits for the user, and the change that follows a choice runs under the
// mutex again.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "IGraphicsWin.h"
#include "IPlugBase.h"
#include "ModalUnlock.h"
#include "WinModalCalls.h"

namespace {

// The dialogs' text buffers, in characters with the terminator.
constexpr int kPathChars = 256;
constexpr int kPatternChars = 127;
constexpr int kDefaultExtensionChars = 16;

// Copies text into a buffer of size characters, cut to fit, always terminated.
void CopyCut(char* buffer, int size, const char* text) {
  snprintf(buffer, static_cast<size_t>(size), "%s", text ? text : "");
}

// A file dialog's filter and default extension for a space-separated list of extensions.
struct ExtensionFilter {
  explicit ExtensionFilter(const char* extensions);
  // "*.ext" for each extension, joined by ';'; an extension that would not fit whole is left
  // out with the rest.
  char pattern[kPatternChars] = {};
  // The pattern as description and as pattern, ended by an empty string.
  char filter[2 * kPatternChars + 1] = {};
  // The first extension: the text before the first space, cut to fit.
  char extension[kDefaultExtensionChars] = {};
};

ExtensionFilter::ExtensionFilter(const char* extensions) {
  int length = 0;
  for (const char* p = extensions; *p;) {
    while (*p == ' ') ++p;
    const char* end = p;
    while (*end && *end != ' ') ++end;
    const int n = static_cast<int>(end - p);
    if (n > 0) {
      const int needed = (length ? 1 : 0) + 2 + n;
      if (length + needed >= kPatternChars) break;
      length += snprintf(pattern + length, static_cast<size_t>(kPatternChars - length), "%s*.%.*s",
                         length ? ";" : "", n, p);
    }
    p = end;
  }
  memcpy(filter, pattern, static_cast<size_t>(length) + 1);
  memcpy(filter + length + 1, pattern, static_cast<size_t>(length) + 1);
  snprintf(extension, kDefaultExtensionChars, "%.*s", static_cast<int>(strcspn(extensions, " ")),
           extensions);
}

UINT_PTR CALLBACK ColourDialogHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* record = reinterpret_cast<const CHOOSECOLORA*>(lParam);
    const char* prompt = record ? reinterpret_cast<const char*>(record->lCustData) : nullptr;
    if (prompt) SetWindowTextA(dialog, prompt);
  }
  return 0;
}

}  // namespace

int IGraphicsWin::ShowMessageBox(const char* text, const char* caption, int type) {
  HWND owner = FindMainWindow();
  ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
  return WinModal().messageBox(owner, text, caption, static_cast<UINT>(type));
}

void IGraphicsWin::PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder,
                                 char* extensions) {
  if (!file) return;
  if (!WindowIsOpen()) {
    file->Set("");
    return;
  }
  WDL_String startFolder;
  if (!folder) folder = &startFolder;
  char path[kPathChars];
  CopyCut(path, kPathChars, file->Get());
  if (!folder->GetLength()) DesktopPath(folder);
  char initialFolder[kPathChars];
  CopyCut(initialFolder, kPathChars, folder->Get());

  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = PlugWindow;
  dialog.lpstrFile = path;
  dialog.nMaxFile = kPathChars - 1;
  dialog.lpstrInitialDir = initialFolder;
  const bool save = action == kFileSave;
  dialog.Flags =
      save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  const ExtensionFilter filter(extensions ? extensions : "");
  if (filter.pattern[0]) {
    dialog.lpstrFilter = filter.filter;
    dialog.lpstrDefExt = filter.extension;
  }
  BOOL chosen;
  {
    ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
    chosen = save ? WinModal().getSaveFileName(&dialog) : WinModal().getOpenFileName(&dialog);
  }
  if (!chosen) {
    file->Set("");
    return;
  }
  path[kPathChars - 1] = '\0';
  char drive[_MAX_DRIVE];
  char directory[_MAX_DIR];
  if (_splitpath_s(path, drive, _MAX_DRIVE, directory, _MAX_DIR, nullptr, 0, nullptr, 0) == 0) {
    folder->SetFormatted(kPathChars - 1, "%s%s", drive, directory);
  }
  file->Set(path);
}

bool IGraphicsWin::PromptForColor(IColor* colour, char* prompt) {
  if (!colour || !WindowIsOpen()) return false;
  if (!CustomColours) CustomColours = new COLORREF[16]();
  CHOOSECOLORA dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = PlugWindow;
  dialog.rgbResult = RGB(colour->R, colour->G, colour->B);
  dialog.lpCustColors = CustomColours;
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_SOLIDCOLOR | CC_ANYCOLOR;
  dialog.lCustData = reinterpret_cast<LPARAM>(prompt);
  dialog.lpfnHook = ColourDialogHook;
  BOOL chosen;
  {
    ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
    chosen = WinModal().chooseColor(&dialog);
  }
  if (!chosen) return false;
  colour->R = GetRValue(dialog.rgbResult);
  colour->G = GetGValue(dialog.rgbResult);
  colour->B = GetBValue(dialog.rgbResult);
  return true;
}

bool IGraphicsWin::OpenURL(const char* url, const char* windowTitle, const char* confirmText,
                           const char* errorText) {
  ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
  const WinModalCalls& calls = WinModal();
  if (confirmText && calls.messageBox(PlugWindow, confirmText, windowTitle, MB_YESNO) != IDYES) {
    return false;
  }
  DWORD connection = 0;
  if (calls.internetConnected(&connection, 0)) {
    const HINSTANCE answer =
        calls.shellExecute(PlugWindow, "open", url, nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(answer) > 32) return true;
  }
  if (errorText) calls.messageBox(PlugWindow, errorText, windowTitle, MB_OK);
  return false;
}

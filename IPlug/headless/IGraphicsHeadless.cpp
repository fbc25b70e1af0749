/*
 * Runs an editor without a window, recording what the back-end is asked for and answering from
 * values the caller set. OpenWindow sets mOpen and marks the controls dirty, after which Tick
 * draws the dirty area under the instance mutex. Menus, file prompts and message boxes pass
 * through RunModal and return once whileModal has run. A text entry does not wait: it stays in
 * mTextEntry until FinishTextEntry or ForceEndUserEdit clears it.
 */
#include "IGraphicsHeadless.h"

#include "IControl.h"
#include "IPlugBase.h"
#include "ModalUnlock.h"
#include "lice.h"

IGraphicsHeadless::IGraphicsHeadless(IPlugBase* plug, int width, int height, int fps,
                                     const char* resourceFolder)
    : IGraphics(plug, width, height, fps), mResourceFolder(resourceFolder ? resourceFolder : "") {}

IGraphicsHeadless::~IGraphicsHeadless() = default;

void IGraphicsHeadless::RunModal() {
  // The guard lasts until the function ends, so whileModal runs entirely inside its scope and the
  // caller continues only after it is gone.
  ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
  if (whileModal) whileModal();
}

bool IGraphicsHeadless::Tick() {
  if (!mOpen) return false;
  // One lock spans IsDirty and Draw, so no other holder of the mutex can change the controls
  // between finding the area and drawing it.
  WDL_MutexLock lock(Plug ? Plug->GetInstanceMutex() : nullptr);
  IRECT dirty;
  if (!IsDirty(&dirty)) return false;
  Draw(&dirty);
  return true;
}

bool IGraphicsHeadless::FinishTextEntry(const char* typed) {
  if (!mTextEntry.open) return false;
  WDL_MutexLock lock(Plug ? Plug->GetInstanceMutex() : nullptr);
  // The entry is copied and cleared before the control is called, so a new text entry opened
  // during that call is not wiped afterwards.
  TextEntry entry = mTextEntry;
  mTextEntry = TextEntry();
  if (entry.param) {
    SetFromStringAfterPrompt(entry.control, entry.param, typed);
  } else if (entry.control) {
    entry.control->TextFromTextEntry(typed);
  }
  return true;
}

bool IGraphicsHeadless::DrawScreen(IRECT* rect) {
  // The rectangle is recorded even while the window is closed; only the result differs.
  mScreenUpdates.push_back(*rect);
  return mOpen;
}

void IGraphicsHeadless::ForceEndUserEdit() { mTextEntry = TextEntry(); }

int IGraphicsHeadless::ShowMessageBox(const char* text, const char*, int) {
  mMessageBoxes.push_back(text ? text : "");
  RunModal();
  return messageBoxAnswer;
}

IPopupMenu* IGraphicsHeadless::CreateIPopupMenu(IPopupMenu* menu, IRECT* area) {
  // The control that opened the menu must not keep the mouse.
  ReleaseMouseCapture();
  if (!mOpen || !menu) return nullptr;
  ShownMenu shown{menu, area ? *area : IRECT(), {}};
  for (int i = 0; i < menu->GetItemCount(); ++i) {
    WDL_String label;
    menu->GetItemLabel(i, &label);
    shown.labels.push_back(label.Get());
  }
  // Recorded before RunModal, so whileModal can already find this menu in ShownMenus.
  mShownMenus.push_back(shown);
  std::vector<int> path;
  if (!mMenuAnswers.empty()) {
    // The answer leaves the queue before RunModal, so a menu shown from whileModal takes the next
    // answer and not this one.
    path = mMenuAnswers.front();
    mMenuAnswers.pop_front();
  }
  RunModal();
  return ChooseFromAnswer(menu, path);
}

// Only an enabled item without a sub-menu can be chosen; the choice is recorded in the menu
// that holds it.
IPopupMenu* IGraphicsHeadless::ChooseFromAnswer(IPopupMenu* menu, const std::vector<int>& path) {
  IPopupMenu* current = menu;
  // For the path {2, 0}, item 2 must be enabled and have a sub-menu; item 0 of that sub-menu is
  // then recorded there and the sub-menu is returned, leaving the top menu's chosen index alone.
  // An empty path skips the loop and gives null.
  for (size_t depth = 0; depth < path.size(); ++depth) {
    const IPopupMenuItem* item = current->GetItem(path[depth]);
    if (!item || !item->GetEnabled() || item->GetIsSeparator()) return nullptr;
    if (depth + 1 == path.size()) {
      if (item->GetSubmenu()) return nullptr;
      current->SetChosenIndex(path[depth]);
      return current;
    }
    current = item->GetSubmenu();
    if (!current) return nullptr;
  }
  return nullptr;
}

void IGraphicsHeadless::CreateTextEntry(IControl* control, IText* text, IRECT* area,
                                        const char* str, IParam* param) {
  if (!mOpen) return;
  // Style, area and text are copied, but control and param stay plain pointers and must outlive
  // the entry. An entry already open is overwritten.
  mTextEntry.open = true;
  mTextEntry.control = control;
  mTextEntry.style = text ? *text : IText();
  mTextEntry.area = area ? *area : IRECT();
  mTextEntry.text = str ? str : "";
  mTextEntry.param = param;
}

void IGraphicsHeadless::AppSupportPath(WDL_String* path, bool systemWide) {
  path->Set(systemWide ? systemAppSupportPath.c_str() : appSupportPath.c_str());
}

void IGraphicsHeadless::SandboxSafeAppSupportPath(WDL_String* path) {
  path->Set(sandboxSafeAppSupportPath.c_str());
}

void IGraphicsHeadless::PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder,
                                      char* extensions) {
  // Cleared before anything can return, so a closed window or a cancelled prompt leaves an empty
  // file name.
  file->Set("");
  if (!mOpen) return;
  mFilePrompts.push_back({action, folder ? folder->Get() : "", extensions ? extensions : ""});
  std::string answer;
  if (!mFileAnswers.empty()) {
    answer = mFileAnswers.front();
    mFileAnswers.pop_front();
  }
  RunModal();
  if (answer.empty()) return;
  file->Set(answer.c_str());
  // The answer "/a/b.txt" sets folder to "/a/", keeping the slash; an answer without a slash
  // leaves folder as it was.
  const size_t slash = answer.rfind('/');
  if (folder && slash != std::string::npos) folder->Set(answer.substr(0, slash + 1).c_str());
}

bool IGraphicsHeadless::PromptForColor(IColor*, char*) { return false; }

bool IGraphicsHeadless::OpenURL(const char* url, const char*, const char*, const char*) {
  mOpenedURLs.push_back(url ? url : "");
  return openURLResult;
}

void* IGraphicsHeadless::OpenWindow(void*) {
  mOpen = true;
  SetAllControlsDirty();
  UpdateTooltips();
  return this;
}

bool IGraphicsHeadless::GetTextFromClipboard(WDL_String* text) {
  text->Set(clipboardText.c_str());
  return !clipboardText.empty();
}

// As a bundle's resources are looked up, by the name's last path component: the layout's
// "resources/img/x.png" is x.png of the resource folder.
LICE_IBitmap* IGraphicsHeadless::OSLoadBitmap(int id, const char* name) {
  // Noted before the name is checked, so requests that load nothing are listed too.
  mLoadedIds.push_back(id);
  if (!name) return nullptr;
  std::string file = name;
  const size_t slash = file.rfind('/');
  if (slash != std::string::npos) file.erase(0, slash + 1);
  // With no resource folder the bare file name is used, which resolves against the current
  // directory.
  const std::string path = mResourceFolder.empty() ? file : mResourceFolder + "/" + file;
  return LICE_LoadPNG(path.c_str());
}

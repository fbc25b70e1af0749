// The editor back-end of the native build: everything a window back-end does, without a window.
// Bitmaps come from PNG files in a resource folder (found, as in a bundle, by the last component
// of their name), screen copies are recorded, modal menus
// and file prompts are answered from a script the caller sets (with the instance mutex released
// while they are "open", as a real back-end does), text entries are finished by the caller, and
// the redraw timer ticks when the caller says so. Main thread, like every back-end.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "IGraphics.h"
#include "IPopupMenu.h"

class IGraphicsHeadless : public IGraphics {
 public:
  // A menu as it was shown: the menu, where, and the labels of its own items in order.
  struct ShownMenu {
    IPopupMenu* menu;
    IRECT area;
    std::vector<std::string> labels;
  };
  // A file prompt as it was opened.
  struct FilePrompt {
    EFileAction action;
    std::string folder;
    std::string extensions;
  };
  // The text entry that is open, if any.
  struct TextEntry {
    bool open = false;
    IControl* control = nullptr;
    IText style;
    IRECT area;
    std::string text;
    IParam* param = nullptr;
  };

  // An editor for plug whose bitmap "dir/file.png" is resourceFolder/file.png.
  IGraphicsHeadless(IPlugBase* plug, int width, int height, int fps, const char* resourceFolder);
  ~IGraphicsHeadless() override;

  // ---- The script ----

  // The next menu shown picks the item at path: positions from the top menu down through
  // sub-menus. An empty path dismisses the menu; so does a menu with no answer queued.
  void QueueMenuAnswer(std::vector<int> path) { mMenuAnswers.push_back(std::move(path)); }
  // The next file prompt confirms path; an empty path cancels; so does a prompt with no
  // answer queued.
  void QueueFileAnswer(const std::string& path) { mFileAnswers.push_back(path); }
  // Runs while a modal menu, prompt or message box is open, with the instance mutex released.
  std::function<void()> whileModal;
  // What ShowMessageBox answers.
  int messageBoxAnswer = 1;
  // What the path queries, the clipboard and OpenURL answer.
  std::string hostPath, pluginPath, desktopPath, appSupportPath, systemAppSupportPath,
      sandboxSafeAppSupportPath, clipboardText;
  bool openURLResult = false;

  // ---- Driving the editor as the window system would ----

  // One redraw-timer tick of an open window, under the instance mutex: when controls are dirty,
  // their area is redrawn (IsDirty, then Draw). Answers whether anything was drawn.
  bool Tick();
  // The user finishes the open text entry with typed: the value goes through
  // SetFromStringAfterPrompt (with a parameter) or the control's TextFromTextEntry, under the
  // instance mutex. False when no entry is open.
  bool FinishTextEntry(const char* typed);

  // Takes (or leaves) the Windows back-end's right-click road, so that the native build can
  // run both platforms' dispatch.
  void SetHostContextMenuOnRightClick(bool on) { HostContextMenuOnRightClick = on; }

  // ---- What happened ----

  const std::vector<IRECT>& ScreenUpdates() const { return mScreenUpdates; }
  void ClearScreenUpdates() { mScreenUpdates.clear(); }
  // Identifiers OSLoadBitmap was asked for, in order.
  const std::vector<int>& LoadedBitmapIds() const { return mLoadedIds; }
  const std::vector<ShownMenu>& ShownMenus() const { return mShownMenus; }
  const std::vector<FilePrompt>& FilePrompts() const { return mFilePrompts; }
  const std::vector<std::string>& MessageBoxes() const { return mMessageBoxes; }
  const std::vector<std::string>& OpenedURLs() const { return mOpenedURLs; }
  const TextEntry& CurrentTextEntry() const { return mTextEntry; }
  int TooltipUpdates() const { return mTooltipUpdates; }

  // ---- The back-end contract ----

  bool DrawScreen(IRECT* rect) override;
  void ForceEndUserEdit() override;
  const char* GetGUIAPI() override { return "headless"; }
  int ShowMessageBox(const char* text, const char* caption, int type) override;
  IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, IRECT* area) override;
  void CreateTextEntry(IControl* control, IText* text, IRECT* area, const char* str,
                       IParam* param) override;
  void HostPath(WDL_String* path) override { path->Set(hostPath.c_str()); }
  void PluginPath(WDL_String* path) override { path->Set(pluginPath.c_str()); }
  void DesktopPath(WDL_String* path) override { path->Set(desktopPath.c_str()); }
  void AppSupportPath(WDL_String* path, bool systemWide) override;
  void SandboxSafeAppSupportPath(WDL_String* path) override;
  void PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder,
                     char* extensions) override;
  // Shows nothing and reports no choice.
  bool PromptForColor(IColor* colour, char* prompt) override;
  bool OpenURL(const char* url, const char* windowTitle, const char* confirmText,
               const char* errorText) override;
  // Opens the (invisible) window and marks every control dirty, so that the first tick draws
  // the whole editor.
  void* OpenWindow(void* parent) override;
  using IGraphics::OpenWindow;  // the view component's form keeps the base's answer
  void CloseWindow() override { mOpen = false; }
  void* GetWindow() override { return mOpen ? this : nullptr; }
  bool GetTextFromClipboard(WDL_String* text) override;
  void UpdateTooltips() override { ++mTooltipUpdates; }
  LICE_IBitmap* OSLoadBitmap(int id, const char* name) override;

 private:
  // Releases the instance mutex (at whatever depth the caller holds it) while the "modal
  // interface" is open.
  void RunModal();
  IPopupMenu* ChooseFromAnswer(IPopupMenu* menu, const std::vector<int>& path);

  std::string mResourceFolder;
  bool mOpen = false;
  std::deque<std::vector<int>> mMenuAnswers;
  std::deque<std::string> mFileAnswers;
  std::vector<IRECT> mScreenUpdates;
  std::vector<int> mLoadedIds;
  std::vector<ShownMenu> mShownMenus;
  std::vector<FilePrompt> mFilePrompts;
  std::vector<std::string> mMessageBoxes;
  std::vector<std::string> mOpenedURLs;
  TextEntry mTextEntry;
  int mTooltipUpdates = 0;
};

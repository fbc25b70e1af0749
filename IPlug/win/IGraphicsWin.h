// The Windows editor back-end: the editor shown in a child window of the host's window, drawn
// from the module's "PNG" resources, redrawn by a timer and driven by the window's mouse and key
// messages. Every member runs on the thread that opened the window (the host's main thread);
// the window procedure takes the plug-in's instance mutex around its calls into the editor.
#pragma once

#include <windows.h>

#include "IGraphics.h"
#include "WDL_String.h"

class IGraphicsWin : public IGraphics {
 public:
  IGraphicsWin(IPlugBase* plug, int width, int height, int fps);
  ~IGraphicsWin() override;

  // The module whose resources and window class the editor uses; set once, right after
  // construction.
  void SetModuleHandle(HINSTANCE module) { ModuleHandle = module; }
  HINSTANCE Module() const { return ModuleHandle; }

  bool DrawScreen(IRECT* rect) override;
  // Cancels an open entry: its edit window goes at the next tick, its control and parameter are
  // forgotten at once.
  void ForceEndUserEdit() override;
  // Rebuilds the editor at the new size (the caller attaches its controls again) and resizes the
  // window by the difference; the current size changes nothing.
  void Resize(int w, int h) override;
  bool WindowIsOpen() override { return PlugWindow != nullptr; }
  const char* GetGUIAPI() override { return "Windows GDI"; }
  int ShowMessageBox(const char* text, const char* caption, int type) override;
  IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, IRECT* area) override;
  void CreateTextEntry(IControl* control, IText* text, IRECT* area, const char* str,
                       IParam* param) override;
  void HostPath(WDL_String* path) override;
  void PluginPath(WDL_String* path) override;
  void DesktopPath(WDL_String* path) override;
  void AppSupportPath(WDL_String* path, bool systemWide) override;
  void SandboxSafeAppSupportPath(WDL_String* path) override;
  void PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder,
                     char* extensions) override;
  bool PromptForColor(IColor* colour, char* prompt) override;
  bool OpenURL(const char* url, const char* windowTitle, const char* confirmText,
               const char* errorText) override;
  // Makes the editor's child window of parent (re-made where it was when one is open), with its
  // redraw timer and, when enabled, its tooltip; answers the window, null when it cannot be made.
  void* OpenWindow(void* parent) override;
  using IGraphics::OpenWindow;  // the view component's form keeps the base's answer
  // Discards an open text entry, destroys the tooltip and the window (and so its timer).
  void CloseWindow() override;
  void* GetWindow() override { return PlugWindow; }
  bool GetTextFromClipboard(WDL_String* text) override;
  void HideMouseCursor() override;
  void ShowMouseCursor() override;
  void UpdateTooltips() override {}
  // Resource id of type "PNG" in the module when name ends in ".png" (any case); else null.
  LICE_IBitmap* OSLoadBitmap(int id, const char* name) override;

  // The text of the one tool over the window; null clears it.
  void SetTooltipText(const char* text);
  // The host's top-level window, the owner of message boxes: found from the parent window and
  // remembered with its class, so that it is found again by class once the parent is gone. Null
  // when none is found.
  HWND FindMainWindow();
  // The top-level window enumeration of FindMainWindow; editor is the searching IGraphicsWin.
  // FALSE (stop) when window is the main window.
  static BOOL CALLBACK MatchMainWindow(HWND window, LPARAM editor);
  // The window procedure of every editor window.
  static LRESULT CALLBACK PlugWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The timer that redraws the window and its interval at fps frames a second, in milliseconds.
  static constexpr UINT_PTR kRedrawTimer = 2;
  static UINT TimerInterval(double fps) { return static_cast<UINT>(1000.0 / fps); }

  // Menus and text entry.
  // The native menu of menu, its items numbered from *counter on (advanced past every block it
  // reserves); null for no menu.
  static HMENU BuildNativeMenu(IPopupMenu* menu, int* counter);
  // The menu (menu itself or a sub-menu) holding native identifier id, with *index set to the
  // item's index in it; *offset is where menu's block starts. Null when none holds it.
  static IPopupMenu* FindChosenMenu(int id, int* index, int* offset, IPopupMenu* menu);
  // The edit window's procedure while an entry is open: focus, Return and Escape become entry
  // states for the next timer tick, and characters a parameter cannot take are refused.
  static LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The identifier of the edit window in the editor window.
  static constexpr int kEditControlId = 99;

 protected:
  // The text-entry states the window and the edit window hand each other.
  enum EEntryState : int {
    kEntryIdle = 0,       // no entry, or one open and idle
    kEntryEditing = 1,    // the edit window has the keyboard focus
    kEntryRepainted = 2,  // the editor repainted around the open entry during the last tick
    kEntryCancel = 3,
    kEntryCommit = 4,
  };
  bool TextEntryOpen() const { return EditWindow != nullptr; }
  // Gives the edit window its own procedure back, destroys it and forgets the entry.
  void DiscardTextEntry();

  HINSTANCE ModuleHandle = nullptr;
  HWND PlugWindow = nullptr;
  HWND EditWindow = nullptr;
  HWND TooltipWindow = nullptr;
  IControl* EditControl = nullptr;  // not owned
  IParam* EditParam = nullptr;      // not owned
  WNDPROC EditDefaultProc = nullptr;
  HFONT EditFont = nullptr;  // owned while an entry is open
  int EntryState = kEntryIdle;
  bool TooltipShowing = false;
  int TooltipIndex = -1;
  COLORREF* CustomColours = nullptr;  // 16, owned; made by the colour dialog on first use
  DWORD ProcessId = 0;
  HWND ParentWindow = nullptr;
  HWND MainWindow = nullptr;
  WDL_String MainWindowClass;

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void HandleMouseMove(HWND window, WPARAM wParam, LPARAM lParam);
  void HandleButtonDown(HWND window, WPARAM wParam, LPARAM lParam);
  void HandlePaint(HWND window);
  void OnTimerTick();
  // Applies a requested commit or cancel of the open entry.
  void FinishTextEntry();
  // Discards an open text entry, destroys the tooltip and forgets the window, which the caller
  // destroys or which is being destroyed.
  void ForgetWindow();
  // One editor window fewer: the class goes with the last one.
  void ForgetWindowClass();
  // The window was destroyed by someone else (with its parent, say): the editor lets it go.
  void WindowDestroyed();
  void MakeTooltip();
  void ClearTooltip();
  // Sends a key message on to the host's top-level window, never back into an editor window.
  static void ForwardKeyToHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Shared by every editor of the module: how many editor windows are open (the window class
  // exists while any is).
  static int sOpenWindows;
};

// The editor's key number for a Win32 virtual-key code; -1 for a key the editor does not take.
int KeyNumberForVirtualKey(WPARAM virtualKey);
// The buttons and modifier keys of a mouse message's wParam (Alt from the keyboard state).
IMouseMod MouseModFor(WPARAM wParam);
// The folder of module's file, up to and including its last backslash; "" when the name cannot
// be had whole or holds no folder.
void GetModuleFolder(HMODULE module, WDL_String* path);

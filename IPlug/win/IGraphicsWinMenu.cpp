// The editor's popup menus as native Win32 menus. Every item of a shown menu tree has one
// identifier from a running counter: each menu reserves a block, one identifier per item, and
// its sub-menus' blocks follow in item order, depth first. The chosen identifier comes back as
// the WM_COMMAND the menu posts to the editor window, and the same walk finds its menu again.
#include "IGraphicsWin.h"
#include "IPlugBase.h"
#include "IPopupMenu.h"
#include "ModalUnlock.h"

namespace {

// The sub-menu an item opens in the shown tree: a separator shows none, whatever it holds.
IPopupMenu* ShownSubmenu(const IPopupMenuItem* item) {
  return item->GetIsSeparator() ? nullptr : item->GetSubmenu();
}

UINT NativeItemFlags(const IPopupMenuItem* item) {
  const int flags = item->GetFlags();
  UINT native = MF_STRING;
  if (flags & IPopupMenuItem::kDisabled) native |= MF_GRAYED;
  if (flags & IPopupMenuItem::kTitle) native |= MF_DISABLED;
  if (flags & IPopupMenuItem::kChecked) native |= MF_CHECKED;
  return native;
}

}  // namespace

HMENU IGraphicsWin::BuildNativeMenu(IPopupMenu* menu, int* counter) {
  if (!menu) return nullptr;
  const int start = *counter;
  const int count = menu->GetItemCount();
  *counter += count;
  HMENU native = CreatePopupMenu();
  if (!native) return nullptr;
  WDL_String label;
  for (int j = 0; j < count; ++j) {
    const IPopupMenuItem* item = menu->GetItem(j);
    menu->GetItemLabel(j, &label);
    if (item->GetIsSeparator()) {
      AppendMenuA(native, MF_SEPARATOR, 0, nullptr);
    } else if (IPopupMenu* submenu = ShownSubmenu(item)) {
      HMENU nativeSubmenu = BuildNativeMenu(submenu, counter);
      if (nativeSubmenu) {
        AppendMenuA(native, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(nativeSubmenu),
                    label.Get());
      }
    } else {
      AppendMenuA(native, NativeItemFlags(item), static_cast<UINT_PTR>(start + j), label.Get());
    }
  }
  return native;
}

// Walks the blocks in the order BuildNativeMenu reserved them, so a separator's sub-menu (never
// shown) reserves none here either.
IPopupMenu* IGraphicsWin::FindChosenMenu(int id, int* index, int* offset, IPopupMenu* menu) {
  if (!menu) return nullptr;
  const int start = *offset;
  *offset += menu->GetItemCount();
  if (id >= start && id < *offset) {
    *index = id - start;
    return menu;
  }
  for (int j = 0; j < menu->GetItemCount(); ++j) {
    IPopupMenu* submenu = ShownSubmenu(menu->GetItem(j));
    if (!submenu) continue;
    if (IPopupMenu* found = FindChosenMenu(id, index, offset, submenu)) return found;
  }
  return nullptr;
}

IPopupMenu* IGraphicsWin::CreateIPopupMenu(IPopupMenu* menu, IRECT* area) {
  ReleaseMouseCapture();
  if (!menu || !area || !PlugWindow) return nullptr;
  int counter = 0;
  HMENU native = BuildNativeMenu(menu, &counter);
  if (!native) return nullptr;
  HWND window = PlugWindow;  // the host may close the editor while the menu is open
  POINT at = {area->Left, area->Bottom};
  ClientToScreen(window, &at);
  BOOL shown = FALSE;
  {
    ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
    shown = TrackPopupMenu(native, TPM_LEFTBUTTON, at.x, at.y, 0, window, nullptr);
  }
  IPopupMenu* chosen = nullptr;
  MSG command;
  if (shown && PeekMessageA(&command, window, WM_COMMAND, WM_COMMAND, PM_REMOVE) &&
      HIWORD(command.wParam) == 0) {
    int index = 0, offset = 0;
    chosen = FindChosenMenu(LOWORD(command.wParam), &index, &offset, menu);
    if (chosen) chosen->SetChosenIndex(index);
  }
  DestroyMenu(native);
  if (PlugWindow) {
    const RECT all = {0, 0, Width(), Height()};
    InvalidateRect(PlugWindow, &all, FALSE);
  }
  return chosen;
}

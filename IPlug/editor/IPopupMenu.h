// The platform-neutral model of a popup menu: items with texts, flags and sub-menus, a label
// numbering style and the choice the back-end recorded. It draws nothing and takes no lock.
// Main thread.
#pragma once

#include "WDL_PtrList.h"
#include "WDL_String.h"

class IPopupMenu;

// One menu entry.
class IPopupMenuItem {
 public:
  // Flag bits, combinable.
  enum Flags : int {
    kNoFlags = 0,
    kDisabled = 1,  // not selectable
    kTitle = 2,     // second presentation bit (indented on macOS, disabled without graying on
                    // Windows)
    kChecked = 4,   // shown with a tick
    kSeparator = 8  // a separator line; the text is not shown
  };

  // An entry without a sub-menu; a null text gives an empty label.
  IPopupMenuItem(const char* text, int flags = kNoFlags);
  // An entry that opens submenu (not owned), flags 0.
  IPopupMenuItem(const char* text, IPopupMenu* submenu);

  const char* GetText() const { return mText.Get(); }
  int GetFlags() const { return mFlags; }
  IPopupMenu* GetSubmenu() const { return mSubmenu; }
  bool GetEnabled() const { return !(mFlags & kDisabled); }
  bool GetChecked() const { return (mFlags & kChecked) != 0; }
  bool GetIsTitle() const { return (mFlags & kTitle) != 0; }
  bool GetIsSeparator() const { return (mFlags & kSeparator) != 0; }

  void SetChecked(bool checked);

 private:
  WDL_String mText;
  IPopupMenu* mSubmenu = nullptr;
  int mFlags = kNoFlags;
};

// A menu: owns its items, refers to (never owns) their sub-menus.
class IPopupMenu {
 public:
  // How labels are numbered: none, "%1d: ", "%02d: ", "%03d: ".
  enum EPrefixStyle : int { kPrefixNone = 0, kPrefix1 = 1, kPrefix2 = 2, kPrefix3 = 3 };

  IPopupMenu() = default;
  IPopupMenu(const IPopupMenu&) = delete;
  IPopupMenu& operator=(const IPopupMenu&) = delete;
  // Deletes the items, last first; sub-menus stay alive.
  ~IPopupMenu();

  // Placement of every index below: -1 appends, any other value inserts at
  // max(0, min(index, count)). The adders return the item placed (the menu owns it), or null
  // when memory ran out (the item is then deleted).
  IPopupMenuItem* AddItem(IPopupMenuItem* item, int index = -1);
  IPopupMenuItem* AddItem(const char* text, int index = -1, int flags = IPopupMenuItem::kNoFlags);
  IPopupMenuItem* AddItem(const char* text, int index, IPopupMenu* submenu);
  IPopupMenuItem* AddItem(const char* text, IPopupMenu* submenu);
  IPopupMenuItem* AddSeparator(int index = -1);

  // Null outside 0..count - 1.
  IPopupMenuItem* GetItem(int index) const { return mItems.Get(index); }
  // "" for an empty text, and for an index that names no item.
  const char* GetItemText(int index) const;
  int GetItemCount() const { return mItems.GetSize(); }

  // Styles outside 0..3 are ignored.
  void SetPrefix(int style);
  int GetPrefixStyle() const { return mPrefixStyle; }

  // Sets or clears the tick of one item; false (nothing changed) when index names no item.
  bool CheckItem(int index, bool checked);
  // Ticks the item at index and clears every other tick (all of them for an index outside).
  void CheckItemAlone(int index);
  bool IsItemChecked(int index) const;

  // The item chosen in this very menu, as the back-end that showed it recorded; -1 until then.
  int GetChosenIndex() const { return mChosenIndex; }
  void SetChosenIndex(int index) { mChosenIndex = index; }

  // The label a back-end shows for the item at index: the numbering prefix of this menu's
  // style for the item's 1-based position (separators count), then its text. Separators and
  // indices that name no item give "".
  void GetItemLabel(int index, WDL_String* label) const;

 private:
  IPopupMenuItem* Place(IPopupMenuItem* item, int index);

  int mPrefixStyle = kPrefixNone;
  int mChosenIndex = -1;
  WDL_PtrList<IPopupMenuItem> mItems;
};

/*
 * Builds a menu's list of items and answers questions about it. Every adder ends in Place, where
 * the menu takes ownership; the text and sub-menu forms allocate the item first. Lookups by a
 * caller's index go through GetItem, whose null becomes an empty text, false or an empty label.
 */
#include "IPopupMenu.h"

IPopupMenuItem::IPopupMenuItem(const char* text, int flags) : mText(text), mFlags(flags) {}

IPopupMenuItem::IPopupMenuItem(const char* text, IPopupMenu* submenu)
    : mText(text), mSubmenu(submenu) {}

void IPopupMenuItem::SetChecked(bool checked) {
  if (checked) {
    mFlags |= kChecked;
  } else {
    mFlags &= ~kChecked;
  }
}

IPopupMenu::~IPopupMenu() { mItems.Empty(true); }

IPopupMenuItem* IPopupMenu::Place(IPopupMenuItem* item, int index) {
  if (!item) return nullptr;
  IPopupMenuItem* placed = index == -1 ? mItems.Add(item) : mItems.Insert(index, item);
  // Ownership passed to the menu with the call, so an item that found no place is deleted here;
  // the adders that allocate keep no pointer to free.
  if (!placed) delete item;
  return placed;
}

IPopupMenuItem* IPopupMenu::AddItem(IPopupMenuItem* item, int index) { return Place(item, index); }

IPopupMenuItem* IPopupMenu::AddItem(const char* text, int index, int flags) {
  return Place(new IPopupMenuItem(text, flags), index);
}

IPopupMenuItem* IPopupMenu::AddItem(const char* text, int index, IPopupMenu* submenu) {
  return Place(new IPopupMenuItem(text, submenu), index);
}

IPopupMenuItem* IPopupMenu::AddItem(const char* text, IPopupMenu* submenu) {
  return Place(new IPopupMenuItem(text, submenu), -1);
}

IPopupMenuItem* IPopupMenu::AddSeparator(int index) {
  return Place(new IPopupMenuItem("", IPopupMenuItem::kSeparator), index);
}

const char* IPopupMenu::GetItemText(int index) const {
  const IPopupMenuItem* item = GetItem(index);
  return item ? item->GetText() : "";
}

void IPopupMenu::SetPrefix(int style) {
  if (style >= kPrefixNone && style <= kPrefix3) mPrefixStyle = style;
}

bool IPopupMenu::CheckItem(int index, bool checked) {
  IPopupMenuItem* item = GetItem(index);
  if (!item) return false;
  item->SetChecked(checked);
  return true;
}

void IPopupMenu::CheckItemAlone(int index) {
  for (int i = 0; i < GetItemCount(); ++i) GetItem(i)->SetChecked(i == index);
}

bool IPopupMenu::IsItemChecked(int index) const {
  const IPopupMenuItem* item = GetItem(index);
  return item && item->GetChecked();
}

void IPopupMenu::GetItemLabel(int index, WDL_String* label) const {
  // Clearing first means the early return leaves "" instead of the caller's old text.
  label->Set("");
  const IPopupMenuItem* item = GetItem(index);
  if (!item || item->GetIsSeparator()) return;
  // In style kPrefix2, the items A, separator, B get the labels "01: A", "" and "03: B".
  const int position = index + 1;
  switch (mPrefixStyle) {
    case kPrefix1:
      // The limit of 16 covers the number alone, since the item's text is appended afterwards.
      label->SetFormatted(16, "%1d: ", position);
      break;
    case kPrefix2:
      label->SetFormatted(16, "%02d: ", position);
      break;
    case kPrefix3:
      label->SetFormatted(16, "%03d: ", position);
      break;
    default:
      break;
  }
  label->Append(item->GetText());
}

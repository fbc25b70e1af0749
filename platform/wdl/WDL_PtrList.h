// Ordered list of pointers. It owns its items only where a caller asks it to delete them
// (Delete and Empty with wantDelete true); growth failures are reported, never thrown.
#pragma once

#include <cstring>

#include "WDL_HeapBuf.h"

template <class T>
class WDL_PtrList {
 public:
  WDL_PtrList() = default;
  WDL_PtrList(const WDL_PtrList&) = delete;
  WDL_PtrList& operator=(const WDL_PtrList&) = delete;

  // Number of items. Any thread.
  int GetSize() const { return m_items.GetSize(); }
  // Item at index, null outside 0 to GetSize() - 1. Any thread.
  T* Get(int index) const {
    return index >= 0 && index < GetSize() ? m_items.Get()[index] : nullptr;
  }
  // Index of the first item equal to item, -1 when absent.
  int Find(const T* item) const {
    for (int i = 0; i < GetSize(); ++i) {
      if (m_items.Get()[i] == item) return i;
    }
    return -1;
  }
  // Appends item; returns it, or null when memory runs out (the caller keeps the item).
  T* Add(T* item) { return m_items.Add(item) ? item : nullptr; }
  // Inserts item at index (limited to 0..GetSize()); returns it, or null when memory runs out.
  T* Insert(int index, T* item) {
    const int count = GetSize();
    if (index < 0) index = 0;
    if (index > count) index = count;
    if (!m_items.Resize(count + 1)) return nullptr;
    T** items = m_items.Get();
    std::memmove(items + index + 1, items + index, sizeof(T*) * (count - index));
    items[index] = item;
    return item;
  }
  // Removes the item at index, deleting it when wantDelete; indices outside the list are ignored.
  void Delete(int index, bool wantDelete = false) {
    const int count = GetSize();
    if (index < 0 || index >= count) return;
    T** items = m_items.Get();
    T* item = items[index];
    std::memmove(items + index, items + index + 1, sizeof(T*) * (count - index - 1));
    m_items.Resize(count - 1);
    if (wantDelete) delete item;
  }
  // Removes every item, deleting them last first when wantDelete.
  void Empty(bool wantDelete = false) {
    if (wantDelete) {
      while (GetSize() > 0) Delete(GetSize() - 1, true);
    }
    m_items.Resize(0);
  }

 private:
  WDL_TypedBuf<T*> m_items;
};

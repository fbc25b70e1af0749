// An owning list of host callback records (property listeners, render notifications) that may
// change while it is being walked: a host callback often removes itself, or another, from inside
// the call. A walk pins the records; removals during it only mark records dead, and dead records
// are freed by the next change made outside any walk (or by the destructor), so walking never
// frees or allocates. Used under the instance mutex; it takes no lock of its own.
#pragma once

#include "WDL_PtrList.h"

template <class T>
class AUCallbackList {
 public:
  AUCallbackList() = default;
  AUCallbackList(const AUCallbackList&) = delete;
  AUCallbackList& operator=(const AUCallbackList&) = delete;
  ~AUCallbackList() { Entries.Empty(true); }

  // Holds the list's slots in place for as long as it lives; walks nest.
  class Walk {
   public:
    explicit Walk(AUCallbackList& list) : List(list) { ++List.WalkDepth; }
    ~Walk() { --List.WalkDepth; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    AUCallbackList& List;
  };

  // Appends a copy of record; false when memory runs out. Main thread.
  bool Add(const T& record) {
    FreeDeadEntries();
    Entry* entry = new Entry{record, false};
    if (Entries.Add(entry)) return true;
    delete entry;
    return false;
  }

  // Removes the first live record for which matches(record) is true; false when none does.
  // Inside a walk the record is only marked dead: it stays in its slot, and the walk skips it.
  template <class Match>
  bool RemoveFirst(Match matches) {
    FreeDeadEntries();
    for (int i = 0; i < Entries.GetSize(); ++i) {
      Entry* entry = Entries.Get(i);
      if (entry->Dead || !matches(entry->Record)) continue;
      if (WalkDepth > 0) {
        entry->Dead = true;
      } else {
        Entries.Delete(i, true);
      }
      return true;
    }
    return false;
  }

  // Whether a live record matches.
  template <class Match>
  bool Contains(Match matches) const {
    for (int i = 0; i < Entries.GetSize(); ++i) {
      const Entry* entry = Entries.Get(i);
      if (!entry->Dead && matches(entry->Record)) return true;
    }
    return false;
  }

  // Slots, live or dead; a walk reads slots 0 to SlotCount() - 1 as they were when it began.
  int SlotCount() const { return Entries.GetSize(); }
  // The record in a slot, null when the slot is dead or outside the list.
  const T* LiveAt(int slot) const {
    const Entry* entry = Entries.Get(slot);
    return entry && !entry->Dead ? &entry->Record : nullptr;
  }
  // Live records.
  int LiveCount() const {
    int count = 0;
    for (int i = 0; i < Entries.GetSize(); ++i) count += Entries.Get(i)->Dead ? 0 : 1;
    return count;
  }

 private:
  struct Entry {
    T Record;
    bool Dead;
  };

  void FreeDeadEntries() {
    if (WalkDepth > 0) return;
    for (int i = Entries.GetSize() - 1; i >= 0; --i) {
      if (Entries.Get(i)->Dead) Entries.Delete(i, true);
    }
  }

  WDL_PtrList<Entry> Entries;
  int WalkDepth = 0;
};

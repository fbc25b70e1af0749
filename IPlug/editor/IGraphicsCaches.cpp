/*
 * Keeps decoded bitmaps and fonts in two owning lists that follow one pattern: a linear search
 * under the list's mutex, and an Add that takes over the object even when it fails. Add doesn't
 * look for an existing key, and searches run from the front, so the earliest of several entries
 * with equal keys is the one found.
 */
#include "IGraphicsCaches.h"

#include <cstring>

#include "BoundedText.h"
#include "lice.h"

BitmapStorage s_bitmapCache;
FontStorage s_fontCache;

BitmapStorage::~BitmapStorage() {
  // Empty(true) frees only the Entry records, which have no destructor of their own, so the
  // bitmaps must be deleted first.
  for (int i = 0; i < mEntries.GetSize(); ++i) delete mEntries.Get(i)->bitmap;
  mEntries.Empty(true);
}

LICE_IBitmap* BitmapStorage::Find(int id) {
  WDL_MutexLock lock(&mMutex);
  for (int i = 0; i < mEntries.GetSize(); ++i) {
    if (mEntries.Get(i)->id == id) return mEntries.Get(i)->bitmap;
  }
  return nullptr;
}

bool BitmapStorage::Add(LICE_IBitmap* bitmap, int id) {
  WDL_MutexLock lock(&mMutex);
  Entry* entry = new Entry{id, bitmap};
  // The list returns null when it can't grow; entry and bitmap then belong to nobody else and are
  // freed here.
  if (mEntries.Add(entry)) return true;
  delete entry;
  delete bitmap;
  return false;
}

bool BitmapStorage::Remove(LICE_IBitmap* bitmap) {
  WDL_MutexLock lock(&mMutex);
  for (int i = 0; i < mEntries.GetSize(); ++i) {
    if (mEntries.Get(i)->bitmap == bitmap) {
      delete bitmap;
      // Deleting inside the loop is fine only because the function returns at once; the later
      // entries have moved down by one.
      mEntries.Delete(i, true);
      return true;
    }
  }
  return false;
}

int BitmapStorage::GetSize() {
  WDL_MutexLock lock(&mMutex);
  return mEntries.GetSize();
}

FontStorage::~FontStorage() {
  for (int i = 0; i < mEntries.GetSize(); ++i) delete mEntries.Get(i)->font;
  mEntries.Empty(true);
}

bool FontStorage::Matches(const Entry& entry, const IText* text) {
  return entry.size == text->Size && entry.orientation == text->Orientation &&
         entry.style == text->Style && std::strncmp(entry.face, text->Font, kFontNameSize) == 0;
}

LICE_IFont* FontStorage::Find(const IText* text) {
  WDL_MutexLock lock(&mMutex);
  for (int i = 0; i < mEntries.GetSize(); ++i) {
    if (Matches(*mEntries.Get(i), text)) return mEntries.Get(i)->font;
  }
  return nullptr;
}

bool FontStorage::Add(LICE_IFont* font, const IText* text) {
  WDL_MutexLock lock(&mMutex);
  Entry* entry = new Entry{text->Size, text->Orientation, text->Style, {}, font};
  CopyBounded(entry->face, text->Font, kFontNameSize);
  if (mEntries.Add(entry)) return true;
  delete entry;
  delete font;
  return false;
}

int FontStorage::GetSize() {
  WDL_MutexLock lock(&mMutex);
  return mEntries.GetSize();
}

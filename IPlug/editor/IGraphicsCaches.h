// The two process-wide caches every editor of the module shares: decoded bitmaps by resource
// identifier and fonts by text style. Each has its own recursive mutex, held only inside one
// cache operation and with no other lock taken meanwhile. Entries live until the module is
// unloaded (or, for bitmaps, until ReleaseBitmap). Any thread.
#pragma once

#include "IGraphicsStructs.h"
#include "WDL_Mutex.h"
#include "WDL_PtrList.h"

// Owning list of bitmaps keyed by identifier; -1 marks bitmaps the editor made itself.
class BitmapStorage {
 public:
  BitmapStorage() = default;
  BitmapStorage(const BitmapStorage&) = delete;
  BitmapStorage& operator=(const BitmapStorage&) = delete;
  // Deletes every bitmap; takes no lock (the module is going away).
  ~BitmapStorage();

  // The bitmap of the first entry with identifier id, null when there is none.
  LICE_IBitmap* Find(int id);
  // Appends an entry; the cache owns bitmap from now on. When memory runs out the bitmap is
  // deleted and false is returned.
  bool Add(LICE_IBitmap* bitmap, int id);
  // Removes the first entry holding bitmap and deletes the bitmap; false (nothing done) when the
  // bitmap is not cached.
  bool Remove(LICE_IBitmap* bitmap);
  // Number of entries.
  int GetSize();

 private:
  struct Entry {
    int id;
    LICE_IBitmap* bitmap;
  };
  WDL_Mutex mMutex;
  WDL_PtrList<Entry> mEntries;
};

// Owning list of fonts keyed by size, orientation, style and face name (exact, case-sensitive);
// colour, alignment and quality are not part of the key.
class FontStorage {
 public:
  FontStorage() = default;
  FontStorage(const FontStorage&) = delete;
  FontStorage& operator=(const FontStorage&) = delete;
  // Deletes every font; takes no lock.
  ~FontStorage();

  // The font made for a style with text's key, null when there is none.
  LICE_IFont* Find(const IText* text);
  // Appends an entry under text's key; the cache owns font from now on. When memory runs out
  // the font is deleted and false is returned.
  bool Add(LICE_IFont* font, const IText* text);
  // Number of entries.
  int GetSize();

 private:
  struct Entry {
    int size;
    int orientation;
    int style;
    char face[kFontNameSize];
    LICE_IFont* font;
  };
  static bool Matches(const Entry& entry, const IText* text);
  WDL_Mutex mMutex;
  WDL_PtrList<Entry> mEntries;
};

// The module's caches.
extern BitmapStorage s_bitmapCache;
extern FontStorage s_fontCache;

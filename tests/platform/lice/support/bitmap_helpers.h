// Small bitmaps for tests: made from pixel lists, filled with one colour, read back as lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lice_bitmap.h"

namespace lice_testing {

// A w by h memory bitmap with every pixel set to colour.
std::unique_ptr<LICE_MemBitmap> MakeFilled(int w, int h, LICE_pixel colour);

// A w by h bitmap whose pixel (x, y) is Coord(x, y): it tells where it was read from.
std::unique_ptr<LICE_MemBitmap> MakeCoordinates(int w, int h);
inline LICE_pixel Coord(int x, int y) { return LICE_RGBA(x, y, 100, 255); }

// Pixel (x, y) of a bitmap, or 0 outside.
LICE_pixel At(LICE_IBitmap& bm, int x, int y);

// Channels as "r,g,b,a", for readable failure messages.
std::string Rgba(LICE_pixel p);

// How many pixels of the bitmap differ from colour.
int CountNot(LICE_IBitmap& bm, LICE_pixel colour);

}  // namespace lice_testing

/*
 * Builds small bitmaps in memory, by clearing them or writing their pixels directly, and reads
 * them back through LICE_GetPixel for comparison or counting.
 */
#include "bitmap_helpers.h"

#include "lice_blit.h"
#include "lice_fill.h"

namespace lice_testing {

std::unique_ptr<LICE_MemBitmap> MakeFilled(int w, int h, LICE_pixel colour) {
  auto bm = std::make_unique<LICE_MemBitmap>(w, h);
  LICE_Clear(bm.get(), colour);
  return bm;
}

std::unique_ptr<LICE_MemBitmap> MakeCoordinates(int w, int h) {
  auto bm = std::make_unique<LICE_MemBitmap>(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows start getRowSpan() pixels apart, which may be more than w, so the index must not use
    // the width.
    for (int x = 0; x < w; ++x) bm->getBits()[y * bm->getRowSpan() + x] = Coord(x, y);
  }
  return bm;
}

LICE_pixel At(LICE_IBitmap& bm, int x, int y) { return LICE_GetPixel(&bm, x, y); }

std::string Rgba(LICE_pixel p) {
  return std::to_string(LICE_GETR(p)) + "," + std::to_string(LICE_GETG(p)) + "," +
         std::to_string(LICE_GETB(p)) + "," + std::to_string(LICE_GETA(p));
}

int CountNot(LICE_IBitmap& bm, LICE_pixel colour) {
  int count = 0;
  for (int y = 0; y < bm.getHeight(); ++y) {
    // The comparison adds 1 for a differing pixel and 0 otherwise.
    for (int x = 0; x < bm.getWidth(); ++x) count += At(bm, x, y) != colour;
  }
  return count;
}

}  // namespace lice_testing

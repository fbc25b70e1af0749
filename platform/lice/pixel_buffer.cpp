/*
 * Hands out zeroed pixel memory within the size limits and releases it with the matching free.
 */
#include "pixel_buffer.h"

#include <cstdlib>

namespace lice_internal {

LICE_pixel* AllocatePixels(int rowSpan, int height) {
  if (rowSpan <= 0 || height <= 0 || rowSpan > kMaxBitmapSide || height > kMaxBitmapSide) {
    return nullptr;
  }
  const long long count = static_cast<long long>(rowSpan) * height;
  // Two sides of 32768 pass the side test but give 2^30 pixels, above the limit of 2^26.
  if (count > kMaxBitmapPixels) return nullptr;
  return static_cast<LICE_pixel*>(std::calloc(static_cast<size_t>(count), sizeof(LICE_pixel)));
}

void FreePixels(LICE_pixel* pixels) { std::free(pixels); }

}  // namespace lice_internal

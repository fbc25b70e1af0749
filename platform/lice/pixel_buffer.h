// Allocation of pixel memory shared by the bitmap classes.
#pragma once

#include <cstddef>

#include "lice_pixel.h"

namespace lice_internal {

// Largest side and largest pixel count a bitmap may have: far above any editor surface, low
// enough that the byte count of a bitmap always fits in an int.
constexpr int kMaxBitmapSide = 32768;
constexpr long long kMaxBitmapPixels = 256LL * 1024 * 1024 / 4;

// Pixels for rowSpan by height, zeroed; null when the size is out of range or memory runs out.
LICE_pixel* AllocatePixels(int rowSpan, int height);
void FreePixels(LICE_pixel* pixels);

}  // namespace lice_internal

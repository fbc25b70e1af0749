// Clipping of rectangles against bitmaps, in 64-bit arithmetic so that no caller-supplied
// coordinate can overflow.
#pragma once

#include <algorithm>

#include "lice_bitmap.h"

namespace lice_internal {

// A rectangle as origin and size; empty when either size is not positive.
struct Box {
  long long x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

// The part of box that lies inside a bitmap of width by height pixels.
inline Box ClipToSize(Box b, long long width, long long height) {
  const long long x0 = std::max(b.x, 0LL), y0 = std::max(b.y, 0LL);
  const long long x1 = std::min(b.x + b.w, width), y1 = std::min(b.y + b.h, height);
  return Box{x0, y0, x1 - x0, y1 - y0};
}

// Whether a bitmap can be drawn into or read: it exists and has pixels.
inline bool HasPixels(LICE_IBitmap* bm) {
  return bm && bm->getBits() && bm->getWidth() > 0 && bm->getHeight() > 0;
}

inline LICE_pixel* PixelAt(LICE_IBitmap* bm, long long x, long long y) {
  return bm->getBits() + y * bm->getRowSpan() + x;
}

}  // namespace lice_internal

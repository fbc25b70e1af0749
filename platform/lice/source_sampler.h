// Reading a source bitmap at fractional positions for scaled and rotated blits, confined to a
// window of the source so that no pixel outside it (or outside the bitmap) is ever read.
#pragma once

#include "lice_bitmap.h"

namespace lice_internal {

class SourceSampler {
 public:
  // The window is the rectangle (x, y, w by h) in source pixels, clipped to the bitmap.
  SourceSampler(LICE_IBitmap* src, double x, double y, double w, double h, bool bilinear);

  // Whether the window holds any pixel.
  bool Empty() const { return !bits_ || x1_ <= x0_ || y1_ <= y0_; }
  // Whether the continuous position (pixel i covers [i, i + 1)) lies inside the window.
  bool Contains(double sx, double sy) const {
    return sx >= x0_ && sx < x1_ && sy >= y0_ && sy < y1_;
  }
  // The source at a position inside the window: the covering pixel, or the bilinear blend of
  // the four nearest pixel centres, neighbours outside the window replaced by the nearest inside.
  LICE_pixel Sample(double sx, double sy) const;

 private:
  LICE_pixel Nearest(double sx, double sy) const;
  LICE_pixel Bilinear(double sx, double sy) const;
  int ClampX(long long x) const;
  int ClampY(long long y) const;

  const LICE_pixel* bits_ = nullptr;
  long long span_ = 0;
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;               // continuous window
  int firstX_ = 0, firstY_ = 0, lastX_ = -1, lastY_ = -1;  // pixels inside it
  bool bilinear_ = false;
};

}  // namespace lice_internal

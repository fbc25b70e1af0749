/*
 * Reads a bitmap at fractional positions. The constructor clips the requested window and derives
 * the inclusive pixel range it touches; Sample then picks the nearest or bilinear reader, and both
 * clamp their indexes to that range before touching memory. Callers check Empty once and Contains
 * for each position.
 */
#include "source_sampler.h"

#include <algorithm>
#include <cmath>

#include "clip.h"

namespace lice_internal {

SourceSampler::SourceSampler(LICE_IBitmap* src, double x, double y, double w, double h,
                             bool bilinear)
    : bilinear_(bilinear) {
  // An early return leaves bits_ null, which makes Empty true.
  if (!HasPixels(src) || !(w > 0) || !(h > 0)) return;
  x0_ = std::max(x, 0.0);
  y0_ = std::max(y, 0.0);
  x1_ = std::min(x + w, static_cast<double>(src->getWidth()));
  y1_ = std::min(y + h, static_cast<double>(src->getHeight()));
  if (!(x1_ > x0_) || !(y1_ > y0_)) return;
  firstX_ = static_cast<int>(std::floor(x0_));
  firstY_ = static_cast<int>(std::floor(y0_));
  // Partly covered pixels count: a window from 1.5 to 3.2 spans pixels 1 to 3, while one ending at
  // exactly 3.0 stops at pixel 2.
  lastX_ = static_cast<int>(std::ceil(x1_)) - 1;
  lastY_ = static_cast<int>(std::ceil(y1_)) - 1;
  bits_ = src->getBits();
  span_ = src->getRowSpan();
}

int SourceSampler::ClampX(long long x) const {
  return static_cast<int>(std::min<long long>(std::max<long long>(x, firstX_), lastX_));
}

int SourceSampler::ClampY(long long y) const {
  return static_cast<int>(std::min<long long>(std::max<long long>(y, firstY_), lastY_));
}

LICE_pixel SourceSampler::Sample(double sx, double sy) const {
  return bilinear_ ? Bilinear(sx, sy) : Nearest(sx, sy);
}

LICE_pixel SourceSampler::Nearest(double sx, double sy) const {
  const int x = ClampX(static_cast<long long>(std::floor(sx)));
  const int y = ClampY(static_cast<long long>(std::floor(sy)));
  return bits_[y * span_ + x];
}

// Straight (not premultiplied) interpolation of all four channels, weights in 1/256 steps.
LICE_pixel SourceSampler::Bilinear(double sx, double sy) const {
  // Pixel centres lie at i + 0.5, so after the shift the floor is the left neighbour: sx 2.75
  // gives u 2.25, pixels 2 and 3, and wx 64.
  const double u = sx - 0.5, v = sy - 0.5;
  const double fu = std::floor(u), fv = std::floor(v);
  // Rounding can give a full 256, which leaves the other neighbour a weight of 0.
  const unsigned wx = static_cast<unsigned>((u - fu) * 256.0 + 0.5);
  const unsigned wy = static_cast<unsigned>((v - fv) * 256.0 + 0.5);
  const long long ix = static_cast<long long>(fu), iy = static_cast<long long>(fv);
  const int xa = ClampX(ix), xb = ClampX(ix + 1), ya = ClampY(iy), yb = ClampY(iy + 1);
  const LICE_pixel p00 = bits_[ya * span_ + xa], p10 = bits_[ya * span_ + xb];
  const LICE_pixel p01 = bits_[yb * span_ + xa], p11 = bits_[yb * span_ + xb];
  LICE_pixel out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const unsigned top = ((p00 >> shift) & 0xffu) * (256u - wx) + ((p10 >> shift) & 0xffu) * wx;
    const unsigned bottom = ((p01 >> shift) & 0xffu) * (256u - wx) + ((p11 >> shift) & 0xffu) * wx;
    // The two weights multiply to a scale of 65536, so adding 32768 before the shift rounds to
    // nearest.
    const unsigned value = (top * (256u - wy) + bottom * wy + 32768u) >> 16;
    out |= (value > 255u ? 255u : value) << shift;
  }
  return out;
}

}  // namespace lice_internal

/*
 * Blends one colour into single pixels, rectangles and convex polygons. Each area is clipped to
 * the bitmap and written as horizontal runs, at most one per row, so a call does not blend a pixel
 * twice even when the colour is translucent. A triangle is passed on as a polygon of three
 * corners, and a polygon finds each run from where its edges meet the row.
 */
#include "lice_fill.h"

#include <algorithm>
#include <cmath>

#include "blend.h"
#include "blend_rows.h"
#include "clip.h"

using lice_internal::Box;

LICE_pixel LICE_GetPixel(LICE_IBitmap* bm, int x, int y) {
  if (!lice_internal::HasPixels(bm) || x < 0 || y < 0 || x >= bm->getWidth() ||
      y >= bm->getHeight()) {
    return 0;
  }
  return *lice_internal::PixelAt(bm, x, y);
}

void LICE_PutPixel(LICE_IBitmap* bm, int x, int y, LICE_pixel colour, float alpha, int mode) {
  if (!lice_internal::HasPixels(bm) || x < 0 || y < 0 || x >= bm->getWidth() ||
      y >= bm->getHeight()) {
    return;
  }
  LICE_pixel* p = lice_internal::PixelAt(bm, x, y);
  *p = lice_internal::BlendPixel(*p, colour, lice_internal::WeightToByte(alpha), mode);
}

void LICE_FillRect(LICE_IBitmap* dest, int x, int y, int w, int h, LICE_pixel colour, float alpha,
                   int mode) {
  if (!lice_internal::HasPixels(dest)) return;
  const int weight = lice_internal::WeightToByte(alpha);
  const Box b = lice_internal::ClipToSize(Box{x, y, w, h}, dest->getWidth(), dest->getHeight());
  if (b.Empty() || weight == 0) return;
  for (long long row = b.y; row < b.y + b.h; ++row) {
    lice_internal::BlendRun(lice_internal::PixelAt(dest, b.x, row), static_cast<int>(b.w), colour,
                            weight, mode);
  }
}

void LICE_FillTriangle(LICE_IBitmap* dest, int x1, int y1, int x2, int y2, int x3, int y3,
                       LICE_pixel colour, float alpha, int mode) {
  const int xs[3] = {x1, x2, x3};
  const int ys[3] = {y1, y2, y3};
  LICE_FillConvexPolygon(dest, xs, ys, 3, colour, alpha, mode);
}

namespace {

// The extent [lo, hi] of the polygon's edges on row y; false when no edge reaches the row.
bool RowSpan(const int* xs, const int* ys, int n, long long y, double* lo, double* hi) {
  bool found = false;
  for (int i = 0; i < n; ++i) {
    // The last corner joins back to the first. A single point becomes an edge to itself and yields
    // one pixel.
    const int j = (i + 1) % n;
    const long long ya = ys[i], yb = ys[j];
    if (y < std::min(ya, yb) || y > std::max(ya, yb)) continue;
    double xa, xb;
    // A horizontal edge has no single crossing, so both its ends count; the formula below would
    // divide by zero for it.
    if (ya == yb) {
      xa = xs[i];
      xb = xs[j];
    } else {
      // The corner is turned into a double before subtracting, since the difference of two ints
      // may overflow. The edge from (0, 0) to (10, 4) meets row 1 at 1 * 10 / 4 = 2.5.
      xa = xb = xs[i] + static_cast<double>(y - ya) * (static_cast<double>(xs[j]) - xs[i]) /
                            static_cast<double>(yb - ya);
    }
    const double l = std::min(xa, xb), h = std::max(xa, xb);
    *lo = found ? std::min(*lo, l) : l;
    *hi = found ? std::max(*hi, h) : h;
    found = true;
  }
  return found;
}

}  // namespace

void LICE_FillConvexPolygon(LICE_IBitmap* dest, const int* xs, const int* ys, int npoints,
                            LICE_pixel colour, float alpha, int mode) {
  if (!lice_internal::HasPixels(dest) || !xs || !ys || npoints < 1) return;
  const int weight = lice_internal::WeightToByte(alpha);
  if (weight == 0) return;
  const long long top = std::max<long long>(*std::min_element(ys, ys + npoints), 0);
  const long long bottom =
      std::min<long long>(*std::max_element(ys, ys + npoints), dest->getHeight() - 1LL);
  // Tolerance for the rounding of edge crossings that land exactly on a pixel.
  const double eps = 1e-7;
  for (long long y = top; y <= bottom; ++y) {
    double lo = 0, hi = 0;
    if (!RowSpan(xs, ys, npoints, y, &lo, &hi)) continue;
    // Only whole columns inside the extent are filled: 2.5 to 7.5 gives columns 3 to 7. Without
    // eps, a left edge computed as 3.00000000001 would round up to 4 and lose column 3.
    const long long x0 = std::max<long long>(static_cast<long long>(std::ceil(lo - eps)), 0);
    const long long x1 =
        std::min<long long>(static_cast<long long>(std::floor(hi + eps)), dest->getWidth() - 1LL);
    if (x1 < x0) continue;
    lice_internal::BlendRun(lice_internal::PixelAt(dest, x0, y), static_cast<int>(x1 - x0 + 1),
                            colour, weight, mode);
  }
}

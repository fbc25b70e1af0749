#include "lice_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "blend.h"
#include "clip.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// Blends colour into one pixel with a coverage of 0..255 on top of the weight.
void Plot(LICE_IBitmap* dest, long long x, long long y, LICE_pixel colour, int weight, int mode,
          int coverage = 255) {
  if (x < 0 || y < 0 || x >= dest->getWidth() || y >= dest->getHeight() || coverage <= 0) return;
  const int w = coverage >= 255 ? weight : (weight * coverage + 127) / 255;
  LICE_pixel* p = lice_internal::PixelAt(dest, x, y);
  *p = lice_internal::BlendPixel(*p, colour, w, mode);
}

int CoverageByte(double fraction) {
  if (!(fraction > 0.0)) return 0;
  if (fraction >= 1.0) return 255;
  return static_cast<int>(fraction * 255.0 + 0.5);
}

// Products of two coordinate differences need 66 bits.
__extension__ typedef __int128 Wide;

// round(offset x db / da) with halves rounded up, for da > 0, exactly.
long long ScaledRound(long long offset, long long db, long long da) {
  const Wide num = static_cast<Wide>(offset) * db * 2 + da;
  const Wide den = static_cast<Wide>(da) * 2;
  Wide q = num / den;
  if (num % den != 0 && num < 0) --q;
  return static_cast<long long>(q);
}

// Walks a line along its major axis, only over the part of that axis inside the bitmap, and
// hands each step's exact minor coordinate to plot(major, minorExact).
template <typename PlotFn>
void WalkLine(long long a1, long long b1, long long a2, long long b2, long long majorLimit,
              PlotFn plot) {
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const long long da = a2 - a1, db = b2 - b1;
  const long long first = std::max(a1, 0LL), last = std::min(a2, majorLimit - 1);
  for (long long a = first; a <= last; ++a) plot(a, b1, a - a1, da, db);
}

}  // namespace

void LICE_Line(LICE_IBitmap* dest, int x1, int y1, int x2, int y2, LICE_pixel colour, float alpha,
               int mode, bool aa) {
  if (!lice_internal::HasPixels(dest)) return;
  const int weight = lice_internal::WeightToByte(alpha);
  if (weight == 0) return;
  const bool xMajor =
      std::llabs(static_cast<long long>(x2) - x1) >= std::llabs(static_cast<long long>(y2) - y1);
  auto plotMinor = [&](long long major, long long minor, int coverage) {
    if (xMajor) {
      Plot(dest, major, minor, colour, weight, mode, coverage);
    } else {
      Plot(dest, minor, major, colour, weight, mode, coverage);
    }
  };
  auto step = [&](long long a, long long b1, long long offset, long long da, long long db) {
    if (da == 0) {
      plotMinor(a, b1, 255);
    } else if (!aa) {
      plotMinor(a, b1 + ScaledRound(offset, db, da), 255);
    } else {
      const double exact = static_cast<double>(b1) + static_cast<double>(offset) * db / da;
      const double base = std::floor(exact);
      const int upper = CoverageByte(exact - base);
      plotMinor(a, static_cast<long long>(base), 255 - upper);
      plotMinor(a, static_cast<long long>(base) + 1, upper);
    }
  };
  if (xMajor) {
    WalkLine(x1, y1, x2, y2, dest->getWidth(), step);
  } else {
    WalkLine(y1, x1, y2, x2, dest->getHeight(), step);
  }
}

namespace {

// Visits every pixel of the bitmap within reach + 1 of (cx, cy), handing it its offset from the
// centre, its distance and its angle (0 up, clockwise).
template <typename VisitFn>
void VisitDisc(LICE_IBitmap* dest, double cx, double cy, double reach, VisitFn visit) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(reach) || reach < 0) return;
  const double x0 = std::max(std::floor(cx - reach - 1), 0.0);
  const double y0 = std::max(std::floor(cy - reach - 1), 0.0);
  const double x1 = std::min(std::ceil(cx + reach + 1), dest->getWidth() - 1.0);
  const double y1 = std::min(std::ceil(cy + reach + 1), dest->getHeight() - 1.0);
  for (long long y = static_cast<long long>(y0); y <= static_cast<long long>(y1); ++y) {
    for (long long x = static_cast<long long>(x0); x <= static_cast<long long>(x1); ++x) {
      const double dx = x - cx, dy = y - cy;
      visit(x, y, dx, dy, std::sqrt(dx * dx + dy * dy));
    }
  }
}

// Coverage 0..255 of a pixel at distance d by a one-pixel outline of radius r.
int OutlineCoverage(double d, double r, bool aa) {
  const double off = std::fabs(d - r);
  if (!aa) return off <= 0.5 ? 255 : 0;
  return CoverageByte(1.0 - off);
}

// Coverage 0..255 of a pixel at distance d by a disc of radius r.
int DiscCoverage(double d, double r, bool aa) {
  if (!aa) return d <= r + 1e-9 ? 255 : 0;
  return CoverageByte(r + 0.5 - d);
}

// Whether an angle (0 up, clockwise) lies in [from, to].
bool AngleInArc(double angle, double from, double to) {
  if (to - from >= kTwoPi) return true;
  double t = std::fmod(angle - from, kTwoPi);
  if (t < 0) t += kTwoPi;
  return t <= (to - from) + 1e-9;
}

}  // namespace

void LICE_Circle(LICE_IBitmap* dest, float cx, float cy, float r, LICE_pixel colour, float alpha,
                 int mode, bool aa) {
  LICE_Arc(dest, cx, cy, r, 0.0f, static_cast<float>(kTwoPi) * 2.0f, colour, alpha, mode, aa);
}

void LICE_FillCircle(LICE_IBitmap* dest, float cx, float cy, float r, LICE_pixel colour,
                     float alpha, int mode, bool aa) {
  if (!lice_internal::HasPixels(dest)) return;
  const int weight = lice_internal::WeightToByte(alpha);
  if (weight == 0) return;
  VisitDisc(dest, cx, cy, r, [&](long long x, long long y, double, double, double d) {
    Plot(dest, x, y, colour, weight, mode, DiscCoverage(d, r, aa));
  });
}

void LICE_Arc(LICE_IBitmap* dest, float cx, float cy, float r, float minAngle, float maxAngle,
              LICE_pixel colour, float alpha, int mode, bool aa) {
  if (!lice_internal::HasPixels(dest)) return;
  const int weight = lice_internal::WeightToByte(alpha);
  if (weight == 0 || !(maxAngle >= minAngle) || !std::isfinite(minAngle)) return;
  VisitDisc(dest, cx, cy, r, [&](long long x, long long y, double dx, double dy, double d) {
    const int coverage = OutlineCoverage(d, r, aa);
    if (coverage > 0 && AngleInArc(std::atan2(dx, -dy), minAngle, maxAngle)) {
      Plot(dest, x, y, colour, weight, mode, coverage);
    }
  });
}

namespace {

// One quarter of a rounded corner: the outline pixels about (cx, cy) whose offsets have the
// given signs; a sign of 0 means "strictly positive" so that two corners sharing a centre row or
// column do not both draw it.
void CornerQuarter(LICE_IBitmap* dest, long long cx, long long cy, int r, int sx, int sy,
                   LICE_pixel colour, int weight, int mode, bool aa) {
  VisitDisc(dest, static_cast<double>(cx), static_cast<double>(cy), r,
            [&](long long x, long long y, double dx, double dy, double d) {
              const bool inX = sx < 0 ? dx <= 0 : (sx > 0 ? dx >= 0 : dx > 0);
              const bool inY = sy < 0 ? dy <= 0 : (sy > 0 ? dy >= 0 : dy > 0);
              if (inX && inY) Plot(dest, x, y, colour, weight, mode, OutlineCoverage(d, r, aa));
            });
}

}  // namespace

void LICE_RoundRect(LICE_IBitmap* dest, float x, float y, float w, float h, int cornerRadius,
                    LICE_pixel colour, float alpha, int mode, bool aa) {
  if (!lice_internal::HasPixels(dest) || !std::isfinite(x) || !std::isfinite(y) ||
      !std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1) {
    return;
  }
  const int weight = lice_internal::WeightToByte(alpha);
  if (weight == 0) return;
  const long long left = static_cast<long long>(x), top = static_cast<long long>(y);
  const long long right = left + static_cast<long long>(w) - 1;
  const long long bottom = top + static_cast<long long>(h) - 1;
  const long long fit = std::min(right - left, bottom - top) / 2;
  const int r = static_cast<int>(std::max(0LL, std::min<long long>(cornerRadius, fit)));
  const long long cl = left + r, cr = right - r, ct = top + r, cb = bottom - r;
  for (long long i = cl + 1; i < cr; ++i) {
    Plot(dest, i, top, colour, weight, mode);
    if (bottom != top) Plot(dest, i, bottom, colour, weight, mode);
  }
  for (long long j = ct + 1; j < cb; ++j) {
    Plot(dest, left, j, colour, weight, mode);
    if (right != left) Plot(dest, right, j, colour, weight, mode);
  }
  const int rightSign = cr == cl ? 0 : 1, bottomSign = cb == ct ? 0 : 1;
  CornerQuarter(dest, cl, ct, r, -1, -1, colour, weight, mode, aa);
  CornerQuarter(dest, cr, ct, r, rightSign, -1, colour, weight, mode, aa);
  CornerQuarter(dest, cl, cb, r, -1, bottomSign, colour, weight, mode, aa);
  CornerQuarter(dest, cr, cb, r, rightSign, bottomSign, colour, weight, mode, aa);
}

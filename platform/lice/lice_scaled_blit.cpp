/*
 * Draws by inverse mapping: the loops walk the clipped destination pixels, carry each pixel centre
 * back to a source position, sample there and blend the result in place. Both blits reject
 * unusable input first, then prepare the weight, the clipped box and a SourceSampler, whose
 * Contains must pass before Sample is called. The rotated blit adds a turn about a pivot to the
 * mapping.
 */
#include "lice_scaled_blit.h"

#include <cmath>

#include "blend.h"
#include "clip.h"
#include "source_sampler.h"

using lice_internal::Box;
using lice_internal::SourceSampler;

namespace {

bool IsBilinear(int mode) { return (mode & LICE_BLIT_FILTER_MASK) == LICE_BLIT_FILTER_BILINEAR; }

// An infinite or NaN coordinate would spread into the sample positions, which could then not be
// converted to pixel indexes.
bool FiniteRect(float x, float y, float w, float h) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h);
}

}  // namespace

void LICE_ScaledBlit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int dstw, int dsth,
                     float srcx, float srcy, float srcw, float srch, float alpha, int mode) {
  if (!lice_internal::HasPixels(dest) || !lice_internal::HasPixels(src)) return;
  if (dstw <= 0 || dsth <= 0 || !FiniteRect(srcx, srcy, srcw, srch) || !(srcw > 0) || !(srch > 0)) {
    return;
  }
  const int weight = lice_internal::WeightToByte(alpha);
  const Box out =
      lice_internal::ClipToSize(Box{dstx, dsty, dstw, dsth}, dest->getWidth(), dest->getHeight());
  const SourceSampler sampler(src, srcx, srcy, srcw, srch, IsBilinear(mode));
  if (weight == 0 || out.Empty() || sampler.Empty()) return;
  // The scale comes from the unclipped sizes, so cutting the rectangle at a bitmap edge neither
  // shifts nor stretches the picture.
  const double scaleX = static_cast<double>(srcw) / dstw, scaleY = static_cast<double>(srch) / dsth;
  for (long long y = out.y; y < out.y + out.h; ++y) {
    // The half selects the pixel centre: 4 source rows from srcy 0 drawn over 2 have scale 2 and
    // are sampled at 1.0 and 3.0.
    const double sy = srcy + (static_cast<double>(y - dsty) + 0.5) * scaleY;
    LICE_pixel* row = lice_internal::PixelAt(dest, 0, y);
    for (long long x = out.x; x < out.x + out.w; ++x) {
      const double sx = srcx + (static_cast<double>(x - dstx) + 0.5) * scaleX;
      // With srcx -1 and scale 1 the first column samples at -0.5, outside the window, and keeps
      // its old pixel.
      if (!sampler.Contains(sx, sy)) continue;
      row[x] = lice_internal::BlendPixel(row[x], sampler.Sample(sx, sy), weight, mode);
    }
  }
}

void LICE_RotatedBlit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int dstw, int dsth,
                      float srcx, float srcy, float srcw, float srch, float angle,
                      bool clipToSourceRect, float alpha, int mode, float rotxcent,
                      float rotycent) {
  if (!lice_internal::HasPixels(dest) || !lice_internal::HasPixels(src)) return;
  if (dstw <= 0 || dsth <= 0 || !FiniteRect(srcx, srcy, srcw, srch) || !(srcw > 0) || !(srch > 0) ||
      !std::isfinite(angle) || !std::isfinite(rotxcent) || !std::isfinite(rotycent)) {
    return;
  }
  const int weight = lice_internal::WeightToByte(alpha);
  const Box out =
      lice_internal::ClipToSize(Box{dstx, dsty, dstw, dsth}, dest->getWidth(), dest->getHeight());
  // The whole-bitmap window lets corners uncovered by the turn show source pixels from around the
  // rectangle.
  const SourceSampler sampler =
      clipToSourceRect
          ? SourceSampler(src, srcx, srcy, srcw, srch, IsBilinear(mode))
          : SourceSampler(src, 0, 0, src->getWidth(), src->getHeight(), IsBilinear(mode));
  if (weight == 0 || out.Empty() || sampler.Empty()) return;
  const double scaleX = static_cast<double>(srcw) / dstw, scaleY = static_cast<double>(srch) / dsth;
  // The pivot in both coordinate systems; each destination pixel centre is turned back by the
  // angle about it and scaled into the source.
  const double pivotSrcX = srcx + srcw * 0.5 + rotxcent, pivotSrcY = srcy + srch * 0.5 + rotycent;
  // The pivot offset is in source pixels, so it is divided by the scale: at scale 0.5 an offset of
  // 3 moves the pivot 6 destination pixels.
  const double pivotDstX = dstx + dstw * 0.5 + rotxcent / scaleX;
  const double pivotDstY = dsty + dsth * 0.5 + rotycent / scaleY;
  const double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  for (long long y = out.y; y < out.y + out.h; ++y) {
    const double dy = static_cast<double>(y) + 0.5 - pivotDstY;
    LICE_pixel* row = lice_internal::PixelAt(dest, 0, y);
    for (long long x = out.x; x < out.x + out.w; ++x) {
      const double dx = static_cast<double>(x) + 0.5 - pivotDstX;
      // The turn comes before scaling, as dx and dy are destination distances. At a quarter turn
      // (c 0, s 1) the pixel one right of the pivot reads one scaleY above it in the source, which
      // is a clockwise turn.
      const double sx = pivotSrcX + (c * dx + s * dy) * scaleX;
      const double sy = pivotSrcY + (c * dy - s * dx) * scaleY;
      if (!sampler.Contains(sx, sy)) continue;
      row[x] = lice_internal::BlendPixel(row[x], sampler.Sample(sx, sy), weight, mode);
    }
  }
}

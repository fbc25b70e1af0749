// The blend loops of blend_rows.cpp over several pixels at a time, written once for any vector
// width: V is a set of lane operations (blend_lanes_sse2.h, blend_lanes_avx2.h) on V::kPixels
// pixels. The channels are widened to 16-bit lanes, where every product and sum of the
// arithmetic fits, and each pixel gets exactly what BlendPixel (blend.h) gives it.
// Every function here is a template of V, so that each vector width's code stays within the
// source file compiled for it.
#pragma once

#include "lice_pixel.h"

namespace lice_internal {
namespace kernel {

// x / 255 in every lane, exact for every 16-bit x: x x 0x8081 / 2^23.
template <class V>
inline typename V::Int Div255(typename V::Int x) {
  return V::template ShiftRight16<7>(V::MulHigh16(x, V::Set16(0x8081)));
}

// round(x / 255) of blend.h, for x + 127 below 65536.
template <class V>
inline typename V::Int Round255(typename V::Int x) {
  return Div255<V>(V::Add16(x, V::Set16(127)));
}

// Mix255 of blend.h: round((d x (255 - k) + s x k) / 255).
template <class V>
inline typename V::Int Mix(typename V::Int d, typename V::Int s, typename V::Int k) {
  return Round255<V>(V::Add16(V::MulLow16(d, V::Sub16(V::Set16(255), k)), V::MulLow16(s, k)));
}

template <class V>
inline typename V::Int Select(typename V::Int mask, typename V::Int ifSet,
                              typename V::Int ifClear) {
  return V::Or(V::And(mask, ifSet), V::AndNot(mask, ifClear));
}

// DodgeTarget of blend.h through a single-precision quotient: min(255, d x 255 / (255 - s)),
// where s = 255 gives 255 through QuotientLimited's zero divisor. Its integer part is exact
// wherever it is below the 255 the target is limited to: the true quotient then lies at least
// 1/255 below the next integer, far more than the rounding error of a float near 255. Above, the
// rounded quotient stays at or above 255, so the limit gives 255 as well.
template <class V>
inline typename V::Int DodgeTarget(typename V::Int d, typename V::Int s) {
  using Int = typename V::Int;
  const Int divisor = V::Sub16(V::Set16(255), s);
  const Int dividend = V::MulLow16(d, V::Set16(255));
  const Int low = V::QuotientLimited(V::WidenLow16(dividend), V::WidenLow16(divisor), 255.0f);
  const Int high = V::QuotientLimited(V::WidenHigh16(dividend), V::WidenHigh16(divisor), 255.0f);
  return V::Narrow32(low, high);
}

// Pixels in 16-bit lanes, with k in every lane of its pixel; alphaLanes is 0xffff in the alpha
// lanes and 0 in the colour lanes.
template <class V, int Op, bool UseAlpha>
inline typename V::Int BlendLanes(typename V::Int d, typename V::Int s, typename V::Int k,
                                  typename V::Int alphaLanes) {
  using Int = typename V::Int;
  if (Op == LICE_BLIT_MODE_ADD) {
    // The alpha lane mixes towards 255, which is d.a + round((255 - d.a) x k / 255); the colour
    // lanes add round(s.c x k / 255). Sums above 255 saturate when the lanes are packed.
    const Int added = Select<V>(alphaLanes, V::Sub16(V::Set16(255), d), s);
    return V::Add16(d, Round255<V>(V::MulLow16(added, k)));
  }
  // Every case but the opaque copy mixes alpha towards 255.
  const Int source =
      Op == LICE_BLIT_MODE_COPY && !UseAlpha ? s : V::Or(s, V::And(alphaLanes, V::Set16(255)));
  if (Op == LICE_BLIT_MODE_DODGE) return Mix<V>(d, DodgeTarget<V>(d, source), k);
  return Mix<V>(d, source, k);
}

// k of each pixel (w scaled by the source alpha when UseAlpha) repeated in the four 16-bit lanes
// of the pixel, for the low and the high half of the pixels. At full weight k is the source
// alpha itself: round(255 x a / 255) = a.
template <class V, bool UseAlpha, bool FullWeight>
inline void WeightsOf(typename V::Int s, typename V::Int w, typename V::Int* low,
                      typename V::Int* high) {
  if (!UseAlpha) {
    *low = *high = w;
    return;
  }
  typename V::Int k = V::And(V::template ShiftRight32<8 * LICE_PIXEL_A>(s), V::Set32(255));
  if (!FullWeight) k = Round255<V>(V::MulLow16(k, w));  // in the low lane of each 32 bits
  k = V::Or(k, V::template ShiftLeft32<16>(k));
  *low = V::InterleaveLow32(k, k);
  *high = V::InterleaveHigh32(k, k);
}

// Blends the source pixels s into dst[0..V::kPixels); w holds the weight in every lane.
template <class V, int Op, bool UseAlpha, bool FullWeight>
inline void BlendPixels(LICE_pixel* dst, typename V::Int s, typename V::Int w,
                        typename V::Int alphaLanes) {
  using Int = typename V::Int;
  const Int d = V::Load(dst);
  Int kLow, kHigh;
  WeightsOf<V, UseAlpha, FullWeight>(s, w, &kLow, &kHigh);
  const Int low = BlendLanes<V, Op, UseAlpha>(V::WidenLow8(d), V::WidenLow8(s), kLow, alphaLanes);
  const Int high =
      BlendLanes<V, Op, UseAlpha>(V::WidenHigh8(d), V::WidenHigh8(s), kHigh, alphaLanes);
  V::Store(dst, V::Narrow16(low, high));
}

// Blends V::kPixels pixels at a time from next(i), the source pixels from i on, into dst[0..n);
// answers how many pixels it blended (a multiple of V::kPixels).
template <class V, int Op, bool UseAlpha, bool FullWeight, class Source>
long long BlendWholeAtWeight(LICE_pixel* dst, long long n, unsigned weight, Source next) {
  const typename V::Int w = V::Set16(static_cast<int>(weight)), alphaLanes = V::AlphaLanes();
  long long i = 0;
  for (; i + V::kPixels <= n; i += V::kPixels) {
    BlendPixels<V, Op, UseAlpha, FullWeight>(dst + i, next(i), w, alphaLanes);
  }
  return i;
}

// BlendWholeAtWeight with the full-weight shortcut for source alpha chosen once.
template <class V, int Op, bool UseAlpha, class Source>
long long BlendWhole(LICE_pixel* dst, long long n, unsigned weight, Source next) {
  if (UseAlpha && weight == 255) {
    return BlendWholeAtWeight<V, Op, UseAlpha, true>(dst, n, weight, next);
  }
  return BlendWholeAtWeight<V, Op, UseAlpha, false>(dst, n, weight, next);
}

// The rows and runs of blend_rows.h in whole vectors; the caller blends the rest.
template <class V, int Op, bool UseAlpha>
long long BlendRowVectors(LICE_pixel* dst, const LICE_pixel* src, long long n, unsigned weight) {
  return BlendWhole<V, Op, UseAlpha>(dst, n, weight,
                                     [src](long long i) { return V::Load(src + i); });
}

template <class V, int Op, bool UseAlpha>
long long BlendRunVectors(LICE_pixel* dst, long long n, LICE_pixel colour, unsigned weight) {
  const typename V::Int s = V::Set32(static_cast<int>(colour));
  return BlendWhole<V, Op, UseAlpha>(dst, n, weight, [s](long long) { return s; });
}

}  // namespace kernel
}  // namespace lice_internal

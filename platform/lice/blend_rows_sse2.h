// The loops of blend_rows.cpp four pixels at a time with SSE2 (every x86-64 processor has it):
// channels widened to 16-bit lanes, where every product and sum of the arithmetic fits. Each
// block gives exactly what BlendPixel (blend.h) gives for each of its pixels. Included by
// blend_rows.cpp only.
#pragma once

#include <emmintrin.h>

#include "lice_pixel.h"

namespace lice_internal {
namespace sse2 {

inline __m128i Lanes(int v) { return _mm_set1_epi16(static_cast<short>(v)); }

// x / 255 in every lane, exact for every 16-bit x: x x 0x8081 / 2^23.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, Lanes(0x8081)), 7); }

// round(x / 255) of blend.h for x + 127 below 65536.
inline __m128i Round255(__m128i x) { return Div255(_mm_add_epi16(x, Lanes(127))); }

// Mix255 of blend.h: round((d x (255 - k) + s x k) / 255).
inline __m128i Mix(__m128i d, __m128i s, __m128i k) {
  return Round255(
      _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(Lanes(255), k)), _mm_mullo_epi16(s, k)));
}

// 0xffff in the alpha lane of each pixel, 0 in the colour lanes.
inline __m128i AlphaLanes() {
  alignas(16) short lanes[8] = {};
  lanes[LICE_PIXEL_A] = lanes[4 + LICE_PIXEL_A] = -1;
  return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
}

inline __m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

// DodgeTarget of blend.h, through the same single-precision quotient as the scalar loop.
inline __m128i DodgeTarget(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i below = _mm_sub_epi16(Lanes(255), s);
  const __m128i atTop = _mm_cmpeq_epi16(below, zero);
  const __m128i divisor = _mm_or_si128(below, _mm_and_si128(atTop, Lanes(1)));
  const __m128i dividend = _mm_mullo_epi16(d, Lanes(255));
  const __m128 limit = _mm_set1_ps(255.0f);
  const __m128 lo = _mm_min_ps(_mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(dividend, zero)),
                                          _mm_cvtepi32_ps(_mm_unpacklo_epi16(divisor, zero))),
                               limit);
  const __m128 hi = _mm_min_ps(_mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(dividend, zero)),
                                          _mm_cvtepi32_ps(_mm_unpackhi_epi16(divisor, zero))),
                               limit);
  const __m128i target = _mm_packs_epi32(_mm_cvttps_epi32(lo), _mm_cvttps_epi32(hi));
  return Select(atTop, Lanes(255), target);
}

// Two pixels in 16-bit lanes, with k in every lane of its pixel.
template <int Op, bool UseAlpha>
inline __m128i BlendTwo(__m128i d, __m128i s, __m128i k, __m128i alphaLanes) {
  if (Op == LICE_BLIT_MODE_ADD) {
    // The alpha lane mixes towards 255, which is d.a + round((255 - d.a) x k / 255); the colour
    // lanes add round(s.c x k / 255). Sums above 255 saturate when the lanes are packed.
    const __m128i added = Select(alphaLanes, _mm_sub_epi16(Lanes(255), d), s);
    return _mm_add_epi16(d, Round255(_mm_mullo_epi16(added, k)));
  }
  // Every case but the opaque copy mixes alpha towards 255.
  const __m128i source =
      Op == LICE_BLIT_MODE_COPY && !UseAlpha ? s : _mm_or_si128(s, _mm_and_si128(alphaLanes, Lanes(255)));
  if (Op == LICE_BLIT_MODE_DODGE) return Mix(d, DodgeTarget(d, source), k);
  return Mix(d, source, k);
}

// k of each of four pixels (w scaled by the source alpha when UseAlpha), repeated in the four
// 16-bit lanes of its pixel: low for the first two pixels, high for the last two.
template <bool UseAlpha>
inline void WeightsOf(__m128i s, __m128i w, __m128i* low, __m128i* high) {
  if (!UseAlpha) {
    *low = *high = w;
    return;
  }
  const __m128i alpha = _mm_and_si128(_mm_srli_epi32(s, 8 * LICE_PIXEL_A), _mm_set1_epi32(255));
  __m128i k = Round255(_mm_mullo_epi16(alpha, w));  // in the low lane of each 32 bits
  k = _mm_or_si128(k, _mm_slli_epi32(k, 16));
  *low = _mm_unpacklo_epi32(k, k);
  *high = _mm_unpackhi_epi32(k, k);
}

// Blends the four source pixels s into dst[0..4); w holds the weight in every lane.
template <int Op, bool UseAlpha>
inline void BlendFour(LICE_pixel* dst, __m128i s, __m128i w, __m128i alphaLanes) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  __m128i kLow, kHigh;
  WeightsOf<UseAlpha>(s, w, &kLow, &kHigh);
  const __m128i low = BlendTwo<Op, UseAlpha>(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero),
                                             kLow, alphaLanes);
  const __m128i high = BlendTwo<Op, UseAlpha>(_mm_unpackhi_epi8(d, zero),
                                              _mm_unpackhi_epi8(s, zero), kHigh, alphaLanes);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(low, high));
}

// Blends src[0..n) into dst[0..n) four pixels at a time; answers how many pixels it blended (a
// multiple of four).
template <int Op, bool UseAlpha>
long long BlendRowFours(LICE_pixel* dst, const LICE_pixel* src, long long n, unsigned weight) {
  const __m128i w = Lanes(static_cast<int>(weight)), alphaLanes = AlphaLanes();
  long long i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    BlendFour<Op, UseAlpha>(dst + i, s, w, alphaLanes);
  }
  return i;
}

// The same with one colour for every pixel.
template <int Op, bool UseAlpha>
long long BlendRunFours(LICE_pixel* dst, long long n, LICE_pixel colour, unsigned weight) {
  const __m128i w = Lanes(static_cast<int>(weight)), alphaLanes = AlphaLanes();
  const __m128i s = _mm_set1_epi32(static_cast<int>(colour));
  long long i = 0;
  for (; i + 4 <= n; i += 4) BlendFour<Op, UseAlpha>(dst + i, s, w, alphaLanes);
  return i;
}

}  // namespace sse2
}  // namespace lice_internal

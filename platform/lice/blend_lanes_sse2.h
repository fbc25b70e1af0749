// The lane operations of blend_kernel.h with SSE2 (every x86-64 processor has it): 4 pixels per
// vector.
#pragma once

#include <emmintrin.h>

#include "lice_pixel.h"

namespace lice_internal {

struct Sse2Lanes {
  using Int = __m128i;
  static constexpr int kPixels = 4;

  static Int Zero() { return _mm_setzero_si128(); }
  static Int Set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static Int Set32(int v) { return _mm_set1_epi32(v); }
  static Int Load(const LICE_pixel* p) { return _mm_loadu_si128(reinterpret_cast<const Int*>(p)); }
  static void Store(LICE_pixel* p, Int v) { _mm_storeu_si128(reinterpret_cast<Int*>(p), v); }
  // 0xffff in the alpha lane of each pixel widened to 16-bit lanes, 0 in its colour lanes.
  static Int AlphaLanes() {
    alignas(sizeof(Int)) short lanes[8] = {};
    for (int lane = LICE_PIXEL_A; lane < 8; lane += 4) lanes[lane] = -1;
    return _mm_load_si128(reinterpret_cast<const Int*>(lanes));
  }

  static Int Add16(Int a, Int b) { return _mm_add_epi16(a, b); }
  static Int Sub16(Int a, Int b) { return _mm_sub_epi16(a, b); }
  static Int MulLow16(Int a, Int b) { return _mm_mullo_epi16(a, b); }
  static Int MulHigh16(Int a, Int b) { return _mm_mulhi_epu16(a, b); }
  template <int N>
  static Int ShiftRight16(Int a) {
    return _mm_srli_epi16(a, N);
  }
  template <int N>
  static Int ShiftRight32(Int a) {
    return _mm_srli_epi32(a, N);
  }
  template <int N>
  static Int ShiftLeft32(Int a) {
    return _mm_slli_epi32(a, N);
  }
  static Int And(Int a, Int b) { return _mm_and_si128(a, b); }
  static Int Or(Int a, Int b) { return _mm_or_si128(a, b); }
  // ~mask & a.
  static Int AndNot(Int mask, Int a) { return _mm_andnot_si128(mask, a); }

  static Int InterleaveLow32(Int a, Int b) { return _mm_unpacklo_epi32(a, b); }
  static Int InterleaveHigh32(Int a, Int b) { return _mm_unpackhi_epi32(a, b); }
  // Bytes to 16-bit lanes and back (saturating above 255).
  static Int WidenLow8(Int a) { return _mm_unpacklo_epi8(a, Zero()); }
  static Int WidenHigh8(Int a) { return _mm_unpackhi_epi8(a, Zero()); }
  static Int Narrow16(Int low, Int high) { return _mm_packus_epi16(low, high); }
  // 16-bit lanes to 32-bit lanes and back.
  static Int WidenLow16(Int a) { return _mm_unpacklo_epi16(a, Zero()); }
  static Int WidenHigh16(Int a) { return _mm_unpackhi_epi16(a, Zero()); }
  static Int Narrow32(Int low, Int high) { return _mm_packs_epi32(low, high); }
  // The integer part of min(n / q, limit) in 32-bit lanes, in single precision. A zero q gives
  // the limit: n / 0 is infinite or (for n = 0) not a number, and min_ps answers its second
  // operand when the first is not a number.
  static Int QuotientLimited(Int n, Int q, float limit) {
    const __m128 quotient = _mm_div_ps(_mm_cvtepi32_ps(n), _mm_cvtepi32_ps(q));
    return _mm_cvttps_epi32(_mm_min_ps(quotient, _mm_set1_ps(limit)));
  }
};

}  // namespace lice_internal

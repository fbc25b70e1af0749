// The lane operations of blend_kernel.h with AVX2, in two 128-bit halves that unpack and pack each
// on its own: 8 pixels per vector.
#pragma once

#include <immintrin.h>

#include "lice_pixel.h"

namespace lice_internal {

struct Avx2Lanes {
  using Int = __m256i;
  static constexpr int kPixels = 8;

  static Int Zero() { return _mm256_setzero_si256(); }
  static Int Set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static Int Set32(int v) { return _mm256_set1_epi32(v); }
  static Int Load(const LICE_pixel* p) {
    return _mm256_loadu_si256(reinterpret_cast<const Int*>(p));
  }
  static void Store(LICE_pixel* p, Int v) { _mm256_storeu_si256(reinterpret_cast<Int*>(p), v); }
  // 0xffff in the alpha lane of each pixel widened to 16-bit lanes, 0 in its colour lanes.
  static Int AlphaLanes() {
    alignas(sizeof(Int)) short lanes[16] = {};
    for (int lane = LICE_PIXEL_A; lane < 16; lane += 4) lanes[lane] = -1;
    return _mm256_load_si256(reinterpret_cast<const Int*>(lanes));
  }

  static Int Add16(Int a, Int b) { return _mm256_add_epi16(a, b); }
  static Int Sub16(Int a, Int b) { return _mm256_sub_epi16(a, b); }
  static Int MulLow16(Int a, Int b) { return _mm256_mullo_epi16(a, b); }
  static Int MulHigh16(Int a, Int b) { return _mm256_mulhi_epu16(a, b); }
  template <int N>
  static Int ShiftRight16(Int a) {
    return _mm256_srli_epi16(a, N);
  }
  template <int N>
  static Int ShiftRight32(Int a) {
    return _mm256_srli_epi32(a, N);
  }
  template <int N>
  static Int ShiftLeft32(Int a) {
    return _mm256_slli_epi32(a, N);
  }
  static Int And(Int a, Int b) { return _mm256_and_si256(a, b); }
  static Int Or(Int a, Int b) { return _mm256_or_si256(a, b); }
  // ~mask & a.
  static Int AndNot(Int mask, Int a) { return _mm256_andnot_si256(mask, a); }

  static Int InterleaveLow32(Int a, Int b) { return _mm256_unpacklo_epi32(a, b); }
  static Int InterleaveHigh32(Int a, Int b) { return _mm256_unpackhi_epi32(a, b); }
  // Bytes to 16-bit lanes and back (saturating above 255).
  static Int WidenLow8(Int a) { return _mm256_unpacklo_epi8(a, Zero()); }
  static Int WidenHigh8(Int a) { return _mm256_unpackhi_epi8(a, Zero()); }
  static Int Narrow16(Int low, Int high) { return _mm256_packus_epi16(low, high); }
  // 16-bit lanes to 32-bit lanes and back.
  static Int WidenLow16(Int a) { return _mm256_unpacklo_epi16(a, Zero()); }
  static Int WidenHigh16(Int a) { return _mm256_unpackhi_epi16(a, Zero()); }
  static Int Narrow32(Int low, Int high) { return _mm256_packs_epi32(low, high); }
  // The integer part of min(n / q, limit) in 32-bit lanes, in single precision. A zero q gives
  // the limit: n / 0 is infinite or (for n = 0) not a number, and min_ps answers its second
  // operand when the first is not a number.
  static Int QuotientLimited(Int n, Int q, float limit) {
    const __m256 quotient = _mm256_div_ps(_mm256_cvtepi32_ps(n), _mm256_cvtepi32_ps(q));
    return _mm256_cvttps_epi32(_mm256_min_ps(quotient, _mm256_set1_ps(limit)));
  }
};

}  // namespace lice_internal

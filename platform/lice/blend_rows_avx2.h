// The blend loops of blend_kernel.h with AVX2, compiled apart (blend_rows_avx2.cpp, the only
// source built for AVX2) and run only where the processor has it. Included by blend_rows.cpp.
#pragma once

#include "lice_pixel.h"

namespace lice_internal {
namespace avx2 {

// Whether this processor and system run AVX2 code.
bool Available();

// Blend whole vectors of eight pixels; each answers how many pixels it blended.
template <int Op, bool UseAlpha>
long long BlendRowVectors(LICE_pixel* dst, const LICE_pixel* src, long long n, unsigned weight);
template <int Op, bool UseAlpha>
long long BlendRunVectors(LICE_pixel* dst, long long n, LICE_pixel colour, unsigned weight);

}  // namespace avx2
}  // namespace lice_internal

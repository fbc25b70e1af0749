// Rows of pixels blended with the arithmetic of BlendPixel (blend.h), one loop per blend mode and
// source-alpha choice. The mode is decided once per row instead of once per pixel, and the loops
// blend several pixels at once where the processor has vector instructions (blend_kernel.h).
// Every result is bit for bit the one BlendPixel gives.
#pragma once

#include "lice_pixel.h"

namespace lice_internal {

// Blends src[0..n) into dst[0..n) with weight w (1..255, from WeightToByte); dst and src do not
// overlap.
using BlendRowFn = void (*)(LICE_pixel* dst, const LICE_pixel* src, long long n, unsigned w);
// Blends the one colour s over dst[0..n) with weight w (1..255).
using BlendRunFn = void (*)(LICE_pixel* dst, long long n, LICE_pixel s, unsigned w);

// How many pixels the loops take at a time: one, or a vector of four (SSE2) or eight (AVX2).
enum class BlendVectors { kNone, kSse2, kAvx2 };
// The widest this processor runs; the loops use it unless told otherwise (tests compare them all).
BlendVectors WidestBlendVectors();

// The loops for a blit mode (LICE_BLIT_MODE_* | LICE_BLIT_USE_ALPHA; other bits are ignored).
BlendRowFn ChooseBlendRow(int mode, BlendVectors vectors = WidestBlendVectors());
BlendRunFn ChooseBlendRun(int mode, BlendVectors vectors = WidestBlendVectors());

// Blends one colour over a run of n pixels with weight w (0..255), in the loop of its mode.
inline void BlendRun(LICE_pixel* d, int n, LICE_pixel s, int w, int mode) {
  ChooseBlendRun(mode)(d, n, s, static_cast<unsigned>(w));
}

}  // namespace lice_internal

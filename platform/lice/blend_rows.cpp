#include "blend_rows.h"

#include "blend.h"

// Vectors on x86-64, where the bytes of a pixel are its channels from the lowest up: SSE2 always,
// AVX2 where the build has its loops (VANTOREL_BLEND_AVX2) and the processor runs them.
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define VANTOREL_BLEND_SSE2
#include "blend_kernel.h"
#include "blend_lanes_sse2.h"
#if defined(VANTOREL_BLEND_AVX2)
#include "blend_rows_avx2.h"
#endif
#endif

namespace lice_internal {
namespace {

// x / 255 without a division; exact for 0 <= x < 65535, which holds for every sum below (at most
// 255 x 255 + 127).
inline unsigned Div255(unsigned x) { return (x + 1u + (x >> 8)) >> 8; }

// Mix255 of blend.h.
inline unsigned MixFast(unsigned d, unsigned s, unsigned k) {
  return Div255(d * (255u - k) + s * k + 127u);
}

// DodgeTarget of blend.h through a single-precision quotient. Its integer part is exact wherever
// it is below the 255 the target is limited to: the true quotient then lies at least 1/255 below
// the next integer, far more than the rounding error of a float near 255. Above, the rounded
// quotient stays at or above 255, so the limit gives 255 as well.
inline unsigned DodgeTargetFast(unsigned d, unsigned s) {
  const int below = 255 - static_cast<int>(s);
  const float quotient =
      static_cast<float>(static_cast<int>(d) * 255) / static_cast<float>(below > 0 ? below : 1);
  const unsigned limited =
      static_cast<unsigned>(static_cast<int>(quotient < 255.0f ? quotient : 255.0f));
  return below > 0 ? limited : 255u;
}

template <int Op>
inline unsigned CombineFast(unsigned d, unsigned s, unsigned k) {
  if (Op == LICE_BLIT_MODE_ADD) {
    const unsigned sum = d + Div255(s * k + 127u);
    return sum < 255u ? sum : 255u;
  }
  if (Op == LICE_BLIT_MODE_DODGE) return MixFast(d, DodgeTargetFast(d, s), k);
  return MixFast(d, s, k);
}

// BlendPixel for one mode and alpha choice. A zero k needs no test: every formula then gives d.
template <int Op, bool UseAlpha>
inline LICE_pixel BlendAs(LICE_pixel d, LICE_pixel s, unsigned w) {
  const unsigned k = UseAlpha ? Div255(w * Channel(s, LICE_PIXEL_A) + 127u) : w;
  const unsigned r = CombineFast<Op>(Channel(d, LICE_PIXEL_R), Channel(s, LICE_PIXEL_R), k);
  const unsigned g = CombineFast<Op>(Channel(d, LICE_PIXEL_G), Channel(s, LICE_PIXEL_G), k);
  const unsigned b = CombineFast<Op>(Channel(d, LICE_PIXEL_B), Channel(s, LICE_PIXEL_B), k);
  constexpr bool opaqueCopy = !UseAlpha && Op == LICE_BLIT_MODE_COPY;
  const unsigned a =
      MixFast(Channel(d, LICE_PIXEL_A), opaqueCopy ? Channel(s, LICE_PIXEL_A) : 255u, k);
  return LICE_RGBA(r, g, b, a);
}

// The pixels a row's vectors blend; the rest are blended one by one.
template <int Op, bool UseAlpha, BlendVectors Vectors>
long long RowVectors(LICE_pixel* dst, const LICE_pixel* src, long long n, unsigned w) {
#if defined(VANTOREL_BLEND_AVX2) && defined(VANTOREL_BLEND_SSE2)
  if (Vectors == BlendVectors::kAvx2) return avx2::BlendRowVectors<Op, UseAlpha>(dst, src, n, w);
#endif
#if defined(VANTOREL_BLEND_SSE2)
  if (Vectors != BlendVectors::kNone) {
    return kernel::BlendRowVectors<Sse2Lanes, Op, UseAlpha>(dst, src, n, w);
  }
#endif
  (void)dst, (void)src, (void)n, (void)w;
  return 0;
}

template <int Op, bool UseAlpha, BlendVectors Vectors>
long long RunVectors(LICE_pixel* dst, long long n, LICE_pixel s, unsigned w) {
#if defined(VANTOREL_BLEND_AVX2) && defined(VANTOREL_BLEND_SSE2)
  if (Vectors == BlendVectors::kAvx2) return avx2::BlendRunVectors<Op, UseAlpha>(dst, n, s, w);
#endif
#if defined(VANTOREL_BLEND_SSE2)
  if (Vectors != BlendVectors::kNone) {
    return kernel::BlendRunVectors<Sse2Lanes, Op, UseAlpha>(dst, n, s, w);
  }
#endif
  (void)dst, (void)n, (void)s, (void)w;
  return 0;
}

template <int Op, bool UseAlpha, BlendVectors Vectors>
void BlendRowAs(LICE_pixel* dst, const LICE_pixel* src, long long n, unsigned w) {
  for (long long i = RowVectors<Op, UseAlpha, Vectors>(dst, src, n, w); i < n; ++i) {
    dst[i] = BlendAs<Op, UseAlpha>(dst[i], src[i], w);
  }
}

template <int Op, bool UseAlpha, BlendVectors Vectors>
void BlendRunAs(LICE_pixel* dst, long long n, LICE_pixel s, unsigned w) {
  for (long long i = RunVectors<Op, UseAlpha, Vectors>(dst, n, s, w); i < n; ++i) {
    dst[i] = BlendAs<Op, UseAlpha>(dst[i], s, w);
  }
}

// Any mode value but add and dodge blends as a copy.
int OperationOf(int mode) {
  const int op = mode & LICE_BLIT_MODE_MASK;
  return op == LICE_BLIT_MODE_ADD || op == LICE_BLIT_MODE_DODGE ? op : LICE_BLIT_MODE_COPY;
}

template <template <int, bool, BlendVectors> class Loops, BlendVectors Vectors>
typename Loops<LICE_BLIT_MODE_COPY, false, Vectors>::Fn ChooseFor(int mode) {
  const bool useAlpha = (mode & LICE_BLIT_USE_ALPHA) != 0;
  switch (OperationOf(mode)) {
    case LICE_BLIT_MODE_ADD:
      return useAlpha ? Loops<LICE_BLIT_MODE_ADD, true, Vectors>::fn
                      : Loops<LICE_BLIT_MODE_ADD, false, Vectors>::fn;
    case LICE_BLIT_MODE_DODGE:
      return useAlpha ? Loops<LICE_BLIT_MODE_DODGE, true, Vectors>::fn
                      : Loops<LICE_BLIT_MODE_DODGE, false, Vectors>::fn;
    default:
      return useAlpha ? Loops<LICE_BLIT_MODE_COPY, true, Vectors>::fn
                      : Loops<LICE_BLIT_MODE_COPY, false, Vectors>::fn;
  }
}

template <template <int, bool, BlendVectors> class Loops>
typename Loops<LICE_BLIT_MODE_COPY, false, BlendVectors::kNone>::Fn Choose(int mode,
                                                                           BlendVectors vectors) {
  // Never wider than this processor runs, whatever the caller asks.
  if (vectors > WidestBlendVectors()) vectors = WidestBlendVectors();
  switch (vectors) {
    case BlendVectors::kAvx2:
      return ChooseFor<Loops, BlendVectors::kAvx2>(mode);
    case BlendVectors::kSse2:
      return ChooseFor<Loops, BlendVectors::kSse2>(mode);
    default:
      return ChooseFor<Loops, BlendVectors::kNone>(mode);
  }
}

template <int Op, bool UseAlpha, BlendVectors Vectors>
struct RowLoop {
  using Fn = BlendRowFn;
  static constexpr Fn fn = &BlendRowAs<Op, UseAlpha, Vectors>;
};

template <int Op, bool UseAlpha, BlendVectors Vectors>
struct RunLoop {
  using Fn = BlendRunFn;
  static constexpr Fn fn = &BlendRunAs<Op, UseAlpha, Vectors>;
};

BlendVectors FindWidestBlendVectors() {
#if defined(VANTOREL_BLEND_AVX2) && defined(VANTOREL_BLEND_SSE2)
  if (avx2::Available()) return BlendVectors::kAvx2;
#endif
#if defined(VANTOREL_BLEND_SSE2)
  return BlendVectors::kSse2;
#else
  return BlendVectors::kNone;
#endif
}

}  // namespace

#if defined(VANTOREL_BLEND_AVX2) && defined(VANTOREL_BLEND_SSE2)
// Here rather than in blend_rows_avx2.cpp: the question must not itself be compiled for AVX2.
// The processor's features are read first, in case this runs before the library's own start-up.
bool avx2::Available() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

BlendVectors WidestBlendVectors() {
  static const BlendVectors widest = FindWidestBlendVectors();
  return widest;
}

BlendRowFn ChooseBlendRow(int mode, BlendVectors vectors) { return Choose<RowLoop>(mode, vectors); }
BlendRunFn ChooseBlendRun(int mode, BlendVectors vectors) { return Choose<RunLoop>(mode, vectors); }

}  // namespace lice_internal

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

// BlendPixel for one mode and alpha choice: with both fixed, the compiler drops the tests of them.
template <int Op, bool UseAlpha>
inline LICE_pixel BlendAs(LICE_pixel d, LICE_pixel s, unsigned w) {
  return BlendPixel(d, s, static_cast<int>(w), Op | (UseAlpha ? LICE_BLIT_USE_ALPHA : 0));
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

// Built with AVX2 enabled: nothing here may be reached before avx2::Available() said yes, and
// only code made for this file (templates of Avx2Lanes) is compiled in it.
#include "blend_rows_avx2.h"

#include "blend_kernel.h"
#include "blend_lanes_avx2.h"

namespace lice_internal {
namespace avx2 {

template <int Op, bool UseAlpha>
long long BlendRowVectors(LICE_pixel* dst, const LICE_pixel* src, long long n, unsigned weight) {
  return kernel::BlendRowVectors<Avx2Lanes, Op, UseAlpha>(dst, src, n, weight);
}

template <int Op, bool UseAlpha>
long long BlendRunVectors(LICE_pixel* dst, long long n, LICE_pixel colour, unsigned weight) {
  return kernel::BlendRunVectors<Avx2Lanes, Op, UseAlpha>(dst, n, colour, weight);
}

#define VANTOREL_BLEND_AVX2_LOOPS(op, useAlpha)                                               \
  template long long BlendRowVectors<op, useAlpha>(LICE_pixel*, const LICE_pixel*, long long, \
                                                   unsigned);                                 \
  template long long BlendRunVectors<op, useAlpha>(LICE_pixel*, long long, LICE_pixel, unsigned);

VANTOREL_BLEND_AVX2_LOOPS(LICE_BLIT_MODE_COPY, false)
VANTOREL_BLEND_AVX2_LOOPS(LICE_BLIT_MODE_COPY, true)
VANTOREL_BLEND_AVX2_LOOPS(LICE_BLIT_MODE_ADD, false)
VANTOREL_BLEND_AVX2_LOOPS(LICE_BLIT_MODE_ADD, true)
VANTOREL_BLEND_AVX2_LOOPS(LICE_BLIT_MODE_DODGE, false)
VANTOREL_BLEND_AVX2_LOOPS(LICE_BLIT_MODE_DODGE, true)

}  // namespace avx2
}  // namespace lice_internal

// The slide-down factor: the envelope's falls are smoothed over about one millisecond.
#pragma once

#include <cmath>
#include <cstdlib>

#include "genlib_ops.h"

namespace gen_exported {

// 1 / (0.001 x sr truncated to whole samples), or 1 below two samples.
inline double slide_factor_truncated(double sr) {
  const long samples = std::labs(truncate_to_long(0.001 * sr));
  return samples > 1 ? 1 / static_cast<double>(samples) : 1;
}

// 1 / max(|0.001 x sr|, 1), keeping the fraction: 1/44.1 instead of 1/44 at 44100 Hz.
inline double slide_factor_fractional(double sr) {
  const double samples = std::fabs(0.001 * sr);
  return 1 / (samples > 1 ? samples : 1);
}

// The Windows build has always used the fractional form; every other build truncates.
// VANTOREL_WINDOWS_SLIDE gives a native build the Windows form, so that the two builds' sound can
// be compared sample for sample.
inline double slide_factor(double sr) {
#if defined(_WIN32) || defined(VANTOREL_WINDOWS_SLIDE)
  return slide_factor_fractional(sr);
#else
  return slide_factor_truncated(sr);
#endif
}

}  // namespace gen_exported

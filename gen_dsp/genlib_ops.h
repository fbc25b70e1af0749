// Numeric rules of the engine's arithmetic. Both act on the exponent field of a double.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace gen_exported {

// The bit pattern of a double, and the double of a bit pattern.
inline std::uint64_t BitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
inline double FromBits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Whether x and y are the same double, bit for bit: NaN equals the same NaN, -0 differs from +0.
inline bool SameBits(double x, double y) { return BitsOf(x) == BitsOf(y); }

inline unsigned ExponentField(double x) { return static_cast<unsigned>((BitsOf(x) >> 52) & 0x7FF); }

// 0 for NaN, infinities and magnitudes of at least 2^1023 (upper ten exponent bits all set).
inline double guard(double x) { return (ExponentField(x) >> 1) == 0x3FF ? 0.0 : x; }

// 0 for zero, denormals and the smallest normal numbers (upper ten exponent bits all clear).
inline double flush(double x) { return (ExponentField(x) >> 1) == 0 ? 0.0 : x; }

// lo when lo > x, else hi when x > hi, else x: a NaN passes through unchanged.
inline double clamp(double x, double lo, double hi) { return lo > x ? lo : (x > hi ? hi : x); }

// Truncation towards zero that stays defined for every input: NaN gives 0, values beyond the
// range of long give +-LONG_MAX (so that the result can always be negated).
inline long truncate_to_long(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(LONG_MAX)) return LONG_MAX;
  if (x <= -static_cast<double>(LONG_MAX)) return -LONG_MAX;
  return static_cast<long>(x);
}

// The smallest power of two that is at least n, or 2 when n < 2.
inline long next_power_of_two(long n) {
  unsigned long m = n < 2 ? 1UL : static_cast<unsigned long>(n) - 1;
  for (unsigned shift = 1; shift < sizeof(unsigned long) * CHAR_BIT; shift <<= 1) m |= m >> shift;
  const unsigned long size = m + 1;
  return size == 0 || size > static_cast<unsigned long>(LONG_MAX) ? LONG_MAX
                                                                  : static_cast<long>(size);
}

}  // namespace gen_exported

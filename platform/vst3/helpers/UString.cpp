/*
 * Works on a caller's fixed buffer of 16-bit characters, cutting copied text to fit and keeping it
 * terminated. Numbers pass through a local 8-bit buffer so that the C library can format and parse
 * them; a failed print leaves empty text and a failed scan leaves value unchanged.
 */
#include "UString.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Steinberg {

namespace {

// Room for any number these helpers print or scan.
constexpr int32 kNumberTextSize = 128;

}  // namespace

int32 strlen16(const char16* text) {
  int32 length = 0;
  if (text) {
    while (text[length]) ++length;
  }
  return length;
}

int32 UString::getLength() const {
  // The Size test comes first so that a buffer without a terminator is not read past its end.
  int32 length = 0;
  while (length < Size && Buffer[length]) ++length;
  return length;
}

UString& UString::fromAscii(const char8* text, int32 length) {
  if (Size <= 0) return *this;
  int32 i = 0;
  // Stops one short of Size for the terminator: with Size 4, "Gain" becomes "Gai". A negative
  // length means up to the text's own end.
  for (; text && i < Size - 1 && text[i] && (length < 0 || i < length); ++i) {
    Buffer[i] = static_cast<char16>(static_cast<uint8>(text[i]));
  }
  Buffer[i] = 0;
  return *this;
}

UString& UString::assign(const char16* text, int32 length) {
  if (Size <= 0) return *this;
  int32 i = 0;
  for (; text && i < Size - 1 && text[i] && (length < 0 || i < length); ++i) Buffer[i] = text[i];
  Buffer[i] = 0;
  return *this;
}

void UString::toAscii(char8* out, int32 outSize) const {
  if (outSize <= 0) return;
  int32 i = 0;
  for (; i < outSize - 1 && i < Size && Buffer[i]; ++i) {
    out[i] = static_cast<char8>(Buffer[i] & 0xFF);
  }
  out[i] = 0;
}

bool UString::printFloat(double value, int32 precision) {
  char8 text[kNumberTextSize];
  const int written = std::snprintf(text, sizeof(text), "%.*f", precision, value);
  // snprintf returns the length the full text needs, so a number that would be cut is refused:
  // 1e200 with 4 decimals needs 206 characters.
  if (written < 0 || written >= Size || written >= kNumberTextSize) {
    if (Size > 0) Buffer[0] = 0;
    return false;
  }
  fromAscii(text);
  return true;
}

bool UString::printInt(int64 value) {
  char8 text[kNumberTextSize];
  const int written = std::snprintf(text, sizeof(text), "%" PRId64, static_cast<int64_t>(value));
  if (written < 0 || written >= Size) {
    if (Size > 0) Buffer[0] = 0;
    return false;
  }
  fromAscii(text);
  return true;
}

bool UString::scanFloat(double& value) const {
  char8 text[kNumberTextSize];
  toAscii(text, kNumberTextSize);
  char8* end = nullptr;
  const double scanned = std::strtod(text, &end);
  // Text after the number is ignored, so "3.5 dB" gives 3.5; "inf", "nan" and an overflowing
  // "1e999" are refused.
  if (end == text || !std::isfinite(scanned)) return false;
  value = scanned;
  return true;
}

bool UString::scanInt(int64& value) const {
  char8 text[kNumberTextSize];
  toAscii(text, kNumberTextSize);
  char8* end = nullptr;
  const long long scanned = std::strtoll(text, &end, 10);
  if (end == text) return false;
  value = scanned;
  return true;
}

}  // namespace Steinberg

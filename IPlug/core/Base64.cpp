/*
 * Turns bytes into padded Base64 text and back. The encoder builds the whole text in a buffer
 * before it sets the string; the decoder fills a caller's buffer of fixed size.
 */
#include "Base64.h"

#include <climits>

#include "WDL_HeapBuf.h"
#include "WDL_String.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of one alphabet character, -1 for any other character.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

bool EncodeBase64(const unsigned char* data, int size, WDL_String* out) {
  // Keeps length + 1 within an int: the largest size let through, 1610612730, gives 2147483640
  // characters.
  if (size < 0 || size > INT_MAX / 4 * 3 - 3) return false;
  const int length = (size + 2) / 3 * 4;
  WDL_TypedBuf<char> text;
  if (!text.Resize(length + 1)) return false;
  char* c = text.Get();
  for (int i = 0; i < size; i += 3) {
    const int remaining = size - i;
    // Missing bytes count as zero bits: a lone 0x4D makes the group 0x4D0000 and the text TQ==.
    const unsigned group = (unsigned{data[i]} << 16) |
                           (remaining > 1 ? unsigned{data[i + 1]} << 8 : 0u) |
                           (remaining > 2 ? unsigned{data[i + 2]} : 0u);
    *c++ = kAlphabet[(group >> 18) & 63];
    *c++ = kAlphabet[(group >> 12) & 63];
    *c++ = remaining > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    *c++ = remaining > 2 ? kAlphabet[group & 63] : '=';
  }
  *c = 0;
  return out->Set(text.Get());
}

// Decoding ends at the first character outside the alphabet, padding included; bytes of out not
// reached keep their old values.
void DecodeBase64(const char* text, unsigned char* out, int size) {
  unsigned accumulator = 0;
  int bits = 0;
  int written = 0;
  for (const char* c = text; c && *c && written < size; ++c) {
    const int value = Base64Value(*c);
    if (value < 0) break;
    // Bits shifted off the top were already written out.
    accumulator = (accumulator << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[written++] = static_cast<unsigned char>((accumulator >> bits) & 0xFF);
    }
  }
}

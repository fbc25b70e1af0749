/*
 * Decodes one UTF-8 sequence and advances the pointer past it. Malformed input yields its lead
 * byte as the code point and advances by one, so a loop still progresses.
 */
#include "utf8.h"

namespace lice_internal {

char32_t NextCodePoint(const char** p, const char* end) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(*p);
  const unsigned char* e = reinterpret_cast<const unsigned char*>(end);
  // The caller must pass *p before end, as this byte is read before the length test.
  const unsigned lead = s[0];
  int extra = 0;
  char32_t cp = lead;
  if (lead >= 0xc2 && lead <= 0xdf) {
    extra = 1, cp = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    extra = 2, cp = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    extra = 3, cp = lead & 0x07;
  }
  if (extra == 0 || e - s <= extra) {
    *p += 1;
    return lead;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((s[i] & 0xc0) != 0x80) {
      *p += 1;
      return lead;
    }
    cp = (cp << 6) | (s[i] & 0x3f);
  }
  // The bytes e0 80 80 would decode to 0, which has a shorter form, so they are refused like
  // surrogates.
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
    *p += 1;
    return lead;
  }
  *p += 1 + extra;
  return cp;
}

}  // namespace lice_internal

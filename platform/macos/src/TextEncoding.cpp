/*
 * Converts text between UTF-16 and four encodings: UTF-8, ASCII, Mac Roman and ISO Latin 1.
 * DecodeText and EncodeText choose the path: UTF-8 has its own pair of functions, while the other
 * three map one byte to one UTF-16 unit and share the Mac Roman table in both directions. Results
 * are appended to out, which is not cleared first. On failure, whatever was converted before the
 * bad item stays in out, so its content counts only after a true return.
 */
#include "TextEncoding.h"

namespace cf_standin {
namespace {

// Mac Roman's upper half, bytes 0x80 to 0xFF, as Unicode code points.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends one unit, or a surrogate pair above 0xFFFF, with the top ten bits in the first and the
// low ten in the second. U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00. The point
// must be at most 0x10FFFF and no surrogate; DecodeUTF8 checks both before it calls.
void AppendCodePoint(char32_t point, std::u16string* out) {
  if (point < 0x10000) {
    out->push_back(static_cast<char16_t>(point));
  } else {
    point -= 0x10000;
    out->push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
  }
}

// The lead byte gives the number of continuation bytes and the top bits of the point; each
// continuation byte then adds six bits. For E2 82 AC the point goes from 0x02 to 0x82 to 0x20AC.
bool DecodeUTF8(const unsigned char* bytes, std::size_t length, std::u16string* out) {
  std::size_t i = 0;
  while (i < length) {
    const unsigned char lead = bytes[i];
    int extra = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, point = lead & 0x07;
    } else {
      // A continuation byte without a lead (0x80 to 0xBF) and the bytes from 0xF8 up end here.
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      // The bound is tested first, so a sequence cut off by the end of the input fails without a
      // read past length.
      if (i + k >= length || (bytes[i + k] & 0xC0) != 0x80) return false;
      point = (point << 6) | (bytes[i + k] & 0x3F);
    }
    // Indexed by the number of continuation bytes: the lowest point that needs that many. C0 80
    // decodes to 0 with one extra byte, which is below 0x80, so it is refused.
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;  // overlong forms, surrogates and values beyond Unicode are invalid
    }
    AppendCodePoint(point, out);
    i += 1 + extra;
  }
  return true;
}

bool EncodeUTF8(const std::u16string& text, std::string* out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t point = text[i];
    if (IsHighSurrogate(text[i])) {
      if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) return false;
      // Reverses the split in AppendCodePoint: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      point = 0x10000 + ((point - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // Skips the low half, which would otherwise be taken for an unpaired surrogate on the next
      // pass.
      ++i;
    } else if (IsLowSurrogate(text[i])) {
      return false;
    }
    // The ranges match kSmallest in DecodeUTF8, so each point gets its shortest form. 0x20AC takes
    // three bytes: E2, 82, AC.
    if (point < 0x80) {
      out->push_back(static_cast<char>(point));
    } else if (point < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (point >> 6)));
      out->push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (point >> 12)));
      out->push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (point >> 18)));
      out->push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
  }
  return true;
}

// Byte value of a character in a one-byte encoding, or -1 when it has none there.
int SingleByteOf(CFStringEncoding encoding, char16_t unit) {
  if (unit < 0x80) return unit;
  if (encoding == kCFStringEncodingISOLatin1) return unit <= 0xFF ? unit : -1;
  if (encoding == kCFStringEncodingMacRoman) {
    // The position in the decoding table gives the byte: 0x20AC is found at index 91, so the
    // result is 0x80 + 91 = 0xDB.
    for (int i = 0; i < 128; ++i) {
      if (kMacRomanHigh[i] == unit) return 0x80 + i;
    }
  }
  // Reached by ASCII for units from 0x80 up and by Mac Roman for characters that are not in its
  // table.
  return -1;
}

}  // namespace

bool IsSupportedEncoding(CFStringEncoding encoding) {
  return encoding == kCFStringEncodingUTF8 || encoding == kCFStringEncodingASCII ||
         encoding == kCFStringEncodingMacRoman || encoding == kCFStringEncodingISOLatin1;
}

bool DecodeText(CFStringEncoding encoding, const char* bytes, std::size_t length,
                std::u16string* out) {
  // Read as unsigned, so that bytes from 0x80 up compare as 128 to 255 and can index the table
  // even where char is signed.
  const auto* data = reinterpret_cast<const unsigned char*>(bytes);
  if (encoding == kCFStringEncodingUTF8) return DecodeUTF8(data, length, out);
  // An unsupported encoding fails even for empty input.
  if (!IsSupportedEncoding(encoding)) return false;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char byte = data[i];
    if (byte < 0x80 || encoding == kCFStringEncodingISOLatin1) {
      // ISO Latin 1 byte values equal their code points, so 0xE9 becomes U+00E9 without a table.
      out->push_back(byte);
    } else if (encoding == kCFStringEncodingMacRoman) {
      out->push_back(kMacRomanHigh[byte - 0x80]);
    } else {
      return false;  // ASCII has no upper half
    }
  }
  return true;
}

bool EncodeText(CFStringEncoding encoding, const std::u16string& text, std::string* out) {
  if (encoding == kCFStringEncodingUTF8) return EncodeUTF8(text, out);
  if (!IsSupportedEncoding(encoding)) return false;
  // Works unit by unit. Surrogates have no one-byte value, so a character beyond U+FFFF makes the
  // call fail.
  for (char16_t unit : text) {
    const int byte = SingleByteOf(encoding, unit);
    if (byte < 0) return false;
    out->push_back(static_cast<char>(byte));
  }
  return true;
}

// Three is enough for UTF-8 because a four-byte character takes two UTF-16 units, which is two
// bytes per unit.
CFIndex MaxBytesPerUnit(CFStringEncoding encoding) {
  return encoding == kCFStringEncodingUTF8 ? 3 : 1;
}

}  // namespace cf_standin

// Conversions between the C text encodings strings are made from and UTF-16.
#ifndef VANTOREL_MACOS_SRC_TEXTENCODING_H
#define VANTOREL_MACOS_SRC_TEXTENCODING_H

#include <CoreFoundation/CFString.h>

#include <string>

namespace cf_standin {

// Whether the stand-in reads and writes `encoding` (UTF-8, ASCII, Mac Roman, ISO Latin 1).
bool IsSupportedEncoding(CFStringEncoding encoding);
// Decodes `length` bytes; false for bytes that are invalid in the encoding.
bool DecodeText(CFStringEncoding encoding, const char* bytes, std::size_t length,
                std::u16string* out);
// Encodes UTF-16 text; false for characters without a form in the encoding (or unpaired
// surrogates).
bool EncodeText(CFStringEncoding encoding, const std::u16string& text, std::string* out);
// Most bytes one UTF-16 code unit can take in the encoding.
CFIndex MaxBytesPerUnit(CFStringEncoding encoding);

}  // namespace cf_standin

#endif

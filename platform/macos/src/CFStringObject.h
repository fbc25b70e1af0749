// The string object, shared by the calls that make, read or print strings.
#ifndef VANTOREL_MACOS_SRC_CFSTRINGOBJECT_H
#define VANTOREL_MACOS_SRC_CFSTRINGOBJECT_H

#include <CoreFoundation/CFString.h>

#include <cstdarg>
#include <string>

#include "CFObject.h"

struct __CFString : cf_standin::Object {
  explicit __CFString(std::u16string characters)
      : cf_standin::Object(cf_standin::kStringTypeID), text(std::move(characters)) {}
  bool Equals(const cf_standin::Object& other) const override;
  CFHashCode Hash() const override;
  std::string Describe() const override;

  std::u16string text;  // UTF-16 code units
};

namespace cf_standin {

// The string behind a reference, or null when it is not a live string.
inline const __CFString* AsString(CFStringRef ref) {
  return As<const __CFString>(ref, kStringTypeID);
}
// UTF-8 form of a string (unpaired surrogates become U+FFFD); "" for null or a non-string.
std::string ToUTF8(CFStringRef ref);
// A new string of UTF-8 text, or null when creation fails or the text is invalid.
CFStringRef NewStringFromUTF8(CFAllocatorRef allocator, const std::string& text);
// printf-style formatting with %@ for objects, into UTF-8. Reads the arguments from *arguments.
std::string FormatText(const std::string& format, va_list* arguments);

}  // namespace cf_standin

#endif

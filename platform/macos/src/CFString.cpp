// Strings: creation from C text, constants, copies, reading back and comparison.
#include <CoreFoundation/CFString.h>

#include <cstring>
#include <map>
#include <mutex>

#include "CFStringObject.h"
#include "TextEncoding.h"

using cf_standin::AsString;

bool __CFString::Equals(const cf_standin::Object& other) const {
  // Compares code units without normalising, so a precomposed accented letter differs from a
  // letter followed by a combining accent.
  return text == static_cast<const __CFString&>(other).text;
}

CFHashCode __CFString::Hash() const {
  CFHashCode hash = 14695981039346656037ull;  // FNV-1a over the code units
  // The multiplication is meant to wrap; unsigned overflow is well defined.
  for (char16_t unit : text) hash = (hash ^ unit) * 1099511628211ull;
  return hash;
}

std::string __CFString::Describe() const { return cf_standin::ToUTF8(this); }

namespace cf_standin {

std::string ToUTF8(CFStringRef ref) {
  const __CFString* string = AsString(ref);
  if (string == nullptr) return std::string();
  // Works on a copy, so the repair below does not alter the string object.
  std::u16string text = string->text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
    const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
    const bool paired =
        high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    // Skipping the second half keeps it from being taken for a lone one on the next turn. D83D
    // DE00 is kept, while D83D 0041 becomes FFFD 0041.
    if (paired) {
      ++i;
    } else if (high || low) {
      text[i] = 0xFFFD;
    }
  }
  std::string out;
  EncodeText(kCFStringEncodingUTF8, text, &out);
  return out;
}

CFStringRef NewStringFromUTF8(CFAllocatorRef allocator, const std::string& text) {
  std::u16string decoded;
  // Decoding comes before the permission check, so malformed text returns null without using up a
  // forced failure.
  if (!DecodeText(kCFStringEncodingUTF8, text.data(), text.size(), &decoded)) return nullptr;
  if (!CreationAllowed(allocator)) return nullptr;
  return Adopt(new __CFString(std::move(decoded)));
}

}  // namespace cf_standin

extern "C" {

CFTypeID CFStringGetTypeID(void) { return cf_standin::kStringTypeID; }

// Equal text gives the same pointer for the life of the process, which bundle registration depends
// on. Callers need not release the result.
CFStringRef __CFStringMakeConstantString(const char* cStr) {
  static std::mutex mutex;
  static auto* interned = new std::map<std::string, __CFString*>;  // lives as long as the process
  if (cStr == nullptr) return nullptr;
  // Held from lookup to insertion, so two threads asking for the same new text cannot create two
  // objects.
  std::lock_guard<std::mutex> lock(mutex);
  auto found = interned->find(cStr);
  if (found != interned->end()) return found->second;
  std::u16string decoded;
  if (!cf_standin::DecodeText(kCFStringEncodingUTF8, cStr, std::strlen(cStr), &decoded)) {
    return nullptr;
  }
  auto* string = new __CFString(std::move(decoded));
  // Goes straight to the immortal set without Adopt, so constants never show up in the live count.
  cf_standin::MakeImmortal(string);
  // The map key is a copy of the text, so the caller's buffer may go away.
  interned->emplace(cStr, string);
  return string;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr,
                                      CFStringEncoding encoding) {
  if (cStr == nullptr) return nullptr;
  std::u16string decoded;
  if (!cf_standin::DecodeText(encoding, cStr, std::strlen(cStr), &decoded)) return nullptr;
  if (!cf_standin::CreationAllowed(alloc)) return nullptr;
  return cf_standin::Adopt(new __CFString(std::move(decoded)));
}

CFStringRef CFStringCreateWithCStringNoCopy(CFAllocatorRef alloc, const char* cStr,
                                            CFStringEncoding encoding, CFAllocatorRef) {
  // The text is decoded at once, so there is nothing to deallocate later.
  return CFStringCreateWithCString(alloc, cStr, encoding);
}

CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc,
                                     const struct __CFDictionary* formatOptions, CFStringRef format,
                                     ...) {
  va_list arguments;
  va_start(arguments, format);
  CFStringRef result =
      CFStringCreateWithFormatAndArguments(alloc, formatOptions, format, arguments);
  va_end(arguments);
  return result;
}

CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef alloc, const struct __CFDictionary*,
                                                 CFStringRef format, va_list arguments) {
  // ToUTF8 turns a non-string into empty text, so without this test a bad format would give an
  // empty string instead of null.
  if (AsString(format) == nullptr) return nullptr;
  va_list copy;
  // Where va_list is an array type, a parameter of that type is really a pointer and its address
  // has the wrong type for FormatText. The local copy has the right one.
  va_copy(copy, arguments);
  const std::string text = cf_standin::FormatText(cf_standin::ToUTF8(format), &copy);
  va_end(copy);
  return cf_standin::NewStringFromUTF8(alloc, text);
}

CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef theString) {
  const __CFString* string = AsString(theString);
  if (string == nullptr || !cf_standin::CreationAllowed(alloc)) return nullptr;
  // Makes a separate object with its own count instead of retaining the original.
  return cf_standin::Adopt(new __CFString(string->text));
}

// Counts UTF-16 units, so a character outside the basic plane counts as 2.
CFIndex CFStringGetLength(CFStringRef theString) {
  const __CFString* string = AsString(theString);
  return string == nullptr ? 0 : static_cast<CFIndex>(string->text.size());
}

UniChar CFStringGetCharacterAtIndex(CFStringRef theString, CFIndex idx) {
  const __CFString* string = AsString(theString);
  // Out of range gives 0, which a stored U+0000 also gives; check the length to tell them apart.
  if (string == nullptr || idx < 0 || idx >= static_cast<CFIndex>(string->text.size())) return 0;
  return string->text[static_cast<std::size_t>(idx)];
}

// The terminator is not included, so a buffer for CFStringGetCString needs one byte more.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
  if (!cf_standin::IsSupportedEncoding(encoding) || length < 0) return kCFNotFound;
  return length * cf_standin::MaxBytesPerUnit(encoding);
}

Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding) {
  if (buffer == nullptr || bufferSize <= 0) return false;
  // Later failures thus leave an empty C string in the buffer instead of old contents.
  buffer[0] = '\0';
  const __CFString* string = AsString(theString);
  if (string == nullptr) return false;
  std::string encoded;
  if (!cf_standin::EncodeText(encoding, string->text, &encoded)) return false;
  // Equality fails as well because the terminator needs a byte: 5 encoded bytes need a size of 6.
  // Text that does not fit is refused, not cut short.
  if (static_cast<CFIndex>(encoded.size()) >= bufferSize) return false;
  std::memcpy(buffer, encoded.c_str(), encoded.size() + 1);
  return true;
}

CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                   CFStringCompareFlags compareOptions) {
  const __CFString* a = AsString(theString1);
  const __CFString* b = AsString(theString2);
  // Stands in for a null or non-string argument, so two such arguments compare equal. It must
  // outlive the references bound to it below.
  const std::u16string empty;
  const std::u16string& left = a == nullptr ? empty : a->text;
  const std::u16string& right = b == nullptr ? empty : b->text;
  const bool fold = (compareOptions & kCFCompareCaseInsensitive) != 0;
  // Folds only A to Z, whose lower-case letters lie 32 higher; accented letters keep their case.
  auto folded = [fold](char16_t unit) -> char16_t {
    return fold && unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
  };
  const std::size_t common = left.size() < right.size() ? left.size() : right.size();
  for (std::size_t i = 0; i < common; ++i) {
    const char16_t l = folded(left[i]);
    const char16_t r = folded(right[i]);
    // The first differing unit decides, by number and not by any locale's order.
    if (l != r) return l < r ? kCFCompareLessThan : kCFCompareGreaterThan;
  }
  // One string is now a prefix of the other or they match, so the shorter sorts first: "ab" before
  // "abc".
  if (left.size() == right.size()) return kCFCompareEqualTo;
  return left.size() < right.size() ? kCFCompareLessThan : kCFCompareGreaterThan;
}

}  // extern "C"

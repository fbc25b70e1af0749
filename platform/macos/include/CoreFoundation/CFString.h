// Immutable Unicode strings (UTF-16 code units) with conversions to and from C text.
#ifndef VANTOREL_MACOS_CFSTRING_H
#define VANTOREL_MACOS_CFSTRING_H

#include <CoreFoundation/CFBase.h>
#include <stdarg.h>

struct __CFDictionary;

typedef UInt32 CFStringEncoding;
enum {
  kCFStringEncodingMacRoman = 0,
  kCFStringEncodingWindowsLatin1 = 0x0500,
  kCFStringEncodingISOLatin1 = 0x0201,
  kCFStringEncodingNextStepLatin = 0x0B01,
  kCFStringEncodingASCII = 0x0600,
  kCFStringEncodingUnicode = 0x0100,
  kCFStringEncodingUTF8 = 0x08000100,
  kCFStringEncodingNonLossyASCII = 0x0BFF
};

typedef CFOptionFlags CFStringCompareFlags;
enum {
  kCFCompareCaseInsensitive = 1,
  kCFCompareBackwards = 4,
  kCFCompareAnchored = 8,
  kCFCompareNonliteral = 16,
  kCFCompareLocalized = 32,
  kCFCompareNumerically = 64
};

#ifdef __cplusplus
extern "C" {
#endif

// A constant string for a literal: interned, never freed, retain and release do nothing.
CFStringRef __CFStringMakeConstantString(const char* cStr);
#define CFSTR(cStr) __CFStringMakeConstantString("" cStr "")

CFTypeID CFStringGetTypeID(void);
// A new string from zero-terminated text in `encoding` (UTF-8, ASCII, Mac Roman or ISO Latin 1);
// null when the bytes are not valid in it.
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr,
                                      CFStringEncoding encoding);
// As CFStringCreateWithCString; the text is read at once, so the caller may free it afterwards.
CFStringRef CFStringCreateWithCStringNoCopy(CFAllocatorRef alloc, const char* cStr,
                                            CFStringEncoding encoding,
                                            CFAllocatorRef contentsDeallocator);
// A new string from printf-style `format`; %@ inserts a string's text or another object's
// description. `formatOptions` is not used.
CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc,
                                     const struct __CFDictionary* formatOptions, CFStringRef format,
                                     ...);
CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef alloc,
                                                 const struct __CFDictionary* formatOptions,
                                                 CFStringRef format, va_list arguments);
// A new string with the same characters.
CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef theString);
// Length in UTF-16 code units.
CFIndex CFStringGetLength(CFStringRef theString);
// The UTF-16 code unit at `idx`.
UniChar CFStringGetCharacterAtIndex(CFStringRef theString, CFIndex idx);
// Most bytes that `length` code units can take in `encoding` (no terminator counted);
// kCFNotFound for an unsupported encoding.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// Writes the text and a terminator into `buffer` of `bufferSize` bytes; false (buffer left
// holding an empty text) when it does not fit or a character has no form in `encoding`.
Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding);
// Orders two strings by code unit (ASCII letters folded with kCFCompareCaseInsensitive).
CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                   CFStringCompareFlags compareOptions);

#ifdef __cplusplus
}
#endif

#endif

/*
 * Keeps text as a zero-terminated character buffer whose length is found by scanning for the
 * terminator. Set and Append first measure the input, then copy it to a temporary buffer, and only
 * then resize their own, so that input pointing into the same string survives. Formatted output is
 * printed to a temporary buffer and passes through Append.
 */
#include "WDL_String.h"

#include <cstdio>
#include <cstring>

namespace {
const char g_emptyText[1] = {0};

// With a positive maxLen the scan stops after maxLen bytes, so text needs no terminator within
// them; zero or a negative maxLen means no limit.
int BoundedLength(const char* text, int maxLen) {
  if (!text) return 0;
  if (maxLen <= 0) return static_cast<int>(std::strlen(text));
  const void* zero = std::memchr(text, 0, static_cast<std::size_t>(maxLen));
  return zero ? static_cast<int>(static_cast<const char*>(zero) - text) : maxLen;
}
}  // namespace

WDL_String::WDL_String(const char* text, int maxLen) { Set(text, maxLen); }

WDL_String::WDL_String(const WDL_String& other) { Set(other.Get()); }

WDL_String& WDL_String::operator=(const WDL_String& other) {
  if (this != &other) Set(other.Get());
  return *this;
}

const char* WDL_String::Get() const { return m_chars.GetSize() ? m_chars.Get() : g_emptyText; }

// Counts up to the terminator because the buffer's size can be larger: SetLen, DeleteSub and
// setting an empty text write characters without shrinking the buffer.
int WDL_String::GetLength() const {
  return m_chars.GetSize() ? static_cast<int>(std::strlen(m_chars.Get())) : 0;
}

bool WDL_String::Set(const char* text, int maxLen) {
  const int length = BoundedLength(text, maxLen);
  if (length == 0) {
    // Clearing keeps the memory and allocates nothing, so it cannot fail; a string that never had
    // a buffer already reads as empty.
    if (m_chars.GetSize()) m_chars.Get()[0] = 0;
    return true;
  }
  // text may point into this string: copy before the old characters can move.
  WDL_TypedBuf<char> chars;
  if (!chars.Resize(length + 1)) return false;
  std::memcpy(chars.Get(), text, static_cast<std::size_t>(length));
  chars.Get()[length] = 0;
  // Nothing has been written to m_chars yet, so a failure here leaves the old text whole.
  if (!m_chars.Resize(length + 1)) return false;
  std::memcpy(m_chars.Get(), chars.Get(), static_cast<std::size_t>(length + 1));
  return true;
}

bool WDL_String::Append(const char* text, int maxLen) {
  const int length = BoundedLength(text, maxLen);
  if (length == 0) return true;
  const int oldLength = GetLength();
  // Appending a string to itself relies on this copy: the resize below may move the block that
  // text points into.
  WDL_TypedBuf<char> chars;
  if (!chars.Resize(length)) return false;
  std::memcpy(chars.Get(), text, static_cast<std::size_t>(length));
  if (!m_chars.Resize(oldLength + length + 1)) return false;
  std::memcpy(m_chars.Get() + oldLength, chars.Get(), static_cast<std::size_t>(length));
  m_chars.Get()[oldLength + length] = 0;
  return true;
}

bool WDL_String::AppendFormattedArgs(int maxLen, const char* format, va_list args) {
  if (maxLen <= 0 || !format) return true;
  WDL_TypedBuf<char> chars;
  if (!chars.Resize(maxLen + 1)) return false;
  // The size passed includes the terminator, so longer output is cut to maxLen characters: with
  // maxLen 3, "12345" becomes "123".
  std::vsnprintf(chars.Get(), static_cast<std::size_t>(maxLen + 1), format, args);
  return Append(chars.Get());
}

bool WDL_String::SetFormatted(int maxLen, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Formatting into a separate string keeps this one unchanged while the arguments are read, so
  // they may include this string's own characters.
  WDL_String text;
  const bool ok = text.AppendFormattedArgs(maxLen, format, args);
  va_end(args);
  return ok && Set(text.Get());
}

bool WDL_String::AppendFormatted(int maxLen, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool ok = AppendFormattedArgs(maxLen, format, args);
  va_end(args);
  return ok;
}

void WDL_String::DeleteSub(int pos, int count) {
  const int length = GetLength();
  if (pos < 0 || pos >= length || count <= 0) return;
  if (count > length - pos) count = length - pos;
  char* chars = m_chars.Get();
  // The extra one moves the terminator too. Removing 2 characters at 1 from "abcdef" moves 4
  // bytes, "def" and its zero, giving "adef".
  std::memmove(chars + pos, chars + pos + count,
               static_cast<std::size_t>(length - pos - count + 1));
}

void WDL_String::SetLen(int length) {
  if (length >= 0 && length < GetLength()) m_chars.Get()[length] = 0;
}

// Growable, always-terminated text. Operations that need memory answer false when it runs out and
// leave the text as it was.
#pragma once

#include <cstdarg>

#include "WDL_HeapBuf.h"

class WDL_String {
 public:
  // Empty text. Any thread.
  WDL_String() = default;
  // Copy of text (at most maxLen characters when maxLen > 0; null counts as empty).
  explicit WDL_String(const char* text, int maxLen = 0);
  WDL_String(const WDL_String& other);
  WDL_String& operator=(const WDL_String& other);

  // The characters with their terminating zero; never null. Any thread.
  const char* Get() const;
  // Number of characters before the terminator.
  int GetLength() const;

  // Replaces the text with text, cut to maxLen characters when maxLen > 0; null counts as empty.
  bool Set(const char* text, int maxLen = 0);
  // Appends text, cut to maxLen characters when maxLen > 0; null appends nothing.
  bool Append(const char* text, int maxLen = 0);
  // Replaces the text with printf-style output, at most maxLen characters.
  bool SetFormatted(int maxLen, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;
  // Appends printf-style output, at most maxLen characters.
  bool AppendFormatted(int maxLen, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;
  // Removes count characters starting at pos; the parts outside the text are ignored.
  void DeleteSub(int pos, int count);
  // Cuts the text to its first length characters; a longer length changes nothing.
  void SetLen(int length);

 private:
  bool AppendFormattedArgs(int maxLen, const char* format, va_list args);

  WDL_TypedBuf<char> m_chars;  // characters and terminator; empty means ""
};

// UTF-16 text in a caller's fixed-size buffer, the form every VST3 string field takes: copies
// that are always cut to fit and terminated, 8-bit conversions one character per code unit, and
// number printing and scanning.
#pragma once

#include "vst3_base.h"

namespace Steinberg {

// Code units before the terminator; 0 for null. Any thread.
int32 strlen16(const char16* text);

class UString {
 public:
  // size: the buffer's room in code units, terminator included.
  UString(char16* buffer, int32 size) : Buffer(buffer), Size(size) {}

  int32 getSize() const { return Size; }
  int32 getLength() const;
  const char16* get() const { return Buffer; }

  // Copies text (null counts as empty), widening each 8-bit character to one code unit, at most
  // length characters when length is not negative.
  UString& fromAscii(const char8* text, int32 length = -1);
  UString& assign(const char16* text, int32 length = -1);
  // Narrows into out (room for outSize characters, terminator included), keeping the low byte of
  // each code unit.
  void toAscii(char8* out, int32 outSize) const;

  // "%.*f" of value with precision decimals; false (and empty) when it does not fit.
  bool printFloat(double value, int32 precision = 4);
  bool printInt(int64 value);
  // The finite number at the start of the text (after blanks); trailing text is ignored.
  bool scanFloat(double& value) const;
  bool scanInt(int64& value) const;

 private:
  char16* Buffer;
  int32 Size;
};

}  // namespace Steinberg

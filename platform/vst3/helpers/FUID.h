// A class identifier: 16 bytes in the platform's identifier order, made from the four words of
// its text form, so that one class has the same text everywhere.
#pragma once

#include "vst3_base.h"

namespace Steinberg {

class FUID {
 public:
  // All zero.
  FUID();
  FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4);
  static FUID fromTUID(const TUID uid);

  bool operator==(const FUID& other) const { return iidEqual(data, other.data); }
  bool operator!=(const FUID& other) const { return !(*this == other); }
  bool isValid() const;

  // The 16 bytes as hosts compare them.
  const TUID& toTUID() const { return data; }
  void toTUID(TUID out) const;
  // Word 1 to 4 of the text form.
  uint32 getLong1() const;
  uint32 getLong2() const;
  uint32 getLong3() const;
  uint32 getLong4() const;
  // The 32 hexadecimal digits of the four words, upper case, terminated: room for 33 characters.
  void toString(char8* out) const;

 private:
  TUID data;
};

}  // namespace Steinberg

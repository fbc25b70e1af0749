/*
 * Packs four 32-bit words into 16 stored bytes and reads them back. With VST3_COM_COMPATIBLE the
 * first eight bytes are ordered differently, so only words 1 and 2 need two readings; toString
 * goes through the getters and gives the same text either way.
 */
#include "FUID.h"

#include <cstdio>

namespace Steinberg {

namespace {

// The uint8 step prevents sign extension: byte 0xFF must widen to 0x000000FF, or it would
// overwrite the other bytes in the OR.
uint32 Byte(const TUID data, int i) { return static_cast<uint8>(data[i]); }

uint32 BigEndianWord(const TUID data, int first) {
  return Byte(data, first) << 24 | Byte(data, first + 1) << 16 | Byte(data, first + 2) << 8 |
         Byte(data, first + 3);
}

}  // namespace

FUID::FUID() { std::memset(data, 0, sizeof(TUID)); }

FUID::FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4) {
  const TUID bytes = VST3_INLINE_UID(l1, l2, l3, l4);
  std::memcpy(data, bytes, sizeof(TUID));
}

FUID FUID::fromTUID(const TUID uid) {
  FUID id;
  std::memcpy(id.data, uid, sizeof(TUID));
  return id;
}

bool FUID::isValid() const {
  for (int8 byte : data) {
    if (byte != 0) return true;
  }
  return false;
}

void FUID::toTUID(TUID out) const { std::memcpy(out, data, sizeof(TUID)); }

#if VST3_COM_COMPATIBLE
uint32 FUID::getLong1() const {
  return Byte(data, 3) << 24 | Byte(data, 2) << 16 | Byte(data, 1) << 8 | Byte(data, 0);
}
// Two 16-bit halves, each low byte first: bytes 34 12 78 56 give 0x12345678.
uint32 FUID::getLong2() const {
  return Byte(data, 5) << 24 | Byte(data, 4) << 16 | Byte(data, 7) << 8 | Byte(data, 6);
}
#else
uint32 FUID::getLong1() const { return BigEndianWord(data, 0); }
uint32 FUID::getLong2() const { return BigEndianWord(data, 4); }
#endif
uint32 FUID::getLong3() const { return BigEndianWord(data, 8); }
uint32 FUID::getLong4() const { return BigEndianWord(data, 12); }

void FUID::toString(char8* out) const {
  std::snprintf(out, 33, "%08X%08X%08X%08X", getLong1(), getLong2(), getLong3(), getLong4());
}

}  // namespace Steinberg

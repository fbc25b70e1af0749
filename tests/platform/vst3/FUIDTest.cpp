// Class identifiers: the bytes of the four words in the platform's order, and back.
#include <gtest/gtest.h>

#include "FUID.h"

namespace {

using namespace Steinberg;

std::string Hex(const TUID bytes) {
  std::string hex;
  char pair[3];
  for (int i = 0; i < 16; ++i) {
    // Through unsigned char, because a signed char of 0x80 or more would be widened to a negative
    // number and print as FFFFFF80 and the like.
    std::snprintf(pair, sizeof(pair), "%02X", static_cast<unsigned char>(bytes[i]));
    hex += pair;
  }
  return hex;
}

TEST(FUID, BytesOfTheFourWords) {
  // Sixteen different byte values, so any exchanged pair shows in the text.
  const FUID id(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);
#if defined(_WIN32)
  // The first word is reversed whole, while the second is reversed as two 16-bit halves: 0506 0708
  // becomes 0605 0807.
  EXPECT_EQ(Hex(id.toTUID()), "0403020106050807090A0B0C0D0E0F10");
#else
  EXPECT_EQ(Hex(id.toTUID()), "0102030405060708090A0B0C0D0E0F10");
#endif
  EXPECT_EQ(id.getLong1(), 0x01020304u);
  EXPECT_EQ(id.getLong2(), 0x05060708u);
  EXPECT_EQ(id.getLong3(), 0x090A0B0Cu);
  EXPECT_EQ(id.getLong4(), 0x0D0E0F10u);
  char text[33];
  // The text keeps the word order on every platform. It needs 32 digits and a terminating null.
  id.toString(text);
  EXPECT_STREQ(text, "0102030405060708090A0B0C0D0E0F10");
}

TEST(FUID, CopiesAndComparisons) {
  const FUID id(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
  TUID copy;
  id.toTUID(copy);
  EXPECT_EQ(FUID::fromTUID(copy), id);
  EXPECT_NE(FUID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697803), id);
  EXPECT_TRUE(id.isValid());
  EXPECT_FALSE(FUID().isValid());
  EXPECT_EQ(FUID(), FUID(0, 0, 0, 0));
}

}  // namespace

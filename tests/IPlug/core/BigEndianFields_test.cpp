/*
 * Checks that BigEndianWriter and BigEndianReader store and read chunk fields high byte first, and
 * that a reader which runs past the end stays failed and hands out zeros.
 */
#include "BigEndianFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
std::vector<unsigned char> Bytes(const ByteChunk& chunk) {
  return std::vector<unsigned char>(chunk.GetData(), chunk.GetData() + chunk.GetSize());
}
}  // namespace

TEST(BigEndianFields, WritesMostSignificantByteFirst) {
  ByteChunk chunk;
  BigEndianWriter out(&chunk);
  out.PutInt(0x43636e4b);  // 'CcnK'
  // Two's complement: -2 is FF FF FF FE.
  out.PutInt(-2);
  out.PutFloat(1.0f);
  out.PutFloat(-0.5f);
  out.PutZeros(3);
  out.PutBytes("ab", 2);
  EXPECT_TRUE(out.Ok());
  const std::vector<unsigned char> expected = {'C',  'c',  'n',  'K',  0xFF, 0xFF, 0xFF,
                                               0xFE, 0x3F, 0x80, 0x00, 0x00, 0xBF, 0x00,
                                               0x00, 0x00, 0,    0,    0,    'a',  'b'};
  EXPECT_EQ(Bytes(chunk), expected);
}

TEST(BigEndianFields, ReadsBackAndFailsPastTheEnd) {
  ByteChunk chunk;
  BigEndianWriter out(&chunk);
  out.PutInt(-123456789);
  out.PutFloat(0.25f);
  out.PutBytes("xy", 2);  // two bytes: too short for another field
  BigEndianReader in(chunk, 0);
  EXPECT_EQ(in.GetInt(), -123456789);
  EXPECT_EQ(in.GetFloat(), 0.25f);
  EXPECT_EQ(in.Remaining(), 2);
  EXPECT_TRUE(in.Ok());
  // Eight of the ten bytes are used, so a four-byte field no longer fits.
  EXPECT_EQ(in.GetInt(), 0) << "a field that does not fit reads as 0";
  EXPECT_FALSE(in.Ok());
  EXPECT_EQ(in.GetPos(), -1);
  EXPECT_EQ(in.Remaining(), 0);

  BigEndianReader later(chunk, 4);
  later.Skip(2);
  // 4 + 2 = 6: the last two bytes of 0.25f, both zero, followed by 'x' and 'y'.
  EXPECT_EQ(later.GetInt(), 0x00007879) << "reads at the position it was moved to";
  char name[4] = {'k', 'k', 'k', 'k'};
  later.GetBytes(name, 4);
  EXPECT_FALSE(later.Ok());
  // The failed read clears the buffer instead of leaving the old letters.
  EXPECT_EQ(std::vector<char>(name, name + 4), std::vector<char>(4, 0));

  BigEndianReader negative(chunk, -1);
  EXPECT_EQ(negative.GetFloat(), 0.0f);
  EXPECT_FALSE(negative.Ok());
  BigEndianReader skipping(chunk, 0);
  // One byte beyond the chunk's ten.
  skipping.Skip(11);
  EXPECT_FALSE(skipping.Ok());
}

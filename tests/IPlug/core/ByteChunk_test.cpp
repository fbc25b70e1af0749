/*
 * Exercises a growable byte buffer that is written by appending and read by position. An append
 * answers the new total size, and a read answers the position just after what it took, so one
 * answer can serve as the position of the next read. A read that does not fit answers -1 and
 * leaves the caller's variable as it was, while an append that finds no memory answers the
 * unchanged size. The expected numbers are plain byte sums over small chunks.
 */
#include "ByteChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "AllocationControl.h"
#include "WDL_String.h"

TEST(ByteChunk, AppendAndReadValues) {
  ByteChunk chunk;
  EXPECT_EQ(chunk.GetData(), nullptr);
  EXPECT_EQ(chunk.AppendValue(int32_t{7}), 4);
  // The values are packed without padding: 4 bytes of int plus 8 of double make 12, so the double
  // is later read from the unaligned position 4.
  EXPECT_EQ(chunk.AppendValue(2.5), 12);
  EXPECT_EQ(chunk.AppendValue(true), 13);
  int32_t i = 0;
  double d = 0;
  bool b = false;
  EXPECT_EQ(chunk.ReadValue(&i, 0), 4);
  EXPECT_EQ(chunk.ReadValue(&d, 4), 12);
  EXPECT_EQ(chunk.ReadValue(&b, 12), 13);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(b);
}

TEST(ByteChunk, ReadsOutsideTheChunkAnswerMinusOne) {
  ByteChunk chunk;
  chunk.AppendValue(1.0);
  struct Case {
    int pos;
    int expected;
  };
  // Eight bytes are stored, so a double fits at position 0 alone; at 1 it would need a ninth byte.
  const Case cases[] = {{0, 8}, {1, -1}, {8, -1}, {-1, -1}, {-100, -1}, {1000, -1}};
  for (const Case& c : cases) {
    double value = 42.0;
    EXPECT_EQ(chunk.ReadValue(&value, c.pos), c.expected) << c.pos;
    if (c.expected < 0) {
      EXPECT_EQ(value, 42.0);
    }
  }
  unsigned char bytes[4];
  EXPECT_EQ(chunk.ReadBytes(bytes, 4, 4), 8);
  EXPECT_EQ(chunk.ReadBytes(bytes, 4, 5), -1);
  EXPECT_EQ(chunk.ReadBytes(bytes, -1, 0), -1);
}

TEST(ByteChunk, StringsRoundTrip) {
  ByteChunk chunk;
  EXPECT_EQ(chunk.AppendString("abc"), 7);
  // An empty string still stores its four-byte length: 7 + 4 = 11. The next one adds 4 + 2 and
  // ends at 17.
  EXPECT_EQ(chunk.AppendString(""), 11);
  EXPECT_EQ(chunk.AppendString(WDL_String("xy")), 17);
  int32_t length = 0;
  chunk.ReadValue(&length, 0);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(std::memcmp(chunk.GetData() + 4, "abc", 3), 0);

  WDL_String text("old");
  EXPECT_EQ(chunk.ReadString(&text, 0), 7);
  EXPECT_STREQ(text.Get(), "abc");
  EXPECT_EQ(chunk.ReadString(&text, 7), 11);
  EXPECT_STREQ(text.Get(), "abc");  // a length of 0 leaves the string as it was
  EXPECT_EQ(chunk.ReadString(&text, 11), 17);
  EXPECT_STREQ(text.Get(), "xy");
}

TEST(ByteChunk, ReadStringRejectsBadLengths) {
  struct Case {
    int32_t storedLength;
    int extraBytes;
  };
  // A length of 5 with 4 bytes behind it is one short. Adding 0x7fffffff to the position after the
  // length would overflow an int, so that sum cannot serve as the check.
  const Case cases[] = {{-1, 10}, {-100000, 0}, {5, 4}, {0x7fffffff, 8}};
  for (const Case& c : cases) {
    ByteChunk chunk;
    chunk.AppendValue(c.storedLength);
    for (int i = 0; i < c.extraBytes; ++i) chunk.AppendValue('z');
    WDL_String text("kept");
    EXPECT_EQ(chunk.ReadString(&text, 0), -1) << c.storedLength;
    EXPECT_STREQ(text.Get(), "kept");
  }
  // One byte cannot hold even the length field.
  ByteChunk shortChunk;
  shortChunk.AppendValue(char{1});
  WDL_String text;
  EXPECT_EQ(shortChunk.ReadString(&text, 0), -1);
}

TEST(ByteChunk, ReadStringStopsAtAZeroByte) {
  ByteChunk chunk;
  chunk.AppendValue(int32_t{5});
  // The size is passed explicitly because the literal holds a zero byte. The read still steps over
  // all 4 + 5 = 9 bytes, although the text ends after "ab".
  chunk.AppendBytes("ab\0cd", 5);
  WDL_String text;
  EXPECT_EQ(chunk.ReadString(&text, 0), 9);
  EXPECT_STREQ(text.Get(), "ab");
}

TEST(ByteChunk, ChunksSizesAndRemoval) {
  ByteChunk a, b;
  a.AppendValue(int32_t{1});
  b.AppendValue(int32_t{2});
  EXPECT_EQ(a.AppendChunk(&b), 8);
  // Source and destination are the same chunk, so growing may move the bytes being copied.
  EXPECT_EQ(a.AppendChunk(&a), 16);
  int32_t values[4] = {};
  EXPECT_EQ(a.ReadBytes(values, 16, 0), 16);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 2);
  EXPECT_EQ(values[2], 1);
  EXPECT_EQ(values[3], 2);
  EXPECT_EQ(a.SetSize(3), 3);
  EXPECT_EQ(a.SetSize(-1), 3);
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
}

TEST(ByteChunk, FailedAppendsAppendNothing) {
  ByteChunk chunk;
  chunk.AppendValue(int32_t{9});
  ByteChunk big;
  // Sized before the failure scope starts, since this needs memory itself.
  big.SetSize(4096);
  ScopedAllocationFailure failing;
  // The answer 4 also shows that no length field stays behind without its characters.
  EXPECT_EQ(chunk.AppendString("a longer text than four bytes of room"), 4);
  EXPECT_EQ(chunk.AppendChunk(&big), 4);
  EXPECT_EQ(chunk.AppendBytes(big.GetData(), 4096), 4);
  int32_t value = 0;
  EXPECT_EQ(chunk.ReadValue(&value, 0), 4);
  EXPECT_EQ(value, 9);
}

/*
 * Checks that a data object copies the bytes it is created from, reads them back whole or by
 * range, and compares by content. Invalid ranges must leave the target untouched, and invalid
 * creation arguments must give null, while a length of zero still makes an object.
 */
#include <vector>

#include "CFTestSupport.h"

namespace {

class CFDataTest : public CFBalancedTest {};

TEST_F(CFDataTest, BytesAreCopiedAndReadBack) {
  std::vector<UInt8> bytes(184);
  // The cast keeps the value modulo 256, so byte 183 is 1281 - 5 * 256 = 1.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<UInt8>(i * 7);
  CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes.data(), 184);
  bytes[0] = 99;  // the buffer holds its own copy
  ASSERT_EQ(CFDataGetLength(data), 184);
  EXPECT_EQ(CFDataGetBytePtr(data)[0], 0);
  EXPECT_EQ(CFDataGetBytePtr(data)[183], static_cast<UInt8>(183 * 7));

  UInt8 part[4] = {};
  // Location 10 and length 4 cover bytes 10 to 13, which hold 70, 77, 84 and 91.
  CFDataGetBytes(data, CFRangeMake(10, 4), part);
  EXPECT_EQ(part[0], 70);
  EXPECT_EQ(part[3], static_cast<UInt8>(13 * 7));
  CFRelease(data);
}

TEST_F(CFDataTest, RangesOutsideTheBufferCopyNothing) {
  const UInt8 bytes[3] = {1, 2, 3};
  CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes, 3);
  // The first range starts inside the buffer but would end at 4, past the length of 3; it is
  // refused whole, not cut short. The other two have a negative location and a negative length.
  const CFRange outside[] = {CFRangeMake(2, 2), CFRangeMake(-1, 1), CFRangeMake(0, -1)};
  for (const CFRange& range : outside) {
    UInt8 target[4] = {9, 9, 9, 9};
    CFDataGetBytes(data, range, target);
    EXPECT_EQ(target[0], 9);
  }
  CFRelease(data);
}

TEST_F(CFDataTest, EmptyAndInvalidBuffers) {
  CFDataRef empty = CFDataCreate(kCFAllocatorDefault, nullptr, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(CFDataGetLength(empty), 0);
  // An empty buffer has no byte pointer, so a null pointer here does not mean that creation
  // failed.
  EXPECT_EQ(CFDataGetBytePtr(empty), nullptr);
  CFRelease(empty);
  const UInt8 byte = 1;
  EXPECT_EQ(CFDataCreate(kCFAllocatorDefault, &byte, -1), nullptr);
  EXPECT_EQ(CFDataCreate(kCFAllocatorDefault, nullptr, 4), nullptr);
}

TEST_F(CFDataTest, EqualityComparesBytes) {
  const UInt8 a[] = {1, 2, 3};
  const UInt8 b[] = {1, 2, 4};
  CFDataRef first = CFDataCreate(kCFAllocatorDefault, a, 3);
  CFDataRef same = CFDataCreate(kCFAllocatorDefault, a, 3);
  CFDataRef other = CFDataCreate(kCFAllocatorDefault, b, 3);
  EXPECT_TRUE(CFEqual(first, same));
  EXPECT_FALSE(CFEqual(first, other));
  CFRelease(first);
  CFRelease(same);
  CFRelease(other);
}

}  // namespace

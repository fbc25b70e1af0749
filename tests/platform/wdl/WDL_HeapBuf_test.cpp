/*
 * Checks a growable buffer through its size, its contents and the number of allocations it makes.
 * Contents must survive growing and shrinking, and a failed growth must leave both size and
 * contents alone. The helpers that make allocations fail or count them are created after the setup
 * that needs memory, so their place within a test matters.
 */
#include "WDL_HeapBuf.h"

#include <gtest/gtest.h>

#include "AllocationControl.h"

TEST(WDL_HeapBuf, StartsEmpty) {
  WDL_HeapBuf buf;
  EXPECT_EQ(buf.GetSize(), 0);
  EXPECT_EQ(buf.Get(), nullptr);
}

TEST(WDL_HeapBuf, ResizeKeepsContents) {
  WDL_TypedBuf<int> buf;
  ASSERT_TRUE(buf.Resize(3));
  for (int i = 0; i < 3; ++i) buf.Get()[i] = i + 10;
  ASSERT_TRUE(buf.Resize(1000));
  EXPECT_EQ(buf.GetSize(), 1000);
  EXPECT_EQ(buf.Get()[0], 10);
  EXPECT_EQ(buf.Get()[2], 12);
  ASSERT_TRUE(buf.Resize(2));
  EXPECT_EQ(buf.GetSize(), 2);
  EXPECT_EQ(buf.Get()[1], 11);
}

TEST(WDL_HeapBuf, NegativeSizeFailsAndChangesNothing) {
  WDL_TypedBuf<char> buf;
  ASSERT_TRUE(buf.Resize(4));
  EXPECT_FALSE(buf.Resize(-1));
  EXPECT_EQ(buf.GetSize(), 4);
}

TEST(WDL_HeapBuf, FailedGrowthReportsAndKeepsSizeAndContents) {
  WDL_TypedBuf<char> buf;
  ASSERT_TRUE(buf.Add("abc", 3));
  const int capacityProbe = 4096;
  ScopedAllocationFailure failing;
  EXPECT_FALSE(buf.Resize(capacityProbe));
  EXPECT_FALSE(buf.Add("defghijklmnopqrstuvwxyz0123456789", 33));
  EXPECT_EQ(buf.GetSize(), 3);
  EXPECT_EQ(buf.Get()[0], 'a');
  EXPECT_EQ(buf.Get()[2], 'c');
  // Shrinking needs no memory.
  EXPECT_TRUE(buf.Resize(1));
}

TEST(WDL_HeapBuf, ReservedRoomAvoidsLaterAllocation) {
  WDL_TypedBuf<double> buf;
  // Reserving makes room without changing the size, and its own allocation comes before the
  // counter starts.
  ASSERT_TRUE(buf.Reserve(256));
  ScopedAllocationCounter counter;
  ASSERT_TRUE(buf.Resize(256));
  ASSERT_TRUE(buf.Resize(10));
  ASSERT_TRUE(buf.Resize(200));
  EXPECT_EQ(counter.Count(), 0);
}

TEST(WDL_HeapBuf, AppendsAreAmortised) {
  WDL_TypedBuf<unsigned char> buf;
  ScopedAllocationCounter counter;
  for (int i = 0; i < 10000; ++i) ASSERT_TRUE(buf.Add(static_cast<unsigned char>(i)));
  EXPECT_EQ(buf.GetSize(), 10000);
  EXPECT_EQ(buf.Get()[9999], static_cast<unsigned char>(9999));
  // Doubling from one byte would pass 10000 after 14 steps, while an allocation for each append
  // would need 10000.
  EXPECT_LT(counter.Count(), 40);
}

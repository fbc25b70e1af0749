/*
 * Checks the size rules of the memory and system bitmaps: how a requested width becomes a row
 * span, what resize reports, and that a size which is zero, negative or too large leaves an empty
 * bitmap with no pixels.
 */
#include "lice_bitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(LiceMemBitmap, HasTheSizeAskedForWithRowsPaddedToTheAlignment) {
  LICE_MemBitmap bm(5, 3, 4);
  EXPECT_EQ(bm.getWidth(), 5);
  EXPECT_EQ(bm.getHeight(), 3);
  // The width of 5 is rounded up to the next multiple of 4, so the last pixel in memory is at
  // index 8 x 3 - 1.
  EXPECT_EQ(bm.getRowSpan(), 8);
  ASSERT_NE(bm.getBits(), nullptr);
  EXPECT_EQ(bm.getBits()[8 * 3 - 1], 0u) << "new pixels are transparent black";
  EXPECT_FALSE(bm.isFlipped());
  EXPECT_EQ(bm.getDC(), nullptr);
}

TEST(LiceMemBitmap, DefaultIsEmpty) {
  LICE_MemBitmap bm;
  EXPECT_EQ(bm.getWidth(), 0);
  EXPECT_EQ(bm.getHeight(), 0);
  EXPECT_EQ(bm.getBits(), nullptr);
}

TEST(LiceMemBitmap, ResizeReportsWhetherTheSizeChanged) {
  LICE_MemBitmap bm(2, 2);
  EXPECT_FALSE(bm.resize(2, 2));
  EXPECT_TRUE(bm.resize(3, 1));
  EXPECT_EQ(bm.getWidth(), 3);
  EXPECT_EQ(bm.getHeight(), 1);
  // One zero side empties the bitmap, so the height reads 0 and not 7.
  EXPECT_TRUE(bm.resize(0, 7));
  EXPECT_EQ(bm.getWidth(), 0);
  EXPECT_EQ(bm.getHeight(), 0);
  EXPECT_EQ(bm.getBits(), nullptr);
}

TEST(LiceMemBitmap, ImpossibleSizeLeavesAnEmptyBitmap) {
  // Ten billion pixels exceed a 32-bit count.
  LICE_MemBitmap bm(100000, 100000);
  EXPECT_EQ(bm.getWidth(), 0);
  EXPECT_EQ(bm.getBits(), nullptr);
  LICE_MemBitmap negative(-3, 4);
  EXPECT_EQ(negative.getWidth(), 0);
}

TEST(LiceSysBitmap, RowSpanIsTheWidth) {
  LICE_SysBitmap bm(1000, 960);
  EXPECT_EQ(bm.getWidth(), 1000);
  EXPECT_EQ(bm.getHeight(), 960);
  EXPECT_EQ(bm.getRowSpan(), 1000);
  ASSERT_NE(bm.getBits(), nullptr);
  EXPECT_TRUE(bm.resize(10, 20));
  EXPECT_EQ(bm.getRowSpan(), 10);
}

}  // namespace

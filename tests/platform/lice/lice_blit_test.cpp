/*
 * Checks which pixels the blit, copy and clear calls touch, leaving the blend arithmetic aside by
 * copying at full weight. Most sources hold coordinate pixels, whose value tells where they came
 * from, so a destination pixel shows whether it was written and from which place. The clipping
 * table compares every destination pixel with a simple per-pixel rule; the other tests fix single
 * promises such as overlap, null bitmaps and exclusive edges.
 */
#include "lice_blit.h"

#include <gtest/gtest.h>

#include <climits>

#include "bitmap_helpers.h"

namespace {

using lice_testing::At;
using lice_testing::Coord;
using lice_testing::Rgba;

// A colour for pixels that must stay untouched.
const LICE_pixel kBackground = LICE_RGBA(7, 7, 7, 7);

// Arguments of one blit. srcw and srch are a width and a height, not a right and bottom edge.
struct ClipCase {
  const char* name;
  int dstx, dsty, srcx, srcy, srcw, srch;
};

// A 3 by 3 source of coordinate pixels blitted onto a 4 by 4 destination; every destination
// pixel must hold either the background or the source pixel that lies under it.
const ClipCase kClipCases[] = {
    {"inside", 1, 1, 0, 0, 3, 3},
    {"partly off the left of the destination", -2, 0, 0, 0, 3, 3},
    {"partly off the top of the destination", 0, -1, 0, 0, 3, 3},
    {"partly off the right of the destination", 3, 0, 0, 0, 3, 3},
    {"partly off the bottom of the destination", 0, 2, 0, 0, 3, 3},
    {"source rectangle starts left of and above the source", 0, 0, -1, -2, 3, 3},
    {"source rectangle runs past the source's right and bottom", 0, 0, 1, 2, 5, 5},
    {"source rectangle much larger than both bitmaps", -1, -1, 0, 0, INT_MAX, INT_MAX},
    {"sub-rectangle of the source", 2, 2, 1, 1, 1, 2},
    {"entirely off the destination", 4, 0, 0, 0, 3, 3},
    {"entirely off the source", 0, 0, 3, 0, 3, 3},
    {"zero size", 0, 0, 0, 0, 0, 3},
    {"negative size", 0, 0, 0, 0, -3, 3},
    {"extreme coordinates", INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX},
};

class BlitClipping : public ::testing::TestWithParam<ClipCase> {};

// Works out from each destination pixel which source pixel lies under it. With dstx = -2, column 0
// shows source column 2, and column 1 would need column 3, which does not exist, so it keeps the
// background.
TEST_P(BlitClipping, CopiesExactlyTheOverlap) {
  const ClipCase& c = GetParam();
  auto dest = lice_testing::MakeFilled(4, 4, kBackground);
  auto src = lice_testing::MakeCoordinates(3, 3);
  LICE_Blit(dest.get(), src.get(), c.dstx, c.dsty, c.srcx, c.srcy, c.srcw, c.srch, 1.0f,
            LICE_BLIT_MODE_COPY);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Computed in 64 bits because the extreme rows overflow int: 0 - INT_MIN + INT_MAX is about
      // 4.29 billion.
      const long long sx = static_cast<long long>(x) - c.dstx + c.srcx;
      const long long sy = static_cast<long long>(y) - c.dsty + c.srcy;
      // A negative width or height makes this range empty, so such rows expect only background.
      const bool inRect = sx >= c.srcx && sx < static_cast<long long>(c.srcx) + c.srcw &&
                          sy >= c.srcy && sy < static_cast<long long>(c.srcy) + c.srch;
      const bool inSrc = sx >= 0 && sx < 3 && sy >= 0 && sy < 3;
      const LICE_pixel expected =
          inRect && inSrc ? Coord(static_cast<int>(sx), static_cast<int>(sy)) : kBackground;
      EXPECT_EQ(Rgba(At(*dest, x, y)), Rgba(expected)) << c.name << " at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BlitClipping, ::testing::ValuesIn(kClipCases));

TEST(LiceBlit, LargeSourceOntoSmallerSurfaceCopiesOnlyWhatFits) {
  // A 2000 by 2000 background on a 1000 by 960 surface: the blit asks for the whole source.
  LICE_MemBitmap src(2000, 2000);
  // The low and high bytes of x and y fill the four channels, so every pixel has its own value.
  // With the low bytes alone, a row or column shifted by 256 would look right.
  for (int y = 0; y < 2000; ++y) {
    for (int x = 0; x < 2000; ++x)
      src.getBits()[y * src.getRowSpan() + x] = LICE_RGBA(x, y, x >> 8, y >> 8);
  }
  LICE_SysBitmap dest(1000, 960);
  LICE_Blit(&dest, &src, 0, 0, 0, 0, 2000, 2000, 1.0f, LICE_BLIT_MODE_COPY);
  // The far corners of the surface show that the clipped rows were stepped with each bitmap's own
  // row span.
  EXPECT_EQ(At(dest, 999, 959), At(src, 999, 959));
  EXPECT_EQ(At(dest, 0, 959), At(src, 0, 959));
  EXPECT_EQ(At(dest, 999, 0), At(src, 999, 0));
}

TEST(LiceBlit, RectOverloadTakesRightAndBottomAsExclusive) {
  auto dest = lice_testing::MakeFilled(3, 3, kBackground);
  auto src = lice_testing::MakeCoordinates(3, 3);
  // Columns 1 and 2 of row 1: right = 3 and bottom = 2 are not included, so exactly two pixels are
  // copied.
  const RECT r = {1, 1, 3, 2};
  LICE_Blit(dest.get(), src.get(), 0, 0, &r, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_EQ(At(*dest, 0, 0), Coord(1, 1));
  EXPECT_EQ(At(*dest, 1, 0), Coord(2, 1));
  EXPECT_EQ(At(*dest, 2, 0), kBackground);
  EXPECT_EQ(At(*dest, 0, 1), kBackground);
  // A null rectangle stands for the whole source. Only its first row fits at y = 2.
  LICE_Blit(dest.get(), src.get(), 0, 2, nullptr, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_EQ(At(*dest, 2, 2), Coord(2, 0));
}

// Shifts a row right by one within the same bitmap. Copying from left to right would read pixels
// already overwritten and spread the first one over the whole row.
TEST(LiceBlit, OverlappingBlitWithinOneBitmapReadsTheOriginalPixels) {
  auto bm = lice_testing::MakeCoordinates(4, 1);
  LICE_Blit(bm.get(), bm.get(), 1, 0, 0, 0, 3, 1, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_EQ(At(*bm, 0, 0), Coord(0, 0));
  EXPECT_EQ(At(*bm, 1, 0), Coord(0, 0));
  EXPECT_EQ(At(*bm, 2, 0), Coord(1, 0));
  EXPECT_EQ(At(*bm, 3, 0), Coord(2, 0));
}

// Tries an empty and a null bitmap on each side. The calls must return without drawing, and the
// one real bitmap, used as source too, must stay unchanged.
TEST(LiceBlit, NullOrEmptyBitmapsDrawNothing) {
  auto dest = lice_testing::MakeFilled(2, 2, kBackground);
  LICE_MemBitmap empty;
  LICE_Blit(dest.get(), &empty, 0, 0, 0, 0, 2, 2, 1.0f, 0);
  LICE_Blit(dest.get(), nullptr, 0, 0, 0, 0, 2, 2, 1.0f, 0);
  LICE_Blit(&empty, dest.get(), 0, 0, 0, 0, 2, 2, 1.0f, 0);
  LICE_Blit(nullptr, dest.get(), 0, 0, 0, 0, 2, 2, 1.0f, 0);
  EXPECT_EQ(lice_testing::CountNot(*dest, kBackground), 0);
}

// The destination starts larger than the source, so it has to be resized and not just drawn into.
// Copying an empty bitmap empties it as well.
TEST(LiceCopy, GivesTheDestinationTheSourceSizeAndPixels) {
  auto src = lice_testing::MakeCoordinates(3, 2);
  LICE_MemBitmap dest(9, 9);
  LICE_Copy(&dest, src.get());
  ASSERT_EQ(dest.getWidth(), 3);
  ASSERT_EQ(dest.getHeight(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(At(dest, x, y), Coord(x, y));
  }
  LICE_MemBitmap empty;
  LICE_Copy(&dest, &empty);
  EXPECT_EQ(dest.getWidth(), 0);
}

TEST(LiceClear, SetsEveryPixel) {
  LICE_MemBitmap bm(3, 2);
  LICE_Clear(&bm, LICE_RGBA(1, 2, 3, 4));
  EXPECT_EQ(lice_testing::CountNot(bm, LICE_RGBA(1, 2, 3, 4)), 0);
  // A null bitmap must simply be ignored; returning is the whole check.
  LICE_Clear(nullptr, 0);
}

// Each pixel is first ANDed with the mask, then ORed with the bits. The rectangle starts at x = -1
// with width 3, so only columns 0 and 1 remain after clipping and column 2 keeps its alpha of 200.
TEST(LiceClearRect, MasksAndSetsBitsInsideTheClippedRectangle) {
  auto bm = lice_testing::MakeFilled(3, 3, LICE_RGBA(10, 20, 30, 200));
  // Clearing the alpha channel while keeping the colours, the way a scratch bitmap is prepared.
  LICE_ClearRect(bm.get(), -1, 1, 3, 5, LICE_RGBA(255, 255, 255, 0), 0);
  EXPECT_EQ(At(*bm, 0, 0), LICE_RGBA(10, 20, 30, 200));
  EXPECT_EQ(At(*bm, 0, 1), LICE_RGBA(10, 20, 30, 0));
  EXPECT_EQ(At(*bm, 1, 2), LICE_RGBA(10, 20, 30, 0));
  EXPECT_EQ(At(*bm, 2, 1), LICE_RGBA(10, 20, 30, 200));
  // A mask of 0 wipes the pixel before the bits are set. The other order would leave 0 instead of
  // the alpha of 9.
  LICE_ClearRect(bm.get(), 2, 2, 1, 1, 0, LICE_RGBA(0, 0, 0, 9));
  EXPECT_EQ(At(*bm, 2, 2), LICE_RGBA(0, 0, 0, 9));
}

}  // namespace

/*
 * Checks scaled and rotated blits by drawing small source bitmaps onto a uniform background and
 * comparing each result with a mapping worked out by hand. Most sources encode their coordinates
 * in the pixel colour, so a destination pixel tells which source pixel it was read from. Pixels
 * that still show the background prove that nothing was drawn there. Sampling takes place at pixel
 * centres, for nearest and bilinear filtering alike, and the expected values rest on that.
 */
#include "lice_scaled_blit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bitmap_helpers.h"
#include "lice_blit.h"

namespace {

using lice_testing::At;
using lice_testing::Coord;
using lice_testing::Rgba;

const LICE_pixel kBackground = LICE_RGBA(7, 7, 7, 7);
const float kPi = 3.14159265358979f;

LICE_pixel Grey(int v) { return LICE_RGBA(v, v, v, 255); }

TEST(LiceScaledBlit, NearestDoublingRepeatsEachPixelTwice) {
  auto src = lice_testing::MakeCoordinates(2, 2);
  auto dest = lice_testing::MakeFilled(4, 4, kBackground);
  LICE_ScaledBlit(dest.get(), src.get(), 0, 0, 4, 4, 0, 0, 2, 2, 1.0f, LICE_BLIT_MODE_COPY);
  for (int y = 0; y < 4; ++y) {
    // Integer division gives the source pixel: destination columns 0 and 1 read column 0, columns
    // 2 and 3 read column 1.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(*dest, x, y), Coord(x / 2, y / 2)) << x << "," << y;
  }
}

TEST(LiceScaledBlit, NearestHalvingTakesThePixelUnderEachCentre) {
  auto src = lice_testing::MakeCoordinates(4, 1);
  auto dest = lice_testing::MakeFilled(2, 1, kBackground);
  LICE_ScaledBlit(dest.get(), src.get(), 0, 0, 2, 1, 0, 0, 4, 1, 1.0f, LICE_BLIT_MODE_COPY);
  // Each destination pixel covers two source pixels. The centre of the first is at 0.5 * 2 = 1.0,
  // which falls in pixel 1, and that of the second at 1.5 * 2 = 3.0, in pixel 3.
  EXPECT_EQ(At(*dest, 0, 0), Coord(1, 0));
  EXPECT_EQ(At(*dest, 1, 0), Coord(3, 0));
}

TEST(LiceScaledBlit, BilinearInterpolatesBetweenPixelCentresAndHoldsAtTheEdges) {
  auto src = lice_testing::MakeFilled(2, 1, Grey(0));
  src->getBits()[1] = Grey(255);
  auto dest = lice_testing::MakeFilled(4, 1, kBackground);
  LICE_ScaledBlit(dest.get(), src.get(), 0, 0, 4, 1, 0, 0, 2, 1, 1.0f,
                  LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR);
  // Sample positions 0.25, 0.75, 1.25, 1.75: a quarter and three quarters of the way across.
  EXPECT_EQ(Rgba(At(*dest, 0, 0)), Rgba(Grey(0)));
  // Source centres are at 0.5 and 1.5, so position 0.75 is a quarter of the way: 255 * 0.25 =
  // 63.75, rounded to 64. Position 1.25 gives 191.25, rounded to 191. The outer two positions lie
  // beyond the centres and take the edge colour.
  EXPECT_EQ(Rgba(At(*dest, 1, 0)), Rgba(Grey(64)));
  EXPECT_EQ(Rgba(At(*dest, 2, 0)), Rgba(Grey(191)));
  EXPECT_EQ(Rgba(At(*dest, 3, 0)), Rgba(Grey(255)));
}

TEST(LiceScaledBlit, OneToOneEqualsAPlainBlit) {
  auto src = lice_testing::MakeCoordinates(3, 3);
  for (int mode : {LICE_BLIT_MODE_COPY, LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR}) {
    auto scaled = lice_testing::MakeFilled(3, 3, kBackground);
    auto plain = lice_testing::MakeFilled(3, 3, kBackground);
    // At equal sizes each sample falls exactly on a source centre, so even the bilinear filter has
    // nothing to mix.
    LICE_ScaledBlit(scaled.get(), src.get(), 1, 0, 2, 3, 0, 0, 2, 3, 1.0f, mode);
    LICE_Blit(plain.get(), src.get(), 1, 0, 0, 0, 2, 3, 1.0f, LICE_BLIT_MODE_COPY);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(At(*scaled, x, y), At(*plain, x, y)) << mode;
    }
  }
}

TEST(LiceScaledBlit, ClippedAtTheDestinationKeepsTheMapping) {
  auto src = lice_testing::MakeCoordinates(2, 2);
  auto dest = lice_testing::MakeFilled(3, 3, kBackground);
  // Destination column x is column x + 1 of the full rectangle and reads source column (x + 1) /
  // 2: 0, 1, 1. Were the mapping restarted at the clipped edge, column 1 would read source column
  // 0 instead.
  LICE_ScaledBlit(dest.get(), src.get(), -1, -1, 4, 4, 0, 0, 2, 2, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_EQ(At(*dest, 0, 0), Coord(0, 0));
  EXPECT_EQ(At(*dest, 1, 0), Coord(1, 0));
  EXPECT_EQ(At(*dest, 2, 2), Coord(1, 1));
}

TEST(LiceScaledBlit, SourceRectanglePastTheSourceLeavesThoseDestinationPixelsAlone) {
  auto src = lice_testing::MakeCoordinates(2, 2);
  for (int mode : {LICE_BLIT_MODE_COPY, LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR}) {
    auto dest = lice_testing::MakeFilled(4, 4, kBackground);
    LICE_ScaledBlit(dest.get(), src.get(), 0, 0, 4, 4, -1, -1, 4, 4, 1.0f, mode);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // The source rectangle starts at -1 with no scaling, so destination x reads source x - 1,
        // which exists only for x of 1 and 2.
        const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
        EXPECT_EQ(At(*dest, x, y), inside ? Coord(x - 1, y - 1) : kBackground) << x << "," << y;
      }
    }
  }
}

TEST(LiceScaledBlit, DegenerateArgumentsDrawNothing) {
  auto src = lice_testing::MakeCoordinates(2, 2);
  auto dest = lice_testing::MakeFilled(2, 2, kBackground);
  LICE_ScaledBlit(dest.get(), src.get(), 0, 0, 0, 2, 0, 0, 2, 2, 1.0f, 0);
  LICE_ScaledBlit(dest.get(), src.get(), 0, 0, 2, 2, 0, 0, 0, 2, 1.0f, 0);
  // A NaN makes every ordered comparison false, so a plain range test can let it through; it needs
  // a case of its own, as does infinity.
  LICE_ScaledBlit(dest.get(), src.get(), 0, 0, 2, 2, std::nanf(""), 0, 2, 2, 1.0f, 0);
  LICE_ScaledBlit(dest.get(), src.get(), 0, 0, 2, 2, 0, 0, INFINITY, 2, 1.0f, 0);
  EXPECT_EQ(lice_testing::CountNot(*dest, kBackground), 0);
}

// The two functions give the source pixel expected at destination (x, y). They are plain function
// pointers, which lambdas without captures convert to.
struct RotationCase {
  const char* name;
  float angle;
  int (*srcX)(int x, int y);
  int (*srcY)(int x, int y);
};

const RotationCase kRotations[] = {
    {"no rotation", 0.0f, [](int x, int) { return x; }, [](int, int y) { return y; }},
    // Clockwise: the source's bottom-left corner comes to the top-left.
    {"quarter turn", kPi / 2, [](int, int y) { return y; }, [](int x, int) { return 2 - x; }},
    {"half turn", kPi, [](int x, int) { return 2 - x; }, [](int, int y) { return 2 - y; }},
    {"three quarters", 3 * kPi / 2, [](int, int y) { return 2 - y; }, [](int x, int) { return x; }},
};

class RotatedBlit : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotatedBlit, NearestMovesPixelsAsTheAngleSays) {
  const RotationCase& c = GetParam();
  auto src = lice_testing::MakeCoordinates(3, 3);
  auto dest = lice_testing::MakeFilled(3, 3, kBackground);
  // A 3 by 3 square turned about its centre by quarter turns maps pixel centres onto pixel
  // centres. The small error in the angle thus stays far from a pixel border and cannot change
  // which pixel is picked.
  LICE_RotatedBlit(dest.get(), src.get(), 0, 0, 3, 3, 0, 0, 3, 3, c.angle, true, 1.0f,
                   LICE_BLIT_MODE_COPY);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(Rgba(At(*dest, x, y)), Rgba(Coord(c.srcX(x, y), c.srcY(x, y))))
          << c.name << " at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RotatedBlit, ::testing::ValuesIn(kRotations));

TEST(LiceRotatedBlit, ClippingToTheSourceRectangleKeepsNeighboursOut) {
  // Pixels 1 and 2 of a 4-pixel row turned half a turn about a pivot moved one pixel right: the
  // second destination pixel then samples source pixel 3, outside the source rectangle.
  auto src = lice_testing::MakeCoordinates(4, 1);
  auto clipped = lice_testing::MakeFilled(2, 1, kBackground);
  auto unclipped = lice_testing::MakeFilled(2, 1, kBackground);
  // The two calls differ only in the flag that limits sampling to the source rectangle.
  LICE_RotatedBlit(clipped.get(), src.get(), 0, 0, 2, 1, 1, 0, 2, 1, kPi, true, 1.0f,
                   LICE_BLIT_MODE_COPY, 1.0f, 0.0f);
  LICE_RotatedBlit(unclipped.get(), src.get(), 0, 0, 2, 1, 1, 0, 2, 1, kPi, false, 1.0f,
                   LICE_BLIT_MODE_COPY, 1.0f, 0.0f);
  EXPECT_EQ(At(*clipped, 1, 0), kBackground);
  EXPECT_EQ(At(*unclipped, 1, 0), Coord(3, 0));
  // The first samples beyond the source bitmap itself: never drawn.
  EXPECT_EQ(At(*clipped, 0, 0), kBackground);
  // Half a turn reverses the row, so if the second pixel samples position 3.5, the first samples
  // 4.5, past the bitmap's end at 4. That holds with the rectangle limit switched off too.
  EXPECT_EQ(At(*unclipped, 0, 0), kBackground);
}

TEST(LiceRotatedBlit, BilinearKeepsAUniformImageUniformAndLeavesTheCornersAlone) {
  auto src = lice_testing::MakeFilled(6, 6, LICE_RGBA(200, 100, 50, 255));
  auto dest = lice_testing::MakeFilled(6, 6, kBackground);
  LICE_RotatedBlit(dest.get(), src.get(), 0, 0, 6, 6, 0, 0, 6, 6, kPi / 4, true, 1.0f,
                   LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR);
  // The centre is at 3, and pixel (1, 1) lies 1.5 * 1.414 = 2.1 from it along the diagonal, which
  // the turn lays onto a source axis, within the half side of 3. Corner pixel (0, 0) is 2.5 *
  // 1.414 = 3.5 away and falls outside.
  for (int y = 1; y <= 4; ++y) {
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(At(*dest, x, y), LICE_RGBA(200, 100, 50, 255));
  }
  // A square turned by 45 degrees no longer reaches its own corners.
  EXPECT_EQ(At(*dest, 0, 0), kBackground);
  EXPECT_EQ(At(*dest, 5, 5), kBackground);
}

TEST(LiceRotatedBlit, IsCutToTheDestinationRectangle) {
  auto src = lice_testing::MakeFilled(2, 2, LICE_RGBA(1, 2, 3, 255));
  auto dest = lice_testing::MakeFilled(4, 4, kBackground);
  // The slight turn swings the square's corners past its upright outline, and the source limit is
  // off, so only the destination rectangle keeps the one-pixel frame around it untouched.
  LICE_RotatedBlit(dest.get(), src.get(), 1, 1, 2, 2, 0, 0, 2, 2, 0.1f, false, 1.0f,
                   LICE_BLIT_MODE_COPY);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (x == 0 || y == 0 || x == 3 || y == 3) {
        EXPECT_EQ(At(*dest, x, y), kBackground);
      }
    }
  }
}

}  // namespace

/*
 * Draws lines, circles, arcs and rounded rectangles on small black bitmaps and compares the pixels
 * that changed with a listed or computed set. Drawn reads a bitmap back as a set of coordinates,
 * and AllDrawnAre then checks the colour those pixels hold. Many shapes are drawn in white at
 * alpha 0.5: a pixel blended once holds kHalf, while one blended twice is brighter and fails the
 * check. The tests make their own bitmaps, so they share no state but the constants.
 */
#include "lice_shapes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "bitmap_helpers.h"

namespace {

using lice_testing::At;
using lice_testing::Rgba;
using Points = std::set<std::pair<int, int>>;

const LICE_pixel kBlack = LICE_RGBA(0, 0, 0, 255);
const LICE_pixel kWhite = LICE_RGBA(255, 255, 255, 255);
// White at alpha 0.5 over black: half of 255 is 127.5, expected here as 128. A second blend would
// give about 192, so a comparison with this value finds pixels that were drawn twice.
const LICE_pixel kHalf = LICE_RGBA(128, 128, 128, 255);
const float kPi = 3.14159265f;

// The pixels that differ from black.
Points Drawn(LICE_IBitmap& bm) {
  Points points;
  for (int y = 0; y < bm.getHeight(); ++y) {
    for (int x = 0; x < bm.getWidth(); ++x) {
      if (At(bm, x, y) != kBlack) points.insert({x, y});
    }
  }
  return points;
}

// Whether every drawn pixel holds exactly the given colour.
bool AllDrawnAre(LICE_IBitmap& bm, LICE_pixel colour) {
  // With nothing drawn the loop has nothing to reject and the result is true, so the tests also
  // look at the drawn set itself.
  for (const auto& p : Drawn(bm)) {
    if (At(bm, p.first, p.second) != colour) return false;
  }
  return true;
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  Points expected;
};

// The bitmap is 5 by 5, so columns and rows run from 0 to 4. The shallow line rises 0.5 per
// column: at x = 1 it is at 0.5 and goes to row 1, at x = 3 it is at 1.5 and goes to row 2. Drawn
// backwards it must give the same pixels.
const LineCase kLines[] = {
    {"horizontal", 0, 1, 3, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
    {"vertical", 2, 3, 2, 0, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
    {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {"shallow, halves rounded up", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
    {"shallow, reversed", 4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
    {"single point", 1, 1, 1, 1, {{1, 1}}},
    {"clipped on both ends", -10, 2, 10, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    {"entirely outside", -10, -1, 10, -1, {}},
};

class LiceLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LiceLine, DrawsTheExpectedPixelsOnce) {
  const LineCase& c = GetParam();
  auto bm = lice_testing::MakeFilled(5, 5, kBlack);
  LICE_Line(bm.get(), c.x1, c.y1, c.x2, c.y2, kWhite, 0.5f, LICE_BLIT_MODE_COPY, false);
  // A set cannot show that a pixel was drawn twice; the colour check after it does.
  EXPECT_EQ(Drawn(*bm), c.expected) << c.name;
  EXPECT_TRUE(AllDrawnAre(*bm, kHalf)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, LiceLine, ::testing::ValuesIn(kLines));

TEST(LiceLineAntialiased, SplitsCoverageBetweenTheTwoNearestRows) {
  auto bm = lice_testing::MakeFilled(5, 3, kBlack);
  LICE_Line(bm.get(), 0, 0, 4, 2, kWhite, 1.0f, LICE_BLIT_MODE_COPY, true);
  EXPECT_EQ(At(*bm, 0, 0), kWhite);
  EXPECT_EQ(At(*bm, 2, 1), kWhite);
  EXPECT_EQ(At(*bm, 4, 2), kWhite);
  // At x = 1 the line passes y = 0.5: half on each row, together exactly one pixel's worth.
  const unsigned upper = LICE_GETR(At(*bm, 1, 0)), lower = LICE_GETR(At(*bm, 1, 1));
  // 127.5 cannot be stored, so one row gets 127 and the other 128. The sum is exact, and either
  // row may have the larger share.
  EXPECT_EQ(upper + lower, 255u);
  EXPECT_GE(upper, 127u);
  EXPECT_GE(lower, 127u);
  EXPECT_EQ(At(*bm, 1, 2), kBlack);
}

TEST(LiceLine, ExtremeCoordinatesFinishQuickly) {
  auto bm = lice_testing::MakeFilled(4, 4, kBlack);
  // The distance from INT_MIN to INT_MAX does not fit in an int, and stepping through it would
  // take over four billion steps.
  LICE_Line(bm.get(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, kWhite, 1.0f, 0, false);
  LICE_Line(bm.get(), INT_MIN, 0, INT_MAX, 0, kWhite, 1.0f, 0, true);
  // This pixel is off the diagonal of the first line, so it can only come from the second,
  // horizontal one.
  EXPECT_EQ(At(*bm, 3, 0), kWhite);
}

// The twelve pixels of the radius-2 circle about (5, 5).
const Points kRingOfTwo = {{3, 5}, {7, 5}, {5, 3}, {5, 7}, {4, 3}, {6, 3},
                           {4, 7}, {6, 7}, {3, 4}, {3, 6}, {7, 4}, {7, 6}};

// From the centre, offset (0, 2) is 2 away and (1, 2) is 2.24, both within half a pixel of the
// radius. Offsets (1, 1) at 1.41 and (2, 2) at 2.83 are too far from it and stay black.
TEST(LiceCircle, OutlineIsTheRingOfPixelsHalfAPixelFromTheRadius) {
  auto bm = lice_testing::MakeFilled(11, 11, kBlack);
  LICE_Circle(bm.get(), 5, 5, 2, kWhite, 0.5f, LICE_BLIT_MODE_COPY, false);
  EXPECT_EQ(Drawn(*bm), kRingOfTwo);
  EXPECT_TRUE(AllDrawnAre(*bm, kHalf));
}

TEST(LiceCircle, AntialiasedOutlineIsFullOnTheRadiusAndFadesAway) {
  auto bm = lice_testing::MakeFilled(11, 11, kBlack);
  LICE_Circle(bm.get(), 5, 5, 2, kWhite, 1.0f, LICE_BLIT_MODE_COPY, true);
  EXPECT_EQ(At(*bm, 7, 5), kWhite);
  EXPECT_EQ(At(*bm, 5, 5), kBlack);
  const LICE_pixel nearDiagonal = At(*bm, 6, 6);  // 1.41 from the centre: 0.41 coverage
  // 0.41 of 255 is about 105, near the middle of the accepted range.
  EXPECT_GT(LICE_GETR(nearDiagonal), 90u);
  EXPECT_LT(LICE_GETR(nearDiagonal), 120u);
}

TEST(LiceFillCircle, FillsEveryPixelWithinTheRadiusOnce) {
  auto bm = lice_testing::MakeFilled(11, 11, kBlack);
  LICE_FillCircle(bm.get(), 5, 5, 2, kWhite, 0.5f, LICE_BLIT_MODE_COPY, false);
  Points expected;
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      // Squared integer distances avoid rounding at the rim; 4 is the radius squared.
      if ((x - 5) * (x - 5) + (y - 5) * (y - 5) <= 4) expected.insert({x, y});
    }
  }
  // Guards the computed set itself: the centre, plus four pixels each at distances 1, 1.41 and 2.
  EXPECT_EQ(expected.size(), 13u);
  EXPECT_EQ(Drawn(*bm), expected);
  EXPECT_TRUE(AllDrawnAre(*bm, kHalf));
}

TEST(LiceFillCircle, ReachesTheBitmapEdgeAndIgnoresBadInput) {
  auto bm = lice_testing::MakeFilled(3, 3, kBlack);
  LICE_FillCircle(bm.get(), 1, 1, 100, kWhite, 1.0f, 0, false);
  EXPECT_EQ(lice_testing::CountNot(*bm, kWhite), 0);
  auto other = lice_testing::MakeFilled(3, 3, kBlack);
  // A NaN centre, a negative radius and an infinite radius must draw nothing; infinity does not
  // mean a circle that covers the bitmap.
  LICE_FillCircle(other.get(), std::nanf(""), 1, 1, kWhite, 1.0f, 0, false);
  LICE_FillCircle(other.get(), 1, 1, -1, kWhite, 1.0f, 0, false);
  LICE_FillCircle(other.get(), 1, 1, INFINITY, kWhite, 1.0f, 0, false);
  EXPECT_EQ(lice_testing::CountNot(*other, kBlack), 0);
}

TEST(LiceArc, FromTopClockwiseToTheRight) {
  auto bm = lice_testing::MakeFilled(11, 11, kBlack);
  // Angles are radians measured clockwise from the top, so 0 is pixel (5, 3) and a quarter turn is
  // (7, 5). Both end pixels belong to the arc.
  LICE_Arc(bm.get(), 5, 5, 2, 0, kPi / 2, kWhite, 1.0f, 0, false);
  const Points expected = {{5, 3}, {6, 3}, {7, 4}, {7, 5}};
  EXPECT_EQ(Drawn(*bm), expected);
}

TEST(LiceArc, NegativeStartWrapsAndAFullTurnIsTheCircle) {
  auto left = lice_testing::MakeFilled(11, 11, kBlack);
  LICE_Arc(left.get(), 5, 5, 2, -kPi / 2, 0, kWhite, 1.0f, 0, false);
  const Points expected = {{3, 5}, {3, 4}, {4, 3}, {5, 3}};
  EXPECT_EQ(Drawn(*left), expected);
  auto full = lice_testing::MakeFilled(11, 11, kBlack);
  // The extra 0.01 takes the sweep past a full turn, so float rounding cannot leave a gap.
  LICE_Arc(full.get(), 5, 5, 2, 1.0f, 1.0f + 2 * kPi + 0.01f, kWhite, 1.0f, 0, false);
  EXPECT_EQ(Drawn(*full), kRingOfTwo);
  auto none = lice_testing::MakeFilled(11, 11, kBlack);
  // An end before the start gives an empty arc and is not wrapped round.
  LICE_Arc(none.get(), 5, 5, 2, 1.0f, 0.5f, kWhite, 1.0f, 0, false);
  EXPECT_TRUE(Drawn(*none).empty());
}

TEST(LiceRoundRect, SquareCornersDrawThePerimeterOnce) {
  auto bm = lice_testing::MakeFilled(8, 7, kBlack);
  // Width 6 and height 5 from (1, 1) reach column 6 and row 5. The corners belong to two edges
  // each, which is where a double blend would show.
  LICE_RoundRect(bm.get(), 1, 1, 6, 5, 0, kWhite, 0.5f, LICE_BLIT_MODE_COPY, false);
  Points expected;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 6; ++x) {
      if (x == 1 || x == 6 || y == 1 || y == 5) expected.insert({x, y});
    }
  }
  EXPECT_EQ(Drawn(*bm), expected);
  EXPECT_TRUE(AllDrawnAre(*bm, kHalf));
}

TEST(LiceRoundRect, RoundedCornersLeaveTheCornerPixelsOut) {
  auto bm = lice_testing::MakeFilled(10, 10, kBlack);
  LICE_RoundRect(bm.get(), 0, 0, 10, 8, 3, kWhite, 0.5f, LICE_BLIT_MODE_COPY, false);
  EXPECT_EQ(At(*bm, 0, 0), kBlack);
  EXPECT_EQ(At(*bm, 9, 7), kBlack);
  EXPECT_EQ(Rgba(At(*bm, 3, 0)), Rgba(kHalf));
  EXPECT_EQ(Rgba(At(*bm, 0, 3)), Rgba(kHalf));
  EXPECT_EQ(Rgba(At(*bm, 9, 4)), Rgba(kHalf));
  EXPECT_EQ(Rgba(At(*bm, 6, 7)), Rgba(kHalf));
  EXPECT_EQ(At(*bm, 5, 4), kBlack) << "outline only";
  EXPECT_TRUE(AllDrawnAre(*bm, kHalf)) << "no pixel blended twice";
  // The bitmap has two rows more than the rectangle, so pixels below it would be seen.
  for (const auto& p : Drawn(*bm)) {
    EXPECT_LT(p.second, 8) << "stays inside the rectangle";
  }
}

TEST(LiceRoundRect, RadiusLargerThanTheRectangleIsLimited) {
  auto bm = lice_testing::MakeFilled(6, 6, kBlack);
  // The spare sixth column and row catch an outline that grows past the 5 by 5 rectangle.
  LICE_RoundRect(bm.get(), 0, 0, 5, 5, 50, kWhite, 0.5f, LICE_BLIT_MODE_COPY, false);
  EXPECT_FALSE(Drawn(*bm).empty());
  EXPECT_TRUE(AllDrawnAre(*bm, kHalf));
  for (const auto& p : Drawn(*bm)) {
    EXPECT_LT(p.first, 5);
    EXPECT_LT(p.second, 5);
  }
}

}  // namespace

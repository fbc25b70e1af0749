/*
 * Checks single-pixel access and the solid fills for rectangles, triangles and convex polygons on
 * small bitmaps whose every pixel can be predicted. Each test starts from a black bitmap, makes
 * the fill, then compares pixels with a rule worked out in the test or counts those that differ.
 * Several fills use white at weight 0.5, because a pixel blended twice would come out brighter
 * than one blended once. Coordinates far outside the bitmap, up to the limits of int, exercise the
 * clipping.
 */
#include "lice_fill.h"

#include <gtest/gtest.h>

#include <climits>

#include "bitmap_helpers.h"

namespace {

using lice_testing::At;
using lice_testing::Rgba;

const LICE_pixel kBlack = LICE_RGBA(0, 0, 0, 255);
const LICE_pixel kWhite = LICE_RGBA(255, 255, 255, 255);
const LICE_pixel kHalf = LICE_RGBA(128, 128, 128, 255);  // white at weight 0.5 over black

TEST(LicePixelAccess, PutBlendsAndGetReads) {
  auto bm = lice_testing::MakeFilled(2, 2, kBlack);
  LICE_PutPixel(bm.get(), 1, 0, kWhite, 0.5f, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA);
  EXPECT_EQ(Rgba(At(*bm, 1, 0)), Rgba(kHalf));
  EXPECT_EQ(LICE_GetPixel(bm.get(), 0, 0), kBlack);
}

TEST(LicePixelAccess, OutsideTheBitmapPutDoesNothingAndGetAnswersTransparent) {
  auto bm = lice_testing::MakeFilled(2, 2, kBlack);
  // Valid coordinates are 0 and 1, so the first four points lie just one step past each edge, and
  // the last one sits at the extremes of int.
  const int outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT_MIN, INT_MAX}};
  for (const auto& p : outside) {
    LICE_PutPixel(bm.get(), p[0], p[1], kWhite, 1.0f, 0);
    // Zero has all four channels at 0, which tells it apart from the opaque black inside the
    // bitmap.
    EXPECT_EQ(LICE_GetPixel(bm.get(), p[0], p[1]), 0u);
  }
  EXPECT_EQ(lice_testing::CountNot(*bm, kBlack), 0);
  EXPECT_EQ(LICE_GetPixel(nullptr, 0, 0), 0u);
}

struct RectCase {
  const char* name;
  int x, y, w, h;
};

// Each edge case leaves a thin overlap with the 4 by 4 bitmap: "over the left edge" spans columns
// -2 to 0, so only column 0 is filled.
const RectCase kRects[] = {
    {"inside", 1, 1, 2, 2},
    {"over the left edge", -2, 0, 3, 1},
    {"over the top edge", 0, -5, 1, 6},
    {"over the right edge", 3, 3, 9, 1},
    {"over the bottom edge", 2, 3, 1, 9},
    {"covering everything", -9, -9, 99, 99},
    {"outside", 4, 0, 2, 2},
    {"empty", 1, 1, 0, 3},
    {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
};

class FillRectClipping : public ::testing::TestWithParam<RectCase> {};

TEST_P(FillRectClipping, BlendsEveryPixelOfTheOverlapOnce) {
  const RectCase& c = GetParam();
  auto bm = lice_testing::MakeFilled(4, 4, kBlack);
  LICE_FillRect(bm.get(), c.x, c.y, c.w, c.h, kWhite, 0.5f, LICE_BLIT_MODE_COPY);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The far edges are summed in 64 bits so that the expectation itself cannot overflow. For
      // "huge" the sum is INT_MIN + INT_MAX = -1, which means that nothing is filled.
      const bool inside = x >= static_cast<long long>(c.x) &&
                          x < static_cast<long long>(c.x) + c.w &&
                          y >= static_cast<long long>(c.y) && y < static_cast<long long>(c.y) + c.h;
      EXPECT_EQ(Rgba(At(*bm, x, y)), Rgba(inside ? kHalf : kBlack))
          << c.name << " " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FillRectClipping, ::testing::ValuesIn(kRects));

TEST(LiceFillTriangle, FillsEdgesIncluded) {
  auto bm = lice_testing::MakeFilled(6, 6, kBlack);
  LICE_FillTriangle(bm.get(), 0, 0, 4, 0, 0, 4, kWhite, 1.0f, 0);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The slanted edge runs from (4, 0) to (0, 4), where x + y is exactly 4. Pixels on it count
      // as filled, giving rows of 5, 4, 3, 2 and 1 pixels.
      EXPECT_EQ(At(*bm, x, y), x + y <= 4 ? kWhite : kBlack) << x << "," << y;
    }
  }
}

TEST(LiceFillConvexPolygon, TranslucentFillBlendsEachPixelOnce) {
  auto bm = lice_testing::MakeFilled(5, 5, kBlack);
  const int xs[] = {1, 3, 3, 1};
  const int ys[] = {1, 1, 3, 3};
  LICE_FillConvexPolygon(bm.get(), xs, ys, 4, kWhite, 0.5f, LICE_BLIT_MODE_COPY);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Both the first and the last vertex coordinates are included, so corners at 1 and 3 fill 3
      // by 3 pixels.
      const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 3;
      EXPECT_EQ(Rgba(At(*bm, x, y)), Rgba(inside ? kHalf : kBlack)) << x << "," << y;
    }
  }
}

TEST(LiceFillConvexPolygon, IsClippedToTheBitmap) {
  auto bm = lice_testing::MakeFilled(3, 3, kBlack);
  // The fifth vertex lies beyond the count of 4 passed below and is not part of the polygon.
  const int xs[] = {-100, 100, 100, -100, INT_MIN};
  const int ys[] = {-100, -100, 100, 100, 0};
  LICE_FillConvexPolygon(bm.get(), xs, ys, 4, kWhite, 1.0f, 0);
  EXPECT_EQ(lice_testing::CountNot(*bm, kWhite), 0);
}

TEST(LiceFillConvexPolygon, DiamondRowsAreSymmetric) {
  auto bm = lice_testing::MakeFilled(5, 5, kBlack);
  const int xs[] = {2, 4, 2, 0};
  const int ys[] = {0, 2, 4, 2};
  LICE_FillConvexPolygon(bm.get(), xs, ys, 4, kWhite, 1.0f, 0);
  for (int y = 0; y < 5; ++y) {
    // The half width grows to the middle row and shrinks again: 0, 1, 2, 1, 0. Row 1 thus fills
    // columns 1 to 3.
    const int half = 2 - std::abs(y - 2);
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(At(*bm, x, y), std::abs(x - 2) <= half ? kWhite : kBlack) << x << "," << y;
    }
  }
}

TEST(LiceFillConvexPolygon, DegenerateInputs) {
  auto bm = lice_testing::MakeFilled(3, 3, kBlack);
  const int xs[] = {1};
  const int ys[] = {2};
  // A count of zero or a missing coordinate array draws nothing, whereas a single vertex, further
  // down, draws exactly its own pixel.
  LICE_FillConvexPolygon(bm.get(), xs, ys, 0, kWhite, 1.0f, 0);
  LICE_FillConvexPolygon(bm.get(), nullptr, ys, 1, kWhite, 1.0f, 0);
  EXPECT_EQ(lice_testing::CountNot(*bm, kBlack), 0);
  LICE_FillConvexPolygon(bm.get(), xs, ys, 1, kWhite, 1.0f, 0);
  EXPECT_EQ(At(*bm, 1, 2), kWhite);
  EXPECT_EQ(lice_testing::CountNot(*bm, kBlack), 1);
}

}  // namespace

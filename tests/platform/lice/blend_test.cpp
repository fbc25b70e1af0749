// The blend arithmetic, case by case on one-pixel bitmaps. Expected values are worked out by hand
// from the rule written beside BlendPixel.
#include <gtest/gtest.h>

#include <cmath>

#include "bitmap_helpers.h"
#include "lice_blit.h"

namespace {

using lice_testing::Rgba;

// One blend of src over dest with the whole result worked out beforehand, alpha included.
struct BlendCase {
  const char* name;
  LICE_pixel dest;
  LICE_pixel src;
  float weight;
  int mode;
  LICE_pixel expected;
};

// Without the alpha flag the weight alone sets the strength; with it the source pixel's alpha
// scales it too. The pairs let the table show both for the same mode.
constexpr int kCopy = LICE_BLIT_MODE_COPY;
constexpr int kCopyAlpha = LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA;
constexpr int kAdd = LICE_BLIT_MODE_ADD;
constexpr int kAddAlpha = LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA;
constexpr int kDodgeAlpha = LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA;

// A weight of 0.25 becomes 64 of 255. The plain copy blends alpha like a colour, so 255 towards 0
// gives 191, while the alpha copy of an opaque source keeps 255. With source alpha 51, a fifth,
// adding 100 to 10 gives 10 + 20 = 30. Dodge brightens by the source channel: 100 under 128 gives
// 200, under 255 gives 255 and under 0 stays 100. Half weight goes about halfway there, to 150 and
// 178.
const BlendCase kCases[] = {
    {"opaque copy is exact, alpha included", LICE_RGBA(200, 100, 50, 255),
     LICE_RGBA(10, 20, 30, 40), 1.0f, kCopy, LICE_RGBA(10, 20, 30, 40)},
    {"opaque copy ignores source alpha", LICE_RGBA(0, 0, 0, 255), LICE_RGBA(200, 100, 0, 51), 1.0f,
     kCopy, LICE_RGBA(200, 100, 0, 51)},
    {"opaque copy at a quarter", LICE_RGBA(0, 0, 0, 255), LICE_RGBA(255, 255, 255, 0), 0.25f, kCopy,
     LICE_RGBA(64, 64, 64, 191)},
    {"alpha copy of an opaque source", LICE_RGBA(0, 0, 255, 255), LICE_RGBA(255, 0, 0, 255), 1.0f,
     kCopyAlpha, LICE_RGBA(255, 0, 0, 255)},
    {"alpha copy of a transparent source", LICE_RGBA(1, 2, 3, 4), LICE_RGBA(255, 255, 255, 0), 1.0f,
     kCopyAlpha, LICE_RGBA(1, 2, 3, 4)},
    {"alpha copy at a quarter", LICE_RGBA(0, 0, 0, 255), LICE_RGBA(255, 255, 255, 255), 0.25f,
     kCopyAlpha, LICE_RGBA(64, 64, 64, 255)},
    {"alpha copy onto a cleared pixel keeps coverage", LICE_RGBA(0, 0, 0, 0),
     LICE_RGBA(200, 100, 0, 51), 1.0f, kCopyAlpha, LICE_RGBA(40, 20, 0, 51)},
    {"additive saturates", LICE_RGBA(100, 100, 250, 255), LICE_RGBA(100, 200, 50, 255), 1.0f,
     kAddAlpha, LICE_RGBA(200, 255, 255, 255)},
    {"additive scaled by source alpha", LICE_RGBA(10, 10, 10, 0), LICE_RGBA(100, 200, 50, 51), 1.0f,
     kAddAlpha, LICE_RGBA(30, 50, 20, 51)},
    {"additive without the alpha flag ignores source alpha", LICE_RGBA(0, 0, 0, 0),
     LICE_RGBA(255, 0, 0, 0), 0.5f, kAdd, LICE_RGBA(128, 0, 0, 128)},
    {"dodge", LICE_RGBA(100, 100, 100, 255), LICE_RGBA(128, 255, 0, 255), 1.0f, kDodgeAlpha,
     LICE_RGBA(200, 255, 100, 255)},
    {"dodge at half weight", LICE_RGBA(100, 100, 100, 255), LICE_RGBA(128, 255, 0, 255), 0.5f,
     kDodgeAlpha, LICE_RGBA(150, 178, 100, 255)},
    {"dodge of a transparent source", LICE_RGBA(100, 100, 100, 255), LICE_RGBA(128, 255, 0, 0),
     1.0f, kDodgeAlpha, LICE_RGBA(100, 100, 100, 255)},
    {"weight above one counts as one", LICE_RGBA(0, 0, 0, 255), LICE_RGBA(9, 8, 7, 6), 2.0f, kCopy,
     LICE_RGBA(9, 8, 7, 6)},
    {"zero weight changes nothing", LICE_RGBA(1, 2, 3, 4), LICE_RGBA(9, 8, 7, 6), 0.0f, kCopy,
     LICE_RGBA(1, 2, 3, 4)},
    {"negative weight changes nothing", LICE_RGBA(1, 2, 3, 4), LICE_RGBA(9, 8, 7, 6), -1.0f, kCopy,
     LICE_RGBA(1, 2, 3, 4)},
    {"NaN weight changes nothing", LICE_RGBA(1, 2, 3, 4), LICE_RGBA(9, 8, 7, 6), std::nanf(""),
     kCopy, LICE_RGBA(1, 2, 3, 4)},
    {"unknown mode is a copy", LICE_RGBA(0, 0, 0, 255), LICE_RGBA(10, 20, 30, 255), 1.0f,
     7 | LICE_BLIT_USE_ALPHA, LICE_RGBA(10, 20, 30, 255)},
};

// The fixture holds nothing; it only carries the table row to the test.
class BlendModes : public ::testing::TestWithParam<BlendCase> {};

// A single pixel keeps clipping and row handling out of the result, so a failure points at the
// arithmetic. The blend goes through the public LICE_Blit, which also covers the limits on the
// weight.
TEST_P(BlendModes, CombineOnePixel) {
  const BlendCase& c = GetParam();
  auto dest = lice_testing::MakeFilled(1, 1, c.dest);
  auto src = lice_testing::MakeFilled(1, 1, c.src);
  LICE_Blit(dest.get(), src.get(), 0, 0, 0, 0, 1, 1, c.weight, c.mode);
  // The row's name goes into the message because the suite is instantiated without a name
  // function, and googletest then only numbers the cases.
  EXPECT_EQ(Rgba(lice_testing::At(*dest, 0, 0)), Rgba(c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, BlendModes, ::testing::ValuesIn(kCases));

// Filtering matters only when pixels are resampled. At one to one the result must equal the
// table's alpha copy at a quarter, so the filter bit must not be taken for part of the mode.
TEST(BlendModes, FilterBitsDoNotChangeAnUnscaledBlit) {
  auto dest = lice_testing::MakeFilled(1, 1, LICE_RGBA(0, 0, 0, 255));
  auto src = lice_testing::MakeFilled(1, 1, LICE_RGBA(255, 255, 255, 255));
  LICE_Blit(dest.get(), src.get(), 0, 0, 0, 0, 1, 1, 0.25f, kCopyAlpha | LICE_BLIT_FILTER_BILINEAR);
  EXPECT_EQ(Rgba(lice_testing::At(*dest, 0, 0)), Rgba(LICE_RGBA(64, 64, 64, 255)));
}

}  // namespace

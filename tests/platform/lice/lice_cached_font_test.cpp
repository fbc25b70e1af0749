// Text layout and drawing with the fixed-metric test face: height 20 gives ascent 15, descent 5
// and 10 pixels per character, each character a solid 10 by 15 block on the baseline.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "bitmap_helpers.h"
#include "fixed_metrics_font_face.h"
#include "lice_font.h"

namespace {

using lice_testing::At;
using lice_testing::Rgba;

const LICE_pixel kBlack = LICE_RGBA(0, 0, 0, 255);
const LICE_pixel kWhite = LICE_RGBA(255, 255, 255, 255);

// Each test runs with the fixed-metric face factory installed. TearDown puts back whichever
// factory was there before, so the replacement does not leak into tests that run later in the same
// process.
class CachedFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The setter returns the factory it replaces, which is the value needed later to undo the
    // change.
    previous_ = lice::SetFontFaceFactory(lice_testing::MakeFixedMetricsFace);
  }
  void TearDown() override { lice::SetFontFaceFactory(previous_); }

  // Each call makes a new handle, hands it to font_ to own, and sets the text colour back to
  // white. A test that changes the colour or another setting therefore goes on with font_
  // directly, because a second Font() call would undo the colour.
  LICE_CachedFont& Font(int height = 20) {
    font_.SetFromHFont(CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Test"),
                       LICE_FONT_FLAG_OWNS_HFONT);
    font_.SetTextColor(kWhite);
    return font_;
  }

  // Measuring starts from an empty rectangle at (3, 4), so the results also show that the top left
  // corner is kept while right and bottom are computed. A count of -1 means the text runs to its
  // terminating zero.
  RECT Measure(const char* text, unsigned flags = 0, int count = -1) {
    RECT r = {3, 4, 3, 4};
    Font().DrawText(nullptr, text, count, &r, flags | DT_CALCRECT);
    return r;
  }

  // The columns and rows that hold any non-black pixel.
  static std::pair<std::set<int>, std::set<int>> Extent(LICE_IBitmap& bm) {
    // Sets are ordered, so the callers read the first column or row with *begin() and the last
    // with *rbegin().
    std::set<int> xs, ys;
    for (int y = 0; y < bm.getHeight(); ++y) {
      for (int x = 0; x < bm.getWidth(); ++x) {
        if (At(bm, x, y) != kBlack) xs.insert(x), ys.insert(y);
      }
    }
    return {xs, ys};
  }

  lice::FontFaceFactory previous_ = nullptr;
  LICE_CachedFont font_;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(CachedFontTest, MeasuresWithTheFaceMetrics) {
  EXPECT_EQ(Font().GetLineHeight(), 20);
  RECT r = {3, 4, 3, 4};
  // Five characters of 10 pixels give 3 + 50 = 53 and one line gives 4 + 20 = 24. DT_CENTER must
  // not move the measured rectangle.
  EXPECT_EQ(Font().DrawText(nullptr, "Hello", -1, &r, DT_CALCRECT | DT_CENTER | DT_NOCLIP), 20);
  EXPECT_TRUE(SameRect(r, RECT{3, 4, 53, 24}));
}

TEST_F(CachedFontTest, MeasuresLinesAndCounts) {
  // The width is that of the longest line, "cde" at 30 pixels, and the height is two lines: 4 + 2
  // * 20 = 44.
  EXPECT_TRUE(SameRect(Measure("ab\ncde"), RECT{3, 4, 33, 44}));
  // Carriage return and line feed together count as one break and add no width, so the result
  // equals that of the plain line feed.
  EXPECT_TRUE(SameRect(Measure("ab\r\ncde"), RECT{3, 4, 33, 44}));
  // All five letters share the line, 3 + 50 = 53, and the height stays at one line.
  EXPECT_TRUE(SameRect(Measure("ab\ncde", DT_SINGLELINE), RECT{3, 4, 53, 24}))
      << "a line break inside a single line takes no room";
  EXPECT_TRUE(SameRect(Measure("Hello", 0, 2), RECT{3, 4, 23, 24}));
  // The count of 5 reaches past the embedded zero, yet only "ab" is measured: 3 + 20 = 23.
  EXPECT_TRUE(SameRect(Measure("ab\0cd", 0, 5), RECT{3, 4, 23, 24})) << "stops at a zero";
  // The first two bytes form one character, and the invalid byte still takes a cell of its own:
  // three cells, so 3 + 30 = 33.
  EXPECT_TRUE(SameRect(Measure("\xc3\xa9t\xff"), RECT{3, 4, 33, 24})) << "UTF-8, bad byte kept";
}

TEST_F(CachedFontTest, NothingToDrawAnswersZero) {
  RECT r = {0, 0, 5, 5};
  LICE_CachedFont noFont;
  EXPECT_EQ(noFont.GetLineHeight(), 0);
  EXPECT_EQ(noFont.DrawText(nullptr, "abc", -1, &r, DT_CALCRECT), 0);
  EXPECT_EQ(Font().DrawText(nullptr, nullptr, -1, &r, DT_CALCRECT), 0);
  EXPECT_EQ(Font().DrawText(nullptr, "", -1, &r, DT_CALCRECT), 0);
  // None of the three calls may touch the rectangle, although each passed DT_CALCRECT.
  EXPECT_TRUE(SameRect(r, RECT{0, 0, 5, 5}));
}

TEST_F(CachedFontTest, DrawsGlyphsOnTheBaselineFromTheRectanglesTopLeft) {
  auto bm = lice_testing::MakeFilled(60, 30, kBlack);
  RECT r = {2, 3, 60, 30};
  EXPECT_EQ(Font().DrawText(bm.get(), "ab", -1, &r, 0), 20);
  const auto extent = Extent(*bm);
  EXPECT_EQ(*extent.first.begin(), 2);
  // Two cells of 10 pixels starting at column 2 end at column 21. In the same way 15 rows starting
  // at row 3 end at row 17.
  EXPECT_EQ(*extent.first.rbegin(), 21);
  EXPECT_EQ(*extent.second.begin(), 3);
  EXPECT_EQ(*extent.second.rbegin(), 17) << "the descent stays empty";
  EXPECT_EQ(lice_testing::CountNot(*bm, kBlack), 20 * 15);
  EXPECT_EQ(At(*bm, 12, 10), kWhite);
}

struct AlignCase {
  const char* name;
  unsigned flags;
  int firstColumn;
};

class CachedFontAlignment : public CachedFontTest,
                            public ::testing::WithParamInterface<AlignCase> {};

TEST_P(CachedFontAlignment, PlacesTheLineInTheRectangle) {
  const AlignCase& c = GetParam();
  auto bm = lice_testing::MakeFilled(220, 40, kBlack);
  RECT r = {100, 10, 200, 30};
  // "abcd" is 40 pixels wide in a rectangle spanning 100 to 200, so centred text starts at 100 +
  // (100 - 40) / 2 = 130 and right-aligned text at 200 - 40 = 160.
  Font().DrawText(bm.get(), "abcd", -1, &r, c.flags | DT_NOCLIP);
  const auto extent = Extent(*bm);
  ASSERT_FALSE(extent.first.empty());
  EXPECT_EQ(*extent.first.begin(), c.firstColumn) << c.name;
  EXPECT_EQ(*extent.first.rbegin(), c.firstColumn + 39) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, CachedFontAlignment,
                         ::testing::Values(AlignCase{"left", DT_LEFT, 100},
                                           AlignCase{"centre", DT_CENTER, 130},
                                           AlignCase{"right", DT_RIGHT, 160}));

TEST_F(CachedFontTest, ClipsToTheRectangleUnlessToldNotTo) {
  auto clipped = lice_testing::MakeFilled(40, 20, kBlack);
  auto unclipped = lice_testing::MakeFilled(40, 20, kBlack);
  // The rectangle is 15 pixels wide and the text 20, so the clipped text ends at column 14, inside
  // the second letter, and the unclipped text at column 19.
  RECT r = {0, 0, 15, 20};
  Font().DrawText(clipped.get(), "ab", -1, &r, 0);
  Font().DrawText(unclipped.get(), "ab", -1, &r, DT_NOCLIP);
  EXPECT_EQ(*Extent(*clipped).first.rbegin(), 14);
  EXPECT_EQ(*Extent(*unclipped).first.rbegin(), 19);
}

TEST_F(CachedFontTest, TextOffTheBitmapIsClippedToIt) {
  auto bm = lice_testing::MakeFilled(10, 10, kBlack);
  RECT r = {-15, -8, 100, 100};
  Font().DrawText(bm.get(), "abc", -1, &r, DT_NOCLIP);
  // Columns -15..14 and rows -8..6 are covered; the bitmap keeps columns 0..9 and rows 0..6.
  EXPECT_EQ(lice_testing::CountNot(*bm, kBlack), 10 * 7);
}

TEST_F(CachedFontTest, ForegroundAlphaMakesTextTranslucentOnlyWhenAskedFor) {
  auto flagged = lice_testing::MakeFilled(10, 20, kBlack);
  auto plain = lice_testing::MakeFilled(10, 20, kBlack);
  RECT r = {0, 0, 10, 20};
  // The alpha of 128 over black gives 255 * 128 / 255 = 128 per channel when the flag is passed.
  // Without the flag the same colour is drawn solid.
  Font().SetTextColor(LICE_RGBA(255, 255, 255, 128));
  font_.DrawText(flagged.get(), "a", -1, &r, LICE_DT_USEFGALPHA);
  font_.DrawText(plain.get(), "a", -1, &r, 0);
  EXPECT_EQ(Rgba(At(*flagged, 5, 5)), Rgba(LICE_RGBA(128, 128, 128, 255)));
  EXPECT_EQ(Rgba(At(*plain, 5, 5)), Rgba(kWhite));
}

TEST_F(CachedFontTest, SpaceAdvancesWithoutDrawing) {
  auto bm = lice_testing::MakeFilled(40, 20, kBlack);
  RECT r = {0, 0, 40, 20};
  Font().DrawText(bm.get(), "a b", -1, &r, 0);
  EXPECT_EQ(At(*bm, 5, 5), kWhite);
  // The space occupies columns 10 to 19, which pushes "b" to column 20.
  EXPECT_EQ(At(*bm, 15, 5), kBlack);
  EXPECT_EQ(At(*bm, 25, 5), kWhite);
}

TEST_F(CachedFontTest, VerticalAlignmentAppliesToSingleLines) {
  struct {
    unsigned flags;
    int firstRow;
  } cases[] = {{DT_SINGLELINE | DT_VCENTER, 10}, {DT_SINGLELINE | DT_BOTTOM, 20}, {DT_VCENTER, 0}};
  for (const auto& c : cases) {
    auto bm = lice_testing::MakeFilled(20, 40, kBlack);
    RECT r = {0, 0, 20, 40};
    Font().DrawText(bm.get(), "a", -1, &r, c.flags);
    EXPECT_EQ(*Extent(*bm).second.begin(), c.firstRow) << c.flags;
  }
}

TEST_F(CachedFontTest, OpaqueBackgroundFillsTheTextCells) {
  auto bm = lice_testing::MakeFilled(30, 30, kBlack);
  RECT r = {0, 0, 30, 30};
  const LICE_pixel red = LICE_RGBA(255, 0, 0, 255);
  Font().SetBkColor(red);
  // The setter answers with the previous mode, which shows that a font starts out transparent.
  EXPECT_EQ(font_.SetBkMode(OPAQUE), TRANSPARENT);
  // A space draws no glyph, so any red can only come from the background fill. Its cell covers
  // columns 0 to 9 and rows 0 to 19, which the three checks probe just inside and just outside.
  font_.DrawText(bm.get(), " ", -1, &r, 0);
  EXPECT_EQ(At(*bm, 9, 19), red);
  EXPECT_EQ(At(*bm, 10, 0), kBlack);
  EXPECT_EQ(At(*bm, 0, 20), kBlack);
}

TEST_F(CachedFontTest, CombineModeAppliesToGlyphs) {
  auto bm = lice_testing::MakeFilled(10, 20, LICE_RGBA(100, 100, 100, 255));
  RECT r = {0, 0, 10, 20};
  Font().SetTextColor(LICE_RGBA(100, 0, 0, 255));
  font_.SetCombineMode(LICE_BLIT_MODE_ADD, 1.0f);
  font_.DrawText(bm.get(), "a", -1, &r, 0);
  // Adding saturates nothing here: red becomes 100 + 100 = 200, while green and blue gain 0 and
  // stay at 100.
  EXPECT_EQ(Rgba(At(*bm, 3, 3)), Rgba(LICE_RGBA(200, 100, 100, 255)));
}

// A face that counts how often it is asked to render.
int g_renders = 0;
class CountingFace : public lice_testing::FixedMetricsFontFace {
 public:
  CountingFace() : FixedMetricsFontFace(3, 1, 2) {}
  bool RenderGlyph(char32_t cp, lice::GlyphImage* glyph) override {
    ++g_renders;
    return FixedMetricsFontFace::RenderGlyph(cp, glyph);
  }
};
std::unique_ptr<lice::FontFace> MakeCountingFace(const lice::FontRequest&) {
  return std::make_unique<CountingFace>();
}

// This test does not use the fixture, so it installs and restores the factory itself.
TEST(CachedFontGlyphs, EachGlyphIsRenderedOnce) {
  const lice::FontFaceFactory previous = lice::SetFontFaceFactory(MakeCountingFace);
  LICE_CachedFont font;
  font.SetFromHFont(CreateFont(4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "x"),
                    LICE_FONT_FLAG_OWNS_HFONT);
  // Counting starts only after the font is set up, so that the total reflects the two DrawText
  // calls alone.
  g_renders = 0;
  RECT r = {0, 0, 0, 0};
  font.DrawText(nullptr, "abba", -1, &r, DT_CALCRECT);
  font.DrawText(nullptr, "ab", -1, &r, DT_CALCRECT);
  // Six characters are measured but only "a" and "b" are distinct, and the second call must reuse
  // the glyphs of the first.
  EXPECT_EQ(g_renders, 2);
  EXPECT_EQ(lice::SetFontFaceFactory(previous), MakeCountingFace);
}

TEST_F(CachedFontTest, HandleOwnershipFollowsTheFlag) {
  HFONT borrowed = CreateFont(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Test");
  ASSERT_NE(borrowed, nullptr);
  {
    LICE_CachedFont font;
    // With no flags the font only borrows the handle, so replacing it below must not free it.
    font.SetFromHFont(borrowed, 0);
    EXPECT_EQ(font.GetHFont(), borrowed);
    EXPECT_EQ(font.GetLineHeight(), 20);
    // Replacing an owned handle frees it; the sanitizer build reports a leak or a double free.
    font.SetFromHFont(CreateFont(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Test"),
                      LICE_FONT_FLAG_OWNS_HFONT);
    font.SetFromHFont(CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Test"),
                      LICE_FONT_FLAG_OWNS_HFONT | LICE_FONT_FLAG_FORCE_NATIVE);
    // The height shows that the last handle set is the one in use. It is still owned, so the
    // font's destructor frees it at the end of this block.
    EXPECT_EQ(font.GetLineHeight(), 12);
  }
  EXPECT_TRUE(DeleteObject(borrowed)) << "a borrowed handle is still the caller's";
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST_F(CachedFontTest, CreateFontPassesTheRequestAndReportsMissingFaces) {
  EXPECT_EQ(CreateFont(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "missing"), nullptr);
  HFONT em = CreateFont(-24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Test");
  ASSERT_NE(lice::FontFaceOf(em), nullptr);
  // For a negative height, ascent and descent together come to its absolute value, 24.
  EXPECT_EQ(lice::FontFaceOf(em)->Ascent() + lice::FontFaceOf(em)->Descent(), 24);
  DeleteObject(em);
  EXPECT_EQ(lice::FontFaceOf(nullptr), nullptr);
}

}  // namespace

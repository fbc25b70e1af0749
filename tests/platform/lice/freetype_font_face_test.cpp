// Text with the installed fonts through FreeType and fontconfig. The setup script installs
// fonts-liberation2, so "Arial" must resolve to Liberation Sans, its metric-compatible face.
#include <gtest/gtest.h>

#include <set>

#include "bitmap_helpers.h"
#include "font_face.h"
#include "lice_font.h"

namespace {

using lice_testing::At;

// Text is drawn white on black, so a pixel's red channel directly shows how much of it a glyph
// covers.
const LICE_pixel kBlack = LICE_RGBA(0, 0, 0, 255);
const LICE_pixel kWhite = LICE_RGBA(255, 255, 255, 255);

// A positive height asks for the cell height and a negative one for the em. The caller owns the
// font and must delete it or hand it to a LICE_CachedFont with the owning flag.
HFONT Arial(int height, int weight = FW_NORMAL, unsigned quality = DEFAULT_QUALITY) {
  return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, quality, 0, "Arial");
}

// Takes over the font: the cached font is told to own it, so each call needs a freshly created
// one.
int MeasureWidth(HFONT font, const char* text) {
  LICE_CachedFont cached;
  cached.SetFromHFont(font, LICE_FONT_FLAG_OWNS_HFONT);
  RECT r = {0, 0, 0, 0};
  // DT_CALCRECT only measures, which is why no bitmap is needed. The rectangle starts at 0, so its
  // right edge is the width.
  cached.DrawText(nullptr, text, -1, &r, DT_CALCRECT);
  return r.right;
}

// Passing null selects the built-in faces instead of a factory another test may have set. The
// previous one is put back afterwards, so tests in the same program do not affect each other.
class FreeTypeFontFace : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = lice::SetFontFaceFactory(nullptr); }
  void TearDown() override { lice::SetFontFaceFactory(previous_); }
  lice::FontFaceFactory previous_ = nullptr;
};

TEST_F(FreeTypeFontFace, ArialResolvesToLiberationSans) {
  for (int weight : {FW_NORMAL, FW_BOLD}) {
    HFONT font = Arial(20, weight);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(lice::FontFaceOf(font)->FamilyName(), "Liberation Sans");
    DeleteObject(font);
  }
}

TEST_F(FreeTypeFontFace, PositiveHeightIsTheCellHeight) {
  for (int height : {12, 20, 40}) {
    LICE_CachedFont font;
    font.SetFromHFont(Arial(height), LICE_FONT_FLAG_OWNS_HFONT);
    EXPECT_EQ(font.GetLineHeight(), height);
  }
  LICE_CachedFont em;
  // An em of 20 gives a cell of 20 x 2288 / 2048 = 22.3; the tolerance of 1 allows for rounding to
  // whole pixels.
  em.SetFromHFont(Arial(-20), LICE_FONT_FLAG_OWNS_HFONT);
  // Arial's cell is 2288/2048 of its em.
  EXPECT_NEAR(em.GetLineHeight(), 22, 1);
}

TEST_F(FreeTypeFontFace, WidthsFollowArialsAdvances) {
  // "Hello" is 4667/2048 em wide in Arial's design; at cell height 20 the em is 17.9 pixels.
  const int hello = MeasureWidth(Arial(20), "Hello");
  // The design width is 17.9 x 4667 / 2048, about 40.8 pixels. The range leaves room for each
  // glyph's advance being rounded.
  EXPECT_GE(hello, 38);
  EXPECT_LE(hello, 44);
  EXPECT_LT(MeasureWidth(Arial(20), "iiii"), MeasureWidth(Arial(20), "WWWW"));
  EXPECT_GT(MeasureWidth(Arial(20, FW_BOLD), "Hello"), hello);
  EXPECT_NEAR(MeasureWidth(Arial(40), "Hello"), 2 * hello, 4);
}

// Measures first, then draws from the same corner, so the measured box can be held against the
// pixels really touched.
TEST_F(FreeTypeFontFace, DrawsInsideTheMeasuredBox) {
  LICE_CachedFont font;
  font.SetFromHFont(Arial(20), LICE_FONT_FLAG_OWNS_HFONT);
  font.SetTextColor(kWhite);
  RECT box = {5, 5, 5, 5};
  font.DrawText(nullptr, "Hg", -1, &box, DT_CALCRECT);
  auto bm = lice_testing::MakeFilled(60, 40, kBlack);
  RECT r = {5, 5, 60, 40};
  // DT_NOCLIP matters here: clipping could cut off stray pixels and hide a box that was measured
  // too small.
  font.DrawText(bm.get(), "Hg", -1, &r, DT_NOCLIP);
  int drawn = 0;
  std::set<unsigned> levels;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (At(*bm, x, y) == kBlack) continue;
      ++drawn;
      levels.insert(LICE_GETR(At(*bm, x, y)));
      // One extra column is allowed on the right, where a glyph's edge may reach past its advance;
      // the other sides are exact.
      EXPECT_TRUE(x >= box.left && x < box.right + 1 && y >= box.top && y < box.bottom)
          << x << "," << y;
    }
  }
  EXPECT_GT(drawn, 40);
  // Background pixels are skipped above, so drawing in whole pixels would leave a single level.
  // More than three means partly covered edges.
  EXPECT_GT(levels.size(), 3u) << "antialiased edges";
}

// The counterpart of the test above: no pixel may hold a value between the two colours, and enough
// white ones must exist to show that text was drawn at all.
TEST_F(FreeTypeFontFace, NonAntialiasedQualityDrawsWholePixels) {
  LICE_CachedFont font;
  font.SetFromHFont(Arial(20, FW_NORMAL, NONANTIALIASED_QUALITY), LICE_FONT_FLAG_OWNS_HFONT);
  font.SetTextColor(kWhite);
  auto bm = lice_testing::MakeFilled(60, 30, kBlack);
  RECT r = {0, 0, 60, 30};
  font.DrawText(bm.get(), "Hg", -1, &r, 0);
  int white = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const LICE_pixel p = At(*bm, x, y);
      EXPECT_TRUE(p == kBlack || p == kWhite) << x << "," << y;
      white += p == kWhite;
    }
  }
  EXPECT_GT(white, 20);
}

// An unknown name must still give a usable font. Which family is chosen depends on the machine, so
// only a non-empty name is required.
TEST_F(FreeTypeFontFace, UnknownFamilyFallsBackToAnInstalledFace) {
  HFONT font = CreateFont(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "No Such Family At All");
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(lice::FontFaceOf(font)->FamilyName().empty());
  DeleteObject(font);
}

}  // namespace

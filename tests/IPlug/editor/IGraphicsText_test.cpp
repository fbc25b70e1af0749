// Text and the font cache, with the fixed-metric test face behind every font this process
// makes: a size-h font has line height h, ascent h - h / 4 and glyphs h / 2 wide.
#include <gtest/gtest.h>

#include <vector>

#include "EditorFixture.h"
#include "IGraphics.h"
#include "IGraphicsCaches.h"
#include "bitmap_helpers.h"
#include "fixed_metrics_font_face.h"

namespace {

using editor_testing::Editor;

// Heights asked of the face factory, for faces named "Stretchy": their line height is twice
// the height asked for, so the macOS rule corrects the height once.
std::vector<int> g_stretchyHeights;

// Logs the height of a Stretchy request before making its face, so the list shows how often the
// font code asked and with which heights. Other names go to the stock test faces.
std::unique_ptr<lice::FontFace> TestFaces(const lice::FontRequest& request) {
  if (request.faceName == "Stretchy") {
    g_stretchyHeights.push_back(request.height);
    return std::make_unique<lice_testing::FixedMetricsFontFace>(request.height, request.height,
                                                                request.height / 2);
  }
  return lice_testing::MakeFixedMetricsFace(request);
}

// The comma expression installs the factory while this constant is initialised and then yields
// true. Nothing here puts the former factory back, so it stays in place for the whole process.
const bool kFacesInstalled = (lice::SetFontFaceFactory(&TestFaces), true);

// The default alignment here is near, whereas a default IText is centred; tests that care about
// placement pass it explicitly.
IText Style(int size, const char* font = "Arial", int align = IText::kAlignNear,
            IColor colour = COLOR_BLACK) {
  return IText(size, &colour, font, IText::kStyleNormal, align);
}

// The cache belongs to the process and keeps fonts from other tests, so sizes are compared with a
// count taken beforehand. Size 13 must stay unused by the other tests in this process, or the font
// might already exist and the count would not grow by one.
TEST(FontCache, StylesDifferingOnlyInColourAlignmentOrQualityShareAFont) {
  ASSERT_TRUE(kFacesInstalled);
  Editor e;
  IText a = Style(13, "Arial", IText::kAlignNear, COLOR_RED);
  IText b = Style(13, "Arial", IText::kAlignFar, COLOR_BLUE);
  b.Quality = IText::kQualityAntiAliased;
  const int before = s_fontCache.GetSize();
  LICE_IFont* fontA = e.graphics->CacheFont(&a);
  LICE_IFont* fontB = e.graphics->CacheFont(&b);
  ASSERT_NE(fontA, nullptr);
  EXPECT_EQ(fontA, fontB);
  EXPECT_EQ(a.Cached, fontA);
  EXPECT_EQ(b.Cached, fontA);
  EXPECT_EQ(s_fontCache.GetSize(), before + 1);

  Editor other;  // another editor of the process shares it too
  // This style has no Cached pointer yet, so the shared font has to be found through the cache's
  // key.
  IText c = Style(13);
  EXPECT_EQ(other.graphics->CacheFont(&c), fontA);
}

// Every variant changes one property of the base style. The last one differs in letter case alone,
// so face names are compared exactly. The variants are checked against the base font, not against
// one another.
TEST(FontCache, SizeOrientationStyleAndExactFaceNameAreTheKey) {
  Editor e;
  IText base = Style(14);
  LICE_IFont* font = e.graphics->CacheFont(&base);
  IText bigger = Style(15);
  IText turned = Style(14);
  turned.Orientation = 90;
  IText bold = Style(14);
  bold.Style = IText::kStyleBold;
  IText lower = Style(14, "arial");
  for (IText* text : {&bigger, &turned, &bold, &lower}) {
    LICE_IFont* made = e.graphics->CacheFont(text);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, font);
  }
}

// A request reaches the face factory only when the cache has no matching font, so these Stretchy
// sizes must not be used by another test. The first face reports a line height of 40 for 20, hence
// the second request for 10. For size 1 the request is raised to 2, and the corrected height,
// which would fall below 2, is raised again.
TEST(FontCache, MacOSRuleCorrectsTheHeightOnceAndKeepsAtLeastTwo) {
  Editor e;
  g_stretchyHeights.clear();
  IText text = Style(20, "Stretchy");
  ASSERT_NE(e.graphics->CacheFont(&text), nullptr);
  EXPECT_EQ(g_stretchyHeights, (std::vector<int>{20, 10}));  // 20 * 20 / 40

  g_stretchyHeights.clear();
  IText tiny = Style(1, "Stretchy");
  ASSERT_NE(e.graphics->CacheFont(&tiny), nullptr);
  EXPECT_EQ(g_stretchyHeights, (std::vector<int>{2, 2}));
}

// A failed lookup leaves no trace: neither the style's Cached pointer nor the cache size changes.
// Drawing and measuring then return false, unlike drawing empty text, which counts as success.
TEST(FontCache, NoFaceGivesNoFontAndNoText) {
  Editor e;
  const int before = s_fontCache.GetSize();
  IText missing = Style(12, "missing");
  EXPECT_EQ(e.graphics->CacheFont(&missing), nullptr);
  EXPECT_EQ(missing.Cached, nullptr);
  EXPECT_EQ(s_fontCache.GetSize(), before);
  char str[] = "text";
  IRECT rect(0, 0, 10, 10);
  EXPECT_FALSE(e.graphics->DrawIText(&missing, str, &rect));
  EXPECT_FALSE(e.graphics->MeasureIText(&missing, str, &rect));
}

// No other test here uses size 33, so a font made by mistake would show in the cache size as well
// as in Cached.
TEST(DrawIText, EmptyTextMakesNoFont) {
  Editor e;
  const int before = s_fontCache.GetSize();
  IText text = Style(33);
  char empty[] = "";
  IRECT rect(0, 0, 10, 10);
  EXPECT_TRUE(e.graphics->DrawIText(&text, empty, &rect));
  EXPECT_TRUE(e.graphics->DrawIText(&text, nullptr, &rect));
  EXPECT_EQ(text.Cached, nullptr);
  EXPECT_EQ(s_fontCache.GetSize(), before);
}

struct MeasureCase {
  int size;
  int align;
  const char* str;
  IRECT expected;
};

// Glyphs are half the font size wide, so four at size 20 take 40 and centre at 150 - 20 = 130. The
// result's height is the line height, not the height of the given rectangle: size 18 ends at 10 +
// 18 = 28.
TEST(MeasureIText, AlignmentPlacesTheExtentInTheRectangle) {
  const MeasureCase cases[] = {
      {20, IText::kAlignCenter, "abcd", IRECT(130, 10, 170, 30)},  // width 40
      {20, IText::kAlignNear, "abcd", IRECT(100, 10, 140, 30)},
      {20, IText::kAlignFar, "abcd", IRECT(160, 10, 200, 30)},
      {18, IText::kAlignCenter, "abc", IRECT(137, 10, 164, 28)},  // width 27: 150 - 13
      {20, 7, "ab", IRECT(180, 10, 200, 30)},                     // unknown alignment: far
  };
  for (const MeasureCase& c : cases) {
    Editor e;
    IText text = Style(c.size, "Arial", c.align);
    char str[16];
    std::snprintf(str, sizeof(str), "%s", c.str);
    // Both input and output: the box to align within goes in and the extent of the text comes out,
    // so each row needs a new one.
    IRECT rect(100, 10, 200, 30);
    EXPECT_TRUE(e.graphics->MeasureIText(&text, str, &rect));
    EXPECT_EQ(rect, c.expected) << c.str << " align " << c.align;
    EXPECT_EQ(lice_testing::CountNot(*e.graphics->GetDrawBitmap(), 0), 0);  // nothing drawn
  }
}

// The rectangle is 4 by 3, yet two full glyph blocks appear: it sets the position and does not
// clip. The rows end at 17 because the ascent at size 20 is 20 - 5 = 15.
TEST(DrawIText, DrawsAlignedAndUnclipped) {
  Editor e(60, 30);
  IText text = Style(20, "Arial", IText::kAlignNear, COLOR_WHITE);
  const LICE_pixel white = LICE_RGBA(255, 255, 255, 255);
  char str[] = "ab";
  IRECT rect(2, 3, 6, 6);  // smaller than the text
  EXPECT_TRUE(e.graphics->DrawIText(&text, str, &rect));
  // Blocks of 10 by 15 from (2, 3): x 2..21, rows 3..17.
  EXPECT_EQ(e.Pixel(2, 3), white);
  EXPECT_EQ(e.Pixel(21, 17), white);
  EXPECT_EQ(e.Pixel(22, 3), 0u);
  EXPECT_EQ(e.Pixel(2, 18), 0u);
  EXPECT_EQ(e.Pixel(2, 2), 0u);

  Editor f(60, 30);
  IText centred = Style(20, "Arial", IText::kAlignCenter, COLOR_WHITE);
  IRECT wide(0, 0, 60, 20);
  f.graphics->DrawIText(&centred, str, &wide);  // 20 wide: x 20..39
  EXPECT_EQ(f.Pixel(19, 5), 0u);
  EXPECT_EQ(f.Pixel(20, 5), white);
  EXPECT_EQ(f.Pixel(39, 5), white);
  EXPECT_EQ(f.Pixel(40, 5), 0u);
}

// White at alpha 128 over opaque black gives a red of 128. The two styles differ only in colour
// and so share one cached font; the second result, 255, shows that the first draw's alpha does not
// stick to that font.
TEST(DrawIText, TranslucentColourDrawsTranslucentText) {
  Editor e(40, 30);
  LICE_Clear(e.graphics->GetDrawBitmap(), LICE_RGBA(0, 0, 0, 255));
  IText text = Style(20, "Arial", IText::kAlignNear, IColor(128, 255, 255, 255));
  char str[] = "a";
  IRECT rect(0, 0, 40, 30);
  e.graphics->DrawIText(&text, str, &rect);
  EXPECT_EQ(LICE_GETR(e.Pixel(1, 1)), 128u);

  IText opaque = Style(20, "Arial", IText::kAlignNear, IColor(255, 255, 255, 255));
  e.graphics->DrawIText(&opaque, str, &rect);
  EXPECT_EQ(LICE_GETR(e.Pixel(1, 1)), 255u);
}

}  // namespace

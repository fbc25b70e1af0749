// The imaging layer's Windows parts: the DIB-section system bitmap and its device context, font
// faces over GDI fonts, and PNG resources of a module.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "font_face.h"
#include "lice.h"

namespace {

// This program's own PNG resource (lice_windows_test.rc): a knob strip of 29 frames.
constexpr int kPngResource = 107;

TEST(LiceSysBitmapWin, PixelsAndTheDeviceContextAreOneSurfaceTopRowFirst) {
  LICE_SysBitmap bitmap(40, 30);
  ASSERT_NE(bitmap.getBits(), nullptr);
  ASSERT_NE(bitmap.getDC(), nullptr);
  EXPECT_EQ(bitmap.getRowSpan(), 40);
  EXPECT_FALSE(bitmap.isFlipped());
  LICE_Clear(&bitmap, LICE_RGBA(0, 0, 0, 255));
  LICE_PutPixel(&bitmap, 3, 2, LICE_RGBA(10, 20, 30, 255), 1.0f, LICE_BLIT_MODE_COPY);
  GdiFlush();
  EXPECT_EQ(GetPixel(bitmap.getDC(), 3, 2), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(bitmap.getDC(), 3, 27), RGB(0, 0, 0));
  // And what GDI draws shows in the pixels.
  SetPixel(bitmap.getDC(), 39, 29, RGB(200, 100, 50));
  GdiFlush();
  const LICE_pixel corner = bitmap.getBits()[29 * 40 + 39];
  EXPECT_EQ(LICE_GETR(corner), 200u);
  EXPECT_EQ(LICE_GETG(corner), 100u);
  EXPECT_EQ(LICE_GETB(corner), 50u);
}

TEST(LiceSysBitmapWin, ResizingSelectsANewSectionOfTheNewSize) {
  LICE_SysBitmap bitmap(10, 10);
  HDC dc = bitmap.getDC();
  EXPECT_FALSE(bitmap.resize(10, 10));
  EXPECT_TRUE(bitmap.resize(64, 16));
  EXPECT_EQ(bitmap.getDC(), dc);
  BITMAP selected = {};
  ASSERT_TRUE(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(selected), &selected));
  EXPECT_EQ(selected.bmWidth, 64);
  EXPECT_EQ(selected.bmHeight, 16);
  EXPECT_EQ(selected.bmBitsPixel, 32);
  EXPECT_EQ(selected.bmBits, bitmap.getBits());
  EXPECT_TRUE(bitmap.resize(0, 5));
  EXPECT_EQ(bitmap.getBits(), nullptr);
  EXPECT_EQ(bitmap.getWidth(), 0);
  EXPECT_EQ(bitmap.getHeight(), 0);
}

HFONT MakeArial(int height, unsigned quality = DEFAULT_QUALITY, int weight = FW_NORMAL) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, "Arial");
}

TEST(GdiFontFace, AFontHandleGivesAFaceOfItsCellHeight) {
  HFONT font = MakeArial(24);
  ASSERT_NE(font, nullptr);
  lice::FontFace* face = lice::FontFaceOf(font);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(lice::FontFaceOf(font), face);  // kept per handle
  // GDI's own rounding of the face's metrics may take a pixel off.
  EXPECT_NEAR(face->Ascent() + face->Descent(), 24, 1);
  EXPECT_FALSE(face->FamilyName().empty());
  lice::GlyphImage glyph;
  ASSERT_TRUE(face->RenderGlyph(U'H', &glyph));
  EXPECT_GT(glyph.advance, 0);
  EXPECT_GT(glyph.width, 0);
  EXPECT_GT(glyph.height, 0);
  EXPECT_LE(glyph.top, face->Ascent());
  ASSERT_EQ(glyph.coverage.size(), static_cast<size_t>(glyph.width) * glyph.height);
  int full = 0;
  for (unsigned char c : glyph.coverage) full += c == 255;
  EXPECT_GT(full, 0);
  ASSERT_TRUE(face->RenderGlyph(U' ', &glyph));
  EXPECT_GT(glyph.advance, 0);
  EXPECT_EQ(glyph.width, 0);
  EXPECT_TRUE(glyph.coverage.empty());
  EXPECT_FALSE(face->RenderGlyph(0x1F525, &glyph));  // beyond UTF-16's single units
  DeleteObject(font);
}

// A cached font keeps drawing with its face after its handle was deleted, while GDI may give the
// handle out again for another font: that font gets a face of its own, and the first stays.
TEST(GdiFontFace, AFaceOutlivesItsHandleAndIsNeverReplaced) {
  HFONT first = MakeArial(18);
  lice::FontFace* face = lice::FontFaceOf(first);
  ASSERT_NE(face, nullptr);
  DeleteObject(first);
  HFONT other = MakeArial(30, DEFAULT_QUALITY, FW_BOLD);  // often the deleted font's handle
  lice::FontFace* otherFace = lice::FontFaceOf(other);
  EXPECT_NE(otherFace, face);
  HFONT again = MakeArial(18);
  EXPECT_EQ(lice::FontFaceOf(again), face);
  lice::GlyphImage glyph;
  EXPECT_TRUE(face->RenderGlyph(U'H', &glyph));
  EXPECT_NEAR(face->Ascent() + face->Descent(), 18, 1);
  DeleteObject(other);
  DeleteObject(again);
}

TEST(GdiFontFace, UnsmoothedFontsCoverWholePixelsOnly) {
  HFONT font = MakeArial(20, NONANTIALIASED_QUALITY, FW_BOLD);
  lice::FontFace* face = lice::FontFaceOf(font);
  ASSERT_NE(face, nullptr);
  lice::GlyphImage glyph;
  ASSERT_TRUE(face->RenderGlyph(U'O', &glyph));
  ASSERT_FALSE(glyph.coverage.empty());
  int partial = 0, full = 0;
  for (unsigned char c : glyph.coverage) {
    partial += c != 0 && c != 255;
    full += c == 255;
  }
  EXPECT_EQ(partial, 0);
  EXPECT_GT(full, 0);
  DeleteObject(font);
}

TEST(GdiFontFace, WhatIsNoFontGivesNoFace) {
  EXPECT_EQ(lice::FontFaceOf(nullptr), nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(lice::FontFaceOf(reinterpret_cast<HFONT>(brush)), nullptr);
  DeleteObject(brush);
}

TEST(GdiFontFace, CachedFontsDrawTextThroughIt) {
  LICE_CachedFont font;
  font.SetFromHFont(MakeArial(20), LICE_FONT_FLAG_OWNS_HFONT);
  const int lineHeight = font.GetLineHeight();
  EXPECT_NEAR(lineHeight, 20, 1);
  LICE_MemBitmap bitmap(100, 30);
  LICE_Clear(&bitmap, LICE_RGBA(0, 0, 0, 255));
  font.SetTextColor(LICE_RGBA(255, 255, 255, 255));
  RECT r = {0, 0, 100, 30};
  EXPECT_EQ(font.DrawText(&bitmap, "Fire", -1, &r, DT_LEFT | DT_TOP), lineHeight);
  int lit = 0;
  for (int i = 0; i < 100 * 30; ++i) lit += LICE_GETR(bitmap.getBits()[i]) > 128;
  EXPECT_GT(lit, 20);
  RECT measured = {0, 0, 0, 0};
  font.DrawText(&bitmap, "Fire", -1, &measured, DT_CALCRECT);
  RECT wider = {0, 0, 0, 0};
  font.DrawText(&bitmap, "Fire Fire", -1, &wider, DT_CALCRECT);
  EXPECT_GT(measured.right, 10);
  EXPECT_GT(wider.right, measured.right);
}

TEST(LicePngResource, AModulesPngResourceDecodesAndMissingOnesGiveNothing) {
  std::unique_ptr<LICE_IBitmap> strip(
      LICE_LoadPNGFromResource(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kPngResource)));
  ASSERT_NE(strip, nullptr);
  EXPECT_GT(strip->getWidth(), 0);
  EXPECT_EQ(strip->getHeight() % 29, 0);
  EXPECT_EQ(LICE_LoadPNGFromResource(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(108)), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromResource(GetModuleHandleA(nullptr), nullptr), nullptr);
  // The same image stored under id 1 as another resource type is not a PNG resource.
  EXPECT_EQ(LICE_LoadPNGFromResource(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)), nullptr);
}

}  // namespace

/*
 * Checks the PNG loader by encoding small images in memory, loading them back and comparing each
 * pixel with a hand-written expectation. A table covers colour types, bit depths, palettes,
 * transparent colours and interlacing. The corruption tests start from one valid file and damage
 * it by cutting it or by patching chunk data, and repair the chunk's CRC where the damage has to
 * get past that check. The remaining tests cover the caller's own bitmap and loading by path.
 */
#include "lice_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bitmap_helpers.h"
#include "png_writer.h"

namespace {

using lice_testing::EncodePng;
using lice_testing::PngImage;
using lice_testing::Rgba;
using Bytes = std::vector<unsigned char>;

struct PngCase {
  std::string name;
  PngImage image;
  // The pixel at (x, y) is at index y * width + x, with alpha kept separate from the colour
  // channels rather than multiplied into them.
  std::vector<LICE_pixel> expected;  // row after row
};

// The rows are given as a PNG stores them, so for depths below 8 several pixels are packed into
// one byte.
PngImage Image(int w, int h, int colourType, int bitDepth, Bytes rows) {
  PngImage image;
  image.width = w;
  image.height = h;
  image.colourType = colourType;
  image.bitDepth = bitDepth;
  image.rows = std::move(rows);
  return image;
}

// The palette is a list of RGB triples. The alpha list may be shorter than the palette, in which
// case the remaining entries are opaque.
PngImage WithPalette(PngImage image, Bytes palette, Bytes alpha) {
  image.palette = std::move(palette);
  image.paletteAlpha = std::move(alpha);
  return image;
}

// The colour type decides which part of the key applies, so callers pass zeros for the other.
// Values are at the image's own bit depth: a 16-bit sample with bytes 1, 1 needs the key 0x0101.
PngImage WithKey(PngImage image, unsigned short grey, unsigned short r, unsigned short g,
                 unsigned short b) {
  image.hasTransparentColour = true;
  image.transparentGrey = grey;
  image.transparentRgb[0] = r;
  image.transparentRgb[1] = g;
  image.transparentRgb[2] = b;
  return image;
}

// A 5 by 5 RGBA image, Adam7-interlaced, whose pixels tell where they belong.
PngCase InterlacedCase() {
  // Five is the smallest side at which all seven Adam7 passes hold a pixel, since the second pass
  // starts at column 4 and the third at row 4.
  PngCase c{"interlaced RGBA", Image(5, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8, {}), {}};
  c.image.interlaced = true;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Red identifies the column and green the row, so a pixel put in the wrong place is noticed.
      // The largest value, 4 * 40 = 160, fits in a byte.
      const Bytes px = {static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 40),
                        static_cast<unsigned char>(x + y), 255};
      c.image.rows.insert(c.image.rows.end(), px.begin(), px.end());
      c.expected.push_back(LICE_RGBA(x * 40, y * 40, x + y, 255));
    }
  }
  return c;
}

// Packed samples are read from the high bits down and stretched to the full range. 0x1b is 00 01
// 10 11 in binary, so the 2-bit case gives 0, 85, 170 and 255; in the 4-bit case 7 becomes 7 * 17
// = 119.
std::vector<PngCase> Cases() {
  const auto rgba = [](int r, int g, int b, int a) { return LICE_RGBA(r, g, b, a); };
  const auto grey = [](int v) { return LICE_RGBA(v, v, v, 255); };
  // The 16-bit samples repeat the same byte twice, as in 0x8080 for 128, so dropping the low byte
  // and scaling with rounding give the same answer. The 4-bit palette row 0x20 0x10 holds the
  // indices 2, 0, 1 and one unused padding nibble.
  return {
      {"RGBA 8",
       Image(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {10, 20, 30, 40, 250, 251, 252, 253}),
       {rgba(10, 20, 30, 40), rgba(250, 251, 252, 253)}},
      {"RGB 8",
       Image(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}),
       {rgba(1, 2, 3, 255), rgba(4, 5, 6, 255)}},
      {"grey 8", Image(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}), {grey(0), grey(200)}},
      {"grey and alpha 8",
       Image(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {50, 0, 60, 255}),
       {rgba(50, 50, 50, 0), rgba(60, 60, 60, 255)}},
      {"grey 1",
       Image(8, 1, PNG_COLOR_TYPE_GRAY, 1, {0xb0}),
       {grey(255), grey(0), grey(255), grey(255), grey(0), grey(0), grey(0), grey(0)}},
      {"grey 2",
       Image(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1b}),
       {grey(0), grey(85), grey(170), grey(255)}},
      {"grey 4", Image(2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x7f}), {grey(119), grey(255)}},
      {"palette 8 with tRNS",
       WithPalette(Image(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2}),
                   {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0, 128}),
       {rgba(255, 0, 0, 0), rgba(0, 255, 0, 128), rgba(0, 0, 255, 255)}},
      {"palette 4",
       WithPalette(Image(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x20, 0x10}),
                   {255, 0, 0, 0, 255, 0, 0, 0, 255}, {}),
       {rgba(0, 0, 255, 255), rgba(255, 0, 0, 255), rgba(0, 255, 0, 255)}},
      {"palette 1",
       WithPalette(Image(2, 1, PNG_COLOR_TYPE_PALETTE, 1, {0x80}), {9, 9, 9, 200, 100, 50}, {}),
       {rgba(200, 100, 50, 255), rgba(9, 9, 9, 255)}},
      {"RGBA 16",
       Image(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0x80, 0x80, 0xff, 0xff, 0, 0, 0x33, 0x33}),
       {rgba(128, 255, 0, 51)}},
      {"RGB 16 with tRNS",
       WithKey(Image(2, 1, PNG_COLOR_TYPE_RGB, 16, {1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4}), 0, 0x0101,
               0x0202, 0x0303),
       {rgba(1, 2, 3, 0), rgba(4, 4, 4, 255)}},
      {"RGB 8 with tRNS",
       WithKey(Image(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}), 0, 1, 2, 3),
       {rgba(1, 2, 3, 0), rgba(4, 5, 6, 255)}},
      {"grey 8 with tRNS",
       WithKey(Image(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}), 200, 0, 0, 0),
       {grey(0), rgba(200, 200, 200, 0)}},
      {"grey 16", Image(1, 1, PNG_COLOR_TYPE_GRAY, 16, {0x64, 0x64}), {grey(100)}},
      {"grey and alpha 16",
       Image(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0xc8, 0xc8, 0x0a, 0x0a}),
       {rgba(200, 200, 200, 10)}},
      InterlacedCase(),
  };
}

class PngVariants : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngVariants, DecodeToStraightAlphaRgba8) {
  const PngCase& c = GetParam();
  const Bytes file = EncodePng(c.image);
  ASSERT_FALSE(file.empty()) << c.name;
  // The loader returns a bitmap that the caller must delete.
  std::unique_ptr<LICE_IBitmap> bm(
      LICE_LoadPNGFromMemory(file.data(), static_cast<int>(file.size())));
  ASSERT_NE(bm, nullptr) << c.name;
  ASSERT_EQ(bm->getWidth(), c.image.width);
  ASSERT_EQ(bm->getHeight(), c.image.height);
  for (int y = 0; y < c.image.height; ++y) {
    for (int x = 0; x < c.image.width; ++x) {
      EXPECT_EQ(Rgba(lice_testing::At(*bm, x, y)), Rgba(c.expected[y * c.image.width + x]))
          << c.name << " at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PngVariants, ::testing::ValuesIn(Cases()));

Bytes SmallFile() { return EncodePng(InterlacedCase().image); }

// Offset of the data of the first chunk of a type, and its length.
std::pair<size_t, size_t> FindChunk(const Bytes& file, const char* type) {
  // Chunks start after the 8-byte signature. Each has 12 bytes besides its data: length, type and
  // CRC of 4 bytes each. The loop condition keeps the header reads below within the file.
  for (size_t at = 8; at + 12 <= file.size();) {
    // The length is stored with its highest byte first. Widening to size_t before the shift keeps
    // a large top byte out of the sign bit of an int.
    const size_t length = (size_t{file[at]} << 24) | (size_t{file[at + 1]} << 16) |
                          (size_t{file[at + 2]} << 8) | file[at + 3];
    if (std::equal(type, type + 4, file.begin() + at + 4)) return {at + 8, length};
    at += 12 + length;
  }
  // Offset 0 can only mean "not found", since the data of the first chunk starts at 16.
  return {0, 0};
}

bool Loads(const Bytes& file) {
  std::unique_ptr<LICE_IBitmap> bm(
      LICE_LoadPNGFromMemory(file.data(), static_cast<int>(file.size())));
  return bm != nullptr;
}

TEST(PngCorrupt, EveryTruncationGivesNoBitmap) {
  const Bytes file = SmallFile();
  // The whole file must load first, otherwise the refusals below would prove nothing about the
  // cuts. Even losing only the last byte has to be refused.
  ASSERT_TRUE(Loads(file));
  for (size_t length = 0; length < file.size(); ++length) {
    const Bytes cut(file.begin(), file.begin() + length);
    EXPECT_FALSE(Loads(cut)) << "cut to " << length << " of " << file.size();
  }
}

TEST(PngCorrupt, DamagedImageDataFailsItsCrc) {
  Bytes file = SmallFile();
  const auto idat = FindChunk(file, "IDAT");
  ASSERT_GT(idat.second, 4u);
  // The stored CRC is left as it was, so it no longer matches the data. The length check above
  // makes sure that this byte belongs to the chunk.
  file[idat.first + 3] ^= 0x55;
  EXPECT_FALSE(Loads(file));
}

TEST(PngCorrupt, ImageDataThatIsNotDeflateGivesNoBitmap) {
  Bytes file = SmallFile();
  const auto idat = FindChunk(file, "IDAT");
  std::fill(file.begin() + idat.first, file.begin() + idat.first + idat.second, 0xff);
  // With a matching CRC the bytes get as far as the decompressor, which must reject them: the low
  // four bits of 0xff name compression method 15, and zlib data uses 8.
  lice_testing::FixChunkCrc(&file, idat.first, idat.second);
  EXPECT_FALSE(Loads(file));
}

TEST(PngCorrupt, OversizedOrZeroDimensionsAreRefusedBeforeDecoding) {
  // The height stays 5, so a width of 100000 gives only 500000 pixels, far fewer than the 2000 by
  // 2000 image accepted further down. It is the length of the side that gets it refused.
  for (unsigned width : {100000u, 0u, 0x7fffffffu}) {
    Bytes file = SmallFile();
    const auto ihdr = FindChunk(file, "IHDR");
    file[ihdr.first] = static_cast<unsigned char>(width >> 24);
    file[ihdr.first + 1] = static_cast<unsigned char>(width >> 16);
    file[ihdr.first + 2] = static_cast<unsigned char>(width >> 8);
    file[ihdr.first + 3] = static_cast<unsigned char>(width);
    // Without a new CRC the file would fail for that reason, and the dimension check would go
    // untested.
    lice_testing::FixChunkCrc(&file, ihdr.first, ihdr.second);
    EXPECT_FALSE(Loads(file)) << width;
  }
}

// A complete grey PNG of w by h black pixels (zeros compress to almost nothing).
Bytes BlackGreyFile(int w, int h) {
  return EncodePng(Image(w, h, PNG_COLOR_TYPE_GRAY, 8, Bytes(static_cast<size_t>(w) * h, 0)));
}

TEST(PngCorrupt, ImagesAboveASanePixelCountAreRefused) {
  struct Case {
    int width, height;
    bool loads;
  };
  // The two refused sizes come to 16785409 and 16793600 pixels, while the accepted ones have
  // 4000000 and 262144. The strip also shows that a side of 16384 is allowed by itself.
  const Case cases[] = {
      {2000, 2000, true},   // the largest editor bitmap
      {16, 16384, true},    // a tall strip at the longest side
      {4097, 4097, false},  // each side allowed, the pixel count is not
      {16384, 1025, false},
  };
  for (const Case& c : cases) {
    const Bytes file = BlackGreyFile(c.width, c.height);
    ASSERT_FALSE(file.empty());
    std::unique_ptr<LICE_IBitmap> bm(
        LICE_LoadPNGFromMemory(file.data(), static_cast<int>(file.size())));
    EXPECT_EQ(bm != nullptr, c.loads) << c.width << " x " << c.height;
    if (bm) {
      EXPECT_EQ(bm->getHeight(), c.height);
    }
  }
  // 16384 x 16384 declared by a file of a few hundred bytes.
  Bytes file = SmallFile();
  const auto ihdr = FindChunk(file, "IHDR");
  // Width and height are the first eight bytes of the IHDR data, highest byte first, and 0x4000 is
  // 16384.
  const unsigned char side[8] = {0, 0, 0x40, 0, 0, 0, 0x40, 0};
  std::copy(side, side + 8, file.begin() + ihdr.first);
  lice_testing::FixChunkCrc(&file, ihdr.first, ihdr.second);
  EXPECT_FALSE(Loads(file));
}

TEST(PngCorrupt, NotAPng) {
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  EXPECT_FALSE(Loads(gif));
  Bytes garbage = SmallFile();
  // The 8-byte signature is kept, so the file passes as a PNG at first and only its chunks are
  // nonsense.
  std::fill(garbage.begin() + 8, garbage.end(), 0x5a);
  EXPECT_FALSE(Loads(garbage));
  EXPECT_EQ(LICE_LoadPNGFromMemory(nullptr, 10), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromMemory(gif.data(), -1), nullptr);
}

TEST(PngLoading, FillsAGivenBitmapAndReturnsIt) {
  const Bytes file = SmallFile();
  // The target starts at 1 by 1 and must be resized to the image. It lives on the stack, so the
  // returned pointer is only compared and never deleted.
  LICE_SysBitmap target(1, 1);
  EXPECT_EQ(LICE_LoadPNGFromMemory(file.data(), static_cast<int>(file.size()), &target), &target);
  EXPECT_EQ(target.getWidth(), 5);
  // By the formula of InterlacedCase, pixel (4, 3) is 4 * 40 = 160, 3 * 40 = 120 and 4 + 3 = 7.
  EXPECT_EQ(lice_testing::At(target, 4, 3), LICE_RGBA(160, 120, 7, 255));
}

TEST(PngLoading, ReadsAFileByPath) {
  const Bytes file = SmallFile();
  const std::string path = ::testing::TempDir() + "lice_png_test_small.png";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(std::fwrite(file.data(), 1, file.size(), out), file.size());
  // Closing flushes the buffered bytes, so the loader finds a complete file.
  std::fclose(out);
  std::unique_ptr<LICE_IBitmap> bm(LICE_LoadPNG(path.c_str()));
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->getHeight(), 5);
  EXPECT_EQ(lice_testing::At(*bm, 2, 1), LICE_RGBA(80, 40, 3, 255));
  std::remove(path.c_str());
}

TEST(PngLoading, MissingOrUnreadablePathsGiveNoBitmap) {
  EXPECT_EQ(LICE_LoadPNG(nullptr), nullptr);
  EXPECT_EQ(LICE_LoadPNG("/nonexistent/folder/image.png"), nullptr);
  // On some systems a folder can be opened for reading and only the read itself fails, so this
  // takes another route than the missing file above.
  EXPECT_EQ(LICE_LoadPNG(::testing::TempDir().c_str()), nullptr) << "a folder";
}

}  // namespace

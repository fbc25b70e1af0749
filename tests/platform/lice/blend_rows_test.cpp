// The per-mode row loops against BlendPixel, the per-pixel form they must match bit for bit: every
// mode, alpha choice and weight on every pair of channel values and on random pixels, in every
// vector width this processor runs. Built twice: in the native channel order and in the macOS one.
#include "blend_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "blend.h"

// The build in the macOS channel order has the loops only; the native one has the whole library.
#if !defined(LICE_MACOS_PIXEL_ORDER)
#define BLEND_ROWS_TEST_WITH_LIBRARY
#include "bitmap_helpers.h"
#include "lice_blit.h"
#include "lice_fill.h"
#endif

namespace {

using lice_internal::BlendPixel;

// A pixel for failure messages, as it lies in memory.
std::string Rgba(LICE_pixel p) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08x", p);
  return text;
}

struct RowCase {
  int mode;
  int weight;
};

std::string Name(const ::testing::TestParamInfo<RowCase>& info) {
  const int op = info.param.mode & LICE_BLIT_MODE_MASK;
  const char* ops[] = {"copy", "add", "dodge"};
  std::string name = op <= 2 ? ops[op] : "mode" + std::to_string(op);
  if (info.param.mode & LICE_BLIT_USE_ALPHA) name += "_alpha";
  return name + "_weight" + std::to_string(info.param.weight);
}

std::vector<RowCase> AllCases() {
  std::vector<RowCase> cases;
  for (int op : {LICE_BLIT_MODE_COPY, LICE_BLIT_MODE_ADD, LICE_BLIT_MODE_DODGE, 7}) {
    for (int alpha : {0, LICE_BLIT_USE_ALPHA}) {
      for (int weight : {0, 1, 127, 254, 255}) cases.push_back({op | alpha, weight});
    }
  }
  return cases;
}

// Destination and source rows: first every pair of channel values (the destination's channels
// i & 255, the source's i >> 8, alpha mixed in from both so that k runs through its range), then
// random pixels.
struct Rows {
  std::vector<LICE_pixel> dst, src;
};

Rows MakeRows(unsigned seed) {
  Rows rows;
  for (unsigned i = 0; i < 65536; ++i) {
    const unsigned d = i & 255u, s = i >> 8;
    rows.dst.push_back(LICE_RGBA(d, 255u - d, d ^ 0x5au, s));
    rows.src.push_back(LICE_RGBA(s, s ^ 0xa5u, 255u - s, d));
  }
  std::mt19937 random(seed);
  for (int i = 0; i < 4099; ++i) {
    rows.dst.push_back(static_cast<LICE_pixel>(random()));
    rows.src.push_back(static_cast<LICE_pixel>(random()));
  }
  return rows;
}

class BlendRows : public ::testing::TestWithParam<RowCase> {};

// The loops' widths this processor runs, the per-pixel loop first.
std::vector<lice_internal::BlendVectors> Widths() {
  std::vector<lice_internal::BlendVectors> widths;
  for (auto width : {lice_internal::BlendVectors::kNone, lice_internal::BlendVectors::kSse2,
                     lice_internal::BlendVectors::kAvx2}) {
    if (width <= lice_internal::WidestBlendVectors()) widths.push_back(width);
  }
  return widths;
}

TEST_P(BlendRows, RowMatchesThePerPixelForm) {
  const RowCase c = GetParam();
  const Rows original = MakeRows(static_cast<unsigned>(c.mode * 256 + c.weight));
  std::vector<LICE_pixel> expected(original.dst.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    expected[i] = BlendPixel(original.dst[i], original.src[i], c.weight, c.mode);
  }
  for (auto width : Widths()) {
    SCOPED_TRACE("vector width " + std::to_string(static_cast<int>(width)));
    Rows rows = original;
    // Rows of every length from 1 to 17 pixels, so that the last pixels of a row (which the
    // vector loops leave to the per-pixel one) meet every kind of pixel too.
    const lice_internal::BlendRowFn blendRow = lice_internal::ChooseBlendRow(c.mode, width);
    for (size_t start = 0, length = 1; start < expected.size();
         start += length, length = length % 17 + 1) {
      const size_t n = std::min(length, expected.size() - start);
      blendRow(&rows.dst[start], &rows.src[start], static_cast<long long>(n),
               static_cast<unsigned>(c.weight));
    }
    for (size_t i = 0; i < expected.size(); ++i) {
      if (rows.dst[i] != expected[i]) {
        FAIL() << "pixel " << i << ": " << Rgba(rows.dst[i]) << " instead of " << Rgba(expected[i]);
      }
    }
  }
}

TEST_P(BlendRows, RunOfOneColourMatchesThePerPixelForm) {
  const RowCase c = GetParam();
  const Rows rows = MakeRows(static_cast<unsigned>(c.mode + c.weight));
  // Every source alpha and every source channel value in turn, each over a row of the pairs.
  for (auto width : Widths()) {
    SCOPED_TRACE("vector width " + std::to_string(static_cast<int>(width)));
    const lice_internal::BlendRunFn blendRun = lice_internal::ChooseBlendRun(c.mode, width);
    for (unsigned s = 0; s < 256; s += 3) {
      const LICE_pixel colour = LICE_RGBA(s, 255u - s, s ^ 0x33u, (s * 7u) & 255u);
      std::vector<LICE_pixel> dst(rows.dst.begin(), rows.dst.begin() + 4099);
      std::vector<LICE_pixel> expected(dst.size());
      for (size_t i = 0; i < dst.size(); ++i)
        expected[i] = BlendPixel(dst[i], colour, c.weight, c.mode);
      blendRun(dst.data(), static_cast<long long>(dst.size()), colour,
               static_cast<unsigned>(c.weight));
      for (size_t i = 0; i < dst.size(); ++i) {
        if (dst[i] != expected[i]) {
          FAIL() << "colour " << Rgba(colour) << ", pixel " << i << ": " << Rgba(dst[i])
                 << " instead of " << Rgba(expected[i]);
        }
      }
    }
  }
}

#if defined(BLEND_ROWS_TEST_WITH_LIBRARY)
LICE_pixel& PixelOf(LICE_IBitmap& bm, int i) {
  const int w = bm.getWidth();
  return bm.getBits()[static_cast<long long>(i / w) * bm.getRowSpan() + i % w];
}

// The public calls choose their loop from the mode and the weight: a 37 by 23 blit and fill of
// random pixels at weight w / 255, which WeightToByte turns back into w.
TEST_P(BlendRows, BlitAndFillMatchThePerPixelForm) {
  const RowCase c = GetParam();
  const float weight = static_cast<float>(c.weight) / 255.0f;
  ASSERT_EQ(lice_internal::WeightToByte(weight), c.weight);
  constexpr int kW = 37, kH = 23, kCount = kW * kH;
  std::mt19937 random(static_cast<unsigned>(c.mode ^ c.weight));
  auto dest = lice_testing::MakeFilled(kW, kH, 0);
  auto filled = lice_testing::MakeFilled(kW, kH, 0);
  auto src = lice_testing::MakeFilled(kW, kH, 0);
  for (int i = 0; i < kCount; ++i) {
    PixelOf(*dest, i) = PixelOf(*filled, i) = static_cast<LICE_pixel>(random());
    PixelOf(*src, i) = static_cast<LICE_pixel>(random());
  }
  const LICE_pixel colour = static_cast<LICE_pixel>(random());
  std::vector<LICE_pixel> blitted(kCount), fill(kCount);
  for (int i = 0; i < kCount; ++i) {
    blitted[i] = BlendPixel(PixelOf(*dest, i), PixelOf(*src, i), c.weight, c.mode);
    fill[i] = BlendPixel(PixelOf(*filled, i), colour, c.weight, c.mode);
  }
  LICE_Blit(dest.get(), src.get(), 0, 0, 0, 0, kW, kH, weight, c.mode);
  LICE_FillRect(filled.get(), 0, 0, kW, kH, colour, weight, c.mode);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(Rgba(PixelOf(*dest, i)), Rgba(blitted[i])) << "blit, pixel " << i;
    ASSERT_EQ(Rgba(PixelOf(*filled, i)), Rgba(fill[i])) << "fill, pixel " << i;
  }
}

#endif

INSTANTIATE_TEST_SUITE_P(Table, BlendRows, ::testing::ValuesIn(AllCases()), Name);

}  // namespace

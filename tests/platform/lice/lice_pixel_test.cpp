#include "lice_pixel.h"

#include <gtest/gtest.h>

namespace {

TEST(LicePixel, ChannelsRoundTripThroughTheMacros) {
  const LICE_pixel p = LICE_RGBA(1, 2, 3, 4);
  EXPECT_EQ(LICE_GETR(p), 1u);
  EXPECT_EQ(LICE_GETG(p), 2u);
  EXPECT_EQ(LICE_GETB(p), 3u);
  EXPECT_EQ(LICE_GETA(p), 4u);
}

TEST(LicePixel, NativeOrderHasBlueLowestAndAlphaHighest) {
  // The layout of a 32-bit GDI DIB section, which the native build shares with Windows.
  EXPECT_EQ(LICE_RGBA(0x11, 0x22, 0x33, 0x44), 0x44112233u);
}

TEST(LicePixel, ModeFlagsHaveTheValuesTheEditorMapsBlendsTo) {
  EXPECT_EQ(LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA, 0x10000);
  EXPECT_EQ(LICE_BLIT_MODE_COPY, 0);
  EXPECT_EQ(LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA, 0x10001);
  EXPECT_EQ(LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA, 0x10002);
  EXPECT_EQ(LICE_BLIT_FILTER_BILINEAR, 0x100);
}

}  // namespace

// The macOS channel order, checked in a unit that selects it; only the header's macros are used
// here, so the rest of the program may keep the native order.
#define LICE_MACOS_PIXEL_ORDER 1
#include <gtest/gtest.h>

#include "lice_pixel.h"

namespace {

TEST(LicePixelMacOrder, AlphaLowestThenRedGreenBlue) {
  EXPECT_EQ(LICE_RGBA(0x11, 0x22, 0x33, 0x44), 0x33221144u);
  const LICE_pixel p = LICE_RGBA(1, 2, 3, 4);
  EXPECT_EQ(LICE_GETR(p), 1u);
  EXPECT_EQ(LICE_GETG(p), 2u);
  EXPECT_EQ(LICE_GETB(p), 3u);
  EXPECT_EQ(LICE_GETA(p), 4u);
}

}  // namespace

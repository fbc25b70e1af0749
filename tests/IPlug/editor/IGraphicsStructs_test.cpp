/*
 * Checks the small value types an editor is built from: rectangles, colours, blend and text
 * styles, and the mapping from a control's value to a filmstrip frame. No plug-in or window is
 * involved; a test builds its values, calls the operation and compares the result. Where cases
 * differ only in their numbers they sit in a table of structs run by one loop, so a new case is a
 * new row. The tests share no state and can run in any order.
 */
#include "IGraphicsStructs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ContainsCase {
  IRECT rect;
  int x, y;
  bool inside;
};

// The empty rectangle is a marker value, four zero coordinates, and not a statement about area.
// Zero-sized and inverted rectangles therefore count as real ones, which Contains, Intersect and
// Union depend on below.
TEST(IRECT, EmptyOnlyWhenAllFourAreZero) {
  EXPECT_TRUE(IRECT().Empty());
  EXPECT_TRUE(IRECT(0, 0, 0, 0).Empty());
  EXPECT_FALSE(IRECT(5, 5, 5, 5).Empty());  // no area, still a rectangle
  EXPECT_FALSE(IRECT(0, 0, 0, 1).Empty());
  EXPECT_FALSE(IRECT(10, 10, 0, 0).Empty());  // inverted
  // Plain differences, 10 - 3 and 20 - 4, so Right and Bottom lie one past the last pixel.
  EXPECT_EQ(IRECT(3, 4, 10, 20).W(), 7);
  EXPECT_EQ(IRECT(3, 4, 10, 20).H(), 16);
}

TEST(IRECT, ContainsIsHalfOpenAndNeverForTheEmptyRectangle) {
  const ContainsCase cases[] = {
      {IRECT(10, 20, 30, 40), 10, 20, true},   // top-left corner is inside
      {IRECT(10, 20, 30, 40), 29, 39, true},   // last pixel
      {IRECT(10, 20, 30, 40), 30, 25, false},  // right edge outside
      {IRECT(10, 20, 30, 40), 15, 40, false},  // bottom edge outside
      {IRECT(10, 20, 30, 40), 9, 25, false},
      {IRECT(10, 20, 30, 40), 15, 19, false},
      {IRECT(0, 0, 0, 0), 0, 0, false},
      {IRECT(-5, -5, 0, 0), -1, -1, true},  // not empty: only all four zero is
      {IRECT(5, 5, 5, 5), 5, 5, false},
  };
  for (const ContainsCase& c : cases) {
    EXPECT_EQ(c.rect.Contains(c.x, c.y), c.inside)
        << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom << " at "
        << c.x << "," << c.y;
  }
}

// Where intersects is false, the expected intersection is the empty rectangle.
struct IntersectCase {
  IRECT a, b;
  bool intersects;
  IRECT intersection;
};

// The receiver's right and bottom edges are inclusive here, unlike in Contains, so swapping the
// operands can change the answer. With a = (0,0,10,10) and b = (10,0,20,10), a.Intersects(b) holds
// and gives a strip of zero width, which is still not Empty(); b.Intersects(a) is false.
TEST(IRECT, IntersectsCountsThisRectanglesRightAndBottomEdges) {
  const IntersectCase cases[] = {
      {IRECT(0, 0, 10, 10), IRECT(5, 5, 15, 15), true, IRECT(5, 5, 10, 10)},
      {IRECT(0, 0, 10, 10), IRECT(10, 0, 20, 10), true, IRECT(10, 0, 10, 10)},  // a's right edge
      {IRECT(10, 0, 20, 10), IRECT(0, 0, 10, 10), false, IRECT()},              // asymmetric
      {IRECT(0, 0, 10, 10), IRECT(0, 10, 10, 20), true, IRECT(0, 10, 10, 10)},  // a's bottom
      {IRECT(0, 10, 10, 20), IRECT(0, 0, 10, 10), false, IRECT()},
      {IRECT(0, 0, 10, 10), IRECT(11, 0, 20, 10), false, IRECT()},
      {IRECT(0, 0, 10, 10), IRECT(), false, IRECT()},
      {IRECT(), IRECT(0, 0, 10, 10), false, IRECT()},
      {IRECT(2, 2, 4, 4), IRECT(0, 0, 10, 10), true, IRECT(2, 2, 4, 4)},
  };
  for (const IntersectCase& c : cases) {
    EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
    EXPECT_EQ(c.a.Intersect(c.b), c.intersection);
  }
}

// If the empty rectangle took part as a point at the origin, joining it with (5,6,7,8) would give
// (0,0,7,8).
TEST(IRECT, UnionSkipsTheEmptyRectangleOnly) {
  EXPECT_EQ(IRECT().Union(IRECT(5, 6, 7, 8)), IRECT(5, 6, 7, 8));
  EXPECT_EQ(IRECT(5, 6, 7, 8).Union(IRECT()), IRECT(5, 6, 7, 8));
  // Smallest left and top, largest right and bottom: min(0,8), min(10,2), max(5,12), max(20,12).
  EXPECT_EQ(IRECT(0, 10, 5, 20).Union(IRECT(8, 2, 12, 12)), IRECT(0, 2, 12, 20));
  // A rectangle of no area is still a rectangle and stretches the union.
  EXPECT_EQ(IRECT(10, 10, 10, 10).Union(IRECT(20, 20, 30, 30)), IRECT(10, 10, 30, 30));
}

// Alpha comes first, so transparent and black differ in the first argument alone. Orange, with
// three different channel values, would expose a swapped channel order.
TEST(IColor, NamedConstantsAreAlphaRedGreenBlue) {
  EXPECT_EQ(COLOR_TRANSPARENT, IColor(0, 0, 0, 0));
  EXPECT_EQ(COLOR_BLACK, IColor(255, 0, 0, 0));
  EXPECT_EQ(COLOR_GRAY, IColor(255, 127, 127, 127));
  EXPECT_EQ(COLOR_WHITE, IColor(255, 255, 255, 255));
  EXPECT_EQ(COLOR_RED, IColor(255, 255, 0, 0));
  EXPECT_EQ(COLOR_GREEN, IColor(255, 0, 255, 0));
  EXPECT_EQ(COLOR_BLUE, IColor(255, 0, 0, 255));
  EXPECT_EQ(COLOR_YELLOW, IColor(255, 255, 255, 0));
  EXPECT_EQ(COLOR_ORANGE, IColor(255, 255, 127, 0));
  EXPECT_EQ(DEFAULT_TEXT_COLOR, COLOR_BLACK);
  EXPECT_EQ(DEFAULT_TEXT_ENTRY_BGCOLOR, COLOR_WHITE);
  EXPECT_EQ(DEFAULT_TEXT_ENTRY_FGCOLOR, COLOR_BLACK);
}

TEST(IChannelBlend, DefaultIsSourceAlphaCopyAtFullWeight) {
  const IChannelBlend blend;
  EXPECT_EQ(blend.Method, IChannelBlend::kBlendNone);
  EXPECT_EQ(blend.Weight, 1.0f);
}

TEST(IText, DefaultStyleIsTheMacOSOneInTheNativeBuild) {
  const IText text;
  EXPECT_STREQ(text.Font, "Monaco");
  EXPECT_EQ(text.Size, 10);
  EXPECT_EQ(text.Color, DEFAULT_TEXT_COLOR);
  EXPECT_EQ(text.TextEntryBGColor, DEFAULT_TEXT_ENTRY_BGCOLOR);
  EXPECT_EQ(text.TextEntryFGColor, DEFAULT_TEXT_ENTRY_FGCOLOR);
  EXPECT_EQ(text.Style, IText::kStyleNormal);
  EXPECT_EQ(text.Align, IText::kAlignCenter);
  EXPECT_EQ(text.Orientation, 0);
  EXPECT_EQ(text.Quality, IText::kQualityDefault);
  EXPECT_EQ(text.Cached, nullptr);
}

// The stored name is the first 31 characters and is still terminated, as reading it into a
// std::string shows. The text entry colours are not among the arguments and keep their defaults.
TEST(IText, FullConstructorCutsTheFontName) {
  const IColor grey(255, 200, 200, 200);
  const IText text(20, &grey, "A font name far longer than thirty-one characters",
                   IText::kStyleBold, IText::kAlignFar, 90, IText::kQualityAntiAliased);
  EXPECT_EQ(std::string(text.Font), "A font name far longer than thi");
  EXPECT_EQ(text.Size, 20);
  EXPECT_EQ(text.Color, grey);
  EXPECT_EQ(text.Style, IText::kStyleBold);
  EXPECT_EQ(text.Align, IText::kAlignFar);
  EXPECT_EQ(text.Orientation, 90);
  EXPECT_EQ(text.TextEntryBGColor, DEFAULT_TEXT_ENTRY_BGCOLOR);
}

struct FrameCase {
  int frames;
  double value;
  int frame;
};

// The expected frame is 1 + round(value * (frames - 1)), held within 1..frames. For 29 frames,
// 0.017 * 28 = 0.476 stays on frame 1 while 0.018 * 28 = 0.504 moves to frame 2. A half rounds up:
// 0.75 * 2 = 1.5 gives frame 3 of 3.
TEST(FrameForValue, RoundsToTheNearestFrameWithinTheStrip) {
  // NaN fails every ordered comparison, so a clamp has to deal with it on purpose, and converting
  // NaN or infinity to int is undefined in C++. The table expects frame 1 for NaN and the nearer
  // end of the strip for the infinities.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const FrameCase cases[] = {
      {29, 0.0, 1},  {29, 0.5, 15}, {29, 1.0, 29}, {29, 0.017, 1}, {29, 0.018, 2},
      {29, -0.2, 1}, {29, 1.5, 29}, {29, nan, 1},  {29, inf, 29},  {29, -inf, 1},
      {2, 0.49, 1},  {2, 0.5, 2},   {1, 0.7, 1},   {29, -0.02, 1}, {3, 0.75, 3},
  };
  for (const FrameCase& c : cases) {
    EXPECT_EQ(FrameForValue(c.frames, c.value), c.frame) << c.frames << " frames, " << c.value;
  }
}

}  // namespace

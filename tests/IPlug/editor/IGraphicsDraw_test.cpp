/*
 * Draws into an editor's in-memory bitmap and reads single pixels back to pin down where and how
 * each drawing call writes. Bitmap calls run inside DrawIn, which supplies the rectangle that
 * clips them, while most shape calls go straight to the graphics object. Sources from
 * MakeWhereBitmap have pixels that depend on their position, so comparing with Where(x, y) tells
 * which source pixel landed at a destination. Blue is the untouched background: a pixel still
 * equal to kBlue was not drawn on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EditorFixture.h"
#include "IGraphics.h"
#include "bitmap_helpers.h"

namespace {

using editor_testing::Editor;
using editor_testing::MakeWhereBitmap;
using editor_testing::Where;
using lice_testing::MakeFilled;
using lice_testing::Rgba;

// Opaque blue. The checks for untouched pixels compare the raw value, alpha included, so a draw
// that changed just the alpha would show up too.
const LICE_pixel kBlue = LICE_RGBA(0, 0, 255, 255);

// An editor whose draw bitmap is all blue.
struct BlueEditor : Editor {
  // The clear runs after the Editor base is constructed, so the draw bitmap must already exist by
  // then. The default surface has x from 0 to 39 and y from 0 to 29; coordinates in the tests
  // below rely on that size.
  BlueEditor(int w = 40, int h = 30) : Editor(w, h) {
    LICE_Clear(graphics->GetDrawBitmap(), kBlue);
  }
};

// Wraps a bitmap without taking it over: the caller's smart pointer still owns the pixels and has
// to outlive the draw. Width and height are those of the whole strip, not of one frame; the frame
// size follows from the frame count and the direction.
IBitmap Handle(LICE_IBitmap* bm, int frames = 1, bool horizontal = false) {
  return IBitmap(bm, bm->getWidth(), bm->getHeight(), frames, horizontal);
}

// The clip rectangle starts inside dest, so the source origin has to move by the same distance.
// Without that shift (5, 6) would show Where(2, 3), the unclipped corner.
TEST(DrawBitmap, ClippedToTheDrawRectangleWithTheSourceMovedAlong) {
  BlueEditor e;
  auto source = MakeWhereBitmap(20, 20);
  IBitmap bitmap = Handle(source.get());
  e.DrawIn(IRECT(5, 6, 20, 20), [&](IGraphics* g, IControl*) {
    IRECT dest(0, 0, 10, 10);
    g->DrawBitmap(&bitmap, &dest, 2, 3, nullptr);
  });
  EXPECT_EQ(Rgba(e.Pixel(5, 6)), Rgba(Where(7, 9)));  // clipped by (5, 6): source (2+5, 3+6)
  // Source (2 + 9, 3 + 9): the last column of dest, still inside the clip.
  EXPECT_EQ(Rgba(e.Pixel(9, 9)), Rgba(Where(11, 12)));
  EXPECT_EQ(e.Pixel(4, 6), kBlue);
  EXPECT_EQ(e.Pixel(5, 5), kBlue);
  // Column 10 is within the clip, which runs to 20, but dest ends at 10 and its right edge is
  // exclusive.
  EXPECT_EQ(e.Pixel(10, 9), kBlue);  // outside dest
}

TEST(DrawBitmap, NeverReadsOrWritesOutsideEitherBitmap) {
  // As the Windows background: a source larger than the surface, drawn over all of it.
  BlueEditor e(40, 30);
  auto big = MakeWhereBitmap(80, 80);
  IBitmap bitmap = Handle(big.get());
  e.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
    // Dest begins 10 pixels outside the surface and at 90 x 90 is also larger than the 80 x 80
    // source, so both bitmaps would be overrun if the rectangle were used as given.
    IRECT dest(-10, -10, 80, 80);
    g->DrawBitmap(&bitmap, &dest, 0, 0, nullptr);
  });
  // Surface pixel 0 is 10 pixels into dest, hence source 10; the far corner is 39 + 10 = 49 and 29
  // + 10 = 39.
  EXPECT_EQ(Rgba(e.Pixel(0, 0)), Rgba(Where(10, 10)));
  EXPECT_EQ(Rgba(e.Pixel(39, 29)), Rgba(Where(49, 39)));

  // The last frame of a strip into a rectangle taller than a frame: only the rows the strip has.
  BlueEditor f(40, 30);
  auto strip = MakeWhereBitmap(4, 30);
  IBitmap frames = Handle(strip.get(), 3);
  f.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
    IRECT dest(0, 0, 4, 25);
    g->DrawBitmap(&frames, &dest, 3, nullptr);
  });
  // Three frames in 30 rows are 10 rows each, so frame 3 covers rows 20 to 29. They fill y 0 to 9;
  // y 10 would need row 30, which does not exist, so the rest of dest stays blue.
  EXPECT_EQ(Rgba(f.Pixel(0, 9)), Rgba(Where(0, 29)));
  EXPECT_EQ(f.Pixel(0, 10), kBlue);
  EXPECT_EQ(f.Pixel(0, 24), kBlue);
}

// A default-constructed bitmap is accepted by both overloads, by frame number and by source
// position. They report success and leave the surface as it was.
TEST(DrawBitmap, EmptyBitmapDrawsNothing) {
  BlueEditor e;
  IBitmap empty;
  e.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
    IRECT dest(0, 0, 40, 30);
    EXPECT_TRUE(g->DrawBitmap(&empty, &dest, 2, nullptr));
    EXPECT_TRUE(g->DrawBitmap(&empty, &dest, 0, 0, nullptr));
  });
  EXPECT_EQ(lice_testing::CountNot(*e.graphics->GetDrawBitmap(), kBlue), 0);
}

// One strip and the frame asked of it. Frames count from 1, and sourceX and sourceY are the strip
// position expected at the top-left corner of dest. The offset runs along x when horizontal is
// set, otherwise along y.
struct FrameCase {
  int w, h, frames;
  bool horizontal;
  int frame;
  int sourceX, sourceY;
};

// A strip whose size is not a multiple of its frame count can put a frame's exact start on a
// half pixel: it rounds up, although (frame - 1) / frames x size in doubles falls just below.
TEST(DrawBitmap, FrameOffsetsInFilmstrips) {
  // The offset is (frame - 1) x size / frames, rounded to nearest. The last two rows cover numbers
  // without a frame of their own: a one-frame bitmap ignores the number, and frame 0 is drawn like
  // frame 1.
  const FrameCase cases[] = {
      {2, 4640, 29, false, 29, 0, 4480},  // the knob strips: frame 29 starts at row 4480
      {2, 4640, 29, false, 1, 0, 0},     {2, 4640, 29, false, 2, 0, 160},
      {2, 10, 3, false, 2, 0, 3},                                      // (int)(10 / 3 + 0.5)
      {2, 10, 3, false, 3, 0, 7},                                      // (int)(20 / 3 + 0.5)
      {30, 2, 3, true, 2, 10, 0},        {31, 2, 3, true, 3, 21, 0},   // (int)(62 / 3 + 0.5)
      {2, 45, 10, false, 8, 0, 32},      {45, 2, 10, true, 8, 32, 0},  // 7 x 45 / 10 = 31.5
      {2, 365, 10, false, 8, 0, 256},                                  // 7 x 365 / 10 = 255.5
      {2, 10, 1, false, 5, 0, 0},                                      // one-frame bitmap
      {2, 10, 3, false, 0, 0, 0},
  };
  for (const FrameCase& c : cases) {
    // A fresh surface for each case, so a draw that did nothing leaves blue instead of the
    // previous case's pixels.
    BlueEditor e;
    auto strip = MakeWhereBitmap(c.w, c.h);
    IBitmap bitmap = Handle(strip.get(), c.frames, c.horizontal);
    e.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
      IRECT dest(0, 0, 2, 2);
      g->DrawBitmap(&bitmap, &dest, c.frame, nullptr);
    });
    EXPECT_EQ(Rgba(e.Pixel(0, 0)), Rgba(Where(c.sourceX, c.sourceY)))
        << c.w << "x" << c.h << " frame " << c.frame;
    // The second pixel shows that the source advances on both axes from the frame's start.
    EXPECT_EQ(Rgba(e.Pixel(1, 1)), Rgba(Where(c.sourceX + 1, c.sourceY + 1)));
  }
}

// The name is printed when a check fails; source and dest are solid colours, so any pixel inside
// the drawn square gives the result.
struct BlendCase {
  const char* what;
  IChannelBlend::EBlendMethod method;
  float weight;
  LICE_pixel source, dest, expected;
};

TEST(DrawBitmap, BlendMethodsAndWeights) {
  // Weight and source alpha both scale a copy: 255 x 0.25 gives about 64 of red and leaves 191 of
  // blue. Additive sums stop at 255 (100 + 200), and half alpha adds half the source (10 + 50 =
  // 60). Dodge brightens the destination by the source: 128 doubles 100 to 200, 255 saturates and
  // 0 changes nothing.
  const BlendCase cases[] = {
      {"copy at a quarter", IChannelBlend::kBlendNone, 0.25f, LICE_RGBA(255, 0, 0, 255),
       LICE_RGBA(0, 0, 255, 255), LICE_RGBA(64, 0, 191, 255)},
      {"copy uses source alpha", IChannelBlend::kBlendNone, 1.0f, LICE_RGBA(255, 0, 0, 128),
       LICE_RGBA(0, 0, 255, 255), LICE_RGBA(128, 0, 127, 255)},
      {"opaque copy ignores alpha", IChannelBlend::kBlendClobber, 1.0f, LICE_RGBA(255, 0, 0, 0),
       LICE_RGBA(0, 0, 255, 255), LICE_RGBA(255, 0, 0, 0)},
      {"additive", IChannelBlend::kBlendAdd, 1.0f, LICE_RGBA(100, 200, 0, 255),
       LICE_RGBA(100, 100, 7, 255), LICE_RGBA(200, 255, 7, 255)},
      {"additive at half alpha", IChannelBlend::kBlendAdd, 1.0f, LICE_RGBA(100, 0, 0, 128),
       LICE_RGBA(10, 0, 0, 255), LICE_RGBA(60, 0, 0, 255)},
      {"colour dodge", IChannelBlend::kBlendColorDodge, 1.0f, LICE_RGBA(128, 255, 0, 255),
       LICE_RGBA(100, 10, 50, 255), LICE_RGBA(200, 255, 50, 255)},
      {"unknown method is copy", static_cast<IChannelBlend::EBlendMethod>(9), 1.0f,
       LICE_RGBA(255, 0, 0, 128), LICE_RGBA(0, 0, 255, 255), LICE_RGBA(128, 0, 127, 255)},
  };
  for (const BlendCase& c : cases) {
    Editor e;
    // Each case brings its own destination colour, which is why this test starts from a plain
    // Editor and clears it itself.
    LICE_Clear(e.graphics->GetDrawBitmap(), c.dest);
    auto source = MakeFilled(2, 2, c.source);
    IBitmap bitmap = Handle(source.get());
    const IChannelBlend blend(c.method, c.weight);
    e.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
      IRECT dest(3, 3, 5, 5);
      g->DrawBitmap(&bitmap, &dest, 1, &blend);
    });
    EXPECT_EQ(Rgba(e.Pixel(4, 4)), Rgba(c.expected)) << c.what;
    // The square spans 3 to 4 on both axes, so (5, 5) lies just past its exclusive corner and must
    // keep the destination colour.
    EXPECT_EQ(Rgba(e.Pixel(5, 5)), Rgba(c.dest)) << c.what;
  }
}

// A null blend must give the same result as the "copy uses source alpha" row above: half red over
// blue.
TEST(DrawBitmap, WithoutABlendIsASourceAlphaCopy) {
  Editor e;
  LICE_Clear(e.graphics->GetDrawBitmap(), kBlue);
  auto source = MakeFilled(2, 2, LICE_RGBA(255, 0, 0, 128));
  IBitmap bitmap = Handle(source.get());
  e.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
    IRECT dest(0, 0, 2, 2);
    g->DrawBitmap(&bitmap, &dest, 1, nullptr);
  });
  EXPECT_EQ(Rgba(e.Pixel(0, 0)), Rgba(LICE_RGBA(128, 0, 127, 255)));
}

TEST(DrawRotatedBitmap, UnrotatedIsCentredOnThePoint) {
  BlueEditor e;
  auto source = MakeWhereBitmap(6, 4);
  IBitmap bitmap = Handle(source.get());
  e.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
    g->DrawRotatedBitmap(&bitmap, 20, 10, 0.0, 0, nullptr);
  });
  // top-left at (20 - 3, 10 - 2)
  EXPECT_EQ(Rgba(e.Pixel(17, 8)), Rgba(Where(0, 0)));
  EXPECT_EQ(Rgba(e.Pixel(22, 11)), Rgba(Where(5, 3)));
  // Six columns starting at 17 end at 22, so 16 and 23 are the nearest untouched neighbours on
  // either side.
  EXPECT_EQ(e.Pixel(16, 8), kBlue);
  EXPECT_EQ(e.Pixel(23, 11), kBlue);
}

// The 4 x 4 images are centred on (10, 10) and cover 8 to 11, so (11, 11) is their last pixel and
// (14, 14) is outside. The two draws differ in the top image alone.
TEST(DrawRotatedMask, TopImageOverTheBaseColours) {
  const LICE_pixel green = LICE_RGBA(0, 255, 0, 255);
  auto base = MakeFilled(4, 4, LICE_RGBA(255, 0, 0, 255));
  auto clear = MakeFilled(4, 4, LICE_RGBA(0, 0, 0, 0));
  auto top = MakeFilled(4, 4, green);
  IBitmap baseBitmap = Handle(base.get()), clearBitmap = Handle(clear.get()),
          topBitmap = Handle(top.get());

  BlueEditor e;
  e.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
    g->DrawRotatedMask(&baseBitmap, &clearBitmap, &clearBitmap, 10, 10, 0.0, nullptr);
  });
  // The base's colours keep no alpha: with nothing on top nothing shows.
  EXPECT_EQ(e.Pixel(11, 11), kBlue);

  BlueEditor f;
  f.DrawIn(IRECT(0, 0, 40, 30), [&](IGraphics* g, IControl*) {
    g->DrawRotatedMask(&baseBitmap, &clearBitmap, &topBitmap, 10, 10, 0.0, nullptr);
  });
  EXPECT_EQ(Rgba(f.Pixel(11, 11)), Rgba(green));
  EXPECT_EQ(f.Pixel(14, 14), kBlue);
}

TEST(Pixels, ForcePixelAndGetPointRoundTripAndIgnoreOutside) {
  Editor e(10, 8);
  // IColor takes alpha first, LICE_RGBA takes it last: 200 here is the alpha, which is why it
  // moves to the end in the pixel check.
  const IColor colour(200, 10, 20, 30);
  EXPECT_TRUE(e.graphics->ForcePixel(&colour, 3, 4));
  EXPECT_EQ(e.graphics->GetPoint(3, 4), colour);
  EXPECT_EQ(e.Pixel(3, 4), LICE_RGBA(10, 20, 30, 200));
  // Wipes the pixel just written, so that the count after the loop has to be zero.
  LICE_Clear(e.graphics->GetDrawBitmap(), kBlue);
  // With a 10 x 8 surface, x = 10 and y = 8 are the first positions outside. The first entry names
  // std::pair so that the plain braces after it can take the same type.
  for (auto [x, y] : {std::pair{-1, 0}, {10, 0}, {0, 8}, {0, -1}, {1000000, 1000000}}) {
    e.graphics->ForcePixel(&colour, x, y);
    EXPECT_EQ(e.graphics->GetPoint(x, y), COLOR_TRANSPARENT) << x << "," << y;
  }
  EXPECT_EQ(lice_testing::CountNot(*e.graphics->GetDrawBitmap(), kBlue), 0);

  // An editor built without the fixture has no pixels yet. Reading gives transparent, and writing
  // still reports success although there is nowhere to write. The plug is declared first so that
  // it outlives the editor that was given its address.
  RecordingPlug plug;
  IGraphicsHeadless unprepared(&plug, 10, 10, 25, "");
  EXPECT_EQ(unprepared.GetPoint(1, 1), COLOR_TRANSPARENT);
  EXPECT_TRUE(unprepared.ForcePixel(&colour, 1, 1));
  EXPECT_EQ(unprepared.GetBits(), nullptr);
}

// Unlike DrawBitmap, a fill ignores the draw rectangle: the 2 x 2 rectangle here is nowhere near
// the filled area, which is still painted in full.
TEST(Shapes, FillsAreBlendedAndNotClipped) {
  BlueEditor e;
  const IColor red(255, 255, 0, 0);
  const IChannelBlend quarter(IChannelBlend::kBlendNone, 0.25f);
  e.DrawIn(IRECT(0, 0, 2, 2), [&](IGraphics* g, IControl*) {
    IRECT rect(10, 10, 20, 20);
    g->FillIRect(&red, &rect, &quarter);
  });
  EXPECT_EQ(Rgba(e.Pixel(10, 10)), Rgba(LICE_RGBA(64, 0, 191, 255)));
  EXPECT_EQ(Rgba(e.Pixel(19, 19)), Rgba(LICE_RGBA(64, 0, 191, 255)));
  // A filled rectangle leaves out its right and bottom edges, whereas DrawRect below includes
  // them.
  EXPECT_EQ(e.Pixel(20, 20), kBlue);
}

TEST(Shapes, RectangleEdgesAndFractionLines) {
  BlueEditor e;
  const IColor white = COLOR_WHITE;
  const LICE_pixel w = LICE_RGBA(255, 255, 255, 255);
  IRECT rect(10, 10, 20, 20);
  e.graphics->DrawRect(&white, &rect);
  EXPECT_EQ(e.Pixel(10, 10), w);
  EXPECT_EQ(e.Pixel(20, 20), w);  // edges are drawn on right and bottom too
  EXPECT_EQ(e.Pixel(15, 20), w);
  EXPECT_EQ(e.Pixel(20, 15), w);
  EXPECT_EQ(e.Pixel(15, 15), kBlue);

  BlueEditor f;
  // The sides differ so that width and height cannot be mixed up. Vertical lines measure their
  // fraction from the left, horizontal ones from the bottom.
  IRECT area(0, 0, 10, 20);
  f.graphics->DrawVerticalLine(&white, &area, 0.55f);    // x = (int)(10 * 0.55) = 5
  f.graphics->DrawHorizontalLine(&white, &area, 0.25f);  // y = 20 - (int)(20 * 0.25) = 15
  f.graphics->DrawVerticalLine(&white, &area, 7.0f);     // limited to 1: x = 10
  EXPECT_EQ(f.Pixel(5, 0), w);
  // The line includes the bottom edge, row 20, as rectangle outlines do.
  EXPECT_EQ(f.Pixel(5, 20), w);
  EXPECT_EQ(f.Pixel(4, 3), kBlue);
  EXPECT_EQ(f.Pixel(0, 15), w);
  EXPECT_EQ(f.Pixel(3, 14), kBlue);
  EXPECT_EQ(f.Pixel(10, 3), w);
}

TEST(Shapes, RadialLineZeroPointsUp) {
  BlueEditor e;
  const IColor white = COLOR_WHITE;
  const LICE_pixel w = LICE_RGBA(255, 255, 255, 255);
  // The two last arguments are the distances from the centre at which the line starts and ends: 20
  // - 5 = 15 and 20 - 10 = 10.
  e.graphics->DrawRadialLine(&white, 20.0f, 20.0f, 0.0f, 5.0f, 10.0f);
  EXPECT_EQ(e.Pixel(20, 10), w);
  EXPECT_EQ(e.Pixel(20, 15), w);
  // Just below the centre, where a line drawn the opposite way would begin to show if it ignored
  // the inner distance.
  EXPECT_EQ(e.Pixel(20, 21), kBlue);
  e.graphics->DrawRadialLine(&white, 20.0f, 20.0f, static_cast<float>(std::acos(-1.0) / 2), 5.0f,
                             10.0f);
  EXPECT_EQ(e.Pixel(30, 20), w);  // a quarter turn clockwise points right
  EXPECT_EQ(e.Pixel(25, 20), w);
}

TEST(Shapes, FilledRoundRectAppliesATranslucentColourTwiceWhereItsPartsMeet) {
  BlueEditor e;
  const IColor red(255, 255, 0, 0);
  const IChannelBlend half(IChannelBlend::kBlendNone, 0.5f);
  IRECT rect(5, 5, 25, 25);
  e.graphics->FillRoundRect(&red, &rect, &half, 4, false);
  const LICE_pixel once = e.Pixel(15, 6);  // the middle band only
  // The point is the radius of 4 in from both edges. A second half-strength pass over 128 gives
  // roughly 191, but the check asks just for more than one pass.
  const LICE_pixel twice = e.Pixel(9, 9);  // middle band and upper-left circle
  EXPECT_EQ(LICE_GETR(once), 128u);
  EXPECT_GT(LICE_GETR(twice), LICE_GETR(once));
  EXPECT_EQ(e.Pixel(5, 5), kBlue);  // the corner is cut
  EXPECT_EQ(e.Pixel(25, 15), kBlue);
}

TEST(Shapes, PointsRoundToTheNearestPixel) {
  BlueEditor e;
  const IColor red(255, 255, 0, 0);
  e.graphics->DrawPoint(&red, 3.6f, 4.4f);
  // 3.6 goes up to 4 and 4.4 down to 4; truncation would have given x = 3.
  EXPECT_EQ(e.Pixel(4, 4), LICE_RGBA(255, 0, 0, 255));
  EXPECT_EQ(lice_testing::CountNot(*e.graphics->GetDrawBitmap(), kBlue), 1);
}

}  // namespace

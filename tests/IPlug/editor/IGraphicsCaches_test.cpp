// The process-wide caches: this program runs in a process of its own, so that it sees every
// entry it makes (and only those).
#include "IGraphicsCaches.h"

#include <gtest/gtest.h>

#include <map>

#include "EditorFixture.h"
#include "IGraphics.h"
#include "bitmap_helpers.h"

namespace {

using editor_testing::MakeWhereBitmap;
using editor_testing::Where;
using lice_testing::Rgba;

// An editor whose bitmaps are made in memory: id 0 and below load nothing, any other id gives
// an id by 2 * id bitmap.
class MemoryEditor : public IGraphicsHeadless {
 public:
  explicit MemoryEditor(IPlugBase* plug) : IGraphicsHeadless(plug, 10, 10, 25, "") {}
  // Ignores the name, so the id alone decides the size and whether loading succeeds. Failed
  // attempts are counted too, which lets a test tell a cache hit from another try.
  LICE_IBitmap* OSLoadBitmap(int id, const char*) override {
    ++loads[id];
    return id > 0 ? new LICE_MemBitmap(id, 2 * id) : nullptr;
  }
  std::map<int, int> loads;
};

TEST(BitmapCache, OneDecodePerIdentifierAcrossEditors) {
  RecordingPlug plugA, plugB;
  MemoryEditor a(&plugA), b(&plugB);
  // The cache is shared by the whole process and may still hold entries from earlier tests, so
  // sizes are compared with this count and not with fixed numbers.
  const int before = s_bitmapCache.GetSize();
  IBitmap first = a.LoadIBitmap(101, "first.png", 29, false);
  IBitmap again = b.LoadIBitmap(101, "another name.png", 3, true);
  // Reading a missing key of the map yields 0, so the sum holds whichever editor did the loading.
  EXPECT_EQ(a.loads[101] + b.loads[101], 1);
  EXPECT_EQ(s_bitmapCache.GetSize(), before + 1);
  ASSERT_NE(first.Bitmap, nullptr);
  EXPECT_EQ(first.Bitmap, again.Bitmap);
  EXPECT_EQ(first.W, 101);
  EXPECT_EQ(first.H, 202);
  EXPECT_EQ(first.FrameCount, 29);
  EXPECT_FALSE(first.FramesAreHorizontal);
  EXPECT_EQ(again.FrameCount, 3);  // each call's own frames and orientation
  EXPECT_TRUE(again.FramesAreHorizontal);
}

TEST(BitmapCache, ABitmapThatCannotBeLoadedIsEmptyAndNotCached) {
  RecordingPlug plug;
  MemoryEditor editor(&plug);
  const int before = s_bitmapCache.GetSize();
  IBitmap missing = editor.LoadIBitmap(-7, "missing.png", 29);
  EXPECT_EQ(missing.Bitmap, nullptr);
  EXPECT_EQ(missing.W, 0);
  EXPECT_EQ(missing.H, 0);
  EXPECT_EQ(s_bitmapCache.GetSize(), before);
  editor.LoadIBitmap(-7, "missing.png", 29);
  EXPECT_EQ(editor.loads[-7], 2);  // tried again, since nothing was cached
}

TEST(BitmapCache, RetainAndRelease) {
  RecordingPlug plug;
  MemoryEditor editor(&plug);
  const int before = s_bitmapCache.GetSize();
  IBitmap own(new LICE_MemBitmap(3, 3), 3, 3);
  editor.RetainBitmap(&own);
  EXPECT_EQ(s_bitmapCache.GetSize(), before + 1);
  editor.ReleaseBitmap(&own);  // deleted with its entry
  EXPECT_EQ(s_bitmapCache.GetSize(), before);
  // This bitmap lives on the stack, so a ReleaseBitmap that deleted bitmaps it does not find in
  // the cache would corrupt memory here.
  LICE_MemBitmap stranger(2, 2);
  IBitmap notCached(&stranger, 2, 2);
  editor.ReleaseBitmap(&notCached);  // left alone
  EXPECT_EQ(s_bitmapCache.GetSize(), before);
}

TEST(BitmapCache, ScaledCopyKeepsFramesAndOrientation) {
  RecordingPlug plug;
  MemoryEditor editor(&plug);
  // A single colour makes the pixel check independent of how the scaling blends neighbours; (7,
  // 15) is the last pixel of the 8 by 16 copy.
  auto source = lice_testing::MakeFilled(4, 8, LICE_RGBA(10, 20, 30, 255));
  IBitmap strip(source.get(), 4, 8, 2, true);
  const int before = s_bitmapCache.GetSize();
  IBitmap scaled = editor.ScaleBitmap(&strip, 8, 16);
  EXPECT_EQ(s_bitmapCache.GetSize(), before + 1);
  ASSERT_NE(scaled.Bitmap, nullptr);
  EXPECT_EQ(scaled.W, 8);
  EXPECT_EQ(scaled.H, 16);
  EXPECT_EQ(scaled.FrameCount, 2);
  EXPECT_TRUE(scaled.FramesAreHorizontal);
  EXPECT_EQ(Rgba(LICE_GetPixel(scaled.Bitmap, 7, 15)), Rgba(LICE_RGBA(10, 20, 30, 255)));
}

TEST(BitmapCache, CropIsClippedToTheSource) {
  RecordingPlug plug;
  MemoryEditor editor(&plug);
  auto source = MakeWhereBitmap(10, 20);
  IBitmap strip(source.get(), 10, 20, 4, true);
  IRECT inside(2, 3, 6, 9);
  // The copy's origin is the rectangle's top left corner, so its pixel (3, 5) comes from (2 + 3, 3
  // + 5) = (5, 8) of the source.
  IBitmap cropped = editor.CropBitmap(&strip, &inside);
  ASSERT_NE(cropped.Bitmap, nullptr);
  EXPECT_EQ(cropped.W, 4);
  EXPECT_EQ(cropped.H, 6);
  EXPECT_EQ(cropped.FrameCount, 4);
  EXPECT_TRUE(cropped.FramesAreHorizontal);
  EXPECT_EQ(Rgba(LICE_GetPixel(cropped.Bitmap, 0, 0)), Rgba(Where(2, 3)));
  EXPECT_EQ(Rgba(LICE_GetPixel(cropped.Bitmap, 3, 5)), Rgba(Where(5, 8)));

  // Only the overlap with the 10 by 20 source is copied: x from 0 to 4 and y from 15 to 20, which
  // gives 4 by 5 pixels starting at (0, 15).
  IRECT overhanging(-5, 15, 4, 40);
  IBitmap clipped = editor.CropBitmap(&strip, &overhanging);
  EXPECT_EQ(clipped.W, 4);
  EXPECT_EQ(clipped.H, 5);
  EXPECT_EQ(Rgba(LICE_GetPixel(clipped.Bitmap, 0, 0)), Rgba(Where(0, 15)));

  // Counted afresh here because the crops above may have added entries; a crop without any overlap
  // must add none.
  const int before = s_bitmapCache.GetSize();
  IRECT outside(20, 20, 30, 30);
  IBitmap none = editor.CropBitmap(&strip, &outside);
  EXPECT_EQ(none.Bitmap, nullptr);
  EXPECT_EQ(none.W, 0);
  EXPECT_EQ(s_bitmapCache.GetSize(), before);
}

}  // namespace

// The instrument's editor layout, built into one program per scale: the macOS size, and the
// Windows size with every number doubled. One table holds both.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "IBitmapControl.h"
#include "IFileSelectorControl.h"
#include "IKnobControl.h"
#include "IPanelControl.h"
#include "ITextControl.h"
#include "InstrumentFixture.h"
#include "MacFolderRoot.h"
#include "VantorelEditorBackEnd.h"
#include "Vantorel_controls.h"
#include "lice.h"

using namespace instrument_test;

namespace {

// Scales the numbers that are written in macOS pixels, so 500 by 480 becomes 1000 by 960 in the
// Windows build. Where a table holds both sizes, kWindowsSize picks the column instead.
constexpr int kScale = kVantorelEditorScale;
constexpr bool kWindowsSize = kScale == 2;
// As a parameter this is the very value ParamIdx() must return for a control bound to none. As a
// bitmap id it means BitmapOf() must give nullptr.
constexpr int kNone = -1;

// A row has no index of its own: its position in kLayout is the control's index in the editor, and
// the EditorControl values of the fixture header count on the same order.
struct Row {
  const std::type_info* type;
  // Edges are left, top, right, bottom, not width and height. Each win number is twice its mac
  // number.
  IRECT mac, win;
  int param;
  int bitmap;  // id, or kNone
};

// Order matters as much as place, since of overlapping controls the later row gets the click. Rows
// 16 and 18 share a rectangle and bitmap 105, as rows 17 and 19 share theirs with bitmap 106; the
// selector comes second so that it takes the mouse. The background is larger than the editor and
// runs past its right and bottom edges.
const Row kLayout[] = {
    {&typeid(IBitmapControl), {0, 0, 1000, 1000}, {0, 0, 2000, 2000}, kNone, 101},
    {&typeid(IBitmapControl), {0, 0, 500, 500}, {0, 0, 1000, 1000}, kNone, 114},
    {&typeid(IBitmapControl), {0, 0, 500, 30}, {0, 0, 1000, 60}, kNone, 102},
    {&typeid(IBitmapControl), {25, 80, 475, 440}, {50, 160, 950, 880}, kNone, 115},
    {&typeid(IKnobMultiControl), {321, 370, 371, 410}, {642, 740, 742, 820}, 0, 109},
    {&typeid(IKnobMultiControl), {395, 370, 445, 410}, {790, 740, 890, 820}, 1, 110},
    {&typeid(IKnobMultiControl), {210, 341, 290, 421}, {420, 682, 580, 842}, 14, 108},
    {&typeid(IKnobMultiControl), {210, 105, 290, 185}, {420, 210, 580, 370}, 15, 107},
    {&typeid(IKnobMultiControl), {55, 223, 135, 303}, {110, 446, 270, 606}, 2, 111},
    {&typeid(IKnobMultiControl), {210, 223, 290, 303}, {420, 446, 580, 606}, 3, 112},
    {&typeid(IKnobMultiControl), {365, 223, 445, 303}, {730, 446, 890, 606}, 4, 113},
    {&typeid(IPanelControl), {60, 40, 440, 65}, {120, 80, 880, 130}, kNone, kNone},
    {&typeid(ITextControl), {60, 43, 440, 65}, {120, 86, 880, 130}, kNone, kNone},
    {&typeid(IPopupMenu_PresetSelector), {60, 40, 440, 65}, {120, 80, 880, 130}, kNone, kNone},
    {&typeid(IContactControl), {40, 40, 60, 65}, {80, 80, 120, 130}, 9, 103},
    {&typeid(IContactControl), {440, 40, 460, 65}, {880, 80, 920, 130}, 10, 104},
    {&typeid(IBitmapControl), {0, 40, 40, 65}, {0, 80, 80, 130}, kNone, 105},
    {&typeid(IBitmapControl), {460, 40, 500, 65}, {920, 80, 1000, 130}, kNone, 106},
    {&typeid(IFileSelectorControl), {0, 40, 40, 65}, {0, 80, 80, 130}, 11, 105},
    {&typeid(IFileSelectorControl), {460, 40, 500, 65}, {920, 80, 1000, 130}, 12, 106},
};

// The whole strip of each bitmap, by id: the macOS set, and the Windows set at twice the size.
const struct {
  // Knob strips stack 29 frames downwards, so their height is 29 times the height of the knob's
  // rectangle: 2320 is 29 * 80, and 1160 is 29 * 40 for the two smaller knobs. A change to a
  // knob's rectangle needs a strip to match.
  int id;
  int macW, macH, winW, winH;
} kBitmapSizes[] = {
    {101, 1000, 1000, 2000, 2000}, {102, 500, 30, 1000, 60},    {103, 20, 25, 40, 50},
    {104, 20, 25, 40, 50},         {105, 40, 25, 80, 50},       {106, 40, 25, 80, 50},
    {107, 80, 2320, 160, 4640},    {108, 80, 2320, 160, 4640},  {109, 50, 1160, 100, 2320},
    {110, 50, 1160, 100, 2320},    {111, 80, 2320, 160, 4640},  {112, 80, 2320, 160, 4640},
    {113, 80, 2320, 160, 4640},    {114, 500, 500, 1000, 1000}, {115, 450, 360, 900, 720},
};

// Reaches the bitmap through whichever class offers GetBitmap(). The arrows have no branch of
// their own: the layout expects bitmaps 103 and 104 of them, so the IBitmapControl cast has to
// catch them. The panel, the text and the preset menu fall through to nullptr.
const IBitmap* BitmapOf(const IControl* control) {
  if (auto* knob = dynamic_cast<const IKnobMultiControl*>(control)) return knob->GetBitmap();
  if (auto* image = dynamic_cast<const IBitmapControl*>(control)) return image->GetBitmap();
  if (auto* selector = dynamic_cast<const IFileSelectorControl*>(control)) {
    return selector->GetBitmap();
  }
  return nullptr;
}

// Has no slash at the end, because the selectors' and the prompts' folders are compared with it as
// whole strings.
std::string Library() {
  return test_support::MacFolderRoot() + "/Users/Shared/TavoAudio/Vantorel/Presets";
}

// Each test gets an instrument of its own, so values changed by clicks in one test don't reach the
// next.
class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    plug = MakeInstrument();
    editor = EditorOf(*plug);
  }
  std::unique_ptr<Vantorel> plug;
  // Borrowed from plug, so it must not be deleted here or used once plug is gone.
  IGraphicsHeadless* editor = nullptr;
};

TEST_F(Editor, TwentyControlsInTheirPlaces) {
  EXPECT_EQ(editor->Width(), 500 * kScale);
  EXPECT_EQ(editor->Height(), 480 * kScale);
  EXPECT_EQ(editor->FPS(), 25);
  // Stops the test on a wrong count, since the loop below reads exactly 20 controls and 20 rows.
  ASSERT_EQ(editor->GetNControls(), 20);
  for (int i = 0; i < 20; ++i) {
    const Row& row = kLayout[i];
    IControl* control = editor->GetControl(i);
    SCOPED_TRACE("control " + std::to_string(i));
    // Compares the exact dynamic type; a dynamic_cast would also accept a derived class, such as
    // an arrow in place of a plain image.
    EXPECT_TRUE(typeid(*control) == *row.type) << typeid(*control).name();
    EXPECT_EQ(*control->GetRECT(), kWindowsSize ? row.win : row.mac);
    EXPECT_EQ(*control->GetTargetRECT(), *control->GetRECT());
    EXPECT_EQ(control->ParamIdx(), row.param);
    const IBitmap* bitmap = BitmapOf(control);
    if (row.bitmap == kNone) {
      EXPECT_EQ(bitmap, nullptr);
    } else {
      ASSERT_NE(bitmap, nullptr);
      // Loading the id again has to give the same bitmap object the control holds. Comparing
      // pointers proves that the control uses this resource through the cache, not just one with
      // equal pixels.
      IBitmap cached = editor->LoadIBitmap(row.bitmap, "");
      EXPECT_EQ(bitmap->Bitmap, cached.Bitmap) << "bitmap " << row.bitmap;
      ASSERT_NE(bitmap->Bitmap, nullptr);
      EXPECT_EQ(bitmap->FrameCount, dynamic_cast<IKnobMultiControl*>(control) ? 29 : 1);
      EXPECT_FALSE(bitmap->FramesAreHorizontal);
    }
    // Only the background is an opaque copy.
    EXPECT_EQ(control->GetBlend()->Method,
              i == 0 ? IChannelBlend::kBlendClobber : IChannelBlend::kBlendNone);
    EXPECT_EQ(control->GetBlend()->Weight, 1.0f);
    if (auto* knob = dynamic_cast<IKnobMultiControl*>(control)) {
      EXPECT_EQ(knob->GetDirection(), kVertical);
      EXPECT_EQ(knob->GetGearing(), 4.0);
    }
  }
  // The instance's own pointers must name the very controls in the list, or text and folders set
  // through them would miss what is on screen. The indexes are kNameBar, kLoadSelector and
  // kSaveSelector.
  EXPECT_EQ(plug->GetPresetNameBar(), editor->GetControl(12));
  EXPECT_EQ(plug->GetLoadSelector(), editor->GetControl(18));
  EXPECT_EQ(plug->GetSaveSelector(), editor->GetControl(19));
  // The first number is alpha: black at 140 of 255, so the panel lets part of the picture beneath
  // show through.
  EXPECT_EQ(*static_cast<IPanelControl*>(editor->GetControl(11))->GetColor(), IColor(140, 0, 0, 0));
}

// Doesn't use the Editor fixture, whose instrument would be alive throughout and could keep
// bitmaps in the cache.
TEST(EditorBitmaps, LoadInTheirOrder) {
  // This is the loading order, not the order of the controls: 115 comes before 114, and the
  // arrows' bitmaps follow the knobs'. 105 and 106 appear once each, though two controls use each
  // of them.
  const std::vector<int> order = {101, 102, 115, 114, 107, 108, 109, 110,
                                  111, 112, 113, 103, 104, 105, 106};
  {
    // The process-wide cache may hold them already: an editor that is never drawn again lets
    // them go, so that the next one loads every one of them.
    auto earlier = MakeInstrument();
    for (int id : order) {
      IBitmap bitmap = EditorOf(*earlier)->LoadIBitmap(id, "");
      EditorOf(*earlier)->ReleaseBitmap(&bitmap);
    }
  }
  // Has to come after the block above has destroyed the earlier instrument, because the list is
  // expected to hold all 15 ids.
  auto plug = MakeInstrument();
  EXPECT_EQ(EditorOf(*plug)->LoadedBitmapIds(), order);
}

TEST_F(Editor, BitmapsHaveTheSizesTheLayoutExpects) {
  for (const auto& size : kBitmapSizes) {
    const IBitmap bitmap = editor->LoadIBitmap(size.id, "");
    ASSERT_NE(bitmap.Bitmap, nullptr) << size.id;
    // W and H measure the whole strip, not one frame.
    EXPECT_EQ(bitmap.W, kWindowsSize ? size.winW : size.macW) << size.id;
    EXPECT_EQ(bitmap.H, kWindowsSize ? size.winH : size.macH) << size.id;
  }
}

TEST_F(Editor, TheNameBarAndTheFileSelectors) {
  ITextControl* bar = plug->GetPresetNameBar();
  EXPECT_STREQ(bar->GetTextString(), "< Presets Library >");
  const IText* style = bar->GetText();
  EXPECT_STREQ(style->Font, "Arial");
  EXPECT_EQ(style->Size, 20 * kScale);
  EXPECT_EQ(style->Color, IColor(255, 200, 200, 200));
  EXPECT_EQ(style->TextEntryBGColor, DEFAULT_TEXT_ENTRY_BGCOLOR);
  EXPECT_EQ(style->TextEntryFGColor, DEFAULT_TEXT_ENTRY_FGCOLOR);
  EXPECT_EQ(style->Style, IText::kStyleBold);
  EXPECT_EQ(style->Align, IText::kAlignCenter);
  EXPECT_EQ(style->Orientation, 0);
  EXPECT_EQ(style->Quality, IText::kQualityDefault);

  EXPECT_EQ(plug->GetLoadSelector()->GetFileAction(), kFileOpen);
  EXPECT_EQ(plug->GetSaveSelector()->GetFileAction(), kFileSave);
  for (const IFileSelectorControl* selector : {plug->GetLoadSelector(), plug->GetSaveSelector()}) {
    EXPECT_EQ(std::string(selector->GetFolder()), Library());
    EXPECT_STREQ(selector->GetExtensions(), "vantorelpreset");
  }
}

// Points in macOS pixels, scaled with the editor; the control the editor sends a click to.
TEST_F(Editor, ClicksReachTheControlOnTop) {
  // The second and third points lie one pixel inside opposite corners of the preset menu, {60, 40,
  // 440, 65}, where right and bottom are exclusive. The last point is clear of the header and the
  // panel, so the mask gets it, not the background below it.
  const struct {
    int x, y, control;
  } hits[] = {
      {250, 52, 13}, {61, 41, 13},  {439, 64, 13},  // the preset menu over the name bar
      {20, 52, 18},  {480, 52, 19},                 // the selectors over the load and save images
      {50, 52, 14},  {450, 52, 15},                 // the arrows
      {346, 390, 4}, {420, 390, 5}, {250, 381, 6},  {250, 145, 7},
      {95, 263, 8},  {250, 263, 9}, {405, 263, 10},  // the knobs
      {100, 120, 3}, {250, 15, 2},  {10, 470, 1},    // panel, header, mask
  };
  for (const auto& hit : hits) {
    EXPECT_EQ(editor->GetMouseControlIdx(hit.x * kScale, hit.y * kScale), hit.control)
        << hit.x << ", " << hit.y;
  }
}

TEST_F(Editor, ClicksOpenTheMenuAndTheDialogsInTheLibrary) {
  editor->OpenWindow(nullptr);
  // The bar's centre, (250, 54) in macOS pixels, also lies in the preset menu's rectangle, which
  // is on top. That is why a click aimed at the bar opens the menu, and why the menu's rectangle
  // is the one expected below.
  ClickControl(*plug, kNameBar);
  ASSERT_EQ(editor->ShownMenus().size(), 1u);
  EXPECT_EQ(editor->ShownMenus()[0].area, *editor->GetControl(kPresetMenu)->GetRECT());
  EXPECT_EQ(editor->ShownMenus()[0].labels.size(), 3u);

  // The image's centre is also the selector's, so the click opens the selector's dialog.
  ClickControl(*plug, kLoadImage);
  ClickControl(*plug, kSaveImage);
  const auto& prompts = editor->FilePrompts();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0].action, kFileOpen);
  EXPECT_EQ(prompts[1].action, kFileSave);
  for (const auto& prompt : prompts) {
    EXPECT_EQ(prompt.folder, Library());
    EXPECT_EQ(prompt.extensions, "vantorelpreset");
  }
  // Cancelled dialogs still toggle the selectors, as the editor's value changes.
  EXPECT_EQ(Plain(*plug, Vantorel::kPresetLoad), 1);
  EXPECT_EQ(Plain(*plug, Vantorel::kPresetSave), 1);

  ClickControl(*plug, kBackwardArrow);
  // A stored -1 names no factory item: FactoryItemNumber() turns it into 0.
  EXPECT_EQ(plug->GetStoredFactoryIndex(), -1.0f) << "the arrow stepped back";
  // Read from the engine, after ClickControl() has sent both press and release.
  EXPECT_EQ(Engine(*plug, Vantorel::kPresetBackward), 0) << "and sprang back";
}

// Partly transparent pixels blend with what lies under the knob, so only those with full alpha can
// be expected on screen unchanged.
bool IsOpaque(LICE_pixel p) { return LICE_GETA(p) == 255; }

// The first full draw shows every knob at the frame of its parameter's default value.
TEST_F(Editor, TheFirstDrawShowsEachKnobAtItsDefault) {
  editor->OpenWindow(nullptr);
  ASSERT_TRUE(editor->Tick());
  const struct {
    int control;
    // The frames fit 1 + 28 * value, taken to the nearest whole frame: 0.3 gives 9.4 and so frame
    // 9, 0.75 gives 22, 0.5 gives 15 and 0 gives 1.
    int frame;  // of 29, counted from 1
  } knobs[] = {{4, 9}, {5, 22}, {6, 1}, {7, 9}, {8, 8}, {9, 15}, {10, 15}};
  LICE_IBitmap* drawn = editor->GetDrawBitmap();
  for (const auto& knob : knobs) {
    SCOPED_TRACE("control " + std::to_string(knob.control));
    auto* control = static_cast<IKnobMultiControl*>(editor->GetControl(knob.control));
    const IRECT r = *control->GetRECT();
    LICE_IBitmap* strip = control->GetBitmap()->Bitmap;
    const int frameH = control->GetBitmap()->FrameH();
    int opaque = 0, matches = 0, unlikeNeighbours = 0;
    for (int y = 0; y < r.H(); ++y) {
      for (int x = 0; x < r.W(); ++x) {
        // Frames count from 1 but rows from 0: frame 9 of an 80-pixel knob starts at row 640 of
        // the strip.
        const LICE_pixel source = LICE_GetPixel(strip, x, (knob.frame - 1) * frameH + y);
        if (!IsOpaque(source)) continue;
        ++opaque;
        if (LICE_GetPixel(drawn, r.Left + x, r.Top + y) == source) ++matches;
        // Frame 1 has none before it, so it is compared with frame 2.
        const int neighbourRow = knob.frame > 1 ? knob.frame - 2 : knob.frame;  // frame - 1, or 2
        if (LICE_GetPixel(strip, x, neighbourRow * frameH + y) != source) ++unlikeNeighbours;
      }
    }
    // Makes sure there is enough to compare, as the next check would also hold with no opaque
    // pixels at all. A 50 by 40 knob needs more than 250.
    EXPECT_GT(opaque, r.W() * r.H() / 8);
    EXPECT_EQ(matches, opaque);
    EXPECT_GT(unlikeNeighbours, 10) << "the frames tell the values apart";
  }
}

TEST_F(Editor, ThePresetMenuControlDrawsNothing) {
  editor->OpenWindow(nullptr);
  ASSERT_TRUE(editor->Tick());
  const IRECT r = *editor->GetControl(kPresetMenu)->GetRECT();
  std::vector<LICE_pixel> with;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      with.push_back(LICE_GetPixel(editor->GetDrawBitmap(), x, y));
  editor->GetControl(kPresetMenu)->Hide(true);
  // Forces a full redraw, so the second picture is built up again without the menu instead of
  // keeping pixels from the first.
  editor->SetAllControlsDirty();
  ASSERT_TRUE(editor->Tick());
  std::vector<LICE_pixel> without;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      without.push_back(LICE_GetPixel(editor->GetDrawBitmap(), x, y));
  // Both vectors were filled row by row over the same rectangle, so equal vectors mean equal
  // pixels at each place.
  EXPECT_EQ(with, without);
}

}  // namespace

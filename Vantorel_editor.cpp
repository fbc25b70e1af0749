// The instrument's editor: seven knobs on the main panel, and above it the preset bar of
// previous and next arrows, the preset name with its menu, and load and save buttons. The layout
// is written at the macOS size; the back-end's scale multiplies every size, coordinate and text
// size (Windows doubles them). Main thread, from the constructor.
#include "IBitmapControl.h"
#include "IFileSelectorControl.h"
#include "IKnobControl.h"
#include "IPanelControl.h"
#include "IPlugPlatform.h"
#include "ITextControl.h"
#include "Vantorel.h"
#include "VantorelEditorBackEnd.h"
#include "Vantorel_controls.h"
#include "Vantorel_presetsengine.h"

namespace {

constexpr int kEditorWidth = 500;
constexpr int kEditorHeight = 480;
constexpr int kFrameRate = 0;  // the framework's default, 25 a second
constexpr int kNameBarTextSize = 20;
constexpr int kKnobFrames = 29;
constexpr double kKnobGearing = 4.0;
constexpr const char* kNameBarTitle = "< Presets Library >";

// The name bar's text lies over a darkened strip of the backdrop.
constexpr IColor kNameBarColor(255, 200, 200, 200);
constexpr IColor kNameBarBackdrop(140, 0, 0, 0);

int Scaled(int n) { return n * kVantorelEditorScale; }

IRECT ScaledRect(int left, int top, int right, int bottom) {
  return IRECT(Scaled(left), Scaled(top), Scaled(right), Scaled(bottom));
}

}  // namespace

void Vantorel::TACreateGUI() {
  IGraphics* graphics =
      MakeVantorelEditor(this, Scaled(kEditorWidth), Scaled(kEditorHeight), kFrameRate);
  graphics->AttachBackground(101, "resources/img/ta_background_0003.png");

  IText nameBarStyle(Scaled(kNameBarTextSize), &kNameBarColor, "Arial", IText::kStyleBold,
                     IText::kAlignCenter, 0, IText::kQualityDefault, &DEFAULT_TEXT_ENTRY_BGCOLOR,
                     &DEFAULT_TEXT_ENTRY_FGCOLOR);
  const std::string library =
      vantorel_presets::LibraryFolder(TARetrieveSystemPath(), VANTOREL_WINDOWS);

  // The ids are the bitmap cache's keys and, on Windows, the PNG resource ids.
  IBitmap header = graphics->LoadIBitmap(102, "resources/img/ta_panel_header_0002.png");
  IBitmap panel = graphics->LoadIBitmap(115, "resources/img/ta_panel_vantorel_0001.png");
  IBitmap mask = graphics->LoadIBitmap(114, "resources/img/ta_panel_mask_0001_red.png");
  IBitmap energyKnob = graphics->LoadIBitmap(107, "resources/img/ta_knob_0029.png", kKnobFrames);
  IBitmap soundfieldKnob =
      graphics->LoadIBitmap(108, "resources/img/ta_knob_0032.png", kKnobFrames);
  IBitmap fadeKnob = graphics->LoadIBitmap(109, "resources/img/ta_knob_0033_red.png", kKnobFrames);
  IBitmap volumeKnob =
      graphics->LoadIBitmap(110, "resources/img/ta_knob_0034_red.png", kKnobFrames);
  IBitmap jetTypeKnob = graphics->LoadIBitmap(111, "resources/img/ta_knob_0041.png", kKnobFrames);
  IBitmap jetVelocityKnob =
      graphics->LoadIBitmap(112, "resources/img/ta_knob_0042.png", kKnobFrames);
  IBitmap massSpreadKnob =
      graphics->LoadIBitmap(113, "resources/img/ta_knob_0043.png", kKnobFrames);
  IBitmap backward = graphics->LoadIBitmap(103, "resources/img/ta_button_preset_backward_0001.png");
  IBitmap forward = graphics->LoadIBitmap(104, "resources/img/ta_button_preset_forward_0001.png");
  IBitmap load = graphics->LoadIBitmap(105, "resources/img/ta_button_preset_load_0001.png");
  IBitmap save = graphics->LoadIBitmap(106, "resources/img/ta_button_preset_save_0001.png");

  // Attach order is drawing order; clicks go to the last attached control under the pointer.
  graphics->AttachControl(new IBitmapControl(this, 0, 0, -1, &mask));
  graphics->AttachControl(new IBitmapControl(this, 0, 0, -1, &header));
  graphics->AttachControl(new IBitmapControl(this, Scaled(25), Scaled(80), -1, &panel));
  const struct {
    int x, y, paramIdx;
    IBitmap* strip;
  } knobs[] = {
      {321, 370, kAmpFadeInOut, &fadeKnob},         {395, 370, kAmpMainVolume, &volumeKnob},
      {210, 341, kSoundfieldAmt, &soundfieldKnob},  {210, 105, kSystemEnergyAmt, &energyKnob},
      {55, 223, kFuelJetType, &jetTypeKnob},        {210, 223, kFuelJetVelocity, &jetVelocityKnob},
      {365, 223, kFuelMassSpread, &massSpreadKnob},
  };
  for (const auto& knob : knobs) {
    graphics->AttachControl(new IKnobMultiControl(
        this, Scaled(knob.x), Scaled(knob.y), knob.paramIdx, knob.strip, kVertical, kKnobGearing));
  }

  graphics->AttachControl(new IPanelControl(this, ScaledRect(60, 40, 440, 65), &kNameBarBackdrop));
  PresetNameBar = new ITextControl(this, ScaledRect(60, 43, 440, 65), &nameBarStyle, kNameBarTitle);
  graphics->AttachControl(PresetNameBar);
  graphics->AttachControl(new IPopupMenu_PresetSelector(this, ScaledRect(60, 40, 440, 65)));
  graphics->AttachControl(
      new IContactControl(this, Scaled(40), Scaled(40), kPresetBackward, &backward));
  graphics->AttachControl(
      new IContactControl(this, Scaled(440), Scaled(40), kPresetForward, &forward));
  graphics->AttachControl(new IBitmapControl(this, 0, Scaled(40), -1, &load));
  graphics->AttachControl(new IBitmapControl(this, Scaled(460), Scaled(40), -1, &save));
  // The selectors lie over the load and save images, which show while a dialog is open.
  LoadSelector = new IFileSelectorControl(this, ScaledRect(0, 40, 40, 65), kPresetLoad, &load,
                                          kFileOpen, library.c_str(), vantorel_presets::kExtension);
  graphics->AttachControl(LoadSelector);
  SaveSelector = new IFileSelectorControl(this, ScaledRect(460, 40, 500, 65), kPresetSave, &save,
                                          kFileSave, library.c_str(), vantorel_presets::kExtension);
  graphics->AttachControl(SaveSelector);

  AttachGraphics(graphics);
}

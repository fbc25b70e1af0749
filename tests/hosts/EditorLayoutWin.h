// Where the instrument's Windows editor puts its controls (the macOS layout doubled): what a host
// clicking the real module's view, which shows it nothing of the instrument's objects, must know.
// The tests that hold the instrument object check these places against its controls.
#pragma once

namespace vst3_test {

struct EditorKnob {
  int paramIdx;  // also the VST3 parameter identifier
  int resource;  // "PNG" resource of its strip
  int x, y;      // top-left corner at the Windows size
};
// Fade, volume, soundfield, energy, jet type, jet velocity, mass spread.
constexpr EditorKnob kEditorKnobs[] = {
    {0, 109, 642, 740}, {1, 110, 790, 740}, {14, 108, 420, 682}, {15, 107, 420, 210},
    {2, 111, 110, 446}, {3, 112, 420, 446}, {4, 113, 730, 446},
};

// A control's place at the Windows size, in the editor window's pixels (right and bottom
// outside it).
struct EditorPlace {
  int left, top, right, bottom;
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};
// The preset bar: the load button, which opens the open dialog, and the preset name, which
// opens the preset menu.
constexpr EditorPlace kLoadButton = {0, 80, 80, 130};
constexpr EditorPlace kPresetName = {120, 80, 880, 130};

}  // namespace vst3_test

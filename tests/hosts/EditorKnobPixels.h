// The instrument's seven knobs as a picture of its Windows editor shows them: how much of a
// strip's frame a screenshot shows where the layout puts the knob.
#pragma once

#include <cstdlib>

#include "EditorLayoutWin.h"
#include "IGraphicsStructs.h"
#include "WinTestHost.h"
#include "lice.h"

namespace vst3_test {

constexpr int kKnobFrames = 29;

// Of the opaque pixels of frame (from 1) of strip, the share that the screenshot shows in the
// same colour (within 2 per channel) with the frame's top-left corner at (left, top).
inline double ShareShown(const win_testing::Screenshot& shot, LICE_IBitmap* strip, int frame,
                         int left, int top) {
  const int frameHeight = strip->getHeight() / kKnobFrames;
  int opaque = 0, shown = 0;
  for (int y = 0; y < frameHeight; ++y) {
    for (int x = 0; x < strip->getWidth(); ++x) {
      const LICE_pixel p =
          strip->getBits()[((frame - 1) * frameHeight + y) * strip->getRowSpan() + x];
      if (LICE_GETA(p) != 255) continue;
      ++opaque;
      const unsigned s = shot.At(left + x, top + y);
      const int dr = std::abs(static_cast<int>((s >> 16) & 0xFF) - static_cast<int>(LICE_GETR(p)));
      const int dg = std::abs(static_cast<int>((s >> 8) & 0xFF) - static_cast<int>(LICE_GETG(p)));
      const int db = std::abs(static_cast<int>(s & 0xFF) - static_cast<int>(LICE_GETB(p)));
      shown += dr <= 2 && dg <= 2 && db <= 2;
    }
  }
  return opaque ? static_cast<double>(shown) / opaque : 0.0;
}

// Expects the screenshot to show, for each knob, the frame of its normalised value (valueOf(id))
// and not a frame ten steps away. strips(resource) gives a strip the caller owns.
template <class ValueOf, class StripOf>
void ExpectKnobsAtTheirValues(const win_testing::Screenshot& shot, ValueOf valueOf,
                              StripOf strips) {
  for (const EditorKnob& knob : kEditorKnobs) {
    SCOPED_TRACE(knob.paramIdx);
    LICE_IBitmap* strip = strips(knob.resource);
    ASSERT_NE(strip, nullptr);
    const int frame = FrameForValue(kKnobFrames, valueOf(knob.paramIdx));
    const int other = frame > kKnobFrames / 2 ? frame - 10 : frame + 10;
    EXPECT_GT(ShareShown(shot, strip, frame, knob.x, knob.y), 0.99) << "frame " << frame;
    EXPECT_LT(ShareShown(shot, strip, other, knob.x, knob.y), 0.9) << "frame " << other;
    delete strip;
  }
}

}  // namespace vst3_test

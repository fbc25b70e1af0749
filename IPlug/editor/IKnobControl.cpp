/*
 * Turns mouse drags and wheel steps into changes of a knob's Value, and draws the knob as one
 * filmstrip frame. Both handlers change Value first and then call SetDirty(true); the multi-frame
 * knob's Draw reads Value back through FrameForValue.
 */
#include "IKnobControl.h"

#include "IGraphics.h"

namespace {

// Modifier keys that ask for fine adjustment.
bool WantsFineSteps(const IMouseMod* mod) { return mod && (mod->S || mod->C); }

constexpr double kFineGearingFactor = 10.0;
constexpr double kWheelStep = 0.01;
constexpr double kFineWheelStep = 0.001;

}  // namespace

IKnobControl::IKnobControl(IPlugBase* plug, IRECT rect, int paramIndex, EDirection direction,
                           double gearing)
    : IControl(plug, rect, paramIndex), Direction(direction), Gearing(gearing) {}

void IKnobControl::OnMouseDrag(int, int, int dX, int dY, IMouseMod* mod) {
  double gearing = Gearing;
  if (WantsFineSteps(mod)) gearing *= kFineGearingFactor;
  // Screen y grows downwards, so the vertical span is taken top minus bottom: moving up adds.
  if (Direction == kVertical) {
    // With gearing 4 and a rectangle 100 pixels high, moving up 10 pixels gives -10 / -100 / 4, so
    // Value rises by 0.025.
    Value += static_cast<double>(dY) / static_cast<double>(Rect.Top - Rect.Bottom) / gearing;
  } else {
    Value += static_cast<double>(dX) / static_cast<double>(Rect.Right - Rect.Left) / gearing;
  }
  SetDirty(true);
}

void IKnobControl::OnMouseWheel(int, int, IMouseMod* mod, int d) {
  Value += (WantsFineSteps(mod) ? kFineWheelStep : kWheelStep) * d;
  SetDirty(true);
}

// The bitmap is read while the base is being built, so it must not be null.
IKnobMultiControl::IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIndex, IBitmap* bitmap,
                                     EDirection direction, double gearing)
    : IKnobControl(plug, IRECT(x, y, x + bitmap->FrameW(), y + bitmap->FrameH()), paramIndex,
                   direction, gearing),
      Bitmap(*bitmap) {}

bool IKnobMultiControl::Draw(IGraphics* graphics) {
  return graphics->DrawBitmap(&Bitmap, &Rect, FrameForValue(Bitmap.NFrames(), Value), &Blend);
}

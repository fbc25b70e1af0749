#include "IBitmapControl.h"

#include "IGraphics.h"

namespace {

// The control covers one frame of the strip, with its top left at (x, y).
IRECT FrameRect(int x, int y, const IBitmap* bitmap) {
  return IRECT(x, y, x + bitmap->FrameW(), y + bitmap->FrameH());
}

// How far a switch moves per press: one frame of the strip, or the whole range when the strip
// has no second frame.
double SwitchStep(const IBitmap& bitmap) {
  return bitmap.FrameCount < 2 ? 1.0 : 1.0 / (bitmap.FrameCount - 1);
}

// Past the last frame (with room for rounding in the summed steps) the switch starts again.
constexpr double kSwitchWrapAbove = 1.001;

}  // namespace

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, int paramIndex, IBitmap* bitmap,
                               IChannelBlend::EBlendMethod blend)
    : IControl(plug, FrameRect(x, y, bitmap), paramIndex, IChannelBlend(blend)), Bitmap(*bitmap) {}

bool IBitmapControl::Draw(IGraphics* graphics) {
  const int nFrames = Bitmap.NFrames();
  const int frame = nFrames < 2 ? 1 : FrameForValue(nFrames, Value);
  return graphics->DrawBitmap(&Bitmap, &Rect, frame, &Blend);
}

ISwitchControl::ISwitchControl(IPlugBase* plug, int x, int y, int paramIndex, IBitmap* bitmap)
    : IBitmapControl(plug, x, y, paramIndex, bitmap) {}

void ISwitchControl::OnMouseDown(int, int, IMouseMod*) {
  Value += SwitchStep(Bitmap);
  if (Value > kSwitchWrapAbove) Value = 0.0;
  SetDirty(true);
}

void ISwitchControl::OnMouseDblClick(int x, int y, IMouseMod* mod) { OnMouseDown(x, y, mod); }

IContactControl::IContactControl(IPlugBase* plug, int x, int y, int paramIndex, IBitmap* bitmap)
    : ISwitchControl(plug, x, y, paramIndex, bitmap) {}

void IContactControl::OnMouseUp(int, int, IMouseMod*) {
  Value = 0.0;
  SetDirty(true);
}

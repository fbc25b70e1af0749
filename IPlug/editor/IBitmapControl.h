// Controls drawn from one frame of a bitmap strip: the plain bitmap (the frame follows the
// value), the switch that steps through its frames on every press, and the contact that springs
// back to 0 on release. Main thread, under the instance mutex, like every control.
#pragma once

#include "IControl.h"

class IBitmapControl : public IControl {
 public:
  // One frame of bitmap (copied; the pixels stay in the bitmap cache) at (x, y), standing for
  // paramIndex (-1 for none), composited with blend at full weight.
  IBitmapControl(IPlugBase* plug, int x, int y, int paramIndex, IBitmap* bitmap,
                 IChannelBlend::EBlendMethod blend = IChannelBlend::kBlendNone);

  // The frame nearest the value; a strip of fewer than two frames always shows its first.
  bool Draw(IGraphics* graphics) override;

  const IBitmap* GetBitmap() const { return &Bitmap; }

 protected:
  IBitmap Bitmap;
};

class ISwitchControl : public IBitmapControl {
 public:
  ISwitchControl(IPlugBase* plug, int x, int y, int paramIndex, IBitmap* bitmap);

  // Any button: one frame further, back to 0 after the last, pushed to the plug-in.
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  // A double click is one more step.
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override;
};

class IContactControl : public ISwitchControl {
 public:
  IContactControl(IPlugBase* plug, int x, int y, int paramIndex, IBitmap* bitmap);

  // Back to 0, pushed to the plug-in: a click sends the step and then 0.
  void OnMouseUp(int x, int y, IMouseMod* mod) override;
};

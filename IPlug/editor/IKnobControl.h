// Knobs turned by dragging or by the wheel: the base keeps the value arithmetic and leaves the
// drawing to a subclass; the multi-frame knob draws one frame of a filmstrip. Main thread, under
// the instance mutex, like every control.
#pragma once

#include "IControl.h"

// What the instrument's knobs use: a drag over the knob's full height moves a quarter of the
// range.
constexpr double kDefaultKnobGearing = 4.0;

class IKnobControl : public IControl {
 public:
  // A knob over rect standing for paramIndex. A drag across the whole rectangle along direction
  // changes the value by 1 / gearing.
  IKnobControl(IPlugBase* plug, IRECT rect, int paramIndex, EDirection direction = kVertical,
               double gearing = kDefaultKnobGearing);

  // dX, dY: pixels moved since the last drag event. Shift or control turns ten times finer.
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) override;
  // 0.01 of the range per wheel step, 0.001 with shift or control.
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d) override;

  EDirection GetDirection() const { return Direction; }
  double GetGearing() const { return Gearing; }

 protected:
  EDirection Direction;
  double Gearing;
};

class IKnobMultiControl : public IKnobControl {
 public:
  // One frame of the filmstrip bitmap (copied; the pixels stay in the bitmap cache) at (x, y).
  IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIndex, IBitmap* bitmap,
                    EDirection direction = kVertical, double gearing = kDefaultKnobGearing);

  // The frame nearest the value.
  bool Draw(IGraphics* graphics) override;

  const IBitmap* GetBitmap() const { return &Bitmap; }

 protected:
  IBitmap Bitmap;
};

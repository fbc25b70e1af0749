// A rectangle filled with one colour, such as a plain editor background. Main thread, under the
// instance mutex, like every control.
#pragma once

#include "IControl.h"

class IPanelControl : public IControl {
 public:
  // A panel over rect in colour (copied); it stands for no parameter.
  IPanelControl(IPlugBase* plug, IRECT rect, const IColor* colour);

  bool Draw(IGraphics* graphics) override;

  const IColor* GetColor() const { return &Color; }

 protected:
  IColor Color;
};

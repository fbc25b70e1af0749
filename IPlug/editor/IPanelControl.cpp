/*
 * Fills the control's rectangle with its own copy of one colour, using Blend.
 */
#include "IPanelControl.h"

#include "IGraphics.h"

IPanelControl::IPanelControl(IPlugBase* plug, IRECT rect, const IColor* colour)
    : IControl(plug, rect), Color(*colour) {}

bool IPanelControl::Draw(IGraphics* graphics) {
  graphics->FillIRect(&Color, &Rect, &Blend);
  return true;
}

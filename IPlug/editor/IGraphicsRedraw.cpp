// Dirty tracking and the redraw pass into the draw bitmap.
#include "IControl.h"
#include "IGraphics.h"

bool IGraphics::IsDirty(IRECT* rect) {
  bool dirty = false;
  for (int i = 0; i < Controls.GetSize(); ++i) {
    IControl* control = Controls.Get(i);
    if (control->IsDirty()) {
      *rect = rect->Union(*control->GetRECT());
      dirty = true;
    }
  }
  return dirty;
}

bool IGraphics::Draw(IRECT* rect) {
  // Before PrepDraw there is nothing to draw into.
  if (!DrawBitmapSurface) return false;
  if (Controls.GetSize() == 0) return true;
  return StrictDrawing ? DrawStrict(rect) : DrawNonStrict(rect);
}

// Every control meeting the area is redrawn in attach order, so overlaps come out right; bitmap
// blits are clipped to the area, and every control ends clean.
bool IGraphics::DrawStrict(IRECT* rect) {
  DrawRECT = *rect;
  for (int i = 0; i < Controls.GetSize(); ++i) {
    IControl* control = Controls.Get(i);
    const IRECT* area = control->GetRECT();
    if (!control->IsHidden() && !rect->Empty() && !area->Empty() && rect->Intersects(*area)) {
      control->Draw(this);
    }
    control->SetClean();
  }
  return DrawScreen(rect);
}

// A dirty background redraws everything; otherwise each dirty control is redrawn over what lies
// under it, and only that control is cleaned.
bool IGraphics::DrawNonStrict(IRECT* rect) {
  IControl* background = Controls.Get(0);
  if (background->IsDirty()) {
    DrawRECT = *background->GetRECT();
    for (int i = 0; i < Controls.GetSize(); ++i) {
      IControl* control = Controls.Get(i);
      if (i == 0 || !control->IsHidden()) {
        control->Draw(this);
        control->SetClean();
      }
    }
    return DrawScreen(rect);
  }
  for (int i = 1; i < Controls.GetSize(); ++i) {
    IControl* dirty = Controls.Get(i);
    if (!dirty->IsDirty()) continue;
    DrawRECT = *dirty->GetRECT();
    for (int j = 0; j < Controls.GetSize(); ++j) {
      IControl* control = Controls.Get(j);
      const IRECT* area = control->GetRECT();
      // A hidden control is not drawn, not even when it is the dirty one: its area is redrawn
      // from what lies under it.
      if (control->IsHidden()) continue;
      if (j == i || (!area->Empty() && area->Intersects(DrawRECT))) control->Draw(this);
    }
    dirty->SetClean();
  }
  return DrawScreen(rect);
}

// Mouse and key dispatch: the control an event belongs to, the mouse capture, and the host
// gestures that bracket a press on a parameter's control.
#include "IControl.h"
#include "IGraphics.h"
#include "IPlugBase.h"

namespace {

// A control that can take an event at all; grayed ones only for mouse-over, when they ask.
bool TakesEvents(IControl* control, bool forMouseOver) {
  if (control->IsHidden()) return false;
  return !control->IsGrayed() || (forMouseOver && control->GetMOWhenGrayed());
}

}  // namespace

int IGraphics::GetMouseControlIdx(int x, int y, bool forMouseOver) {
  if (MouseCapture >= 0) return MouseCapture;
  // Later controls lie on top: the background at index 0 is hit only where nothing else is.
  for (int i = Controls.GetSize() - 1; i >= 0; --i) {
    IControl* control = Controls.Get(i);
    if (TakesEvents(control, forMouseOver) && control->IsHit(x, y)) return i;
  }
  return -1;
}

void IGraphics::ReleaseMouseCapture() {
  MouseCapture = -1;
  MouseX = -1;
  MouseY = -1;
}

void IGraphics::EndOpenGesture() {
  if (GestureParam < 0) return;
  const int param = GestureParam;
  GestureParam = -1;
  if (Plug) Plug->EndInformHostOfParamChange(param);
}

bool IGraphics::PressOpensHostContextMenu(const IControl* control, const IMouseMod* mod) const {
  return HostContextMenuOnRightClick && mod && mod->R && control->ParamIdx() >= 0 && Plug &&
         Plug->GetAPI() == kAPIVST3;
}

void IGraphics::OnMouseDown(int x, int y, IMouseMod* mod) {
  ReleaseMouseCapture();
  // A press whose release never arrived (a modal menu may swallow it) must not leave its
  // gesture open.
  EndOpenGesture();
  const int c = GetMouseControlIdx(x, y);
  if (c < 0) return;
  IControl* control = Controls.Get(c);
  MouseCapture = c;
  MouseX = x;
  MouseY = y;
  const int param = control->ParamIdx();
  if (PressOpensHostContextMenu(control, mod)) {
    // The host shows its own menu for the parameter; the control sees nothing of the press.
    ReleaseMouseCapture();
    Plug->PopupHostContextMenuForParam(param, x, y);
    return;
  }
  if (param >= 0 && Plug) {
    Plug->BeginInformHostOfParamChange(param);
    GestureParam = param;
  }
  control->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(int x, int y, IMouseMod* mod) {
  const int c = GetMouseControlIdx(x, y);
  ReleaseMouseCapture();
  if (IControl* control = Controls.Get(c)) control->OnMouseUp(x, y, mod);
  // Only the gesture this press began ends, after the control's own release; a release with no
  // gesture open (after a double click taken as a press, a host context menu, or a press that
  // hit nothing) ends none.
  EndOpenGesture();
}

void IGraphics::OnMouseDrag(int x, int y, IMouseMod* mod) {
  IControl* control = MouseCapture >= 0 ? Controls.Get(MouseCapture) : nullptr;
  if (!control || (x == MouseX && y == MouseY)) return;
  const int dX = x - MouseX;
  const int dY = y - MouseY;
  MouseX = x;
  MouseY = y;
  control->OnMouseDrag(x, y, dX, dY, mod);
}

bool IGraphics::OnMouseDblClick(int x, int y, IMouseMod* mod) {
  ReleaseMouseCapture();
  EndOpenGesture();
  const int c = GetMouseControlIdx(x, y);
  IControl* control = Controls.Get(c);
  if (!control) return false;
  if (control->MouseDblAsSingleClick()) {
    // Taken as a press, but without a host gesture.
    MouseCapture = c;
    MouseX = x;
    MouseY = y;
    control->OnMouseDown(x, y, mod);
    return true;
  }
  control->OnMouseDblClick(x, y, mod);
  return false;
}

void IGraphics::OnMouseWheel(int x, int y, IMouseMod* mod, int d) {
  if (IControl* control = Controls.Get(GetMouseControlIdx(x, y))) {
    control->OnMouseWheel(x, y, mod, d);
  }
}

bool IGraphics::OnKeyDown(int x, int y, int key) {
  const int c = GetMouseControlIdx(x, y);
  // The background does not take keys: over it (or nothing) they go to the key catcher.
  if (c > 0) return Controls.Get(c)->OnKeyDown(x, y, key);
  return KeyCatcher ? KeyCatcher->OnKeyDown(x, y, key) : false;
}

bool IGraphics::OnMouseOver(int x, int y, IMouseMod* mod) {
  if (!HandleMouseOverFlag) return false;
  const int c = GetMouseControlIdx(x, y, true);
  IControl* control = Controls.Get(c);
  if (!control) return true;
  MouseX = x;
  MouseY = y;
  control->OnMouseOver(x, y, mod);
  if (MouseOver >= 0 && MouseOver != c) {
    if (IControl* previous = Controls.Get(MouseOver)) previous->OnMouseOut();
  }
  MouseOver = c;
  return true;
}

void IGraphics::OnMouseOut() {
  for (int i = 0; i < Controls.GetSize(); ++i) Controls.Get(i)->OnMouseOut();
  MouseOver = -1;
}

void IGraphics::OnGUIIdle() {
  for (int i = 0; i < Controls.GetSize(); ++i) Controls.Get(i)->OnGUIIdle();
}

int IGraphics::GetParamIdxForPTAutomation(int x, int y) {
  const int c = GetMouseControlIdx(x, y);
  LastClickedParam = c > 0 ? Controls.Get(c)->ParamIdx() : -1;
  return LastClickedParam;
}

int IGraphics::GetLastClickedParamForPTAutomation() {
  const int param = LastClickedParam;
  LastClickedParam = -1;
  return param;
}

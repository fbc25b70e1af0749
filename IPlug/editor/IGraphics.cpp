// Construction and lifetime of the editor, its control list and parameter synchronisation.
#include "IGraphics.h"

#include "IBitmapControl.h"
#include "IControl.h"
#include "IPanelControl.h"
#include "IParam.h"
#include "IPlugBase.h"
#include "IPlugPlatform.h"
#include "lice.h"

namespace {

// Redraw rate when the caller leaves it to the editor.
constexpr int kDefaultFPS = 25;

}  // namespace

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
    : Plug(plug),
      W(width),
      H(height),
      FrameRate(fps > 0 ? fps : kDefaultFPS),
      HostContextMenuOnRightClick(VANTOREL_WINDOWS != 0) {}

IGraphics::~IGraphics() {
  // The key catcher is held outside Controls, so emptying the list would not free it.
  delete KeyCatcher;
  KeyCatcher = nullptr;
  DeleteControls();
  DeleteBitmaps();
}

// The true argument makes the list delete the controls as well as forget them.
void IGraphics::DeleteControls() { Controls.Empty(true); }

// Clearing both pointers lets this run again, or before any bitmap exists, since deleting null
// does nothing.
void IGraphics::DeleteBitmaps() {
  delete DrawBitmapSurface;
  DrawBitmapSurface = nullptr;
  delete TmpBitmap;
  TmpBitmap = nullptr;
}

// Freeing the old pair first keeps a repeated call, such as the one from Resize, from leaking it.
void IGraphics::PrepDraw() {
  DeleteBitmaps();
  DrawBitmapSurface = new LICE_SysBitmap(W, H);
  TmpBitmap = new LICE_MemBitmap();
}

// The new size is stored first because PrepDraw reads W and H. The capture is an index into
// Controls, so it is released while the list still holds its controls. The plug-in hears last,
// when the draw bitmap already has the new size.
void IGraphics::Resize(int w, int h) {
  W = w;
  H = h;
  ReleaseMouseCapture();
  // An open text entry points at a control about to be deleted.
  ForceEndUserEdit();
  DeleteControls();
  DeleteBitmaps();
  PrepDraw();
  if (Plug) Plug->ResizeGraphics(w, h);
}

bool IGraphics::MeasureIText(IText* text, char* str, IRECT* rect) {
  return DrawIText(text, str, rect, true);
}

bool IGraphics::WindowIsOpen() { return GetWindow() != nullptr; }

const char* IGraphics::GetGUIAPI() { return ""; }

void* IGraphics::OpenWindow(void*, void*, short, short) { return nullptr; }

void IGraphics::AttachSubWindow(void*) {}

void IGraphics::RemoveSubWindow() {}

void IGraphics::HideMouseCursor() {}

void IGraphics::ShowMouseCursor() {}

// The index shifts when a background is put in front later: a control that was given 0 here is
// then found at 1.
int IGraphics::AttachControl(IControl* control) {
  Controls.Add(control);
  return Controls.GetSize() - 1;
}

void IGraphics::AttachBackground(int id, const char* name) {
  IBitmap background = LoadIBitmap(id, name, 1, false);
  Controls.Insert(0, new IBitmapControl(Plug, 0, 0, -1, &background, IChannelBlend::kBlendClobber));
}

void IGraphics::AttachPanelBackground(const IColor* colour) {
  Controls.Insert(0, new IPanelControl(Plug, IRECT(0, 0, W, H), colour));
}

void IGraphics::AttachKeyCatcher(IControl* control) {
  // Attaching the current catcher again must not delete it; passing null deletes it and leaves
  // none.
  if (KeyCatcher != control) delete KeyCatcher;
  KeyCatcher = control;
}

void IGraphics::HideControl(int paramIndex, bool hide) {
  for (int i = 0; i < Controls.GetSize(); ++i) {
    if (Controls.Get(i)->ParamIdx() == paramIndex) Controls.Get(i)->Hide(hide);
  }
}

void IGraphics::GrayOutControl(int paramIndex, bool gray) {
  for (int i = 0; i < Controls.GetSize(); ++i) {
    if (Controls.Get(i)->ParamIdx() == paramIndex) Controls.Get(i)->GrayOut(gray);
  }
}

// Plain bounds are converted once and then shared by every match: on a linear 0 to 10 parameter, 2
// and 5 become 0.2 and 0.5. Normalised bounds skip the parameter lookup.
void IGraphics::ClampControl(int paramIndex, double lo, double hi, bool normalized) {
  if (!normalized) {
    IParam* param = Plug->GetParamAt(paramIndex);
    lo = param->GetNormalized(lo);
    hi = param->GetNormalized(hi);
  }
  for (int i = 0; i < Controls.GetSize(); ++i) {
    if (Controls.Get(i)->ParamIdx() == paramIndex) Controls.Get(i)->SetClampRange(lo, hi);
  }
}

void IGraphics::SetAllControlsDirty() {
  for (int i = 0; i < Controls.GetSize(); ++i) Controls.Get(i)->SetDirty(false);
}

void IGraphics::AssignParamNameToolTips() {
  for (int i = 0; i < Controls.GetSize(); ++i) {
    IControl* control = Controls.Get(i);
    // A control whose index names no parameter yields null here and keeps the tooltip it has.
    const IParam* param = Plug ? Plug->GetParamAt(control->ParamIdx()) : nullptr;
    if (param) control->SetTooltip(param->GetNameForHost());
  }
}

void IGraphics::SetStrictDrawing(bool strict) {
  StrictDrawing = strict;
  SetAllControlsDirty();
}

void IGraphics::SetParameterFromPlug(int paramIndex, double value, bool normalized) {
  const IParam* param = Plug ? Plug->GetParamAt(paramIndex) : nullptr;
  if (!param) return;
  if (!normalized) value = param->GetNormalized(value);
  for (int i = 0; i < Controls.GetSize(); ++i) {
    IControl* control = Controls.Get(i);
    // The two checks are independent, so one control can take the value as its main parameter, as
    // an auxiliary one, or both.
    if (control->ParamIdx() == paramIndex) control->SetValueFromPlug(value);
    const int auxIndex = control->AuxParamIdx(paramIndex);
    if (auxIndex >= 0) control->SetAuxParamValueFromPlug(auxIndex, value);
  }
}

void IGraphics::SetControlFromPlug(int controlIndex, double value) {
  if (IControl* control = Controls.Get(controlIndex)) control->SetValueFromPlug(value);
}

void IGraphics::SetParameterFromGUI(int paramIndex, double value) {
  for (int i = 0; i < Controls.GetSize(); ++i) {
    // The value goes in unconverted, so it must already be normalised, and each matching control
    // handles it as its own user edit.
    if (Controls.Get(i)->ParamIdx() == paramIndex) Controls.Get(i)->SetValueFromUserInput(value);
  }
}

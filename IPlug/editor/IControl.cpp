#include "IControl.h"

#include <algorithm>

#include "IGraphics.h"
#include "IParam.h"
#include "IPlugBase.h"
#include "ITextControl.h"

namespace {

// Weight of a grayed-out control's drawing.
constexpr float kGrayedWeight = 0.25f;

// Size of the value field a prompt opens over a control whose parameter has no display texts.
constexpr int kPromptFieldHalfWidth = 20;
constexpr int kPromptFieldHalfHeight = 8;

}  // namespace

IControl::IControl(IPlugBase* plug, IRECT rect, int paramIndex, IChannelBlend blend)
    : Plug(plug), Rect(rect), TargetRect(rect), ParamIndex(paramIndex), Blend(blend) {}

IControl::~IControl() = default;

void IControl::OnMouseDown(int, int, IMouseMod* mod) {
  if (mod && mod->R) PromptUserInput();
}

void IControl::OnMouseUp(int, int, IMouseMod*) {}

void IControl::OnMouseDrag(int, int, int, int, IMouseMod*) {}

void IControl::OnMouseDblClick(int, int, IMouseMod*) {
  if (DefaultValue >= 0.0) {
    Value = DefaultValue;
    SetDirty(true);
  }
}

void IControl::OnMouseWheel(int, int, IMouseMod*, int) {}

bool IControl::OnKeyDown(int, int, int) { return false; }

void IControl::OnMouseOver(int, int, IMouseMod*) {}

void IControl::OnMouseOut() {}

void IControl::SetValueFromPlug(double value) {
  if (DefaultValue < 0.0) {
    DefaultValue = value;
    Value = value;
  }
  // Written as "not equal" so that a NaN on either side counts as a change.
  if (Value != value) {
    Value = value;
    SetDirty(false);
    Redraw = true;
  }
}

void IControl::SetValueFromUserInput(double value) {
  if (Value != value) {
    Value = value;
    SetDirty(true);
    Redraw = true;
  }
}

void IControl::TextFromTextEntry(const char*) {}

void IControl::Hide(bool hide) {
  Hidden = hide;
  Redraw = true;
  SetDirty(false);
}

void IControl::GrayOut(bool gray) {
  Grayed = gray;
  Blend.Weight = gray ? kGrayedWeight : 1.0f;
  SetDirty(false);
}

bool IControl::IsHit(int x, int y) { return TargetRect.Contains(x, y); }

void IControl::SetDirty(bool push) {
  Value = ClampLo > Value ? ClampLo : std::min(ClampHi, Value);
  Dirty = true;
  if (push && Plug && ParamIndex >= 0) {
    Plug->SetParameterFromGUI(ParamIndex, Value);
    UpdateDisplayControls();
  }
}

void IControl::UpdateDisplayControls() {
  const IParam* param = Plug->GetParamAt(ParamIndex);
  if (!param) return;
  if (ValDisplayControl) {
    char display[kParamTextSize];
    param->GetDisplayForHost(param->GetPlainValue(), false, display, true);
    WDL_String text(display);
    text.Append(" ");
    text.Append(param->GetLabelForHost());
    ValDisplayControl->SetTextFromPlug(text.Get());
  }
  if (NameDisplayControl) NameDisplayControl->SetTextFromPlug(param->GetNameForHost());
}

void IControl::SetClean() {
  Dirty = Redraw;
  Redraw = false;
}

bool IControl::IsDirty() { return Dirty; }

void IControl::OnGUIIdle() {}

void IControl::SetAuxParamValueFromPlug(int auxIndex, double value) {
  AuxParam* aux = GetAuxParam(auxIndex);
  if (aux->Value != value) {
    aux->Value = value;
    SetDirty(false);
    Redraw = true;
  }
}

void IControl::PromptUserInput() {
  if (ParamIndex < 0 || DisablePrompt || !Plug) return;
  IParam* param = Plug->GetParamAt(ParamIndex);
  if (param && param->GetNDisplayTexts() > 0) {
    PromptUserInput(&Rect);
    return;
  }
  const int cx = static_cast<int>((Rect.Left + Rect.Right) * 0.5f);
  const int cy = static_cast<int>((Rect.Top + Rect.Bottom) * 0.5f);
  IRECT field(cx - kPromptFieldHalfWidth, cy - kPromptFieldHalfHeight, cx + kPromptFieldHalfWidth,
              cy + kPromptFieldHalfHeight);
  PromptUserInput(&field);
}

void IControl::PromptUserInput(IRECT* area) {
  if (ParamIndex < 0 || DisablePrompt || !Plug) return;
  if (IGraphics* graphics = Plug->GetGraphics()) {
    graphics->PromptUserInput(this, Plug->GetParamAt(ParamIndex), area);
  }
  Redraw = true;
}

void IControl::AddAuxParam(int paramIndex) { AuxParams.Add(AuxParam{0.0, paramIndex}); }

IControl::AuxParam* IControl::GetAuxParam(int i) { return AuxParams.Get() + i; }

int IControl::AuxParamIdx(int paramIndex) const {
  for (int i = 0; i < AuxParams.GetSize(); ++i) {
    if (AuxParams.Get()[i].ParamIdx == paramIndex) return i;
  }
  return -1;
}

void IControl::SetAllAuxParamsFromGUI() {
  if (!Plug) return;
  for (int i = 0; i < AuxParams.GetSize(); ++i) {
    Plug->SetParameterFromGUI(AuxParams.Get()[i].ParamIdx, AuxParams.Get()[i].Value);
  }
}

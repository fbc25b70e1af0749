// The editor's value prompts: a menu of display texts or a text entry, and typed text to value.
#include <cstdlib>
#include <cstring>

#include "IControl.h"
#include "IGraphics.h"
#include "IParam.h"
#include "IPopupMenu.h"

namespace {

// These kinds are prompted for and parsed by display text, the others as numbers.
bool IsListKind(const IParam* param) {
  return param->GetValueKind() == IParam::kTypeEnum || param->GetValueKind() == IParam::kTypeBool;
}

}  // namespace

// Offers a menu when the parameter is of a list kind and has display texts; everything else,
// including a list kind without texts, gets a text entry holding the current value.
void IGraphics::PromptUserInput(IControl* control, IParam* param, IRECT* area) {
  if (!control || !param || !area) return;
  const int nTexts = param->GetNDisplayTexts();
  char current[kParamTextSize];
  if (!IsListKind(param) || nTexts <= 0) {
    param->GetDisplayForHost(param->GetPlainValue(), false, current, false);
    CreateTextEntry(control, control->GetText(), area, current, param);
    return;
  }
  param->GetDisplayForHost(param->GetPlainValue(), false, current, true);
  IPopupMenu menu;
  for (int i = 0; i < nTexts; ++i) {
    const char* text = param->GetDisplayText(i);
    // The current entry is found by comparing texts, so entries with equal texts are all checked
    // together.
    const bool isCurrent = std::strcmp(text, current) == 0;
    menu.AddItem(new IPopupMenuItem(text, isCurrent ? IPopupMenuItem::kChecked : 0), -1);
  }
  // The chosen position is taken as the parameter's plain value.
  if (CreateIPopupMenu(&menu, area)) {
    control->SetValueFromUserInput(
        param->GetNormalized(static_cast<double>(menu.GetChosenIndex())));
  }
}

void IGraphics::SetFromStringAfterPrompt(IControl* control, IParam* param, const char* text) {
  if (!param || !control) return;
  double value = 0.0;
  if (IsListKind(param)) {
    int mapped = 0;
    // A text that matches none leaves value at 0, which is still applied below.
    if (param->MapDisplayText(text, &mapped)) value = mapped;
  } else {
    // Parsing stops at the first character that isn't part of a number: "3.5 dB" gives 3.5, and
    // text without a leading number gives 0.
    value = std::atof(text ? text : "");
    // Such a parameter shows its plain value with the sign flipped, so a typed 6 means -6.
    if (param->IsDisplayNegated()) value = -value;
  }
  control->SetValueFromUserInput(param->GetNormalized(value));
}

// A line of text in a style, set by the plug-in (such as the preset name or a parameter's value
// shown beside its knob). Main thread, under the instance mutex, like every control.
#pragma once

#include "IControl.h"
#include "WDL_String.h"

class ITextControl : public IControl {
 public:
  // str (null: empty) in rect, drawn in a copy of the whole style text; no parameter.
  ITextControl(IPlugBase* plug, IRECT rect, IText* text, const char* str = "");

  // Replaces the text and marks the control dirty, but only when str differs (exactly).
  void SetTextFromPlug(const char* str);
  // The text shown.
  const char* GetTextString() const { return String.Get(); }

  // Draws the text within the rectangle; an empty text draws nothing.
  bool Draw(IGraphics* graphics) override;

 protected:
  WDL_String String;
};

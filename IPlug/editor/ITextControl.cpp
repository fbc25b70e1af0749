/*
 * Keeps a styled string and draws it within the control's rectangle unless it is empty.
 */
#include "ITextControl.h"

#include <cstring>

#include "IGraphics.h"

ITextControl::ITextControl(IPlugBase* plug, IRECT rect, IText* text, const char* str)
    : IControl(plug, rect), String(str) {
  Text = *text;
}

void ITextControl::SetTextFromPlug(const char* str) {
  const char* next = str ? str : "";
  // An equal text returns before SetDirty, so setting the same string repeatedly asks for no
  // redraw.
  if (std::strcmp(String.Get(), next) == 0) return;
  SetDirty(false);
  String.Set(next);
}

bool ITextControl::Draw(IGraphics* graphics) {
  if (String.GetLength() == 0) return true;
  // DrawIText only reads the characters; its signature is the back-end contract's.
  return graphics->DrawIText(&Text, const_cast<char*>(String.Get()), &Rect, false);
}

/*
 * Logs the mouse and key calls a control receives, in order of arrival, so that a test can check
 * what the editor sent. The handlers go through Record, which appends an entry with neutral
 * values, and then fill in the extra fields of the entry just added. The editor subclass notes
 * each rectangle before the real screen copy runs.
 */
#include "WinEditorFixture.h"

#include "IGraphics.h"

namespace win_testing {

// colour is read as 0xRRGGBB with alpha fixed at 255, so 0x336699 becomes 255, 0x33, 0x66, 0x99.
RecordingControl::RecordingControl(IPlugBase* plug, IRECT rect, unsigned colour, int paramIndex)
    : IControl(plug, rect, paramIndex),
      mColour(255, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF) {}

void RecordingControl::Record(ControlCall::Kind kind, int x, int y, IMouseMod* mod) {
  ControlCall call{kind, x, y, 0, 0, 0, -1, IMouseMod()};
  // Key and mouse-out calls pass null here, and their entries keep a default IMouseMod.
  if (mod) call.mod = *mod;
  calls.push_back(call);
}

void RecordingControl::OnMouseDown(int x, int y, IMouseMod* mod) {
  Record(ControlCall::kDown, x, y, mod);
}
void RecordingControl::OnMouseUp(int x, int y, IMouseMod* mod) {
  Record(ControlCall::kUp, x, y, mod);
}
void RecordingControl::OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) {
  Record(ControlCall::kDrag, x, y, mod);
  calls.back().dX = dX;
  calls.back().dY = dY;
}
void RecordingControl::OnMouseDblClick(int x, int y, IMouseMod* mod) {
  Record(ControlCall::kDblClick, x, y, mod);
}
void RecordingControl::OnMouseWheel(int x, int y, IMouseMod* mod, int d) {
  Record(ControlCall::kWheel, x, y, mod);
  calls.back().d = d;
}
bool RecordingControl::OnKeyDown(int x, int y, int key) {
  Record(ControlCall::kKey, x, y, nullptr);
  calls.back().key = key;
  return takeKeys;
}
void RecordingControl::OnMouseOver(int x, int y, IMouseMod* mod) {
  Record(ControlCall::kOver, x, y, mod);
}
void RecordingControl::OnMouseOut() { Record(ControlCall::kOut, -1, -1, nullptr); }

bool RecordingControl::Draw(IGraphics* graphics) {
  ++draws;
  return graphics->FillIRect(&mColour, GetRECT());
}

bool RecordingWinEditor::DrawScreen(IRECT* rect) {
  screenCopies.push_back(*rect);
  return IGraphicsWin::DrawScreen(rect);
}

HWND RecordingWinEditor::OpenTestEntry(IControl* control, IParam* param, const char* text) {
  // A copy, so the pointer handed on does not expose the control's own rectangle.
  IRECT area = *control->GetRECT();
  CreateTextEntry(control, control->GetText(), &area, text, param);
  return EditWindow;
}

}  // namespace win_testing

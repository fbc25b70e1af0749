// Controls that record what the Windows editor hands them, and an editor that records its screen
// copies and opens text entries over controls.
#pragma once

#include <vector>

#include "IControl.h"
#include "IGraphicsWin.h"
#include "WinTestHost.h"

namespace win_testing {

// One call the editor made on a RecordingControl.
struct ControlCall {
  enum Kind { kDown, kUp, kDrag, kDblClick, kWheel, kKey, kOver, kOut } kind;
  int x, y;
  int dX = 0, dY = 0;  // drags
  int d = 0;           // wheel steps
  int key = -1;        // key number
  IMouseMod mod;
};

// A control that records its mouse and key calls, fills its rectangle when drawn and counts
// its draws. It takes keys when takeKeys is set.
class RecordingControl : public IControl {
 public:
  RecordingControl(IPlugBase* plug, IRECT rect, unsigned colour, int paramIndex = -1);
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  void OnMouseUp(int x, int y, IMouseMod* mod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) override;
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override;
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d) override;
  bool OnKeyDown(int x, int y, int key) override;
  void OnMouseOver(int x, int y, IMouseMod* mod) override;
  void OnMouseOut() override;
  bool Draw(IGraphics* graphics) override;

  std::vector<ControlCall> calls;
  int draws = 0;
  bool takeKeys = true;

 private:
  void Record(ControlCall::Kind kind, int x, int y, IMouseMod* mod);
  IColor mColour;
};

// An editor that records the rectangles it copies to the screen.
class RecordingWinEditor : public IGraphicsWin {
 public:
  using IGraphicsWin::IGraphicsWin;
  bool DrawScreen(IRECT* rect) override;
  std::vector<IRECT> screenCopies;

  // Opens a text entry over control, in its text style, holding text.
  HWND OpenTestEntry(IControl* control, IParam* param, const char* text);
  int GetEntryState() const { return EntryState; }
  void SetEntryState(int state) { EntryState = state; }
  HWND GetEditWindow() const { return EditWindow; }
  IControl* GetEditControl() const { return EditControl; }
  IParam* GetEditParam() const { return EditParam; }
  HWND GetTooltipWindow() const { return TooltipWindow; }
};

}  // namespace win_testing

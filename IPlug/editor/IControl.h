// The base of every editor element: a rectangle that draws itself, reacts to the events the
// editor dispatches to it, and optionally stands for one plug-in parameter through a normalised
// value. Values travel from the plug-in without echo (SetValueFromPlug) and from the user to the
// plug-in and host (SetDirty(true)). Every member runs with the plug-in's instance mutex held:
// main thread for drawing and events, any thread for the values the plug-in sends.
#pragma once

#include "IGraphicsStructs.h"
#include "WDL_HeapBuf.h"
#include "WDL_String.h"

class IGraphics;
class IPlugBase;
class ITextControl;

class IControl {
 public:
  // A further parameter the control follows, with its normalised value.
  struct AuxParam {
    double Value;
    int ParamIdx;
  };

  // A control on plug at rect standing for paramIndex (-1 for none).
  IControl(IPlugBase* plug, IRECT rect, int paramIndex = -1, IChannelBlend blend = IChannelBlend());
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // ---- Virtual operations, in the order the editor and back-ends rely on ----

  virtual ~IControl();
  // Editor pixels. A right-button press prompts for a value; the rest do nothing here.
  virtual void OnMouseDown(int x, int y, IMouseMod* mod);
  virtual void OnMouseUp(int x, int y, IMouseMod* mod);
  virtual void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod);
  // Restores the first value the plug-in sent, when there was one, and pushes it.
  virtual void OnMouseDblClick(int x, int y, IMouseMod* mod);
  // d: wheel steps, the sign is the direction.
  virtual void OnMouseWheel(int x, int y, IMouseMod* mod, int d);
  // key: the back-ends' key number; answers whether the key was taken (false here).
  virtual bool OnKeyDown(int x, int y, int key);
  virtual void OnMouseOver(int x, int y, IMouseMod* mod);
  virtual void OnMouseOut();
  // Draws the control into the editor's draw bitmap.
  virtual bool Draw(IGraphics* graphics) = 0;
  // A normalised value from the plug-in; never sent back. The first one also becomes the
  // double-click default.
  virtual void SetValueFromPlug(double value);
  // A normalised value the user typed or chose; pushed to the plug-in when it differs.
  virtual void SetValueFromUserInput(double value);
  // Text typed into a text entry opened for a control without parameter.
  virtual void TextFromTextEntry(const char* text);
  virtual void Hide(bool hide);
  // Grayed controls are drawn at weight 0.25 and are not hit.
  virtual void GrayOut(bool gray);
  // Whether the target rectangle contains (x, y).
  virtual bool IsHit(int x, int y);
  // Clamps the value to the clamp range and marks the control dirty; with push, also hands the
  // value to the plug-in (which tells the host) and updates the value and name display controls.
  virtual void SetDirty(bool push = true);
  // After drawing: stays dirty only when one more redraw was requested since the last clean.
  virtual void SetClean();
  virtual bool IsDirty();
  virtual void OnGUIIdle();
  virtual void SetAuxParamValueFromPlug(int auxIndex, double value);

  // ---- Prompts and auxiliary parameters ----

  // Asks the editor for a value of the parameter, over the control (enumerations) or a small
  // field centred on it; nothing without a parameter or while prompting is disabled.
  void PromptUserInput();
  void PromptUserInput(IRECT* area);
  void AddAuxParam(int paramIndex);
  // The i-th auxiliary parameter; i must be valid.
  AuxParam* GetAuxParam(int i);
  // Index of the first auxiliary parameter bound to paramIndex, -1 when none.
  int AuxParamIdx(int paramIndex) const;
  int NAuxParams() const { return AuxParams.GetSize(); }
  // Pushes every auxiliary parameter's value to the plug-in, in order.
  void SetAllAuxParamsFromGUI();

  // ---- Field access for the editor and the back-ends ----

  IPlugBase* GetPlug() const { return Plug; }
  IRECT* GetRECT() { return &Rect; }
  IRECT* GetTargetRECT() { return &TargetRect; }
  void SetTargetRECT(const IRECT& rect) { TargetRect = rect; }
  int ParamIdx() const { return ParamIndex; }
  double GetValue() const { return Value; }
  void SetValue(double value) { Value = value; }
  double GetDefaultValue() const { return DefaultValue; }
  void SetClampRange(double lo, double hi) {
    ClampLo = lo;
    ClampHi = hi;
  }
  double GetClampLo() const { return ClampLo; }
  double GetClampHi() const { return ClampHi; }
  bool IsHidden() const { return Hidden; }
  bool IsGrayed() const { return Grayed; }
  bool RedrawRequested() const { return Redraw; }
  bool GetMOWhenGrayed() const { return MOWhenGrayed; }
  bool MouseDblAsSingleClick() const { return DblAsSingleClick; }
  void SetPromptDisabled(bool disabled) { DisablePrompt = disabled; }
  const IChannelBlend* GetBlend() const { return &Blend; }
  IText* GetText() { return &Text; }
  int GetTextEntryLength() const { return TextEntryLength; }
  void SetTextEntryLength(int length) { TextEntryLength = length; }
  const char* GetTooltip() const { return Tooltip.Get(); }
  void SetTooltip(const char* tooltip) { Tooltip.Set(tooltip); }
  // Text controls (not owned; null for none) that show the parameter's display text and label,
  // and its name, whenever this control pushes a value.
  void SetValDisplayControl(ITextControl* control) { ValDisplayControl = control; }
  void SetNameDisplayControl(ITextControl* control) { NameDisplayControl = control; }
  ITextControl* GetValDisplayControl() const { return ValDisplayControl; }
  ITextControl* GetNameDisplayControl() const { return NameDisplayControl; }

 protected:
  int TextEntryLength = 7;
  IText Text;
  IPlugBase* Plug;
  IRECT Rect;
  IRECT TargetRect;
  int ParamIndex;
  WDL_TypedBuf<AuxParam> AuxParams;
  double Value = 0.0;
  double DefaultValue = -1.0;  // negative: no value from the plug-in yet
  double ClampLo = 0.0, ClampHi = 1.0;
  bool Dirty = true;
  bool Hidden = false;
  bool Grayed = false;
  bool Redraw = false;  // one more redraw after the current one
  bool DisablePrompt = true;
  bool DblAsSingleClick = false;
  bool MOWhenGrayed = false;
  IChannelBlend Blend;
  ITextControl* ValDisplayControl = nullptr;   // not owned
  ITextControl* NameDisplayControl = nullptr;  // not owned
  WDL_String Tooltip;

 private:
  // The parameter's display text and label, and its name, into the display controls.
  void UpdateDisplayControls();
};

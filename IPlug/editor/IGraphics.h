// The editor of one plug-in instance: owns its controls in draw order and its off-screen draw
// bitmap, keeps the controls in step with the plug-in's parameters, draws dirty controls, and
// declares what a window-system back-end must provide. Every member runs with the plug-in's
// instance mutex held by its caller; the editor itself takes no lock but the two caches'.
#pragma once

#include "IGraphicsStructs.h"
#include "WDL_PtrList.h"
#include "WDL_String.h"

class IControl;
class IParam;
class IPlugBase;
class IPopupMenu;
class LICE_MemBitmap;
class LICE_SysBitmap;

class IGraphics {
 public:
  // An editor of width by height pixels redrawn fps times a second (25 when fps <= 0) for plug.
  // It makes no bitmaps until PrepDraw. Main thread.
  IGraphics(IPlugBase* plug, int width, int height, int fps);
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // ---- The back-end contract, in the order back-ends rely on. Main thread. ----

  // Copies that rectangle of the draw bitmap to the native view; Draw answers its result.
  virtual bool DrawScreen(IRECT* rect) = 0;
  // Sets rect to the extent of str in the style, drawing nothing.
  virtual bool MeasureIText(IText* text, char* str, IRECT* rect);
  // Ends any open text entry without committing it; the entry keeps no pointer to its control
  // or parameter afterwards.
  virtual void ForceEndUserEdit() = 0;
  // New editor size: releases the mouse capture, ends an open text entry, deletes every control
  // (the caller attaches them again) and both bitmaps, prepares drawing again and tells the
  // plug-in.
  virtual void Resize(int w, int h);
  // Whether the native view exists.
  virtual bool WindowIsOpen();
  // A name for the window system; "" here.
  virtual const char* GetGUIAPI();
  // Modal message box; answers the back-end's code of the button pressed. Releases the instance
  // mutex while it is open.
  virtual int ShowMessageBox(const char* text, const char* caption, int type) = 0;
  // Shows menu modally at area; answers the menu or sub-menu holding the chosen item, with its
  // chosen index set, or null when nothing was chosen. Releases the instance mutex while open.
  virtual IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, IRECT* area) = 0;
  // Opens a one-line text field over area holding str; when the user finishes, the back-end
  // calls SetFromStringAfterPrompt (with a parameter) or control->TextFromTextEntry.
  virtual void CreateTextEntry(IControl* control, IText* text, IRECT* area, const char* str,
                               IParam* param) = 0;
  // Folders each back-end defines.
  virtual void HostPath(WDL_String* path) = 0;
  virtual void PluginPath(WDL_String* path) = 0;
  virtual void DesktopPath(WDL_String* path) = 0;
  virtual void AppSupportPath(WDL_String* path, bool systemWide) = 0;
  virtual void SandboxSafeAppSupportPath(WDL_String* path) = 0;
  // Modal open or save dialog starting in folder; extensions is a space-separated list. On
  // confirmation file holds the chosen path and folder its folder; otherwise file is empty.
  // Releases the instance mutex while open.
  virtual void PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder,
                             char* extensions) = 0;
  // True when a colour was chosen into colour.
  virtual bool PromptForColor(IColor* colour, char* prompt) = 0;
  // Opens a URL or file path with the system.
  virtual bool OpenURL(const char* url, const char* windowTitle, const char* confirmText,
                       const char* errorText) = 0;
  // Creates the native view (a child of parent where given), starts the redraw timer, answers
  // the view.
  virtual void* OpenWindow(void* parent) = 0;
  // The form an Audio Unit view component asks for; no back-end offers it, so it answers null.
  virtual void* OpenWindow(void* window, void* control, short left, short top);
  virtual void AttachSubWindow(void* hostWindow);
  virtual void RemoveSubWindow();
  // Stops the timer and destroys the native view.
  virtual void CloseWindow() = 0;
  // The native view, or null.
  virtual void* GetWindow() = 0;
  // Clipboard text as UTF-8; false when there is none.
  virtual bool GetTextFromClipboard(WDL_String* text) = 0;
  // Deletes the key catcher, the controls (last attached first) and both bitmaps; the caches
  // keep their bitmaps and fonts.
  virtual ~IGraphics();
  // Back-ends hide the cursor (remembering where) and show it again there.
  virtual void HideMouseCursor();
  virtual void ShowMouseCursor();
  // Back-ends (re)register the controls' tooltips when tooltips are enabled.
  virtual void UpdateTooltips() = 0;
  // Decodes the editor bitmap with that resource identifier and file name; null when it cannot.
  virtual LICE_IBitmap* OSLoadBitmap(int id, const char* name) = 0;

  // ---- Called by the plug-in core. Virtual so that a test editor can watch them. ----

  // Creates the draw bitmap (width by height) and an empty temporary bitmap; called once when
  // the plug-in attaches the editor. Main thread, under the instance mutex.
  virtual void PrepDraw();
  // Moves the controls bound to paramIndex (and those following it as an auxiliary parameter)
  // to value, normalised or, when normalized is false, plain. An index that names no parameter
  // is ignored. Any thread, under the instance mutex.
  virtual void SetParameterFromPlug(int paramIndex, double value, bool normalized);

  // ---- Control list ----

  // Appends control (the editor owns it from now on); answers its index.
  int AttachControl(IControl* control);
  // Puts a one-frame bitmap control (the bitmap id loaded under name, opaque copy, no parameter)
  // at (0, 0) in front of the list, so that it is drawn first and hit last.
  void AttachBackground(int id, const char* name);
  // Puts a panel of colour over the whole editor in front of the list.
  void AttachPanelBackground(const IColor* colour);
  // The control that takes keys no other control takes; the editor owns it.
  void AttachKeyCatcher(IControl* control);
  // Hide, gray out or clamp every control bound to paramIndex; with normalized false the bounds
  // are plain values of that (valid) parameter.
  void HideControl(int paramIndex, bool hide);
  void GrayOutControl(int paramIndex, bool gray);
  void ClampControl(int paramIndex, double lo, double hi, bool normalized);
  // Marks every control dirty, pushing nothing.
  void SetAllControlsDirty();
  // Every control bound to a parameter gets the parameter's name as its tooltip.
  void AssignParamNameToolTips();
  // Chooses the redraw strategy of Draw and marks every control dirty.
  void SetStrictDrawing(bool strict);
  // SetValueFromPlug on the control at controlIndex; an index outside the list is ignored.
  void SetControlFromPlug(int controlIndex, double value);
  // As if the user had set every control bound to paramIndex to value (normalised).
  void SetParameterFromGUI(int paramIndex, double value);

  // ---- Mouse and key dispatch: editor pixels, origin at the top left. Main thread, called by
  // the back-ends with the instance mutex held. ----

  // The captured control whatever the position; otherwise the last attached control under
  // (x, y) that is visible and not grayed (for mouse-over, grayed ones that ask for it count);
  // -1 when none.
  int GetMouseControlIdx(int x, int y, bool forMouseOver = false);
  // A button press: captures the control hit and begins the host gesture of its parameter. On
  // the Windows road under VST3 a right-button press on a parameter's control asks the host for
  // the parameter's context menu instead.
  void OnMouseDown(int x, int y, IMouseMod* mod);
  // The release goes to the captured control (else the one under the pointer); then the host
  // gesture that the press began ends.
  void OnMouseUp(int x, int y, IMouseMod* mod);
  // Movement with a button held: the captured control gets the movement since the last event.
  void OnMouseDrag(int x, int y, IMouseMod* mod);
  // The second press of a double click, instead of OnMouseDown. Answers whether a capture was
  // started (the back-end then tracks a drag).
  bool OnMouseDblClick(int x, int y, IMouseMod* mod);
  // d: wheel steps, the sign is the direction.
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d);
  // key: an EKeyNumber. Goes to the control under (x, y), or, over the background or nothing,
  // to the key catcher. Answers whether it was taken.
  bool OnKeyDown(int x, int y, int key);
  // Movement without a button; answers whether mouse-over handling is on.
  bool OnMouseOver(int x, int y, IMouseMod* mod);
  // The pointer left the editor: every control hears of it.
  void OnMouseOut();
  // No control keeps the mouse; the last mouse position becomes (-1, -1). Also called by
  // back-ends before they show a popup menu.
  void ReleaseMouseCapture();
  // Every control's OnGUIIdle, in attach order.
  void OnGUIIdle();
  // The parameter of the control under (x, y), -1 for the background or nothing; remembered as
  // the last clicked parameter.
  int GetParamIdxForPTAutomation(int x, int y);
  // The remembered parameter, which is then forgotten (-1).
  int GetLastClickedParamForPTAutomation();

  // ---- Prompts ----

  // Asks for a value of param: a menu of its display texts for enumerated and boolean
  // parameters that have them, else a text entry holding the current display text.
  void PromptUserInput(IControl* control, IParam* param, IRECT* area);
  // Turns text typed into a text entry into a value of param and hands it to control.
  void SetFromStringAfterPrompt(IControl* control, IParam* param, const char* text);

  // ---- Bitmaps and fonts (the caches are shared by every editor of the process) ----

  // The bitmap cached under id, decoded with OSLoadBitmap on first use. When nothing can be
  // loaded the result is empty (no pixels, 0 by 0) and nothing is cached.
  IBitmap LoadIBitmap(int id, const char* name, int frameCount = 1, bool horizontal = false);
  // Keeps bitmap in the cache (identifier -1) until the module is unloaded.
  void RetainBitmap(IBitmap* bitmap);
  // Removes bitmap from the cache and deletes it; a bitmap not in the cache is left alone.
  void ReleaseBitmap(IBitmap* bitmap);
  // A cached copy of the whole bitmap scaled to width by height (bilinear), same frames.
  IBitmap ScaleBitmap(IBitmap* bitmap, int width, int height);
  // A cached copy of the part of bitmap inside rect (clipped to the bitmap), same frames; empty
  // when rect misses the bitmap.
  IBitmap CropBitmap(IBitmap* bitmap, IRECT* rect);
  // The style's font from the font cache, made on first use; null when no font can be made.
  LICE_IFont* CacheFont(IText* text);

  // ---- Drawing into the draw bitmap. Bitmap drawing is clipped to the draw rectangle; fills,
  // lines, shapes and text are not. Float coordinates are truncated. A null blend is a
  // source-alpha copy at weight 1; operations without a blend are opaque copies. ----

  // The part of bitmap that starts at (sourceX, sourceY) into dest.
  bool DrawBitmap(IBitmap* bitmap, IRECT* dest, int sourceX, int sourceY,
                  const IChannelBlend* blend = nullptr);
  // Frame frame (from 1) of a strip into dest.
  bool DrawBitmap(IBitmap* bitmap, IRECT* dest, int frame = 1,
                  const IChannelBlend* blend = nullptr);
  // The whole bitmap centred on (centreX, centreY), rotated by angle radians about its centre
  // moved down by pivotOffsetY pixels.
  bool DrawRotatedBitmap(IBitmap* bitmap, int centreX, int centreY, double angle,
                         int pivotOffsetY = 0, const IChannelBlend* blend = nullptr);
  // mask (added) and top (copied) rotated by angle degrees over base, composed in the temporary
  // bitmap and drawn at (x, y).
  bool DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y, double angle,
                       const IChannelBlend* blend = nullptr);
  bool DrawPoint(const IColor* colour, float x, float y, const IChannelBlend* blend = nullptr,
                 bool antiAlias = false);
  // Writes the colour into the pixel at (x, y) with no blending; outside the bitmap nothing.
  bool ForcePixel(const IColor* colour, int x, int y);
  bool DrawLine(const IColor* colour, float x1, float y1, float x2, float y2,
                const IChannelBlend* blend = nullptr, bool antiAlias = false);
  // Angles in radians, 0 up, clockwise.
  bool DrawArc(const IColor* colour, float cx, float cy, float r, float angleFrom, float angleTo,
               const IChannelBlend* blend = nullptr, bool antiAlias = false);
  bool DrawCircle(const IColor* colour, float cx, float cy, float r,
                  const IChannelBlend* blend = nullptr, bool antiAlias = false);
  bool RoundRect(const IColor* colour, IRECT* rect, const IChannelBlend* blend, int radius,
                 bool antiAlias);
  // Three rectangles and four circles; a translucent colour is applied twice where they meet.
  bool FillRoundRect(const IColor* colour, IRECT* rect, const IChannelBlend* blend, int radius,
                     bool antiAlias);
  bool FillIRect(const IColor* colour, IRECT* rect, const IChannelBlend* blend = nullptr);
  bool FillCircle(const IColor* colour, int cx, int cy, float r,
                  const IChannelBlend* blend = nullptr, bool antiAlias = false);
  bool FillTriangle(const IColor* colour, int x1, int y1, int x2, int y2, int x3, int y3,
                    IChannelBlend* blend);
  bool FillIConvexPolygon(const IColor* colour, int* xs, int* ys, int count,
                          const IChannelBlend* blend);
  bool DrawVerticalLine(const IColor* colour, int x, int yFrom, int yTo);
  bool DrawHorizontalLine(const IColor* colour, int y, int xFrom, int xTo);
  // At the fraction x (0..1) of the rectangle's width, from its top to its bottom.
  bool DrawVerticalLine(const IColor* colour, IRECT* rect, float x);
  // At the fraction y (0..1) of the rectangle's height counted from its bottom.
  bool DrawHorizontalLine(const IColor* colour, IRECT* rect, float y);
  // The four edges: top, bottom, left, right.
  bool DrawRect(const IColor* colour, IRECT* rect);
  // From radiusFrom to radiusTo about (cx, cy) at angle radians (0 up, clockwise).
  bool DrawRadialLine(const IColor* colour, float cx, float cy, float angle, float radiusFrom,
                      float radiusTo, const IChannelBlend* blend = nullptr, bool antiAlias = false);
  // The pixel at (x, y) of the draw bitmap; transparent outside it.
  IColor GetPoint(int x, int y);
  // The draw bitmap's pixel memory; null before PrepDraw.
  void* GetBits();
  // Draws str in the style within rect (not clipped), or with measure sets rect to the text's
  // extent. An empty string draws nothing and answers true; false when no font can be made.
  bool DrawIText(IText* text, char* str, IRECT* rect, bool measure = false);

  // ---- Redraw ----

  // Whether any control needs drawing; rect grows to hold every dirty control. The caller
  // passes the empty rectangle.
  bool IsDirty(IRECT* rect);
  // Redraws what rect needs into the draw bitmap and hands rect to DrawScreen. False before
  // PrepDraw.
  bool Draw(IRECT* rect);

  // ---- State ----

  IPlugBase* GetPlug() const { return Plug; }
  int Width() const { return W; }
  int Height() const { return H; }
  int FPS() const { return FrameRate; }
  int GetNControls() const { return Controls.GetSize(); }
  // Null outside the list.
  IControl* GetControl(int index) const { return Controls.Get(index); }
  IControl* GetKeyCatcher() const { return KeyCatcher; }
  LICE_SysBitmap* GetDrawBitmap() const { return DrawBitmapSurface; }
  // The area of the last Draw (or of the last dirty control redrawn in non-strict mode).
  IRECT GetDrawRECT() const { return DrawRECT; }
  bool GetStrictDrawing() const { return StrictDrawing; }
  int GetMouseCapture() const { return MouseCapture; }
  // The control under the pointer for mouse-over handling; -1 when none (or handling is off).
  int GetMouseOver() const { return MouseOver; }
  bool TooltipsEnabled() const { return EnableTooltipsFlag; }
  void EnableTooltips(bool enable) { EnableTooltipsFlag = enable; }
  void HandleMouseOver(bool handle) { HandleMouseOverFlag = handle; }
  // Whether a right-button press on a parameter's control under VST3 opens the host's context
  // menu (the Windows road) instead of reaching the control.
  bool GetHostContextMenuOnRightClick() const { return HostContextMenuOnRightClick; }

 protected:
  WDL_PtrList<IControl> Controls;  // attach order is draw order; owned
  IPlugBase* Plug;
  IRECT DrawRECT;
  bool CursorHidden = false;
  int HiddenCursorX = -1, HiddenCursorY = -1;
  LICE_SysBitmap* DrawBitmapSurface = nullptr;
  LICE_MemBitmap* TmpBitmap = nullptr;
  int W, H;
  int FrameRate;
  int MouseCapture = -1;
  int MouseOver = -1;
  int MouseX = 0, MouseY = 0;
  int LastClickedParam = -1;
  bool HandleMouseOverFlag = false;
  bool StrictDrawing = true;
  bool EnableTooltipsFlag = false;
  IControl* KeyCatcher = nullptr;
  // The parameter whose host gesture the current press began, -1 when none is open: only a
  // gesture that began is ended, so the host always sees them in pairs.
  int GestureParam = -1;
  // The Windows back-end's road: under VST3 a right-button press on a parameter's control opens
  // the host's context menu for it. Set from the platform at construction.
  bool HostContextMenuOnRightClick;

 private:
  void DeleteControls();
  // Ends the gesture the last press began, if it is still open.
  void EndOpenGesture();
  // Whether a press with mod on control goes to the host's context menu instead.
  bool PressOpensHostContextMenu(const IControl* control, const IMouseMod* mod) const;
  void DeleteBitmaps();
  bool DrawStrict(IRECT* rect);
  bool DrawNonStrict(IRECT* rect);
  // Blits w by h pixels of src at (sourceX, sourceY) to dest's position, clipped to the draw
  // rectangle with the source position moved by what the clip removed.
  void BlitClipped(LICE_IBitmap* src, const IRECT& dest, int sourceX, int sourceY,
                   const IChannelBlend* blend);
  LICE_IFont* CreateCachedFont(const IText* text);
};

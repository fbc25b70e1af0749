// The editor of one plug-in instance. The plug-in core calls only the members declared so far;
// the editor framework fills in the rest of the class.
#pragma once

class IPlugBase;

class IGraphics {
 public:
  // An editor of width by height pixels redrawn fps times a second (25 when fps <= 0) for plug.
  // Main thread.
  IGraphics(IPlugBase* plug, int width, int height, int fps);
  // Deletes the controls and the editor's bitmaps. Main thread.
  virtual ~IGraphics();

  // Creates the off-screen draw bitmaps; called once when the plug-in attaches the editor.
  // Main thread, under the instance mutex.
  void PrepDraw();
  // Moves the controls bound to paramIndex to value (normalised, or plain when normalized is
  // false). Any thread, under the instance mutex.
  void SetParameterFromPlug(int paramIndex, double value, bool normalized);
};

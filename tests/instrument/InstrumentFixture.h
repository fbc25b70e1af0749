// Helpers for the instrument's tests: a fresh instance at a sample rate and block size, MIDI as a
// front-end delivers it, blocks rendered into owned buffers, and its editor driven as a window
// back-end drives it.
#pragma once

#include <memory>
#include <vector>

#include "IControl.h"
#include "IGraphicsHeadless.h"
#include "Vantorel.h"

namespace instrument_test {

inline std::unique_ptr<Vantorel> MakeInstrument(double sampleRate = 44100, int blockSize = 1024) {
  auto plug = std::make_unique<Vantorel>(IPlugInstanceInfo());
  plug->SetSampleRate(sampleRate);
  plug->SetBlockSize(blockSize);
  plug->Reset();
  return plug;
}

inline double Engine(const Vantorel& plug, int index) {
  double value = -12345;
  gen_exported::getparameter(const_cast<CommonState*>(plug.GetEngineState()), index, &value);
  return value;
}

inline double Plain(const Vantorel& plug, int index) { return plug.GetParamAt(index)->GetPlainValue(); }

// One block's output.
struct Block {
  std::vector<double> left, right;
};

inline Block RenderBlock(Vantorel& plug, int nFrames) {
  const size_t n = nFrames > 0 ? static_cast<size_t>(nFrames) : 0;
  std::vector<double> inL(n + 1), inR(n + 1);
  Block out{std::vector<double>(n + 1, 99.0), std::vector<double>(n + 1, 99.0)};
  double* inputs[2] = {inL.data(), inR.data()};
  double* outputs[2] = {out.left.data(), out.right.data()};
  plug.ProcessDoubleReplacing(inputs, outputs, nFrames);
  out.left.resize(n);
  out.right.resize(n);
  return out;
}

inline void Send(Vantorel& plug, unsigned char status, unsigned char data1, unsigned char data2, int offset = 0) {
  IMidiMsg msg;
  msg.Offset = offset;
  msg.Status = status;
  msg.Data1 = data1;
  msg.Data2 = data2;
  plug.ProcessMidiMsg(&msg);
}

inline void NoteOn(Vantorel& plug, int note, int velocity, int offset = 0, int channel = 0) {
  Send(plug, static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(note),
       static_cast<unsigned char>(velocity), offset);
}
inline void NoteOff(Vantorel& plug, int note, int offset = 0) {
  Send(plug, 0x80, static_cast<unsigned char>(note), 0, offset);
}
inline void Controller(Vantorel& plug, int controller, int value, int offset = 0) {
  Send(plug, 0xB0, static_cast<unsigned char>(controller), static_cast<unsigned char>(value), offset);
}

// Where the editor's preset controls lie in its control list.
enum EditorControl {
  kNameBarBackdrop = 11,
  kNameBar = 12,
  kPresetMenu = 13,
  kBackwardArrow = 14,
  kForwardArrow = 15,
  kLoadImage = 16,
  kSaveImage = 17,
  kLoadSelector = 18,
  kSaveSelector = 19,
};

// The instrument's editor: the windowless back-end in this build.
inline IGraphicsHeadless* EditorOf(const Vantorel& plug) {
  return static_cast<IGraphicsHeadless*>(plug.GetGraphics());
}

// A left click at (x, y) as a window back-end delivers it: press and release, each under the
// instance mutex (which a modal menu or dialog opened by the press releases while it is open).
inline void Click(Vantorel& plug, int x, int y) {
  IMouseMod left(true, false);
  IGraphics* editor = plug.GetGraphics();
  {
    WDL_MutexLock lock(plug.GetInstanceMutex());
    editor->OnMouseDown(x, y, &left);
  }
  WDL_MutexLock lock(plug.GetInstanceMutex());
  editor->OnMouseUp(x, y, &left);
}

// A click at the centre of the editor's control at index.
inline void ClickControl(Vantorel& plug, int index) {
  const IRECT* r = plug.GetGraphics()->GetControl(index)->GetRECT();
  Click(plug, (r->Left + r->Right) / 2, (r->Top + r->Bottom) / 2);
}

// The second press of a left double click at the centre of the editor's control at index, and its
// release, as a window back-end delivers them (each under the instance mutex). The first press
// may have hit the control (DoubleClickControl) or a point just beside it.
inline void SecondPressOfDoubleClick(Vantorel& plug, int index) {
  const IRECT* r = plug.GetGraphics()->GetControl(index)->GetRECT();
  const int x = (r->Left + r->Right) / 2, y = (r->Top + r->Bottom) / 2;
  IMouseMod left(true, false);
  IGraphics* editor = plug.GetGraphics();
  {
    WDL_MutexLock lock(plug.GetInstanceMutex());
    editor->OnMouseDblClick(x, y, &left);
  }
  WDL_MutexLock lock(plug.GetInstanceMutex());
  editor->OnMouseUp(x, y, &left);
}

// A left double click at the centre of the editor's control at index: a click, then the second
// press.
inline void DoubleClickControl(Vantorel& plug, int index) {
  ClickControl(plug, index);
  SecondPressOfDoubleClick(plug, index);
}

}  // namespace instrument_test

// Helpers for the instrument's tests: a fresh instance at a sample rate and block size, MIDI as a
// front-end delivers it, and blocks rendered into owned buffers.
#pragma once

#include <memory>
#include <vector>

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

}  // namespace instrument_test

// Multichannel delay of the bypass path, so that a bypassed plug-in keeps its reported latency.
#pragma once

#include "WDL_HeapBuf.h"

class NChanDelayLine {
 public:
  // A delay of 0 frames from inputs to outputs. Main thread.
  NChanDelayLine(int inChannelCount, int outChannelCount);

  // Sets the delay in frames and silences the line; false (delay 0) when memory runs out or
  // frames is negative. Main thread, under the instance mutex.
  bool SetDelay(int frames);
  // Delays input c into output c for every channel the line has on both sides, and silences the
  // outputs beyond the inputs; inputs may be the output buffers. Allocates nothing. Audio thread.
  void ProcessBlock(double** inputs, double** outputs, int nFrames);

  unsigned GetDelayFrames() const { return DelayFrames; }

 private:
  WDL_TypedBuf<double> Buffer;  // DelayFrames samples per input channel, channel after channel
  unsigned WritePos = 0;        // position within each channel's run
  unsigned InChannelCount;
  unsigned OutChannelCount;
  unsigned DelayFrames = 0;
};

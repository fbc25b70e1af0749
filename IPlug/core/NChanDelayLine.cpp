#include "NChanDelayLine.h"

#include <cstring>

NChanDelayLine::NChanDelayLine(int inChannelCount, int outChannelCount)
    : InChannelCount(inChannelCount > 0 ? inChannelCount : 0),
      OutChannelCount(outChannelCount > 0 ? outChannelCount : 0) {}

bool NChanDelayLine::SetDelay(int frames) {
  WritePos = 0;
  const long long samples = static_cast<long long>(frames) * InChannelCount;
  if (frames < 0 || samples > 0x7fffffff / static_cast<long long>(sizeof(double)) ||
      !Buffer.Resize(static_cast<int>(samples))) {
    DelayFrames = 0;
    return false;
  }
  DelayFrames = static_cast<unsigned>(frames);
  if (samples > 0) std::memset(Buffer.Get(), 0, sizeof(double) * static_cast<std::size_t>(samples));
  return true;
}

void NChanDelayLine::ProcessBlock(double** inputs, double** outputs, int nFrames) {
  if (nFrames <= 0) return;
  const unsigned frames = static_cast<unsigned>(nFrames);
  const unsigned channels = InChannelCount < OutChannelCount ? InChannelCount : OutChannelCount;
  if (DelayFrames == 0) {
    for (unsigned c = 0; c < channels; ++c) {
      if (inputs[c] != outputs[c]) std::memmove(outputs[c], inputs[c], sizeof(double) * frames);
    }
  } else {
    double* buffer = Buffer.Get();
    for (unsigned s = 0; s < frames; ++s) {
      for (unsigned c = 0; c < channels; ++c) {
        double& stored = buffer[c * DelayFrames + WritePos];
        const double input = inputs[c][s];  // read first: the output may be the input buffer
        outputs[c][s] = stored;
        stored = input;
      }
      WritePos = (WritePos + 1) % DelayFrames;
    }
  }
  // Outputs without an input of their own would otherwise keep whatever the host left there.
  for (unsigned c = InChannelCount; c < OutChannelCount; ++c) {
    std::memset(outputs[c], 0, sizeof(double) * frames);
  }
}

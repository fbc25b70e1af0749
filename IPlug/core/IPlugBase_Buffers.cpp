// Audio buffer plumbing of IPlugBase: connections, host buffers, scratch buffers, processing,
// bypass and latency. Everything on the block path runs without allocating and without a lock
// (the front-ends hold the instance mutex around the block).
#include <cstring>

#include "IPlugBase.h"
#include "NChanDelayLine.h"

namespace {
// Points a channel at its own scratch buffer so the plug-in never sees a stale or null host
// buffer.
template <class Channel>
void PointAtScratch(Channel* channel, double** entry) {
  *entry = channel->ScratchBuf.Get();
}

void CopyOrZero(double* const* inputs, double* const* outputs, int nIn, int nOut, int nFrames) {
  if (nFrames <= 0) return;
  const std::size_t bytes = sizeof(double) * static_cast<std::size_t>(nFrames);
  for (int i = 0; i < nOut; ++i) {
    if (i < nIn) {
      // memmove: a host may process in place, handing the same buffer as input and output.
      if (inputs[i] != outputs[i]) std::memmove(outputs[i], inputs[i], bytes);
    } else {
      std::memset(outputs[i], 0, bytes);
    }
  }
}
}  // namespace

void IPlugBase::SetInputChannelConnections(int idx, int n, bool connected) {
  for (int i = idx; i < idx + n; ++i) {
    InChannel* channel = InChannels.Get(i);
    if (!channel) continue;
    channel->Connected = connected;
    if (!connected) PointAtScratch(channel, channel->Source);
  }
}

void IPlugBase::SetOutputChannelConnections(int idx, int n, bool connected) {
  for (int i = idx; i < idx + n; ++i) {
    OutChannel* channel = OutChannels.Get(i);
    if (!channel) continue;
    channel->Connected = connected;
    if (!connected) PointAtScratch(channel, channel->Dest);
  }
}

bool IPlugBase::IsInChannelConnected(int idx) const {
  const InChannel* channel = InChannels.Get(idx);
  return channel && channel->Connected;
}

bool IPlugBase::IsOutChannelConnected(int idx) const {
  const OutChannel* channel = OutChannels.Get(idx);
  return channel && channel->Connected;
}

int IPlugBase::LimitFrames(int nFrames) const {
  // The scratch buffers hold BlockSize samples; a longer block would run past them.
  if (nFrames < 0) return 0;
  return nFrames < BlockSize ? nFrames : BlockSize;
}

void IPlugBase::AttachInputBuffers(int idx, int n, double** data, int) {
  for (int i = idx; i < idx + n; ++i) {
    InChannel* channel = InChannels.Get(i);
    if (channel && channel->Connected) *channel->Source = *data++;
  }
}

void IPlugBase::AttachInputBuffers(int idx, int n, float** data, int nFrames) {
  const int frames = LimitFrames(nFrames);
  for (int i = idx; i < idx + n; ++i) {
    InChannel* channel = InChannels.Get(i);
    if (!channel || !channel->Connected) continue;
    const float* source = *data++;
    double* scratch = channel->ScratchBuf.Get();
    for (int s = 0; s < frames; ++s) scratch[s] = source[s];
    *channel->Source = scratch;
  }
}

void IPlugBase::AttachOutputBuffers(int idx, int n, double** data) {
  for (int i = idx; i < idx + n; ++i) {
    OutChannel* channel = OutChannels.Get(i);
    if (channel && channel->Connected) *channel->Dest = *data++;
  }
}

void IPlugBase::AttachOutputBuffers(int idx, int n, float** data) {
  for (int i = idx; i < idx + n; ++i) {
    OutChannel* channel = OutChannels.Get(i);
    if (!channel || !channel->Connected) continue;
    *channel->Dest = channel->ScratchBuf.Get();
    channel->FloatDest = *data++;
  }
}

void IPlugBase::ConvertOutputsToFloat(int nFrames, bool accumulate) {
  for (int i = 0; i < OutChannels.GetSize(); ++i) {
    OutChannel* channel = OutChannels.Get(i);
    if (!channel->Connected || !channel->FloatDest) continue;
    const double* source = *channel->Dest;
    float* dest = channel->FloatDest;
    if (accumulate) {
      for (int s = 0; s < nFrames; ++s) dest[s] += static_cast<float>(source[s]);
    } else {
      for (int s = 0; s < nFrames; ++s) dest[s] = static_cast<float>(source[s]);
    }
  }
}

void IPlugBase::ProcessBuffers(double, int nFrames) {
  ProcessDoubleReplacing(InputData.Get(), OutputData.Get(), LimitFrames(nFrames));
}

void IPlugBase::ProcessBuffers(float, int nFrames) {
  const int frames = LimitFrames(nFrames);
  ProcessDoubleReplacing(InputData.Get(), OutputData.Get(), frames);
  ConvertOutputsToFloat(frames, false);
}

void IPlugBase::ProcessBuffersAccumulating(float, int nFrames) {
  const int frames = LimitFrames(nFrames);
  ProcessDoubleReplacing(InputData.Get(), OutputData.Get(), frames);
  ConvertOutputsToFloat(frames, true);
}

void IPlugBase::PassThroughBuffers(double, int nFrames) {
  const int frames = LimitFrames(nFrames);
  if (Latency != 0 && LatencyDelay) {
    LatencyDelay->ProcessBlock(InputData.Get(), OutputData.Get(), frames);
  } else {
    IPlugBase::ProcessDoubleReplacing(InputData.Get(), OutputData.Get(), frames);
  }
  OnUnplayedBlock(frames);
}

void IPlugBase::PassThroughBuffers(float, int nFrames) {
  const int frames = LimitFrames(nFrames);
  PassThroughBuffers(0.0, frames);
  ConvertOutputsToFloat(frames, false);
}

void IPlugBase::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  CopyOrZero(inputs, outputs, GetInChannelCount(), GetOutChannelCount(), nFrames);
}

void IPlugBase::ProcessSingleReplacing(float** inputs, float** outputs, int nFrames) {
  if (nFrames <= 0) return;
  const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(nFrames);
  const int nIn = GetInChannelCount();
  for (int i = 0; i < GetOutChannelCount(); ++i) {
    if (i < nIn) {
      if (inputs[i] != outputs[i]) std::memmove(outputs[i], inputs[i], bytes);
    } else {
      std::memset(outputs[i], 0, bytes);
    }
  }
}

void IPlugBase::SetBlockSize(int frames) {
  if (frames == BlockSize) return;
  // Resize everything first: a failure keeps the old size. The buffers that did grow may have
  // moved, so every channel is pointed at its scratch buffer again either way.
  bool reserved = true;
  for (int i = 0; reserved && i < InChannels.GetSize(); ++i) {
    reserved = InChannels.Get(i)->ScratchBuf.Reserve(frames);
  }
  for (int i = 0; reserved && i < OutChannels.GetSize(); ++i) {
    reserved = OutChannels.Get(i)->ScratchBuf.Reserve(frames);
  }
  if (reserved) {
    for (int i = 0; i < InChannels.GetSize(); ++i) InChannels.Get(i)->ScratchBuf.Resize(frames);
    for (int i = 0; i < OutChannels.GetSize(); ++i) OutChannels.Get(i)->ScratchBuf.Resize(frames);
  }
  PointChannelsAtScratch();
  if (!reserved) return;
  BlockSize = frames;
  ZeroScratchBuffers();
}

void IPlugBase::PointChannelsAtScratch() {
  // Connected channels too: their entries may still point at the old scratch buffers from the
  // last block, and a block that attaches nothing (a second render call of one sample time, or
  // bypass) reads them as they stand.
  for (int i = 0; i < InChannels.GetSize(); ++i) {
    InChannel* channel = InChannels.Get(i);
    PointAtScratch(channel, channel->Source);
  }
  for (int i = 0; i < OutChannels.GetSize(); ++i) {
    OutChannel* channel = OutChannels.Get(i);
    PointAtScratch(channel, channel->Dest);
  }
}

void IPlugBase::ZeroScratchBuffers() {
  if (BlockSize <= 0) return;
  const std::size_t bytes = sizeof(double) * static_cast<std::size_t>(BlockSize);
  for (int i = 0; i < InChannels.GetSize(); ++i) {
    if (double* scratch = InChannels.Get(i)->ScratchBuf.Get()) std::memset(scratch, 0, bytes);
  }
  for (int i = 0; i < OutChannels.GetSize(); ++i) {
    if (double* scratch = OutChannels.Get(i)->ScratchBuf.Get()) std::memset(scratch, 0, bytes);
  }
}

void IPlugBase::SetLatency(int frames) {
  Latency = frames;
  if (LatencyDelay) LatencyDelay->SetDelay(frames);
}

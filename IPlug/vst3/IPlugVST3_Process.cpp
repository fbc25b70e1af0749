// The VST3 front-end's block: the host's transport, its parameter changes and note events, then
// the audio. Audio thread; the whole call holds the instance mutex and allocates nothing.
#include <cmath>
#include <cstring>

#include "IGraphics.h"
#include "IMidiMsg.h"
#include "IPlugVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int kMidiChannels = 16;
constexpr int kMidiNotes = 128;

// A host value as a normalised one: NaN and infinities are no value at all.
bool ToNormalized(ParamValue value, ParamValue* normalized) {
  if (!std::isfinite(value)) return false;
  *normalized = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
  return true;
}

// The channel count a bus of the data offers, never more than limit; null buffers offer none.
int OfferedChannels(const AudioBusBuffers& bus, int limit) {
  if (!bus.channelBuffers32 || bus.numChannels <= 0) return 0;
  return bus.numChannels < limit ? bus.numChannels : limit;
}

// The bit of channel c in a bus's silence flags; 0 past the 64 channels the flags can tell.
uint64 SilenceBit(int32 c) { return c >= 0 && c < 64 ? uint64(1) << c : 0; }

// Silence in a host output buffer of nFrames samples of the given size. A size that is neither
// 32- nor 64-bit tells nothing of the buffer's length: then nothing can be written safely.
void SilenceHostBuffer(const AudioBusBuffers& bus, int32 c, int32 sampleSize, int32 nFrames) {
  if (nFrames <= 0) return;
  const std::size_t frames = static_cast<std::size_t>(nFrames);
  if (sampleSize == kSample64 && bus.channelBuffers64[c]) {
    std::memset(bus.channelBuffers64[c], 0, frames * sizeof(double));
  } else if (sampleSize == kSample32 && bus.channelBuffers32[c]) {
    std::memset(bus.channelBuffers32[c], 0, frames * sizeof(float));
  }
}

// Silence, with the silence flags, in every host output buffer of the data, in the block's own
// sample size: a block that is not rendered must not leave the host playing what its buffers
// held.
void SilenceHostOutputs(const ProcessData& data) {
  if (!data.outputs || data.numOutputs <= 0) return;
  for (int32 b = 0; b < data.numOutputs; ++b) {
    AudioBusBuffers& bus = data.outputs[b];
    if (!bus.channelBuffers32) continue;
    for (int32 c = 0; c < bus.numChannels; ++c) {
      SilenceHostBuffer(bus, c, data.symbolicSampleSize, data.numSamples);
      bus.silenceFlags |= SilenceBit(c);
    }
  }
}

// The frames a block's events may lie in: the block's own, never past the set-up maximum (a longer
// block is not rendered), and at least one, so that a block of none still has a frame for them.
int EventFrames(int32 nFrames, int blockSize) {
  const int frames = nFrames < blockSize ? nFrames : blockSize;
  return frames > 1 ? frames : 1;
}

// An event's offset as a frame of its block (lastFrame its last): a host means no frame beyond
// it, and a message further off would wait in the queue for ever, its offset shrinking only by
// each block's length.
int FrameWithinBlock(int32 offset, int lastFrame) {
  if (offset < 0) return 0;
  return offset < lastFrame ? offset : lastFrame;
}

}  // namespace

tresult PLUGIN_API IPlugVST3::process(ProcessData& data) {
  WDL_MutexLock lock(&InstanceMutex);
  if (data.processContext) LastContext = *data.processContext;
  ApplyParameterChanges(data.inputParameterChanges);
  const int eventFrames = EventFrames(data.numSamples, GetBlockSize());
  if (GetDoesMIDI()) DeliverNoteEvents(data.inputEvents, eventFrames);

  // Not rendered: a block before any set-up (BlockSize is 0 until then), one of no frames, one
  // longer than the BlockSize frames the scratch buffers hold, and one in another sample size
  // than the one set up.
  const int32 sampleSize = processSetup.symbolicSampleSize;
  if (data.symbolicSampleSize != sampleSize || data.numSamples <= 0 ||
      data.numSamples > GetBlockSize()) {
    SilenceHostOutputs(data);
    // Its events go with it: kept, they would pile up over blocks that are never rendered.
    OnUnplayedBlock(data.numSamples > 0 ? eventFrames : 0);
    return kResultOk;
  }
  const bool doubles = sampleSize == kSample64;
  // Only this block's buffers are used: every channel starts disconnected (on its scratch buffer).
  SetInputChannelConnections(0, GetInChannelCount(), false);
  SetOutputChannelConnections(0, GetOutChannelCount(), false);
  ConnectInputs(data, doubles);
  SilenceDisconnectedInputs(data.numSamples);
  ConnectOutputs(data, doubles);
  RenderBlock(data.numSamples, doubles);
  return kResultOk;
}

void IPlugVST3::ApplyParameterChanges(IParameterChanges* changes) {
  if (!changes) return;
  const int32 nQueues = changes->getParameterCount();
  for (int32 i = 0; i < nQueues; ++i) {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (!queue) continue;
    const int32 nPoints = queue->getPointCount();
    if (nPoints <= 0) continue;
    // The whole block takes the last value: the instrument renders each block once.
    int32 offset = 0;
    ParamValue value = 0.0;
    if (queue->getPoint(nPoints - 1, offset, value) != kResultOk) continue;
    ParamValue normalized = 0.0;
    if (ToNormalized(value, &normalized)) ApplyParameterChange(queue->getParameterId(), normalized);
  }
}

void IPlugVST3::ApplyParameterChange(ParamID tag, ParamValue value) {
  if (tag == kBypassParamID) {
    IsBypassed = value > 0.5;
  } else if (tag == kPresetParamID) {
    const int preset = PresetOfValue(value);
    if (preset >= 0) RestorePreset(preset);  // value 1.0 names no preset: nothing happens
  } else if (IParam* param = PlugParam(tag)) {
    const int paramIdx = static_cast<int>(tag);
    param->SetNormalized(value);
    if (IGraphics* graphics = GetGraphics()) graphics->SetParameterFromPlug(paramIdx, value, true);
    NotifyParamChange(paramIdx);
  }
}

void IPlugVST3::DeliverNoteEvents(IEventList* events, int eventFrames) {
  if (!events) return;
  const int lastFrame = eventFrames - 1;
  const int32 nEvents = events->getEventCount();
  for (int32 i = 0; i < nEvents; ++i) {
    Event event;
    std::memset(&event, 0, sizeof(event));
    if (events->getEvent(i, event) != kResultOk) continue;
    IMidiMsg msg;
    msg.Offset = FrameWithinBlock(event.sampleOffset, lastFrame);
    int channel = 0;
    int pitch = 0;
    if (event.type == Event::kNoteOnEvent) {
      channel = event.noteOn.channel;
      pitch = event.noteOn.pitch;
      const float velocity = event.noteOn.velocity;
      // Not finite or below 0: silent; above 1: the loudest.
      const float limited = velocity > 1.f ? 1.f : (velocity > 0.f ? velocity : 0.f);
      msg.Status = static_cast<unsigned char>(IMidiMsg::kNoteOn << 4);
      msg.Data2 = static_cast<unsigned char>(limited * 127.f);
    } else if (event.type == Event::kNoteOffEvent) {
      channel = event.noteOff.channel;
      pitch = event.noteOff.pitch;
      msg.Status = static_cast<unsigned char>(IMidiMsg::kNoteOff << 4);
    } else {
      continue;
    }
    if (channel < 0 || channel >= kMidiChannels || pitch < 0 || pitch >= kMidiNotes) continue;
    msg.Status = static_cast<unsigned char>(msg.Status | channel);
    msg.Data1 = static_cast<unsigned char>(pitch);
    ProcessMidiMsg(&msg);
  }
}

void IPlugVST3::ConnectInputs(const ProcessData& data, bool doubles) {
  const int nIn = GetInChannelCount();
  const int nMain = nIn - SideChainChannels;
  const int n = data.numSamples;
  auto attach = [&](int channel, const AudioBusBuffers& bus, int c) {
    void* buffer = doubles ? static_cast<void*>(bus.channelBuffers64[c])
                           : static_cast<void*>(bus.channelBuffers32[c]);
    if (!buffer) return;  // a null buffer counts as an absent channel
    SetInputChannelConnections(channel, 1, true);
    if (doubles) {
      double* samples = static_cast<double*>(buffer);
      AttachInputBuffers(channel, 1, &samples, n);
    } else {
      float* samples = static_cast<float*>(buffer);
      AttachInputBuffers(channel, 1, &samples, n);
    }
  };
  const bool hasBuses = data.inputs && data.numInputs > 0;
  if (hasBuses) {
    const int offered = OfferedChannels(data.inputs[0], nMain);
    for (int c = 0; c < offered; ++c) attach(c, data.inputs[0], c);
  }
  if (!SideChainChannels) return;
  const Bus* sideChain = audioInputs.at(1);
  if (sideChain && sideChain->isActive()) {
    SideChainActive = true;
    if (hasBuses && data.numInputs > 1) {
      const int offered = OfferedChannels(data.inputs[1], SideChainChannels);
      for (int c = 0; c < offered; ++c) attach(nMain + c, data.inputs[1], c);
    }
  } else if (SideChainActive) {
    // What the side chain left in the scratch buffers must not be heard as input.
    ZeroScratchBuffers();
    SideChainActive = false;
  }
}

void IPlugVST3::SilenceDisconnectedInputs(int nFrames) {
  // A channel the block does not bring reads its scratch buffer, which may still hold what an
  // earlier block's host buffer brought (the bypass copy would play it).
  const std::size_t bytes = sizeof(double) * static_cast<std::size_t>(nFrames);
  for (int c = 0; c < InChannels.GetSize(); ++c) {
    InChannel* channel = InChannels.Get(c);
    if (!channel->Connected && channel->ScratchBuf.Get()) {
      std::memset(channel->ScratchBuf.Get(), 0, bytes);
    }
  }
}

void IPlugVST3::ConnectOutputs(const ProcessData& data, bool doubles) {
  if (!data.outputs || data.numOutputs <= 0) return;
  const int nOut = GetOutChannelCount();
  int first = 0;
  for (int32 b = 0; b < data.numOutputs; ++b) {
    AudioBusBuffers& bus = data.outputs[b];
    const Bus* published = audioOutputs.at(b);
    const bool active = published && published->isActive();
    const int offered = OfferedChannels(bus, nOut - first);
    for (int32 c = 0; bus.channelBuffers32 && c < bus.numChannels; ++c) {
      void* buffer = doubles ? static_cast<void*>(bus.channelBuffers64[c])
                             : static_cast<void*>(bus.channelBuffers32[c]);
      if (!buffer) continue;
      // An inactive bus, and channels past the plug-in's, get silence instead of what the
      // host's buffers held.
      if (!active || c >= offered) {
        SilenceHostBuffer(bus, c, data.symbolicSampleSize, data.numSamples);
        bus.silenceFlags |= SilenceBit(c);
        continue;
      }
      bus.silenceFlags &= ~SilenceBit(c);
      const int channel = first + c;
      SetOutputChannelConnections(channel, 1, true);
      if (doubles) {
        double* samples = static_cast<double*>(buffer);
        AttachOutputBuffers(channel, 1, &samples);
      } else {
        float* samples = static_cast<float*>(buffer);
        AttachOutputBuffers(channel, 1, &samples);
      }
    }
    // The next bus's channels follow this one's, but never past the plug-in's last channel: once
    // there, every later bus offers none, so all its channels are silenced (and a host's count
    // cannot overflow the sum).
    first +=
        bus.numChannels < nOut - first ? (bus.numChannels > 0 ? bus.numChannels : 0) : nOut - first;
  }
}

void IPlugVST3::RenderBlock(int nFrames, bool doubles) {
  if (doubles) {
    if (IsBypassed) {
      PassThroughBuffers(0.0, nFrames);
    } else {
      ProcessDoubleReplacing(InputData.Get(), OutputData.Get(), nFrames);
    }
  } else if (IsBypassed) {
    PassThroughBuffers(0.f, nFrames);
  } else {
    ProcessBuffers(0.f, nFrames);
  }
}

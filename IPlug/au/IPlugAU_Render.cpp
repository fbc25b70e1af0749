// The render function: the host's notifications around the block, the input pull (once per
// sample time, again for a longer call), the output buffers, and one run of the plug-in per block.
// Audio thread; it holds the instance mutex for the whole call and allocates nothing.
#include <cstddef>
#include <cstring>

#include "IPlugAU.h"

namespace {

// A buffer list with room for one input bus's channels, on the render thread's stack.
struct PullBufferList {
  UInt32 mNumberBuffers;
  AudioBuffer mBuffers[IPlugAU::kMaxPullChannels];
};
static_assert(offsetof(PullBufferList, mBuffers) == offsetof(AudioBufferList, mBuffers),
              "a pull list is laid out as an AudioBufferList");

// Whether a buffer holds nFrames samples: one without memory takes the unit's own, whatever size
// it states.
bool HoldsFrames(const AudioBuffer& buffer, UInt32 nFrames) {
  return !buffer.mData || buffer.mDataByteSize / sizeof(float) >= nFrames;
}

}  // namespace

OSStatus IPlugAU::RenderProc(void* plug, AudioUnitRenderActionFlags* flags,
                             const AudioTimeStamp* timeStamp, UInt32 outputBusIdx, UInt32 nFrames,
                             AudioBufferList* bufferList) {
  IPlugAU* self = static_cast<IPlugAU*>(plug);
  WDL_MutexLock lock(&self->InstanceMutex);
  return self->Render(flags, timeStamp, outputBusIdx, nFrames, bufferList);
}

OSStatus IPlugAU::Render(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                         UInt32 outputBusIdx, UInt32 nFrames, AudioBufferList* bufferList) {
  const OSStatus status = RenderSlice(flags, timeStamp, outputBusIdx, nFrames, bufferList);
  // A refused slice passes all the same, and the MIDI the host sent for it goes with it (kept, it
  // would pile up while the host's renders are refused). Only the call that would have played
  // the slice counts: the one for the last connected bus, or a later bus; a bus the unit does not
  // have is no slice of it.
  const int busIdx = static_cast<int>(outputBusIdx);
  if (status != noErr && outputBusIdx < static_cast<UInt32>(OutputBusTable.GetSize()) &&
      busIdx >= LastConnectedOutputBus()) {
    const int blockSize = GetBlockSize();
    OnUnplayedBlock(nFrames < static_cast<UInt32>(blockSize) ? static_cast<int>(nFrames)
                                                             : blockSize);
  }
  return status;
}

OSStatus IPlugAU::RenderSlice(AudioUnitRenderActionFlags*, const AudioTimeStamp* timeStamp,
                              UInt32 outputBusIdx, UInt32 nFrames, AudioBufferList* bufferList) {
  if (!timeStamp || !bufferList || !(timeStamp->mFlags & kAudioTimeStampSampleTimeValid) ||
      outputBusIdx >= static_cast<UInt32>(OutputBusTable.GetSize()) ||
      nFrames > static_cast<UInt32>(GetBlockSize())) {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  BusChannels* bus = OutputBusTable.Get(static_cast<int>(outputBusIdx));
  // The output is non-interleaved: one buffer per channel of its format, or a channel would go
  // unrendered.
  const int formatChannels = bus->HostChannels >= 0 ? bus->HostChannels : bus->PlugChannels;
  if (bufferList->mNumberBuffers < static_cast<UInt32>(formatChannels)) return kAudio_ParamError;
  if (!OutputBuffersHold(bus, nFrames, bufferList)) return kAudioUnitErr_InvalidPropertyValue;
  // Observers that remove themselves during the call keep their slots until the call is over.
  AUCallbackList<AURenderCallbackStruct>::Walk walk(RenderObservers);
  const int observers = RenderObservers.SlotCount();
  NotifyRenderObservers(observers, kAudioUnitRenderAction_PreRender, timeStamp, outputBusIdx,
                        nFrames, bufferList);

  // Another call at the same sample time (another output bus of the block) reuses the pull, unless
  // it asks for more frames than that pull brought.
  if (timeStamp->mSampleTime != PrevRenderSampleTime || nFrames > PrevRenderPulledFrames) {
    const OSStatus status = PullInputs(timeStamp, nFrames);
    if (status != noErr) return status;
    PrevRenderSampleTime = timeStamp->mSampleTime;
    PrevRenderPulledFrames = nFrames;
  }

  AttachOutputBus(bus, nFrames, bufferList);

  // The block is computed once, in the call for the last connected output bus.
  const int busIdx = static_cast<int>(outputBusIdx);
  if (LastConnectedOutputBus() == busIdx) {
    const int nBuses = OutputBusTable.GetSize();
    if (busIdx + 1 < nBuses) {
      SetOutputChannelConnections(2 * (busIdx + 1), 2 * (nBuses - busIdx - 1), false);
    }
    ApplyEndingRamps(nFrames);
    if (GetIsBypassed()) {
      PassThroughBuffers(0.f, static_cast<int>(nFrames));
    } else {
      ProcessBuffers(0.f, static_cast<int>(nFrames));
    }
  }

  NotifyRenderObservers(observers, kAudioUnitRenderAction_PostRender, timeStamp, outputBusIdx,
                        nFrames, bufferList);
  return noErr;
}

OSStatus IPlugAU::PullInputs(const AudioTimeStamp* timeStamp, UInt32 nFrames) {
  for (int i = 0; i < InputBusTable.GetSize(); ++i) {
    if (!InputBusTable.Get(i)->Connected) continue;
    const OSStatus status = PullInputBus(i, timeStamp, nFrames);
    if (status != noErr) return status;
  }
  return noErr;
}

OSStatus IPlugAU::PullInputBus(int busIdx, const AudioTimeStamp* timeStamp, UInt32 nFrames) {
  const BusChannels* bus = InputBusTable.Get(busIdx);
  const InputSource* source = InputSources.Get(busIdx);
  if (!source) return noErr;
  int nChannels = bus->HostChannels < 0 ? 0 : bus->HostChannels;
  if (nChannels > kMaxPullChannels) nChannels = kMaxPullChannels;

  PullBufferList pull;
  pull.mNumberBuffers = static_cast<UInt32>(nChannels);
  for (int j = 0; j < nChannels; ++j) {
    pull.mBuffers[j].mNumberChannels = 1;
    pull.mBuffers[j].mDataByteSize = nFrames * static_cast<UInt32>(sizeof(float));
    pull.mBuffers[j].mData = nullptr;
  }
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(&pull);
  AudioUnitRenderActionFlags flags = 0;
  OSStatus status = noErr;
  switch (source->Kind) {
    case eRenderCallback:
      for (int j = 0; j < nChannels; ++j) {
        pull.mBuffers[j].mData = InputScratchOf(bus->FirstPlugChannel + j, nFrames);
      }
      status =
          source->RenderCallback.inputProc(source->RenderCallback.inputProcRefCon, &flags,
                                           timeStamp, static_cast<UInt32>(busIdx), nFrames, list);
      break;
    case eDirectNoFastProc:
      status =
          AudioUnitRender(source->SourceUnit, &flags, timeStamp, source->SourceBus, nFrames, list);
      break;
    case eDirectFastProc:
      status = source->SourceRenderProc(source->SourceObject, &flags, timeStamp, source->SourceBus,
                                        nFrames, list);
      break;
    case eNotConnected:
      break;
  }
  if (status != noErr) return status;
  // A source may hand back buffers of its own: all of them must hold the block before any is read.
  for (int j = 0; j < nChannels; ++j) {
    if (!HoldsFrames(pull.mBuffers[j], nFrames)) return kAudioUnitErr_InvalidPropertyValue;
  }
  for (int j = 0; j < nChannels; ++j) {
    const int channel = bus->FirstPlugChannel + j;
    float* data = static_cast<float*>(pull.mBuffers[j].mData);
    // A source that supplied no memory for a channel gave it no samples: silence.
    if (!data) {
      data = InputScratchOf(channel, nFrames);
      std::memset(data, 0, sizeof(float) * nFrames);
    }
    AttachInputBuffers(channel, 1, &data, static_cast<int>(nFrames));
  }
  return noErr;
}

bool IPlugAU::OutputBuffersHold(const BusChannels* bus, UInt32 nFrames,
                                const AudioBufferList* bufferList) const {
  for (UInt32 j = 0; j < bufferList->mNumberBuffers && static_cast<int>(j) < bus->PlugChannels;
       ++j) {
    if (!HoldsFrames(bufferList->mBuffers[j], nFrames)) return false;
  }
  return true;
}

void IPlugAU::AttachOutputBus(BusChannels* bus, UInt32 nFrames, AudioBufferList* bufferList) {
  const UInt32 nBuffers = bufferList->mNumberBuffers;
  // Every call connects the bus's channels from its own buffer list and disconnects the rest:
  // the buffers of an earlier call may be gone, and a call with fewer buffers must not keep the
  // later channels off for good. An unset host count (-1) compares as the largest unsigned value:
  // the buffers decide.
  UInt32 n = static_cast<UInt32>(bus->HostChannels);
  if (nBuffers < n) n = nBuffers;
  if (static_cast<UInt32>(bus->PlugChannels) < n) n = static_cast<UInt32>(bus->PlugChannels);
  const int connected = static_cast<int>(n);
  SetOutputChannelConnections(bus->FirstPlugChannel, connected, true);
  SetOutputChannelConnections(bus->FirstPlugChannel + connected, bus->PlugChannels - connected,
                              false);
  bus->Connected = true;
  for (UInt32 j = 0; j < nBuffers && static_cast<int>(j) < bus->PlugChannels; ++j) {
    AudioBuffer& buffer = bufferList->mBuffers[j];
    const int channel = bus->FirstPlugChannel + static_cast<int>(j);
    // A host that passes no memory reads the output where the plug-in put it.
    if (!buffer.mData) buffer.mData = OutputScratchOf(channel, nFrames);
    float* data = static_cast<float*>(buffer.mData);
    AttachOutputBuffers(channel, 1, &data);
  }
}

int IPlugAU::LastConnectedOutputBus() const {
  int connected = 0;
  while (connected < OutputBusTable.GetSize() && OutputBusTable.Get(connected)->Connected) {
    ++connected;
  }
  return connected - 1;
}

float* IPlugAU::InputScratchOf(int plugChannel, UInt32 nFrames) const {
  return FloatInputScratch.Get() + static_cast<size_t>(plugChannel) * nFrames;
}

float* IPlugAU::OutputScratchOf(int plugChannel, UInt32 nFrames) const {
  return FloatOutputScratch.Get() + static_cast<size_t>(plugChannel) * nFrames;
}

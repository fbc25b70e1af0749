// Stream formats, channel counts and channel layout tags of the buses, and the check of a
// requested channel count against the plug-in's legal layouts. Main thread, mutex held.
#include <climits>
#include <cmath>
#include <cstring>

#include "IPlugAU.h"

namespace {

// What the render path can write: one buffer of native 32-bit floats per channel. A one-channel
// stream is the same whether or not it calls itself interleaved.
bool IsRenderableFormat(const AudioStreamBasicDescription& format) {
  const bool nonInterleaved = (format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) != 0;
  return format.mFormatID == kAudioFormatLinearPCM &&
         (format.mFormatFlags & kAudioFormatFlagIsFloat) != 0 && format.mBitsPerChannel == 32 &&
         (nonInterleaved || format.mChannelsPerFrame == 1);
}

int ZeroWhenUnset(int channels) { return channels < 0 ? 0 : channels; }

}  // namespace

void MakeDefaultASBD(AudioStreamBasicDescription* description, double sampleRate, int nChannels,
                     bool interleaved) {
  std::memset(description, 0, sizeof(*description));
  const UInt32 channels = static_cast<UInt32>(nChannels < 0 ? 0 : nChannels);
  const UInt32 bytesPerFrame = interleaved ? 4 * channels : 4;
  description->mSampleRate = sampleRate;
  description->mFormatID = kAudioFormatLinearPCM;
  description->mFormatFlags =
      kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked |
      (interleaved ? 0u : static_cast<UInt32>(kAudioFormatFlagIsNonInterleaved));
  description->mBytesPerPacket = bytesPerFrame;
  description->mFramesPerPacket = 1;
  description->mBytesPerFrame = bytesPerFrame;
  description->mChannelsPerFrame = channels;
  description->mBitsPerChannel = 32;
}

IPlugAU::BusChannels* IPlugAU::GetBus(AudioUnitScope scope, AudioUnitElement busIdx) {
  if (busIdx > static_cast<AudioUnitElement>(INT_MAX)) return nullptr;
  const int idx = static_cast<int>(busIdx);
  switch (scope) {
    case kAudioUnitScope_Global:
    case kAudioUnitScope_Output:
      return OutputBusTable.Get(idx);
    case kAudioUnitScope_Input:
      return InputBusTable.Get(idx);
    default:
      return nullptr;
  }
}

bool IPlugAU::CheckLegalIO(AudioUnitScope scope, int busIdx, int nChannels) {
  int nIn, nOut;
  if (scope == kAudioUnitScope_Input) {
    nIn = nChannels + ZeroWhenUnset(NHostChannelsConnected(&InputBusTable, busIdx));
    nOut = IsInitialized ? NHostChannelsConnected(&OutputBusTable, -1) : -1;
  } else {
    nIn = IsInitialized ? NHostChannelsConnected(&InputBusTable, -1) : -1;
    nOut = nChannels + ZeroWhenUnset(NHostChannelsConnected(&OutputBusTable, busIdx));
  }
  return LegalIO(nIn, nOut);
}

AudioChannelLayoutTag IPlugAU::GetTagForNumChannels(int nChannels) {
  switch (nChannels) {
    case 1:
      return kAudioChannelLayoutTag_Mono;
    case 2:
      return kAudioChannelLayoutTag_Stereo;
    default:
      return kAudioChannelLayoutTag_Unknown;
  }
}

int IPlugAU::GetChannelLayoutTags(AudioUnitScope scope, AudioUnitElement element,
                                  AudioChannelLayoutTag* tags) {
  int count = 0;
  if (scope == kAudioUnitScope_Output) count = 1;
  if (scope == kAudioUnitScope_Input && InputBusTable.GetSize() > 0) count = 1;
  if (count == 0) return 0;
  // Both scopes name the output bus's layout: an instrument's input mirrors its output.
  const BusChannels* bus = GetBus(kAudioUnitScope_Output, element);
  if (!bus) return 0;
  if (tags) tags[0] = GetTagForNumChannels(bus->PlugChannels);
  return count;
}

ComponentResult IPlugAU::GetFormatProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                           AudioUnitElement element, AUPropertyReply& reply) {
  switch (propID) {
    case kAudioUnitProperty_StreamFormat: {
      const BusChannels* bus = GetBus(scope, element);
      if (!bus) return kAudioUnitErr_InvalidProperty;
      AudioStreamBasicDescription format;
      const int channels = bus->HostChannels >= 0 ? bus->HostChannels : bus->PlugChannels;
      MakeDefaultASBD(&format, SampleRate, channels, false);
      return reply.Answer(format, true);
    }
    case kAudioUnitProperty_SupportedNumChannels: {
      if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
      const UInt32 pairs = static_cast<UInt32>(ChannelIOPairs.GetSize());
      if (const ComponentResult status = reply.Reserve(pairs * sizeof(AUChannelInfo), false)) {
        return status;
      }
      if (reply.IsInfo()) return noErr;
      for (UInt32 i = 0; i < pairs; ++i) {
        const ChannelIO* pair = ChannelIOPairs.Get(static_cast<int>(i));
        const AUChannelInfo info = {static_cast<SInt16>(pair->In), static_cast<SInt16>(pair->Out)};
        reply.WriteElement(i, info);
      }
      reply.SetSize(pairs * sizeof(AUChannelInfo));
      return noErr;
    }
    case kAudioUnitProperty_SupportedChannelLayoutTags: {
      const bool offered = IsInstrument && OutputBusTable.GetSize() != 1;
      const bool inScope = scope == kAudioUnitScope_Output ||
                           (scope == kAudioUnitScope_Input && InputBusTable.GetSize() > 0);
      if (!offered || !inScope) return kAudioUnitErr_InvalidProperty;
      if (reply.IsInfo()) return reply.Reserve(sizeof(AudioChannelLayoutTag), true);
      if (GetChannelLayoutTags(scope, element, nullptr) == 0) return kAudioUnitErr_InvalidProperty;
      if (const ComponentResult status = reply.Reserve(sizeof(AudioChannelLayoutTag), true)) {
        return status;
      }
      AudioChannelLayoutTag tag = kAudioChannelLayoutTag_Unknown;
      GetChannelLayoutTags(scope, element, &tag);
      // The tag alone: this property's get call leaves the size as the host gave it.
      reply.WriteElement(0, tag);
      return noErr;
    }
    default:
      return kAudioUnitErr_InvalidProperty;
  }
}

ComponentResult IPlugAU::SetBusStreamFormat(AudioUnitScope scope, AudioUnitElement element,
                                            const AudioStreamBasicDescription& format) {
  BusChannels* bus = GetBus(scope, element);
  if (!bus) return kAudioUnitErr_InvalidProperty;
  // A rate that is no number at all, or too small to render at, is no format; 0 (or less) only
  // leaves the rate alone.
  const Float64 rate = format.mSampleRate;
  if (!std::isfinite(rate) || (rate > 0.0 && rate < kLowestSampleRate)) {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  // A refused format leaves the bus as it was: hosts probe formats before they settle on one.
  const UInt32 channels = format.mChannelsPerFrame;
  const bool ok = channels > 0 && channels <= static_cast<UInt32>(INT_MAX) &&
                  IsRenderableFormat(format) &&
                  CheckLegalIO(scope, static_cast<int>(element), static_cast<int>(channels));
  if (ok) {
    bus->HostChannels = static_cast<int>(channels);
    // Stored only: the engine takes the rate at the next reset.
    if (rate > 0.0) SetSampleRate(rate);
  }
  AssessInputConnections();
  if (!ok) return kAudioUnitErr_InvalidProperty;
  return noErr;
}

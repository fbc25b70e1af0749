// Properties: the host's property-info, get and set calls, routed by property id. The rows of
// the unit's own settings (sample rate, block size, bypass, latency and tail, host callbacks and
// identity) live here; formats and connections, parameters and the unit's description have files
// of their own. Main thread, under the instance mutex the dispatcher holds.
#include <cmath>

#include "AUCFText.h"
#include "IPlugAU.h"

namespace {

// Hosts ask for at most this many frames per render; more would size the buffers absurdly.
constexpr UInt32 kMaxFramesPerSliceLimit = 1048576;

// The older part of HostCallbackInfo, which every host passes.
constexpr UInt32 kHostCallbacksSize = 32;

bool IsGlobalOrInput(AudioUnitScope scope) {
  return scope == kAudioUnitScope_Global || scope == kAudioUnitScope_Input;
}

}  // namespace

// Finds the function for a selector and copies the pointer to it into proc. Both outputs may be
// null, so a call with neither just tests whether the selector has a fast-dispatch function;
// GetProperty relies on that. An unlisted selector leaves both untouched.
ComponentResult IPlugAU::GetProc(AudioUnitElement selector, UInt32* size, void* proc) {
  AudioUnitRenderProc render = &RenderProc;
  AudioUnitGetParameterProc getParam = &GetParamProc;
  AudioUnitSetParameterProc setParam = &SetParamProc;
  // Points at one of the three local pointer variables above, so it serves the copy below and must
  // not outlive this call.
  const void* function = nullptr;
  switch (selector) {
    case kAudioUnitRenderSelect:
      function = &render;
      break;
    case kAudioUnitGetParameterSelect:
      function = &getParam;
      break;
    case kAudioUnitSetParameterSelect:
      function = &setParam;
      break;
    default:
      return kAudioUnitErr_InvalidElement;
  }
  // The literal 8 here, in the copy below and in GetProperty is the size of a function pointer; a
  // 32-bit build stops here instead of reading past a 4-byte variable.
  static_assert(sizeof(render) == 8 && sizeof(getParam) == 8 && sizeof(setParam) == 8,
                "fast-dispatch functions are 8 bytes");
  if (size) *size = 8;
  if (proc) std::memcpy(proc, function, 8);
  return noErr;
}

// Serves the info call and the get call through one reply object. Rows that must build a value
// call Reserve to settle size and writability, leave if IsInfo says no value is wanted, and then
// write. A new row has to keep that order, or an info call would do the work of a get.
ComponentResult IPlugAU::GetProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                     AudioUnitElement element, UInt32* size, Boolean* writable,
                                     void* data) {
  AUPropertyReply reply(size, writable, data);
  const bool global = scope == kAudioUnitScope_Global;
  switch (propID) {
    case kAudioUnitProperty_MakeConnection:
      if (!IsGlobalOrInput(scope)) return kAudioUnitErr_InvalidProperty;
      return reply.Reserve(sizeof(AudioUnitConnection), true);
    case kAudioUnitProperty_SampleRate:
      return reply.Answer<Float64>(SampleRate, true);
    // Here element carries the selector the host wants, not a bus number. It is tested with null
    // outputs first, so an unknown selector is refused on info calls too.
    case kAudioUnitProperty_FastDispatch: {
      if (GetProc(element, nullptr, nullptr) != noErr) return kAudioUnitErr_InvalidElement;
      if (const ComponentResult status = reply.Reserve(8, false)) return status;
      if (reply.IsInfo()) return noErr;
      unsigned char function[8];
      GetProc(element, nullptr, function);
      reply.WriteBytes(function, 8);
      return noErr;
    }
    // A scope other than global, input and output reports a count of 0 instead of an error, as
    // does the input scope of a unit without input buses.
    case kAudioUnitProperty_ElementCount: {
      UInt32 count = 0;
      if (global) count = 1;
      if (scope == kAudioUnitScope_Input) count = static_cast<UInt32>(InputBusTable.GetSize());
      if (scope == kAudioUnitScope_Output) count = static_cast<UInt32>(OutputBusTable.GetSize());
      return reply.Answer<UInt32>(count);
    }
    // Audio Units state latency and tail in seconds, while the unit keeps them in samples: 441
    // samples at 44100 Hz are told as 0.01.
    case kAudioUnitProperty_Latency:
      if (!global) return kAudioUnitErr_InvalidProperty;
      return reply.Answer<Float64>(Latency / SampleRate);
    case kAudioUnitProperty_MaximumFramesPerSlice:
      if (!global) return kAudioUnitErr_InvalidProperty;
      return reply.Answer<UInt32>(static_cast<UInt32>(BlockSize), true);
    case kAudioUnitProperty_AudioChannelLayout:
      return kAudioUnitErr_InvalidPropertyValue;
    case kAudioUnitProperty_TailTime:
      if (!global) return kAudioUnitErr_InvalidProperty;
      return reply.Answer<Float64>(TailSize / SampleRate, TailSize > 0);
    case kAudioUnitProperty_BypassEffect:
      if (!global) return kAudioUnitErr_InvalidProperty;
      return reply.Answer<UInt32>(IsBypassed ? 1 : 0, true);
    case kAudioUnitProperty_LastRenderError:
      if (!global) return kAudioUnitErr_InvalidProperty;
      return reply.Answer<OSStatus>(noErr);
    // The element is checked in the global scope too: with two input buses, 0 and 1 pass and 2 is
    // refused.
    case kAudioUnitProperty_SetRenderCallback:
      if (!IsGlobalOrInput(scope) || element >= static_cast<UInt32>(InputBusTable.GetSize())) {
        return kAudioUnitErr_InvalidProperty;
      }
      return reply.Reserve(sizeof(AURenderCallbackStruct), true);
    // The size told is the least SetHostCallbacks accepts, so a host that sizes its record by this
    // answer is not turned away.
    case kAudioUnitProperty_HostCallbacks:
      if (!global) return kAudioUnitErr_InvalidProperty;
      return reply.Reserve(kHostCallbacksSize, true);
    case kMusicDeviceProperty_InstrumentCount:
      if (!global || !IsInstrument) return kAudioUnitErr_InvalidProperty;
      return reply.Answer<UInt32>(1);
    case kAudioUnitProperty_StreamFormat:
    case kAudioUnitProperty_SupportedNumChannels:
    case kAudioUnitProperty_SupportedChannelLayoutTags:
      return GetFormatProperty(propID, scope, element, reply);
    case kAudioUnitProperty_ParameterList:
    case kAudioUnitProperty_ParameterInfo:
    case kAudioUnitProperty_ParameterValueStrings:
    case kAudioUnitProperty_ParameterStringFromValue:
    case kAudioUnitProperty_ParameterIDName:
    case kAudioUnitProperty_ParameterClumpName:
    case kAudioUnitProperty_ParameterValueFromString:
      return GetParameterProperty(propID, scope, element, reply);
    case kAudioUnitProperty_ClassInfo: {
      if (const ComponentResult status = reply.Reserve(sizeof(CFPropertyListRef), true)) {
        return status;
      }
      if (reply.IsInfo()) return noErr;
      const void* classInfo = nullptr;
      if (const ComponentResult status = GetState(&classInfo)) return status;
      reply.Write(classInfo);
      return noErr;
    }
    case kAudioUnitProperty_GetUIComponentList:
    case kAudioUnitProperty_FactoryPresets:
    case kAudioUnitProperty_CurrentPreset:
    case kAudioUnitProperty_PresentPreset:
    case kAudioUnitProperty_ElementName:
    case kAudioUnitProperty_CocoaUI:
      return GetDescriptionProperty(propID, scope, element, reply);
    default:
      return kAudioUnitErr_InvalidProperty;
  }
}

ComponentResult IPlugAU::SetProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                     AudioUnitElement element, UInt32* size, const void* data) {
  const ComponentResult status = ApplyProperty(propID, scope, element, size, data);
  // Hosts read the property when they are told of it: they hear of a set once it has taken
  // effect, at the element set, and not at all of one that was refused.
  if (status == noErr) InformListeners(propID, scope, element);
  return status;
}

// Carries out a set. Rows that take a plain value read it into a local and return an error if that
// fails, before any state changes. Scope matters to the host callbacks and the forwarded format
// rows; the others act on the whole unit whatever scope was named.
ComponentResult IPlugAU::ApplyProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                       AudioUnitElement element, UInt32* size, const void* data) {
  switch (propID) {
    case kAudioUnitProperty_SampleRate: {
      Float64 rate = 0.0;
      // Finiteness has to be tested apart from the lower bound: comparing NaN with
      // kLowestSampleRate gives false, and infinity is above it, so either would pass that test
      // alone.
      if (!ReadPropertyValue(data, size, &rate) || !std::isfinite(rate) ||
          rate < kLowestSampleRate) {
        return kAudioUnitErr_InvalidPropertyValue;
      }
      SetSampleRate(rate);
      // SetSampleRate merely stores the rate; the reset makes the engine take it up.
      Reset();
      return noErr;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice: {
      UInt32 frames = 0;
      // Accepts 1 to 1048576 frames, which also keeps the cast to int below within range.
      if (!ReadPropertyValue(data, size, &frames) || frames == 0 ||
          frames > kMaxFramesPerSliceLimit) {
        return kAudioUnitErr_InvalidPropertyValue;
      }
      SetBlockSize(static_cast<int>(frames));
      // Buffers that could not be allocated leave the old size: the host must not render more.
      if (GetBlockSize() != static_cast<int>(frames)) return memFullErr;
      Reset();
      return noErr;
    }
    case kAudioUnitProperty_BypassEffect: {
      UInt32 bypass = 0;
      if (!ReadPropertyValue(data, size, &bypass)) return kAudioUnitErr_InvalidPropertyValue;
      // Any nonzero value means bypassed. The flag is stored before the two calls that follow, so
      // both run with the new state, and OnActivate gets the opposite: a value of 1 becomes
      // OnActivate(false).
      IsBypassed = bypass != 0;
      OnActivate(!IsBypassed);
      Reset();
      return noErr;
    }
    case kAudioUnitProperty_ClassInfo: {
      CFPropertyListRef classInfo = nullptr;
      if (!ReadPropertyValue(data, size, &classInfo)) return kAudioUnitErr_InvalidPropertyValue;
      return SetState(classInfo);
    }
    case kAudioUnitProperty_HostCallbacks:
      if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
      return SetHostCallbacks(size, data);
    case kAudioUnitProperty_CurrentPreset:
    case kAudioUnitProperty_PresentPreset: {
      AUPreset preset = {};
      if (!ReadPropertyValue(data, size, &preset)) return kAudioUnitErr_InvalidPropertyValue;
      return SetPresentPreset(preset);
    }
    case kAudioUnitProperty_OfflineRender: {
      UInt32 offline = 0;
      if (!ReadPropertyValue(data, size, &offline)) return kAudioUnitErr_InvalidPropertyValue;
      IsOfflineRendering = offline != 0;
      return noErr;
    }
    case kAudioUnitProperty_AUHostIdentifier: {
      AUHostVersionIdentifier identifier = {};
      if (!ReadPropertyValue(data, size, &identifier)) return kAudioUnitErr_InvalidPropertyValue;
      return SetHostIdentifier(identifier);
    }
    case kAudioUnitProperty_MakeConnection:
    case kAudioUnitProperty_StreamFormat:
    case kAudioUnitProperty_SetRenderCallback:
      return SetFormatProperty(propID, scope, element, size, data);
    default:
      return kAudioUnitErr_InvalidProperty;
  }
}

// Takes over the host's time callbacks. A record longer than 32 bytes is accepted and its rest
// ignored; a shorter one is refused before the copy could read past its end.
ComponentResult IPlugAU::SetHostCallbacks(const UInt32* size, const void* data) {
  if (!data || !size || *size < kHostCallbacksSize) return kAudioUnitErr_InvalidPropertyValue;
  // Only the older part is read: hosts that pass 32 bytes have no transportStateProc2.
  HostCallbackInfo info = {};
  // With 8-byte pointers the 32 bytes are exactly the four fields stored below, the user data and
  // three procedures; anything later in info stays zero.
  std::memcpy(&info, data, kHostCallbacksSize);
  // All four are replaced together, so a host that sends null for a procedure clears the one kept
  // from an earlier set.
  HostTimeCallbacks.HostUserData = info.hostUserData;
  HostTimeCallbacks.BeatAndTempoProc = info.beatAndTempoProc;
  HostTimeCallbacks.MusicalTimeLocationProc = info.musicalTimeLocationProc;
  HostTimeCallbacks.TransportStateProc = info.transportStateProc;
  return noErr;
}

ComponentResult IPlugAU::SetHostIdentifier(const AUHostVersionIdentifier& identifier) {
  WDL_TypedBuf<char> name;
  const bool converted = CopyCFStringUTF8(identifier.hostName, &name);
  // The host's version word: major in bits 24 to 31, minor in 20 to 23, bug fix in 16 to 19.
  const UInt32 version = identifier.hostVersion;
  // Unpacks the fields and repacks them one byte each: 0x09230000 gives major 9, minor 2 and bug
  // fix 3, and SetHost receives 0x090203.
  const int major = static_cast<int>(version >> 24);
  const int minor = static_cast<int>((version >> 20) & 0xF);
  const int bugfix = static_cast<int>((version >> 16) & 0xF);
  SetHost(converted ? name.Get() : "", (major << 16) | (minor << 8) | bugfix);
  // Comes after SetHost, so that whatever it does can rely on the host's name and version being
  // set.
  OnHostIdentified();
  return noErr;
}

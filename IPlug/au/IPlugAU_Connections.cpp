// Where the input buses get their audio: an upstream unit connected by the host (rendered
// through its fast-dispatch function when it offers one) or the host's input render callback;
// and the set calls that establish them together with the buses' stream formats. Main thread,
// mutex held.
#include "IPlugAU.h"

const char* AUInputTypeStr(int kind) {
  switch (kind) {
    case IPlugAU::eDirectFastProc:
      return "DirectFastProc";
    case IPlugAU::eDirectNoFastProc:
      return "DirectNoFastProc";
    case IPlugAU::eRenderCallback:
      return "RenderCallback";
    default:
      return "NotConnected";
  }
}

ComponentResult IPlugAU::SetFormatProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                           AudioUnitElement element, const UInt32* size,
                                           const void* data) {
  switch (propID) {
    case kAudioUnitProperty_MakeConnection: {
      if (scope != kAudioUnitScope_Global && scope != kAudioUnitScope_Input) {
        return kAudioUnitErr_InvalidProperty;
      }
      AudioUnitConnection connection = {};
      if (!ReadPropertyValue(data, size, &connection)) return kAudioUnitErr_InvalidPropertyValue;
      return MakeConnection(connection);
    }
    case kAudioUnitProperty_StreamFormat: {
      if (!GetBus(scope, element)) return kAudioUnitErr_InvalidProperty;
      AudioStreamBasicDescription format = {};
      if (!ReadPropertyValue(data, size, &format)) return kAudioUnitErr_InvalidPropertyValue;
      return SetBusStreamFormat(scope, element, format);
    }
    case kAudioUnitProperty_SetRenderCallback: {
      if (scope != kAudioUnitScope_Input ||
          element >= static_cast<AudioUnitElement>(InputSources.GetSize())) {
        return kAudioUnitErr_InvalidProperty;
      }
      AURenderCallbackStruct callback = {};
      if (!ReadPropertyValue(data, size, &callback)) return kAudioUnitErr_InvalidPropertyValue;
      SetInputRenderCallback(element, callback);
      return noErr;
    }
    default:
      return kAudioUnitErr_InvalidProperty;
  }
}

ComponentResult IPlugAU::MakeConnection(const AudioUnitConnection& connection) {
  if (connection.destInputNumber >= static_cast<UInt32>(InputSources.GetSize())) {
    return kAudioUnitErr_InvalidProperty;
  }
  const int input = static_cast<int>(connection.destInputNumber);
  InputSource* source = InputSources.Get(input);
  *source = InputSource();
  AudioUnit unit = connection.sourceAudioUnit;
  if (!unit) {
    AssessInputConnections();
    return noErr;
  }
  // The input takes the upstream output's format, as a host would set it (watchers hear of it).
  AudioStreamBasicDescription format = {};
  UInt32 formatSize = sizeof(format);
  OSStatus status =
      AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output,
                           connection.sourceOutputNumber, &format, &formatSize);
  if (status == noErr) {
    UInt32 setSize = sizeof(format);
    status = SetProperty(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input,
                         static_cast<AudioUnitElement>(input), &setSize, &format);
  }
  if (status == noErr) {
    source->SourceUnit = unit;
    source->SourceBus = connection.sourceOutputNumber;
    // Without its fast render function the upstream unit is rendered through AudioUnitRender.
    AudioUnitRenderProc render = nullptr;
    UInt32 renderSize = sizeof(render);
    if (AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                             kAudioUnitRenderSelect, &render, &renderSize) == noErr) {
      source->SourceRenderProc = render;
      source->SourceObject = GetComponentInstanceStorage(unit);
    }
  }
  AssessInputConnections();
  if (status != noErr) return kAudioUnitErr_InvalidProperty;
  return noErr;
}

void IPlugAU::SetInputRenderCallback(AudioUnitElement element,
                                     const AURenderCallbackStruct& callback) {
  InputSource* source = InputSources.Get(static_cast<int>(element));
  *source = InputSource();
  if (callback.inputProc) source->RenderCallback = callback;
  AssessInputConnections();
}

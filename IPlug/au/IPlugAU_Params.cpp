// Parameter values exchanged with the host (the get and set selectors and their fast-dispatch
// functions) and the events that tell the host about changes made in the editor.
#include <cmath>

#include "IGraphics.h"
#include "IPlugAU.h"

namespace {

void SendParamEvent(AudioUnitEventType type, ComponentInstance unit, int paramIdx) {
  AudioUnitEvent event = {};
  event.mEventType = type;
  event.mArgument.mParameter.mAudioUnit = unit;
  event.mArgument.mParameter.mParameterID = static_cast<AudioUnitParameterID>(paramIdx);
  event.mArgument.mParameter.mScope = kAudioUnitScope_Global;
  event.mArgument.mParameter.mElement = 0;
  AUEventListenerNotify(nullptr, nullptr, &event);
}

}  // namespace

OSStatus IPlugAU::GetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                               AudioUnitElement, AudioUnitParameterValue* value) {
  if (!value) return paramErr;
  if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
  IPlugAU* self = static_cast<IPlugAU*>(plug);
  WDL_MutexLock lock(&self->InstanceMutex);
  const IParam* param = self->GetParamAt(static_cast<int>(paramID));
  if (paramID >= static_cast<AudioUnitParameterID>(self->GetParamCount()) || !param) {
    return kAudioUnitErr_InvalidElement;
  }
  *value = static_cast<AudioUnitParameterValue>(param->GetPlainValue());
  return noErr;
}

OSStatus IPlugAU::SetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                               AudioUnitElement, AudioUnitParameterValue value, UInt32) {
  if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
  IPlugAU* self = static_cast<IPlugAU*>(plug);
  WDL_MutexLock lock(&self->InstanceMutex);
  IParam* param = self->GetParamAt(static_cast<int>(paramID));
  if (paramID >= static_cast<AudioUnitParameterID>(self->GetParamCount()) || !param) {
    return kAudioUnitErr_InvalidElement;
  }
  const double plain = value;
  // A value that is no number would reach the engine and every saved project.
  if (!std::isfinite(plain)) return kAudioUnitErr_InvalidPropertyValue;
  param->SetPlainValue(plain);
  if (IGraphics* graphics = self->GetGraphics()) {
    graphics->SetParameterFromPlug(static_cast<int>(paramID), plain, false);
  }
  // A host change never counts as the editor's, so it reads or writes no preset file.
  self->OnParamChange(static_cast<int>(paramID));
  return noErr;
}

void IPlugAU::BeginInformHostOfParamChange(int paramIdx) {
  SendParamEvent(kAudioUnitEvent_BeginParameterChangeGesture, SelfInstance, paramIdx);
}

void IPlugAU::InformHostOfParamChange(int paramIdx, double) {
  // The host reads the value itself when the event arrives.
  SendParamEvent(kAudioUnitEvent_ParameterValueChange, SelfInstance, paramIdx);
}

void IPlugAU::EndInformHostOfParamChange(int paramIdx) {
  SendParamEvent(kAudioUnitEvent_EndParameterChangeGesture, SelfInstance, paramIdx);
}

void IPlugAU::InformHostOfProgramChange() {
  InformListeners(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global);
}

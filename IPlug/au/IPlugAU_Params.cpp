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

OSStatus IPlugAU::ParamAddressStatus(AudioUnitParameterID paramID, AudioUnitScope scope,
                                     AudioUnitElement element) const {
  if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
  // The global scope has one element: a host addressing another would otherwise change, or read,
  // a parameter it did not name.
  if (element != 0) return kAudioUnitErr_InvalidElement;
  if (paramID >= static_cast<AudioUnitParameterID>(GetParamCount()) ||
      !GetParamAt(static_cast<int>(paramID))) {
    return kAudioUnitErr_InvalidElement;
  }
  return noErr;
}

OSStatus IPlugAU::GetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* value) {
  if (!value) return paramErr;
  IPlugAU* self = static_cast<IPlugAU*>(plug);
  WDL_MutexLock lock(&self->InstanceMutex);
  if (const OSStatus status = self->ParamAddressStatus(paramID, scope, element)) return status;
  const IParam* param = self->GetParamAt(static_cast<int>(paramID));
  *value = static_cast<AudioUnitParameterValue>(param->GetPlainValue());
  return noErr;
}

OSStatus IPlugAU::SetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value, UInt32) {
  IPlugAU* self = static_cast<IPlugAU*>(plug);
  WDL_MutexLock lock(&self->InstanceMutex);
  if (const OSStatus status = self->ParamAddressStatus(paramID, scope, element)) return status;
  IParam* param = self->GetParamAt(static_cast<int>(paramID));
  const double plain = value;
  // A value that is no number would reach the engine and every saved project.
  if (!std::isfinite(plain)) return kAudioUnitErr_InvalidPropertyValue;
  param->SetPlainValue(plain);
  if (IGraphics* graphics = self->GetGraphics()) {
    graphics->SetParameterFromPlug(static_cast<int>(paramID), plain, false);
  }
  // A host change never counts as the editor's, so it reads or writes no preset file.
  self->NotifyParamChange(static_cast<int>(paramID));
  return noErr;
}

// The instrument applies parameters once per block, so a ramp comes down to its end value, set
// with the block it ends in. Hosts send a ramp again for every block it spans (from an earlier
// start); each sending replaces the one kept.
OSStatus IPlugAU::ScheduleRamp(const AudioUnitParameterEvent& event) {
  if (const OSStatus status = ParamAddressStatus(event.parameter, event.scope, event.element)) {
    return status;
  }
  const AudioUnitParameterValue endValue = event.eventValues.ramp.endValue;
  if (!std::isfinite(endValue)) return kAudioUnitErr_InvalidPropertyValue;
  // Without room to keep it (memory ran out when the unit was made) it ends at once.
  if (event.parameter >= static_cast<UInt32>(PendingRamps.GetSize())) {
    return SetParamProc(this, event.parameter, event.scope, event.element, endValue, 0);
  }
  PendingRamp& ramp = PendingRamps.Get()[event.parameter];
  ramp.Pending = true;
  ramp.EndOffset = static_cast<SInt64>(event.eventValues.ramp.startBufferOffset) +
                   static_cast<SInt64>(event.eventValues.ramp.durationInFrames);
  ramp.EndValue = endValue;
  return noErr;
}

void IPlugAU::ApplyEndingRamps(UInt32 nFrames) {
  for (int i = 0; i < PendingRamps.GetSize(); ++i) {
    PendingRamp& ramp = PendingRamps.Get()[i];
    if (!ramp.Pending) continue;
    if (ramp.EndOffset > static_cast<SInt64>(nFrames)) {
      ramp.EndOffset -= nFrames;
      continue;
    }
    ramp.Pending = false;
    SetParamProc(this, static_cast<AudioUnitParameterID>(i), kAudioUnitScope_Global, 0,
                 ramp.EndValue, 0);
  }
}

void IPlugAU::OnParamValueSet(int paramIdx) {
  if (paramIdx >= 0 && paramIdx < PendingRamps.GetSize()) {
    PendingRamps.Get()[paramIdx].Pending = false;
  }
}

void IPlugAU::DropPendingRamps() {
  for (int i = 0; i < PendingRamps.GetSize(); ++i) PendingRamps.Get()[i].Pending = false;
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
  InformListeners(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0);
}

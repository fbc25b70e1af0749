// The host's calls on audio units, music devices and view components: each packs its arguments in
// their published order and dispatches the block to the unit's entry point. Nothing here
// allocates or locks, so the render and MIDI calls are fit for an audio thread.
#include <AudioUnit/AudioUnit.h>
#include <ComponentCallBlock.h>

namespace {

// Turns typed host calls into component calls. Each entry point names a selector and hands its
// remaining arguments to one template, which builds a call block on the stack, dispatches it and
// returns the result as the status. No state is kept between calls and no argument is checked
// here, so null or out-of-range values are passed on as given. Argument types are deduced from the
// entry point's parameters, so changing a parameter's type or order changes the block that is
// built.
template <typename... Args>
OSStatus Dispatch(ComponentInstance unit, SInt16 selector, Args... args) {
  // Held in a named local because the parameters handed to the dispatcher belong to it and must
  // last until the dispatch returns.
  auto call = MakeComponentCall(selector, unit, args...);
  return CallComponentDispatch(call.Params());
}

}  // namespace

extern "C" {

// With no further arguments the pack is empty, and the block is built from the selector and the
// unit alone.
OSStatus AudioUnitInitialize(AudioUnit inUnit) {
  return Dispatch(inUnit, kAudioUnitInitializeSelect);
}

OSStatus AudioUnitUninitialize(AudioUnit inUnit) {
  return Dispatch(inUnit, kAudioUnitUninitializeSelect);
}

OSStatus AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID,
                                  AudioUnitScope inScope, AudioUnitElement inElement,
                                  UInt32* outDataSize, Boolean* outWritable) {
  return Dispatch(inUnit, kAudioUnitGetPropertyInfoSelect, inID, inScope, inElement, outDataSize,
                  outWritable);
}

// The size travels as a pointer, so the unit can read the buffer's capacity and write back the
// size it used; the setter below passes its size by value.
OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                              AudioUnitElement inElement, void* outData, UInt32* ioDataSize) {
  return Dispatch(inUnit, kAudioUnitGetPropertySelect, inID, inScope, inElement, outData,
                  ioDataSize);
}

OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                              AudioUnitElement inElement, const void* inData, UInt32 inDataSize) {
  return Dispatch(inUnit, kAudioUnitSetPropertySelect, inID, inScope, inElement, inData,
                  inDataSize);
}

OSStatus AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                      AudioUnitPropertyListenerProc inProc, void* inProcUserData) {
  return Dispatch(inUnit, kAudioUnitAddPropertyListenerSelect, inID, inProc, inProcUserData);
}

// No user data is sent, so this call cannot tell apart two registrations of one callback that
// differ only in their user data; the next one can.
OSStatus AudioUnitRemovePropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                         AudioUnitPropertyListenerProc inProc) {
  return Dispatch(inUnit, kAudioUnitRemovePropertyListenerSelect, inID, inProc);
}

OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                     AudioUnitPropertyListenerProc inProc,
                                                     void* inProcUserData) {
  return Dispatch(inUnit, kAudioUnitRemovePropertyListenerWithUserDataSelect, inID, inProc,
                  inProcUserData);
}

OSStatus AudioUnitAddRenderNotify(AudioUnit inUnit, AURenderCallback inProc, void* inProcUserData) {
  return Dispatch(inUnit, kAudioUnitAddRenderNotifySelect, inProc, inProcUserData);
}

// Takes the same callback and user data pair as the add call, since together they identify the
// registration.
OSStatus AudioUnitRemoveRenderNotify(AudioUnit inUnit, AURenderCallback inProc,
                                     void* inProcUserData) {
  return Dispatch(inUnit, kAudioUnitRemoveRenderNotifySelect, inProc, inProcUserData);
}

OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                               AudioUnitElement inElement, AudioUnitParameterValue* outValue) {
  return Dispatch(inUnit, kAudioUnitGetParameterSelect, inID, inScope, inElement, outValue);
}

// The value stays a 32-bit float in the argument pack: template deduction does not widen it to
// double, as a C variadic call would.
OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                               AudioUnitElement inElement, AudioUnitParameterValue inValue,
                               UInt32 inBufferOffsetInFrames) {
  return Dispatch(inUnit, kAudioUnitSetParameterSelect, inID, inScope, inElement, inValue,
                  inBufferOffsetInFrames);
}

// Only the pointer and the count are passed on, so the event array must stay valid until the call
// returns.
OSStatus AudioUnitScheduleParameters(AudioUnit inUnit,
                                     const AudioUnitParameterEvent* inParameterEvent,
                                     UInt32 inNumParamEvents) {
  return Dispatch(inUnit, kAudioUnitScheduleParametersSelect, inParameterEvent, inNumParamEvents);
}

// Flags and buffer list go as pointers to the caller's own storage, so what the unit changes there
// is visible to the host on return.
OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags,
                         const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                         UInt32 inNumberFrames, AudioBufferList* ioData) {
  return Dispatch(inUnit, kAudioUnitRenderSelect, ioActionFlags, inTimeStamp, inOutputBusNumber,
                  inNumberFrames, ioData);
}

OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement) {
  return Dispatch(inUnit, kAudioUnitResetSelect, inScope, inElement);
}

// The MIDI bytes stay three separate 32-bit arguments rather than one packed word: middle C at
// velocity 100 on the first channel goes as 0x90, 60, 100, followed by the frame offset.
OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent inUnit, UInt32 inStatus, UInt32 inData1,
                              UInt32 inData2, UInt32 inOffsetSampleFrame) {
  return Dispatch(inUnit, kMusicDeviceMIDIEventSelect, inStatus, inData1, inData2,
                  inOffsetSampleFrame);
}

OSStatus MusicDeviceSysEx(MusicDeviceComponent inUnit, const UInt8* inData, UInt32 inLength) {
  return Dispatch(inUnit, kMusicDeviceSysExSelect, inData, inLength);
}

OSStatus MusicDevicePrepareInstrument(MusicDeviceComponent inUnit,
                                      MusicDeviceInstrumentID inInstrument) {
  return Dispatch(inUnit, kMusicDevicePrepareInstrumentSelect, inInstrument);
}

OSStatus MusicDeviceReleaseInstrument(MusicDeviceComponent inUnit,
                                      MusicDeviceInstrumentID inInstrument) {
  return Dispatch(inUnit, kMusicDeviceReleaseInstrumentSelect, inInstrument);
}

// The output pointer sits between the group and the frame offset; keep it there. The ID written
// through it is what the stop call takes by value, along with the group but without the
// instrument.
OSStatus MusicDeviceStartNote(MusicDeviceComponent inUnit, MusicDeviceInstrumentID inInstrument,
                              MusicDeviceGroupID inGroupID, NoteInstanceID* outNoteInstanceID,
                              UInt32 inOffsetSampleFrame, const MusicDeviceNoteParams* inParams) {
  return Dispatch(inUnit, kMusicDeviceStartNoteSelect, inInstrument, inGroupID, outNoteInstanceID,
                  inOffsetSampleFrame, inParams);
}

OSStatus MusicDeviceStopNote(MusicDeviceComponent inUnit, MusicDeviceGroupID inGroupID,
                             NoteInstanceID inNoteInstanceID, UInt32 inOffsetSampleFrame) {
  return Dispatch(inUnit, kMusicDeviceStopNoteSelect, inGroupID, inNoteInstanceID,
                  inOffsetSampleFrame);
}

// The view component receives this call, not the audio unit, which is just the first ordinary
// argument.
OSStatus AudioUnitCarbonViewCreate(AudioUnitCarbonView inView, AudioUnit inAudioUnit,
                                   WindowRef inWindow, ControlRef inParentControl,
                                   const Float32Point* inLocation, const Float32Point* inSize,
                                   ControlRef* outControl) {
  return Dispatch(inView, kAudioUnitCarbonViewCreateSelect, inAudioUnit, inWindow, inParentControl,
                  inLocation, inSize, outControl);
}

}  // extern "C"

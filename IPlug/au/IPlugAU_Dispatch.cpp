// The component selector dispatcher and the lifecycle selectors: open, close, can-do, version,
// initialize, uninitialize, reset, and scheduled parameter events.
#include <ComponentCallBlock.h>

#include "IPlugAU.h"

namespace {

// T must match the type the selector passes at that index, because the argument is read as
// whatever type is named here. Index 0 is the selector's first argument after the component
// instance, except in the open call, where it is the instance itself.
template <typename T>
T Arg(ComponentParameters* params, int index) {
  return ComponentCallArg<T>(params, index);
}

}  // namespace

// Entry for every selector on an instance. plug is the instance storage that DoOpen fills in, so
// it means nothing during open and stays null when open failed.
ComponentResult IPlugAU::IPlugAUEntry(ComponentParameters* params, void* plug) {
  const SInt16 selector = params->what;
  // Open and close take no lock: the host makes no other call on the instance meanwhile.
  if (selector == kComponentOpenSelect) return DoOpen(params);
  IPlugAU* self = static_cast<IPlugAU*>(plug);
  if (selector == kComponentCloseSelect) return DoClose(self);
  // An instance whose open failed has no object to serve anything.
  if (!self) return badComponentSelector;
  // The mutex is a member of the plug-in object, so close, which deletes that object, has to
  // return above before the lock is taken. From here the lock is held until the selector's result
  // has been computed.
  WDL_MutexLock lock(&self->InstanceMutex);
  return self->DispatchLocked(params);
}

ComponentResult IPlugAU::DoOpen(ComponentParameters* params) {
  const ComponentInstance instance = Arg<ComponentInstance>(params, 0);
  IPlugAU* plug = MakePlug();
  // The storage is left unset on this path: later selectors then arrive with a null plug and get
  // badComponentSelector, while close still succeeds.
  if (!plug) return memFullErr;
  plug->HostSpecificInit();
  plug->PruneUninitializedPresets();
  plug->SelfInstance = instance;
  // Done last, so the storage only ever refers to a plug-in whose setup has run. The cast goes
  // through void* because Handle is an unrelated pointer type.
  SetComponentInstanceStorage(instance, static_cast<Handle>(static_cast<void*>(plug)));
  return noErr;
}

// Accepts null, which is what a close after a failed open delivers. Connections are cleared while
// the object is still whole, then it is destroyed; the pointer is dead afterwards.
ComponentResult IPlugAU::DoClose(IPlugAU* plug) {
  if (plug) {
    plug->ClearConnections();
    delete plug;
  }
  return noErr;
}

// The result is a yes or no answer, 1 or 0, and not an error code, although 0 has the same value
// as noErr.
ComponentResult IPlugAU::CanDo(SInt16 selector) {
  switch (selector) {
    case kAudioUnitInitializeSelect:
    case kAudioUnitUninitializeSelect:
    case kAudioUnitGetPropertyInfoSelect:
    case kAudioUnitGetPropertySelect:
    case kAudioUnitSetPropertySelect:
    case kAudioUnitGetParameterSelect:
    case kAudioUnitSetParameterSelect:
    case kAudioUnitResetSelect:
    case kAudioUnitAddPropertyListenerSelect:
    case kAudioUnitRemovePropertyListenerSelect:
    case kAudioUnitRenderSelect:
    case kAudioUnitAddRenderNotifySelect:
    case kAudioUnitRemoveRenderNotifySelect:
    case kAudioUnitScheduleParametersSelect:
      return 1;
    default:
      // Hosts probe with can-do before using a selector; 18 and the MusicDevice selectors are
      // served all the same.
      return 0;
  }
}

// The caller must hold the instance mutex. Argument indexes follow each selector's own parameter
// order, so they differ between similar calls: the size pointer is argument 3 of the property info
// call but argument 4 of the get call.
ComponentResult IPlugAU::DispatchLocked(ComponentParameters* params) {
  switch (params->what) {
    case kComponentCanDoSelect:
      return CanDo(Arg<SInt16>(params, 0));
    case kComponentVersionSelect:
      return GetEffectVersion(false);
    case kAudioUnitInitializeSelect:
      return DoInitialize();
    case kAudioUnitUninitializeSelect:
      return DoUninitialize();
    case kAudioUnitGetPropertyInfoSelect: {
      UInt32 localSize = 0;
      Boolean localWritable = false;
      UInt32* size = Arg<UInt32*>(params, 3);
      Boolean* writable = Arg<Boolean*>(params, 4);
      if (!size) size = &localSize;
      if (!writable) writable = &localWritable;
      *writable = false;
      return GetProperty(Arg<AudioUnitPropertyID>(params, 0), Arg<AudioUnitScope>(params, 1),
                         Arg<AudioUnitElement>(params, 2), size, writable, nullptr);
    }
    case kAudioUnitGetPropertySelect: {
      UInt32 localSize = 0;
      Boolean writable = false;
      UInt32* size = Arg<UInt32*>(params, 4);
      void* data = Arg<void*>(params, 3);
      // Hosts ask for a value's size with a get call that passes no buffer: it answers as the
      // info call does.
      if (!size) size = &localSize;
      return GetProperty(Arg<AudioUnitPropertyID>(params, 0), Arg<AudioUnitScope>(params, 1),
                         Arg<AudioUnitElement>(params, 2), size, &writable, data);
    }
    case kAudioUnitSetPropertySelect: {
      // The host passes the size by value here, while SetProperty takes a pointer, so a local copy
      // supplies the address.
      UInt32 size = Arg<UInt32>(params, 4);
      return SetProperty(Arg<AudioUnitPropertyID>(params, 0), Arg<AudioUnitScope>(params, 1),
                         Arg<AudioUnitElement>(params, 2), &size, Arg<const void*>(params, 3));
    }
    case kAudioUnitGetParameterSelect:
      return GetParamProc(this, Arg<AudioUnitParameterID>(params, 0),
                          Arg<AudioUnitScope>(params, 1), Arg<AudioUnitElement>(params, 2),
                          Arg<AudioUnitParameterValue*>(params, 3));
    case kAudioUnitSetParameterSelect:
      return SetParamProc(this, Arg<AudioUnitParameterID>(params, 0),
                          Arg<AudioUnitScope>(params, 1), Arg<AudioUnitElement>(params, 2),
                          Arg<AudioUnitParameterValue>(params, 3), Arg<UInt32>(params, 4));
    case kAudioUnitResetSelect:
      // A ramp scheduled before the reset must not go on moving its parameter afterwards.
      DropPendingRamps();
      Reset();
      return noErr;
    case kAudioUnitAddPropertyListenerSelect:
      AddPropertyWatcher(Arg<AudioUnitPropertyID>(params, 0),
                         Arg<AudioUnitPropertyListenerProc>(params, 1), Arg<void*>(params, 2));
      return noErr;
    case kAudioUnitRemovePropertyListenerSelect:
      // Without user data the match is on property and function alone, and one call removes one
      // entry. A function registered with two different user data values therefore needs two such
      // calls.
      RemovePropertyWatcher(Arg<AudioUnitPropertyID>(params, 0),
                            Arg<AudioUnitPropertyListenerProc>(params, 1));
      return noErr;
    case kAudioUnitRemovePropertyListenerWithUserDataSelect:
      RemovePropertyWatcher(Arg<AudioUnitPropertyID>(params, 0),
                            Arg<AudioUnitPropertyListenerProc>(params, 1), Arg<void*>(params, 2));
      return noErr;
    case kAudioUnitRenderSelect:
      // RenderProc without its lock: the dispatcher holds the instance mutex for the whole call.
      return Render(Arg<AudioUnitRenderActionFlags*>(params, 0),
                    Arg<const AudioTimeStamp*>(params, 1), Arg<UInt32>(params, 2),
                    Arg<UInt32>(params, 3), Arg<AudioBufferList*>(params, 4));
    case kAudioUnitAddRenderNotifySelect:
      // Unlike property watchers, observers are not checked for duplicates when added.
      AddRenderObserver(Arg<AURenderCallback>(params, 0), Arg<void*>(params, 1));
      return noErr;
    case kAudioUnitRemoveRenderNotifySelect:
      RemoveRenderObserver(Arg<AURenderCallback>(params, 0), Arg<void*>(params, 1));
      return noErr;
    case kAudioUnitScheduleParametersSelect:
      return DoScheduleParameters(Arg<const AudioUnitParameterEvent*>(params, 0),
                                  Arg<UInt32>(params, 1));
    default:
      return DispatchMusicDevice(params);
  }
}

ComponentResult IPlugAU::DispatchMusicDevice(ComponentParameters* params) {
  switch (params->what) {
    case kMusicDeviceMIDIEventSelect:
      return DoMIDIEvent(Arg<UInt32>(params, 0), Arg<UInt32>(params, 1), Arg<UInt32>(params, 2),
                         Arg<UInt32>(params, 3));
    case kMusicDeviceSysExSelect:
      return DoSysEx(Arg<const UInt8*>(params, 0), Arg<UInt32>(params, 1));
    // Accepted so that hosts which prepare instruments before playing can carry on; there is
    // nothing to load or free.
    case kMusicDevicePrepareInstrumentSelect:
    case kMusicDeviceReleaseInstrumentSelect:
      return noErr;
    case kMusicDeviceStartNoteSelect:
      // Arguments 0 and 1, the instrument and the group, are not used. Stop-note likewise skips
      // its group, argument 0, and finds the note by its instance ID.
      return DoStartNote(Arg<NoteInstanceID*>(params, 2), Arg<UInt32>(params, 3),
                         Arg<const MusicDeviceNoteParams*>(params, 4));
    case kMusicDeviceStopNoteSelect:
      return DoStopNote(Arg<NoteInstanceID>(params, 1), Arg<UInt32>(params, 2));
    default:
      return badComponentSelector;
  }
}

// An illegal bus layout is refused before any state changes. Otherwise the flag is set first, so
// code run by OnParamReset and OnActivate already sees an initialized unit.
ComponentResult IPlugAU::DoInitialize() {
  if (!CheckLegalIO()) return badComponentSelector;
  IsInitialized = true;
  OnParamReset();
  OnActivate(true);
  return noErr;
}

ComponentResult IPlugAU::DoUninitialize() {
  IsInitialized = false;
  DropPendingRamps();
  OnActivate(false);
  return noErr;
}

// Events are applied in array order up to the first failure, whose status is returned. If the
// second of three fails, the first stays in force and the third is never reached. An event that is
// neither ramped nor immediate is skipped without an error.
ComponentResult IPlugAU::DoScheduleParameters(const AudioUnitParameterEvent* events, UInt32 count) {
  // Tested before the pointer, so an empty list succeeds even when events is null.
  if (count == 0) return noErr;
  if (!events) return kAudioUnitErr_InvalidPropertyValue;
  for (UInt32 i = 0; i < count; ++i) {
    const AudioUnitParameterEvent& event = events[i];
    OSStatus status = noErr;
    if (event.eventType == kParameterEvent_Ramped) {
      status = ScheduleRamp(event);
    } else if (event.eventType == kParameterEvent_Immediate) {
      // Like every set, it drops a ramp of the parameter still under way: the later event wins.
      status =
          SetParamProc(this, event.parameter, event.scope, event.element,
                       event.eventValues.immediate.value, event.eventValues.immediate.bufferOffset);
    }
    if (status != noErr) return status;
  }
  return noErr;
}

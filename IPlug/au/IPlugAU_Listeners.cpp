// The host's property listeners and render notifications. Both lists may change while they are
// walked (a callback often removes itself), which AUCallbackList makes safe without allocating.
#include "IPlugAU.h"

void IPlugAU::AddPropertyWatcher(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                                 void* userData) {
  // Only an exact duplicate is skipped: the same function may listen with other user data, and
  // removal with user data then tells them apart.
  const bool duplicate = PropertyWatchers.Contains([&](const PropertyWatcher& watcher) {
    return watcher.PropertyId == id && watcher.Proc == proc && watcher.UserData == userData;
  });
  if (!duplicate) PropertyWatchers.Add(PropertyWatcher{id, proc, userData});
}

void IPlugAU::RemovePropertyWatcher(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc) {
  PropertyWatchers.RemoveFirst([&](const PropertyWatcher& watcher) {
    return watcher.PropertyId == id && watcher.Proc == proc;
  });
}

void IPlugAU::RemovePropertyWatcher(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                                    void* userData) {
  PropertyWatchers.RemoveFirst([&](const PropertyWatcher& watcher) {
    return watcher.PropertyId == id && watcher.Proc == proc && watcher.UserData == userData;
  });
}

void IPlugAU::InformListeners(AudioUnitPropertyID propertyId, AudioUnitScope scope,
                              AudioUnitElement element) {
  AUCallbackList<PropertyWatcher>::Walk walk(PropertyWatchers);
  const int slots = PropertyWatchers.SlotCount();
  for (int i = 0; i < slots; ++i) {
    const PropertyWatcher* watcher = PropertyWatchers.LiveAt(i);
    if (!watcher || watcher->PropertyId != propertyId) continue;
    watcher->Proc(watcher->UserData, SelfInstance, propertyId, scope, element);
  }
}

void IPlugAU::AddRenderObserver(AURenderCallback proc, void* refCon) {
  RenderObservers.Add(AURenderCallbackStruct{proc, refCon});
}

void IPlugAU::RemoveRenderObserver(AURenderCallback proc, void* refCon) {
  // The reference must match as well: a host that registered one function twice and frees one
  // reference must not leave that reference being called.
  RenderObservers.RemoveFirst([&](const AURenderCallbackStruct& observer) {
    return observer.inputProc == proc && observer.inputProcRefCon == refCon;
  });
}

void IPlugAU::NotifyRenderObservers(int slotCount, AudioUnitRenderActionFlags actionFlag,
                                    const AudioTimeStamp* timeStamp, UInt32 outputBusIdx,
                                    UInt32 nFrames, AudioBufferList* bufferList) {
  for (int i = 0; i < slotCount; ++i) {
    const AURenderCallbackStruct* observer = RenderObservers.LiveAt(i);
    if (!observer) continue;
    AudioUnitRenderActionFlags flags = actionFlag;
    observer->inputProc(observer->inputProcRefCon, &flags, timeStamp, outputBusIdx, nFrames,
                        bufferList);
  }
}

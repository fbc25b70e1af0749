// Preset records and their array callbacks.
#include "AUPresetUtilities.h"

const UInt32 kCFAUPreset_CurrentVersion = 0;
CFArrayCallBacks kCFAUPresetArrayCallBacks;

namespace {

// Core Foundation callbacks pass records as const, but retaining and releasing change the count
// inside the record.
CFAUPresetRef AsRecord(const void* preset) {
  return static_cast<CFAUPresetRef>(const_cast<void*>(preset));
}

// Hosts may read the callbacks before any preset is made: fill them when the module loads.
struct CallBacksInitialiser {
  CallBacksInitialiser() { CFAUPresetArrayCallBacks_Init(&kCFAUPresetArrayCallBacks); }
} gCallBacksInitialiser;

}  // namespace

CFAUPresetRef CFAUPresetCreate(CFAllocatorRef allocator, SInt32 presetNumber,
                               CFStringRef presetName) {
  void* memory = CFAllocatorAllocate(allocator, sizeof(CFAUPreset), 0);
  if (!memory) return nullptr;
  CFAUPresetRef record = static_cast<CFAUPresetRef>(memory);
  record->auPreset.presetNumber = presetNumber;
  // If copying the name fails, the record is still returned, just without a name.
  record->auPreset.presetName = presetName ? CFStringCreateCopy(allocator, presetName) : nullptr;
  record->RecordVersion = kCFAUPreset_CurrentVersion;
  record->Allocator = allocator;
  record->RetainCount = 1;
  return record;
}

CFAUPresetRef CFAUPresetRetain(void* preset) {
  CFAUPresetRef record = AsRecord(preset);
  if (!record) return nullptr;
  // The name gains a reference with each one the record gains, so CFAUPresetRelease can drop one
  // of each per call.
  if (record->auPreset.presetName) CFRetain(record->auPreset.presetName);
  ++record->RetainCount;
  return record;
}

void CFAUPresetRelease(void* preset) {
  CFAUPresetRef record = AsRecord(preset);
  if (!record || record->RetainCount < 1) return;
  // The name's reference goes before the count is tested, to mirror the retain. After one create
  // and one retain the count is 2: the first release leaves 1 and a live name, the second drops
  // the last reference to each and goes on to free the record.
  if (record->auPreset.presetName) CFRelease(record->auPreset.presetName);
  if (--record->RetainCount > 0) return;
  record->auPreset.presetName = nullptr;
  record->auPreset.presetNumber = 0;
  CFAllocatorDeallocate(record->Allocator, record);
}

const void* CFAUPresetArrayRetainCallBack(CFAllocatorRef, const void* preset) {
  // The array stores the pointer this returns, so it must be the record itself.
  return CFAUPresetRetain(const_cast<void*>(preset));
}

void CFAUPresetArrayReleaseCallBack(CFAllocatorRef, const void* preset) {
  CFAUPresetRelease(const_cast<void*>(preset));
}

CFStringRef CFAUPresetArrayCopyDescriptionCallBack(const void* preset) {
  const CFAUPresetRef record = AsRecord(preset);
  if (!record) return nullptr;
  return CFStringCreateWithFormat(
      kCFAllocatorDefault, nullptr, CFSTR("AUPreset:\npreset number = %d\npreset name = %@"),
      static_cast<int>(record->auPreset.presetNumber), record->auPreset.presetName);
}

Boolean CFAUPresetArrayEqualCallBack(const void* preset1, const void* preset2) {
  const CFAUPresetRef first = AsRecord(preset1);
  const CFAUPresetRef second = AsRecord(preset2);
  // Two null records are equal; a null and a real one are not.
  if (!first || !second) return first == second;
  if (first->auPreset.presetNumber != second->auPreset.presetNumber) return false;
  const CFStringRef name1 = first->auPreset.presetName;
  const CFStringRef name2 = second->auPreset.presetName;
  if (!name1 || !name2) return name1 == name2;
  // With no options set, case counts: "Lead" and "lead" are different names.
  return CFStringCompare(name1, name2, 0) == kCFCompareEqualTo;
}

void CFAUPresetArrayCallBacks_Init(CFArrayCallBacks* callbacks) {
  if (!callbacks) return;
  callbacks->version = 0;
  // An array takes its own reference when a record is added and drops it when the record leaves,
  // so the creator still has to release the reference from CFAUPresetCreate.
  callbacks->retain = CFAUPresetArrayRetainCallBack;
  callbacks->release = CFAUPresetArrayReleaseCallBack;
  callbacks->copyDescription = CFAUPresetArrayCopyDescriptionCallBack;
  callbacks->equal = CFAUPresetArrayEqualCallBack;
}

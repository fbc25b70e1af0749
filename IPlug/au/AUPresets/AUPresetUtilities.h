// Reference-counted preset records for the factory preset array an Audio Unit hands its host, and
// the array callbacks that retain, release, describe and compare them. A record owns its name:
// every retain of the record retains the name and every release releases it, so the name lives
// exactly as long as the record. Main thread (the host owns the array once it is returned).
#pragma once

#include <AudioUnit/AudioUnit.h>
#include <CoreFoundation/CoreFoundation.h>

// One preset record: the host-visible AUPreset first, so a record reads as an AUPreset.
struct CFAUPreset {
  AUPreset auPreset;
  UInt32 RecordVersion;      // kCFAUPreset_CurrentVersion
  CFAllocatorRef Allocator;  // made the record, and frees it
  CFIndex RetainCount;       // 1 at creation
};
typedef struct CFAUPreset CFAUPreset;
typedef CFAUPreset* CFAUPresetRef;

extern const UInt32 kCFAUPreset_CurrentVersion;
// Callbacks for arrays of preset records; filled by a static initialiser when the module loads.
extern CFArrayCallBacks kCFAUPresetArrayCallBacks;

// A new record of number and a copy of name (null name: no name), allocated with allocator; null
// when it cannot be allocated.
CFAUPresetRef CFAUPresetCreate(CFAllocatorRef allocator, SInt32 presetNumber,
                               CFStringRef presetName);
// Adds a reference to the record and its name; returns it (null for null).
CFAUPresetRef CFAUPresetRetain(void* preset);
// Drops a reference from the record and its name; the last one frees the record.
void CFAUPresetRelease(void* preset);

const void* CFAUPresetArrayRetainCallBack(CFAllocatorRef allocator, const void* preset);
void CFAUPresetArrayReleaseCallBack(CFAllocatorRef allocator, const void* preset);
// "AUPreset:", "preset number = N" and "preset name = NAME" on three lines; a new string.
CFStringRef CFAUPresetArrayCopyDescriptionCallBack(const void* preset);
// Same number and equal names (two null names are equal, one null name is not).
Boolean CFAUPresetArrayEqualCallBack(const void* preset1, const void* preset2);
// Fills callbacks (when not null) with version 0 and the four callbacks above.
void CFAUPresetArrayCallBacks_Init(CFArrayCallBacks* callbacks);

// The class-info dictionary a host saves with its project and hands back, and the factory preset
// array: keys, types and values, the round trip, every refusal leaving the parameters as they
// were, and the preset records freed with the array.
#include <MacStandIn/CFLiveObjects.h>

#include <cstring>
#include <string>
#include <vector>

#include "AUPlugFixture.h"
#include "AUPresets/AUPresetUtilities.h"
#include "AUProperties.h"
#include "AllocationControl.h"
#include "RecordingGraphics.h"

namespace {

using au_host::GetValue;
using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr OSStatus kInvalidValue = kAudioUnitErr_InvalidPropertyValue;
// The state is one double per parameter, so 23 parameters make the 184 bytes that the data tests
// count on.
constexpr int kParams = 23;

// Adds a balance check to the plug-in fixture: each test must end with as many live CoreFoundation
// objects as it began with and no new over-release. A test that keeps a reference from Save or
// GetValue therefore fails in TearDown even if its own checks pass.
class ClassInfoTest : public AUPlugTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
    EXPECT_EQ(MacStandIn_CFOverReleaseCount(), overReleasesBefore);
  }

  // A new class-info dictionary from the unit (the test owns it).
  CFMutableDictionaryRef Save() {
    // The getter hands over a reference that the caller must release, which happens once the
    // entries are copied.
    CFPropertyListRef state = nullptr;
    EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ClassInfo, G, 0, &state), noErr);
    EXPECT_NE(state, nullptr);
    // An editable copy, so a test can spoil one key.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    const CFIndex count = CFDictionaryGetCount(static_cast<CFDictionaryRef>(state));
    std::vector<const void*> keys(count), values(count);
    CFDictionaryGetKeysAndValues(static_cast<CFDictionaryRef>(state), keys.data(), values.data());
    // The type callbacks make the copy retain each key and value, so the entries outlive the
    // release of the original below.
    for (CFIndex i = 0; i < count; ++i) CFDictionarySetValue(copy, keys[i], values[i]);
    CFRelease(state);
    return copy;
  }
  OSStatus Restore(CFPropertyListRef state) {
    // The property's value is the reference itself, not the dictionary's contents: the call passes
    // the address of the pointer and the size of a pointer.
    return AudioUnitSetProperty(Unit(), kAudioUnitProperty_ClassInfo, G, 0, &state, sizeof(state));
  }
  void SetAll(double value) {
    // Writes to the parameter objects directly, not through the host's calls.
    // WhatIsNoDictionaryIsRefused relies on this leaving no OnParamChange event, as it does not
    // clear the events afterwards.
    for (int i = 0; i < kParams; ++i) plug->GetParamAt(i)->SetPlainValue(value);
  }
  std::vector<double> Values() const {
    std::vector<double> values;
    for (int i = 0; i < kParams; ++i) values.push_back(plug->GetParamAt(i)->GetPlainValue());
    return values;
  }

  // Member initialisers run before SetUp, so objects that the fixture's own setup leaves alive
  // count in the balance too.
  CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  CFIndex overReleasesBefore = MacStandIn_CFOverReleaseCount();
};

// Reads one number and reports a missing key or a wrong type as a test failure. It answers -1 for
// a missing key instead of stopping, so the caller's comparison fails as well and the rest of the
// test still runs.
SInt32 NumberAt(CFDictionaryRef dictionary, const char* key) {
  CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
  const void* value = CFDictionaryGetValue(dictionary, name);
  // Only the key was created here. The value is borrowed from the dictionary and must not be
  // released.
  CFRelease(name);
  SInt32 number = -1;
  EXPECT_NE(value, nullptr) << key;
  if (!value) return number;
  EXPECT_EQ(CFGetTypeID(value), CFNumberGetTypeID()) << key;
  CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &number);
  return number;
}

// Takes over the caller's reference to value: the dictionary retains it and the caller's own is
// released here, so a new object can be made right in the argument. Null removes the key. A
// constant string must go in as a copy, since its reference is not the caller's to give away.
void Put(CFMutableDictionaryRef dictionary, const char* key, CFTypeRef value) {
  CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
  if (value) {
    CFDictionarySetValue(dictionary, name, value);
    CFRelease(value);
  } else {
    CFDictionaryRemoveValue(dictionary, name);
  }
  CFRelease(name);
}

CFNumberRef NewNumber(SInt32 value) { return CFNumberCreate(nullptr, kCFNumberSInt32Type, &value); }

// Lays the values out as raw doubles in the machine's byte order, as the saved data holds them.
// Extra bytes stay 0xAB, so a reader that took them for a value would not find a harmless zero.
// The caller owns the result.
CFDataRef NewChunk(const std::vector<double>& values, size_t extraBytes = 0) {
  std::vector<UInt8> bytes(values.size() * sizeof(double) + extraBytes, 0xAB);
  std::memcpy(bytes.data(), values.data(), values.size() * sizeof(double));
  return CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
}

TEST_F(ClassInfoTest, HoldsTheSixKeysOfTheComponentAndItsState) {
  // The first and the last parameter are set, so a chunk that is shifted or cut at either end
  // differs from Values().
  plug->GetParamAt(0)->SetPlainValue(0.125);
  plug->GetParamAt(22)->SetPlainValue(1.0);
  CFMutableDictionaryRef state = Save();
  EXPECT_EQ(CFDictionaryGetCount(state), 6);
  EXPECT_EQ(NumberAt(state, "version"), 65538);
  // Four-character codes are unsigned and NumberAt reads signed 32-bit numbers; the casts put both
  // sides in the same type.
  EXPECT_EQ(NumberAt(state, "type"), static_cast<SInt32>(kAudioUnitType_MusicDevice));
  EXPECT_EQ(NumberAt(state, "subtype"), static_cast<SInt32>(MakeFourCC("Rcau")));
  EXPECT_EQ(NumberAt(state, "manufacturer"), static_cast<SInt32>(MakeFourCC("Test")));

  const void* name = CFDictionaryGetValue(state, CFSTR("name"));
  ASSERT_NE(name, nullptr);
  // Checked before the cast, because the string functions may only be given a string.
  ASSERT_EQ(CFGetTypeID(name), CFStringGetTypeID());
  char text[32] = {};
  CFStringGetCString(static_cast<CFStringRef>(name), text, sizeof(text), kCFStringEncodingUTF8);
  EXPECT_STREQ(text, "Init");

  const void* data = CFDictionaryGetValue(state, CFSTR("data"));
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(CFGetTypeID(data), CFDataGetTypeID());
  // 23 * 8 = 184. The copy below reads that many bytes, so a shorter chunk must stop the test
  // here.
  ASSERT_EQ(CFDataGetLength(static_cast<CFDataRef>(data)), 184);
  std::vector<double> stored(kParams);
  std::memcpy(stored.data(), CFDataGetBytePtr(static_cast<CFDataRef>(data)), 184);
  EXPECT_EQ(stored, Values());
  CFRelease(state);
}

TEST_F(ClassInfoTest, RestoringBringsBackEveryValueAndTellsThePlugInUnflagged) {
  // Multiples of 1/32 are exact in binary, so the round trip can be compared with ==. They run
  // from 0 to 22/32 = 0.6875, all different, so a value restored to the wrong parameter shows.
  for (int i = 0; i < kParams; ++i) plug->GetParamAt(i)->SetPlainValue(i / 32.0);
  const std::vector<double> saved = Values();
  auto* editor = new RecordingGraphics(plug);
  plug->AttachGraphics(editor);
  CFMutableDictionaryRef state = Save();
  // 0.9 is neither a saved value nor the default, so a parameter that Restore missed stands out.
  SetAll(0.9);
  // Cleared just before Restore, so that the counts below are of the restore alone.
  plug->ClearEvents();
  editor->ClearUpdates();

  EXPECT_EQ(Restore(state), noErr);
  EXPECT_EQ(Values(), saved);
  const auto changes = plug->EventsOf(Call::kOnParamChange);
  // The named preset "Init" is restored first, then the chunk: 23 changes each.
  ASSERT_EQ(changes.size(), 2u * kParams);
  // An event's value is the parameter index. The second pass begins at 23, so changes[28] must
  // name parameter 5.
  for (int i = 0; i < kParams; ++i) EXPECT_EQ(changes[kParams + i].value, i);
  for (const auto& change : changes) EXPECT_FALSE(change.fromGUI);
  // The editor was redrawn from the restored values.
  ASSERT_GE(editor->Updates().size(), static_cast<size_t>(kParams));
  // The last update must be parameter 22 at 0.6875. Had the editor been redrawn before the chunk
  // was read, it would still show the preset's value.
  EXPECT_DOUBLE_EQ(editor->Updates().back().value, saved[kParams - 1]);
  CFRelease(state);
}

TEST_F(ClassInfoTest, LongerDataIsAccepted) {
  CFMutableDictionaryRef state = Save();
  // 184 + 16 = 200 bytes: the first 184 are read and the rest is ignored.
  Put(state, "data", NewChunk(std::vector<double>(kParams, 0.25), 16));
  EXPECT_EQ(Restore(state), noErr);
  EXPECT_EQ(Values(), std::vector<double>(kParams, 0.25));
  CFRelease(state);
}

// One way to spoil a saved dictionary.
struct Spoil {
  const char* what;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*apply)(CFMutableDictionaryRef);
};

// Each entry spoils a single key, so a refusal can be put down to that key. Together they cover
// missing keys, identity codes of another component, values of the wrong type and data that is too
// short.
const Spoil kSpoils[] = {
    {"no version", [](CFMutableDictionaryRef d) { Put(d, "version", nullptr); }},
    {"no type", [](CFMutableDictionaryRef d) { Put(d, "type", nullptr); }},
    {"no subtype", [](CFMutableDictionaryRef d) { Put(d, "subtype", nullptr); }},
    {"no manufacturer", [](CFMutableDictionaryRef d) { Put(d, "manufacturer", nullptr); }},
    {"no name", [](CFMutableDictionaryRef d) { Put(d, "name", nullptr); }},
    {"another subtype", [](CFMutableDictionaryRef d) { Put(d, "subtype", NewNumber(0x54767133)); }},
    {"another type", [](CFMutableDictionaryRef d) { Put(d, "type", NewNumber(0x61756678)); }},
    {"another manufacturer",
     [](CFMutableDictionaryRef d) { Put(d, "manufacturer", NewNumber(1)); }},
    {"version as a string",
     [](CFMutableDictionaryRef d) { Put(d, "version", CFStringCreateCopy(nullptr, CFSTR("1"))); }},
    {"type as data",
     [](CFMutableDictionaryRef d) { Put(d, "type", NewChunk(std::vector<double>(1, 0.0))); }},
    {"name as a number", [](CFMutableDictionaryRef d) { Put(d, "name", NewNumber(0)); }},
    {"no data", [](CFMutableDictionaryRef d) { Put(d, "data", nullptr); }},
    {"data as a string",
     [](CFMutableDictionaryRef d) { Put(d, "data", CFStringCreateCopy(nullptr, CFSTR("x"))); }},
    {"8 bytes of data",
     [](CFMutableDictionaryRef d) { Put(d, "data", NewChunk(std::vector<double>(1, 0.75))); }},
    {"183 bytes of data",
     [](CFMutableDictionaryRef d) {
       // One byte less than the 184 needed, the closest miss.
       std::vector<UInt8> bytes(183, 0);
       Put(d, "data", CFDataCreate(nullptr, bytes.data(), 183));
     }},
    {"empty data",
     [](CFMutableDictionaryRef d) { Put(d, "data", CFDataCreate(nullptr, nullptr, 0)); }},
};

TEST_F(ClassInfoTest, RefusalsTakeNoValueFromTheDictionary) {
  for (const Spoil& spoil : kSpoils) {
    // Three different values tell where a leak came from: 0.25 is in the dictionary, 0.5 in the
    // preset, 0.9 in the parameters now.
    SetAll(0.25);
    // A fresh dictionary for each entry keeps the spoils from adding up.
    CFMutableDictionaryRef state = Save();
    spoil.apply(state);
    SetAll(0.9);
    plug->ClearEvents();
    EXPECT_EQ(Restore(state), kInvalidValue) << spoil.what;
    // Not even the named preset "Init" (the defaults, 0.5) is restored from a refused dictionary.
    EXPECT_EQ(Values(), std::vector<double>(kParams, 0.9)) << spoil.what;
    EXPECT_TRUE(plug->EventsOf(Call::kOnParamChange).empty()) << spoil.what;
    CFRelease(state);
  }
}

TEST_F(ClassInfoTest, WhatIsNoDictionaryIsRefused) {
  SetAll(0.9);
  // The size passed is right here and only the reference is null, so this is a different refusal
  // from the short size below.
  EXPECT_EQ(Restore(nullptr), kInvalidValue);
  CFStringRef notADictionary = CFStringCreateCopy(nullptr, CFSTR("class info"));
  EXPECT_EQ(Restore(notADictionary), kInvalidValue);
  CFRelease(notADictionary);
  // A host that passes fewer bytes than a reference.
  CFPropertyListRef state = nullptr;
  // Four bytes cannot hold an 8-byte reference, so the size has to be checked before the reference
  // is read.
  EXPECT_EQ(AudioUnitSetProperty(Unit(), kAudioUnitProperty_ClassInfo, G, 0, &state, 4),
            kInvalidValue);
  EXPECT_EQ(Values(), std::vector<double>(kParams, 0.9));
  EXPECT_TRUE(plug->EventsOf(Call::kOnParamChange).empty());
}

TEST_F(ClassInfoTest, AStateThatCannotBeSerialisedLeavesTheDataOut) {
  CFPropertyListRef state = nullptr;
  {
    ScopedAllocationFailure noMemory;  // the chunk cannot grow
    // The call still succeeds: a failed chunk drops one key, not the whole dictionary. The block
    // ends the shortage before the checks that follow.
    ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_ClassInfo, G, 0, &state), noErr);
  }
  ASSERT_NE(state, nullptr);
  const auto dictionary = static_cast<CFDictionaryRef>(state);
  // The six keys less "data". Such a dictionary cannot be restored, as the "no data" entry above
  // shows.
  EXPECT_EQ(CFDictionaryGetCount(dictionary), 5);
  EXPECT_FALSE(CFDictionaryContainsKey(dictionary, CFSTR("data")));
  CFRelease(state);
}

TEST_F(ClassInfoTest, TheFactoryPresetsAreTheHostPresetsAsRecords) {
  CFArrayRef presets = nullptr;
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_FactoryPresets, G, 0, &presets), noErr);
  ASSERT_NE(presets, nullptr);
  ASSERT_EQ(CFArrayGetCount(presets), 1);
  // The array holds plain records, not CoreFoundation objects, hence the cast to a struct and the
  // array's own callbacks for retaining and describing them.
  const auto* record = static_cast<const CFAUPreset*>(CFArrayGetValueAtIndex(presets, 0));
  EXPECT_EQ(record->auPreset.presetNumber, 0);
  char name[16] = {};
  CFStringGetCString(record->auPreset.presetName, name, sizeof(name), kCFStringEncodingUTF8);
  EXPECT_STREQ(name, "Init");
  EXPECT_EQ(record->RetainCount, 1);  // the array's reference alone
  EXPECT_EQ(record->RecordVersion, kCFAUPreset_CurrentVersion);

  // The callback makes a new string, which the test must release.
  CFStringRef description = CFAUPresetArrayCopyDescriptionCallBack(record);
  char text[128] = {};
  CFStringGetCString(description, text, sizeof(text), kCFStringEncodingUTF8);
  EXPECT_STREQ(text, "AUPreset:\npreset number = 0\npreset name = Init");
  CFRelease(description);
  // Releasing the array frees the record and its name: the teardown counts every object.
  CFRelease(presets);
}

TEST_F(ClassInfoTest, ThePresetArrayCannotBeMadeWithoutMemory) {
  // The teardown also checks that the failed attempt left no preset name or record behind.
  MacStandIn_CFFailNextCreations(1);
  CFArrayRef presets = nullptr;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_FactoryPresets, G, 0, &presets),
            coreFoundationUnknownErr);
  EXPECT_EQ(presets, nullptr);
}

}  // namespace

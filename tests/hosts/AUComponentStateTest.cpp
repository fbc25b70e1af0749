// The instrument saved with a host's project and opened again, through the component calls: the
// class info restores every parameter and the engine renders with the restored values; the
// host's tempo reaches the engine before each block.
#include <MacStandIn/CFLiveObjects.h>

#include <string>
#include <vector>

#include "AUComponentFixture.h"
#include "AUProperties.h"

namespace {

using au_test::Param;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitParameterID kMainVolume = 1;   // AmpMainVolume
constexpr AudioUnitParameterID kJetVelocity = 3;  // FuelJetVelocity
constexpr AudioUnitParameterID kTempo = 6;        // HostTempoBpm
constexpr AudioUnitParameterID kSoundfield = 14;  // SoundfieldAmt
constexpr AudioUnitParameterID kNoteGate = 16;    // Voice00_NoteGate
constexpr AudioUnitParameterID kNoteNumber = 17;  // Voice00_NoteNumber
constexpr int kFrames = 512;

class VantorelProjectTest : public au_test::StereoUnitTest {
 protected:
  void Set(AudioUnitParameterID id, float value) {
    ASSERT_EQ(AudioUnitSetParameter(Unit(), id, G, 0, value, 0), noErr);
  }
};

TEST_F(VantorelProjectTest, ASavedProjectPlaysWithItsValuesAgain) {
  const CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 127, 0), noErr);
  Set(kMainVolume, 0.0f);  // the saved project is muted
  Set(kJetVelocity, 0.25f);
  Set(kSoundfield, 0.75f);
  EXPECT_EQ(au_test::RenderPeak(Unit(), 20, kFrames, &sampleTime), 0.0f);

  CFPropertyListRef project = au_host::SaveClassInfo(Unit());
  ASSERT_NE(project, nullptr);

  Set(kMainVolume, 0.75f);
  Set(kJetVelocity, 1.0f);
  Set(kSoundfield, 0.0f);
  EXPECT_GT(au_test::RenderPeak(Unit(), 40, kFrames, &sampleTime), 0.001f);

  EXPECT_EQ(au_host::RestoreClassInfo(Unit(), project), noErr);
  CFRelease(project);
  EXPECT_FLOAT_EQ(Param(Unit(), kMainVolume), 0.0f);
  EXPECT_FLOAT_EQ(Param(Unit(), kJetVelocity), 0.25f);
  EXPECT_FLOAT_EQ(Param(Unit(), kSoundfield), 0.75f);
  // The note still sounds inside the engine; only the restored volume silences it, once the
  // stereo delay lines have played out what they held (at most 1764 samples).
  au_test::RenderPeak(Unit(), 4, kFrames, &sampleTime);
  EXPECT_EQ(au_test::RenderPeak(Unit(), 20, kFrames, &sampleTime), 0.0f);
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
}

// A note is an event, not a setting: a project saved while a key was down reopens silent, in the
// unit that saved it (once the key is up) and in a new one, until MIDI plays a note again.
TEST_F(VantorelProjectTest, AProjectSavedDuringANoteReopensSilent) {
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 127, 0), noErr);
  ASSERT_GT(au_test::RenderPeak(Unit(), 40, kFrames, &sampleTime), 0.001f);
  CFPropertyListRef project = au_host::SaveClassInfo(Unit());
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x80, 60, 0, 0), noErr);
  au_test::RenderPeak(Unit(), 200, kFrames, &sampleTime);  // the release plays out
  ASSERT_EQ(au_test::RenderPeak(Unit(), 4, kFrames, &sampleTime), 0.0f);

  EXPECT_EQ(au_host::RestoreClassInfo(Unit(), project), noErr);
  EXPECT_EQ(au_test::RenderPeak(Unit(), 40, kFrames, &sampleTime), 0.0f) << "the same unit";
  EXPECT_EQ(Param(Unit(), kNoteGate), 0.0f);

  au_host::AUInstance reopened(au_test::Vantorel().Get());
  ASSERT_EQ(reopened.OpenStatus(), noErr);
  ASSERT_EQ(AudioUnitInitialize(reopened.Unit()), noErr);
  EXPECT_EQ(au_host::RestoreClassInfo(reopened.Unit(), project), noErr);
  double reopenedTime = 0.0;
  EXPECT_EQ(au_test::RenderPeak(reopened.Unit(), 40, kFrames, &reopenedTime), 0.0f) << "a new unit";
  EXPECT_EQ(Param(reopened.Unit(), kNoteGate), 0.0f);
  CFRelease(project);

  // MIDI still plays the restored unit.
  ASSERT_EQ(MusicDeviceMIDIEvent(reopened.Unit(), 0x90, 64, 100, 0), noErr);
  EXPECT_GT(au_test::RenderPeak(reopened.Unit(), 40, kFrames, &reopenedTime), 0.001f);
  EXPECT_EQ(Param(reopened.Unit(), kNoteNumber), 64.0f);
}

TEST_F(VantorelProjectTest, AProjectOfAnotherUnitIsRefused) {
  CFPropertyListRef project = au_host::SaveClassInfo(Unit());
  ASSERT_NE(project, nullptr);
  CFMutableDictionaryRef other = CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  const auto saved = static_cast<CFDictionaryRef>(project);
  for (const char* key : {"version", "type", "manufacturer", "name", "data"}) {
    CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    CFDictionarySetValue(other, name, CFDictionaryGetValue(saved, name));
    CFRelease(name);
  }
  const SInt32 bonfire = 0x42667265;  // another subtype
  CFNumberRef subtype = CFNumberCreate(nullptr, kCFNumberSInt32Type, &bonfire);
  CFDictionarySetValue(other, CFSTR("subtype"), subtype);
  CFRelease(subtype);
  Set(kJetVelocity, 0.9f);
  EXPECT_EQ(au_host::RestoreClassInfo(Unit(), other), kAudioUnitErr_InvalidPropertyValue);
  EXPECT_FLOAT_EQ(Param(Unit(), kJetVelocity), 0.9f);
  CFRelease(other);
  CFRelease(project);
}

// An editable copy of a saved project, which the caller releases.
CFMutableDictionaryRef EditableCopy(CFDictionaryRef saved) {
  CFMutableDictionaryRef copy = CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  const CFIndex count = CFDictionaryGetCount(saved);
  std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
  CFDictionaryGetKeysAndValues(saved, keys.data(), values.data());
  for (CFIndex i = 0; i < count; ++i) CFDictionarySetValue(copy, keys[i], values[i]);
  return copy;
}

// Replaces (value given, which the dictionary takes over) or removes (null) a key.
void PutKey(CFMutableDictionaryRef dictionary, CFStringRef key, CFTypeRef value) {
  if (value) {
    CFDictionarySetValue(dictionary, key, value);
    CFRelease(value);
  } else {
    CFDictionaryRemoveValue(dictionary, key);
  }
}

CFDataRef NewBytes(CFIndex count) {
  std::vector<UInt8> bytes(static_cast<size_t>(count), 0);
  return CFDataCreate(nullptr, bytes.data(), count);
}

// A refused project changes nothing: not the named preset, not one value.
TEST_F(VantorelProjectTest, ARefusedProjectLeavesEveryParameterAsItWas) {
  const struct {
    const char* what;
    CFStringRef key;
    CFTypeRef (*value)();  // null: the key is missing
  } spoils[] = {
      {"no name", CFSTR("name"), nullptr},
      {"name as data", CFSTR("name"), [] { return CFTypeRef(NewBytes(4)); }},
      {"another subtype", CFSTR("subtype"),
       [] {
         const SInt32 other = 0x42667265;
         return CFTypeRef(CFNumberCreate(nullptr, kCFNumberSInt32Type, &other));
       }},
      {"no data", CFSTR("data"), nullptr},
      {"data as a string", CFSTR("data"),
       [] { return CFTypeRef(CFStringCreateCopy(nullptr, CFSTR("x"))); }},
      {"8 bytes of data", CFSTR("data"), [] { return CFTypeRef(NewBytes(8)); }},
      {"183 bytes of data", CFSTR("data"), [] { return CFTypeRef(NewBytes(183)); }},
      {"empty data", CFSTR("data"), [] { return CFTypeRef(NewBytes(0)); }},
  };
  const CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  for (const auto& spoil : spoils) {
    SCOPED_TRACE(spoil.what);
    CFPropertyListRef saved = au_host::SaveClassInfo(Unit());
    ASSERT_NE(saved, nullptr);
    CFMutableDictionaryRef project = EditableCopy(static_cast<CFDictionaryRef>(saved));
    CFRelease(saved);
    PutKey(project, spoil.key, spoil.value ? spoil.value() : nullptr);
    // Away from the named preset "Init", so that restoring it would show.
    Set(kMainVolume, 0.125f);
    Set(kJetVelocity, 0.5f);
    Set(kSoundfield, 0.25f);
    std::vector<float> before;
    for (AudioUnitParameterID id = 0; id < 23; ++id) before.push_back(Param(Unit(), id));
    EXPECT_EQ(au_host::RestoreClassInfo(Unit(), project), kAudioUnitErr_InvalidPropertyValue);
    std::vector<float> after;
    for (AudioUnitParameterID id = 0; id < 23; ++id) after.push_back(Param(Unit(), id));
    EXPECT_EQ(after, before);
    CFRelease(project);
  }
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
}

// The text of a string the unit keeps (not released here); "<null>" for none.
std::string KeptText(CFStringRef string) {
  return string ? au_host::TakeText(static_cast<CFStringRef>(CFRetain(string))) : "<null>";
}

// What the unit reports as its present preset: through 36 and 28 (number and name), and the name
// the next class info saves.
struct PresetReport {
  SInt32 present, current;
  std::string presentName, currentName, savedName;
};

PresetReport ReportOf(AudioUnit unit) {
  PresetReport report = {};
  AUPreset preset = {};
  EXPECT_EQ(au_host::GetValue(unit, kAudioUnitProperty_PresentPreset, G, 0, &preset), noErr);
  report.present = preset.presetNumber;
  report.presentName = au_host::TakeText(preset.presetName);  // the host's to release
  EXPECT_EQ(au_host::GetValue(unit, kAudioUnitProperty_CurrentPreset, G, 0, &preset), noErr);
  report.current = preset.presetNumber;
  report.currentName = KeptText(preset.presetName);  // the unit's
  CFPropertyListRef project = au_host::SaveClassInfo(unit);
  EXPECT_NE(project, nullptr);
  if (!project) return report;
  const void* name = CFDictionaryGetValue(static_cast<CFDictionaryRef>(project), CFSTR("name"));
  report.savedName = KeptText(static_cast<CFStringRef>(name));
  CFRelease(project);
  return report;
}

// Factory preset 0 and a host's own preset {-1, name} are taken through either property; a number
// that names no preset, or a host preset without a name, is refused and changes nothing. The host
// preset's name stays until a factory preset is chosen or a project restored.
TEST_F(VantorelProjectTest, ThePresentPresetIsAFactoryPresetOrTheHostsOwn) {
  const struct {
    const char* what;
    SInt32 number;
    const char* name;  // null: none
    OSStatus status;
    SInt32 reported;
    const char* reportedName;
  } steps[] = {
      {"a preset of the host's", -1, "Campfire", noErr, -1, "Campfire"},
      {"a number naming no preset", 7, nullptr, kAudioUnitErr_InvalidPropertyValue, -1, "Campfire"},
      {"a host preset without a name", -1, nullptr, kAudioUnitErr_InvalidPropertyValue, -1,
       "Campfire"},
      {"the factory preset", 0, nullptr, noErr, 0, "Init"},
      {"7 again", 7, "Seven", kAudioUnitErr_InvalidPropertyValue, 0, "Init"},
      {"another of the host's", -2, "Ember", noErr, -1, "Ember"},
  };
  for (AudioUnitPropertyID property :
       {kAudioUnitProperty_PresentPreset, kAudioUnitProperty_CurrentPreset}) {
    SCOPED_TRACE(property);
    au_host::AUInstance fresh(au_test::Vantorel().Get());
    ASSERT_EQ(fresh.OpenStatus(), noErr);
    const AudioUnit unit = fresh.Unit();
    CFPropertyListRef project = au_host::SaveClassInfo(unit);
    ASSERT_NE(project, nullptr);
    for (const auto& step : steps) {
      SCOPED_TRACE(step.what);
      ASSERT_EQ(AudioUnitSetParameter(unit, kMainVolume, G, 0, 0.125f, 0), noErr);
      CFStringRef name = step.name
                             ? CFStringCreateWithCString(nullptr, step.name, kCFStringEncodingUTF8)
                             : nullptr;
      const AUPreset preset = {step.number, name};
      EXPECT_EQ(au_host::SetValue(unit, property, G, 0, preset), step.status);
      if (name) CFRelease(name);
      // Only the factory preset sets the values; a refused set leaves them too.
      EXPECT_FLOAT_EQ(Param(unit, kMainVolume), step.number == 0 ? 0.75f : 0.125f);
      const PresetReport report = ReportOf(unit);
      EXPECT_EQ(report.present, step.reported);
      EXPECT_EQ(report.current, step.reported);
      EXPECT_EQ(report.presentName, step.reportedName);
      EXPECT_EQ(report.currentName, step.reportedName);
      EXPECT_EQ(report.savedName, step.reportedName);
    }
    EXPECT_EQ(au_host::RestoreClassInfo(unit, project), noErr);
    CFRelease(project);
    const PresetReport restored = ReportOf(unit);
    EXPECT_EQ(restored.present, 0);
    EXPECT_EQ(restored.currentName, "Init");
    EXPECT_EQ(restored.savedName, "Init");
  }
}

OSStatus NinetyBeatsPerMinute(void*, Float64* beat, Float64* tempo) {
  *beat = 0.0;
  *tempo = 90.0;
  return noErr;
}

TEST_F(VantorelProjectTest, TheHostTempoReachesTheEngineBeforeEachBlock) {
  EXPECT_FLOAT_EQ(Param(Unit(), kTempo), 120.0f);
  HostCallbackInfo callbacks = {};
  callbacks.beatAndTempoProc = &NinetyBeatsPerMinute;
  ASSERT_EQ(au_host::SetHostCallbacks(Unit(), callbacks), noErr);
  au_test::RenderPeak(Unit(), 1, kFrames, &sampleTime);
  EXPECT_FLOAT_EQ(Param(Unit(), kTempo), 90.0f);
}

TEST_F(VantorelProjectTest, TheHostListsTheInitPreset) {
  CFArrayRef presets = nullptr;
  ASSERT_EQ(au_host::GetValue(Unit(), kAudioUnitProperty_FactoryPresets, G, 0, &presets), noErr);
  ASSERT_EQ(CFArrayGetCount(presets), 1);
  const auto* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets, 0));
  EXPECT_EQ(preset->presetNumber, 0);
  char name[16] = {};
  CFStringGetCString(preset->presetName, name, sizeof(name), kCFStringEncodingUTF8);
  EXPECT_STREQ(name, "Init");
  CFRelease(presets);
}

}  // namespace

// The instrument saved with a host's project and opened again, through the component calls: the
// class info restores every parameter and the engine renders with the restored values; the
// host's tempo reaches the engine before each block.
#include <MacStandIn/CFLiveObjects.h>

#include "AUComponentFixture.h"
#include "AUProperties.h"

namespace {

using au_test::Param;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitParameterID kMainVolume = 1;   // AmpMainVolume
constexpr AudioUnitParameterID kJetVelocity = 3;  // FuelJetVelocity
constexpr AudioUnitParameterID kTempo = 6;        // HostTempoBpm
constexpr AudioUnitParameterID kSoundfield = 14;  // SoundfieldAmt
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

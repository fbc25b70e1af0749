// The property and parameter roads as a careless host drives them: a get call without a buffer,
// a parameter read without a value pointer, a sample rate too small to render at, a maximum frame
// count that cannot be allocated, and the two preset properties' ownership of the name they
// hand out.
#include <MacStandIn/CFLiveObjects.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AUPlugFixture.h"
#include "AUProperties.h"
#include "WDL_Alloc.h"

namespace {

using au_host::FloatFormat;
using au_host::GetInfo;
using au_host::GetValue;
using au_host::SetValue;
using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr OSStatus kInvalidValue = kAudioUnitErr_InvalidPropertyValue;

// Hosts ask for a value's size with a get call that passes no buffer: every property, scope and
// element answers it exactly as the info call, and nothing is created.
TEST_F(AUPlugTest, AGetWithoutABufferAnswersAsTheInfoCall) {
  const CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  std::vector<AudioUnitPropertyID> ids;
  for (AudioUnitPropertyID id = 0; id <= 64; ++id) ids.push_back(id);
  ids.push_back(kMusicDeviceProperty_InstrumentCount);
  int answered = 0;
  std::string differing;  // "id/scope/element" of each call that answered otherwise
  for (AudioUnitPropertyID id : ids) {
    for (AudioUnitScope scope : {0u, 1u, 2u, 4u}) {
      for (AudioUnitElement element : {0u, 1u, 14u, 23u}) {
        const au_host::PropertyInfo info = GetInfo(Unit(), id, scope, element);
        UInt32 size = 0xFFFFFFFFu;
        const OSStatus status = AudioUnitGetProperty(Unit(), id, scope, element, nullptr, &size);
        // Without a size pointer either, the call still answers and writes nothing.
        const OSStatus noSize = AudioUnitGetProperty(Unit(), id, scope, element, nullptr, nullptr);
        if (status != info.status || size != info.size || noSize != info.status) {
          differing += " " + std::to_string(id) + "/" + std::to_string(scope) + "/" +
                       std::to_string(element);
        }
        if (info.status == noErr) ++answered;
      }
    }
  }
  EXPECT_EQ(differing, "");
  EXPECT_GT(answered, 40);
  UInt32 size = 0;
  EXPECT_EQ(AudioUnitGetProperty(Unit(), kAudioUnitProperty_ParameterList, G, 0, nullptr, &size),
            noErr);
  EXPECT_EQ(size, 92u);
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
}

// Through the selector and through the fast-dispatch function.
TEST_F(AUPlugTest, AParameterReadWithoutAValuePointerIsAnError) {
  EXPECT_EQ(AudioUnitGetParameter(Unit(), 1, G, 0, nullptr), paramErr);
  AudioUnitGetParameterProc getParam = nullptr;
  ASSERT_EQ(
      GetValue(Unit(), kAudioUnitProperty_FastDispatch, G, kAudioUnitGetParameterSelect, &getParam),
      noErr);
  EXPECT_EQ(getParam(plug, 1, G, 0, nullptr), paramErr);
  AudioUnitParameterValue value = -1.0f;
  EXPECT_EQ(getParam(plug, 1, G, 0, &value), noErr);
  EXPECT_EQ(value, 0.5f);
}

// Rates far below any host's, where the engine renders no numbers, come in neither by the
// sample-rate property nor in a stream format.
TEST_F(AUPlugTest, SampleRatesBelowOneKilohertzAreRefused) {
  for (double rate : {5e-324, 1e-300, 0.5, 1.0, 1.9148, 45.0, 999.9}) {
    EXPECT_EQ(SetValue<Float64>(Unit(), kAudioUnitProperty_SampleRate, G, 0, rate), kInvalidValue)
        << rate;
    EXPECT_EQ(SetValue(Unit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                       FloatFormat(2, rate)),
              kInvalidValue)
        << rate;
  }
  EXPECT_EQ(plug->GetSampleRate(), 44100.0);
  EXPECT_EQ(plug->GetOutputBus(0)->HostChannels, -1);
  EXPECT_TRUE(plug->EventsOf(Call::kReset).empty());
  EXPECT_EQ(SetValue<Float64>(Unit(), kAudioUnitProperty_SampleRate, G, 0, 1000.0), noErr);
  EXPECT_EQ(plug->GetSampleRate(), 1000.0);
}

// The first growth the resize asks for is refused: the host hears of it, and nothing is reset.
TEST_F(AUPlugTest, MaximumFramesThatCannotBeAllocatedAreAnError) {
  static int requests;
  requests = 0;
  WDL_SetReallocFunc([](void* ptr, std::size_t bytes) -> void* {
    return ++requests == 1 ? nullptr : std::realloc(ptr, bytes);
  });
  const OSStatus status =
      SetValue<UInt32>(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, 4096);
  WDL_SetReallocFunc(nullptr);
  EXPECT_EQ(status, memFullErr);
  EXPECT_EQ(plug->GetBlockSize(), 1024);
  UInt32 frames = 0;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, &frames), noErr);
  EXPECT_EQ(frames, 1024u);
  EXPECT_TRUE(plug->EventsOf(Call::kReset).empty());
}

std::string Text(CFStringRef string) {
  char text[256] = {};
  if (string) CFStringGetCString(string, text, sizeof(text), kCFStringEncodingUTF8);
  return text;
}

// The older current-preset property hands out a name the unit keeps (the host retains it to keep
// it); only the present-preset property hands over a new one. Nothing leaks either way.
TEST_F(AUPlugTest, OnlyThePresentPresetHandsOverItsName) {
  const CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  const CFIndex overReleasesBefore = MacStandIn_CFOverReleaseCount();
  AUPreset first = {-1, nullptr};
  AUPreset again = {-1, nullptr};
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_CurrentPreset, G, 0, &first), noErr);
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_CurrentPreset, G, 0, &again), noErr);
  EXPECT_EQ(Text(first.presetName), "Init");
  EXPECT_EQ(again.presetName, first.presetName);
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore + 1);  // the unit's own

  // A renamed preset: a string of the new name.
  plug->ModifyCurrentPreset("Warm embers");
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_CurrentPreset, G, 0, &again), noErr);
  EXPECT_EQ(Text(again.presetName), "Warm embers");
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore + 1);

  for (int i = 0; i < 3; ++i) {
    AUPreset present = {-1, nullptr};
    ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_PresentPreset, G, 0, &present), noErr);
    EXPECT_NE(present.presetName, again.presetName);
    EXPECT_EQ(au_host::TakeText(present.presetName), "Warm embers");
  }
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore + 1);
  unit->Close();
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
  EXPECT_EQ(MacStandIn_CFOverReleaseCount(), overReleasesBefore);
}

}  // namespace

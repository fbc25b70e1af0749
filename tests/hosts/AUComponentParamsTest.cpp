// The instrument's parameters as an Audio Unit host reads and sets them through the component:
// their address (global scope, element 0), their description, and changes scheduled for the next
// block, immediate and ramped.
#include <cmath>
#include <functional>

#include "AUComponentFixture.h"
#include "AUProperties.h"

namespace {

using au_test::Param;
using au_test::StereoUnitTest;
using au_test::VantorelUnitTest;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitParameterID kJetVelocity = 3;  // FuelJetVelocity

AudioUnitParameterEvent Immediate(AudioUnitParameterID id, AudioUnitElement element, float value) {
  AudioUnitParameterEvent event = {};
  event.scope = G;
  event.element = element;
  event.parameter = id;
  event.eventType = kParameterEvent_Immediate;
  event.eventValues.immediate.value = value;
  return event;
}

AudioUnitParameterEvent Ramp(AudioUnitParameterID id, SInt32 start, UInt32 frames, float from,
                             float to) {
  AudioUnitParameterEvent event = {};
  event.scope = G;
  event.parameter = id;
  event.eventType = kParameterEvent_Ramped;
  event.eventValues.ramp.startBufferOffset = start;
  event.eventValues.ramp.durationInFrames = frames;
  event.eventValues.ramp.startValue = from;
  event.eventValues.ramp.endValue = to;
  return event;
}

constexpr int kFrames = 512;

// The instrument applies parameters per block: a ramp's end value takes effect with the block the
// ramp ends in, as an immediate event takes effect with the block after it.
TEST_F(StereoUnitTest, AScheduledRampEndsAtItsEndValueWithTheBlockItEndsIn) {
  constexpr AudioUnitParameterID kSoundfield = 14;  // SoundfieldAmt
  constexpr AudioUnitParameterID kFadeInOut = 0;    // AmpFadeInOut
  ASSERT_EQ(AudioUnitSetParameter(Unit(), kJetVelocity, G, 0, 0.25f, 0), noErr);
  ASSERT_EQ(AudioUnitSetParameter(Unit(), kSoundfield, G, 0, 0.25f, 0), noErr);
  ASSERT_EQ(AudioUnitSetParameter(Unit(), kFadeInOut, G, 0, 0.25f, 0), noErr);
  const AudioUnitParameterEvent events[] = {
      Ramp(kJetVelocity, 0, 64, 0.25f, 0.875f),        // ends in this block
      Ramp(kSoundfield, 256, kFrames, 0.25f, 0.625f),  // ends in the next one
      Ramp(kFadeInOut, 0, 4 * kFrames, 0.25f, 0.5f),   // overtaken by the event after it
      Immediate(kFadeInOut, 0, 0.75f),
  };
  ASSERT_EQ(AudioUnitScheduleParameters(Unit(), events, 4), noErr);
  EXPECT_FLOAT_EQ(Param(Unit(), kFadeInOut), 0.75f);

  au_test::RenderPeak(Unit(), 1, kFrames, &sampleTime);
  EXPECT_FLOAT_EQ(Param(Unit(), kJetVelocity), 0.875f);
  EXPECT_FLOAT_EQ(Param(Unit(), kSoundfield), 0.25f);
  au_test::RenderPeak(Unit(), 1, kFrames, &sampleTime);
  EXPECT_FLOAT_EQ(Param(Unit(), kSoundfield), 0.625f);
  au_test::RenderPeak(Unit(), 4, kFrames, &sampleTime);
  EXPECT_FLOAT_EQ(Param(Unit(), kFadeInOut), 0.75f);
  EXPECT_FLOAT_EQ(Param(Unit(), kJetVelocity), 0.875f);
}

// A ramp stands for the host's automation until it ends; any later value replaces it. A set of
// the same parameter by any other road drops its ramp and leaves every other ramp running; a reset,
// an uninitialise, a restored project and a chosen preset drop them all. Each case: two ramps
// (four blocks long) under way for one block, then the change and a block for it to take effect;
// no ramp may land on top of the value it left.
TEST_F(StereoUnitTest, ALaterChangeDropsTheRampsItReplaces) {
  constexpr AudioUnitParameterID kSoundfield = 14;  // SoundfieldAmt
  constexpr float kJetEnd = 0.875f, kSoundfieldEnd = 0.625f;
  CFPropertyListRef project = nullptr;
  const struct {
    const char* what;
    std::function<void(AudioUnit)> change;
    bool dropsEveryRamp;
  } cases[] = {
      {"the host's set", [](AudioUnit u) { AudioUnitSetParameter(u, kJetVelocity, G, 0, 0.1f, 0); },
       false},
      {"a MIDI controller's move", [](AudioUnit u) { MusicDeviceMIDIEvent(u, 0xB0, 4, 20, 0); },
       false},
      {"a restored project",
       [&project](AudioUnit u) { EXPECT_EQ(au_host::RestoreClassInfo(u, project), noErr); }, true},
      {"a chosen preset",
       [](AudioUnit u) {
         const AUPreset init = {0, nullptr};
         EXPECT_EQ(au_host::SetValue(u, kAudioUnitProperty_PresentPreset, G, 0, init), noErr);
       },
       true},
      {"a reset", [](AudioUnit u) { EXPECT_EQ(AudioUnitReset(u, G, 0), noErr); }, true},
      {"an uninitialise",
       [](AudioUnit u) {
         EXPECT_EQ(AudioUnitUninitialize(u), noErr);
         EXPECT_EQ(AudioUnitInitialize(u), noErr);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(AudioUnitSetParameter(Unit(), kJetVelocity, G, 0, 0.25f, 0), noErr);
    ASSERT_EQ(AudioUnitSetParameter(Unit(), kSoundfield, G, 0, 0.25f, 0), noErr);
    if (!project) project = au_host::SaveClassInfo(Unit());
    ASSERT_NE(project, nullptr);
    const AudioUnitParameterEvent ramps[] = {
        Ramp(kJetVelocity, 0, 4 * kFrames, 0.25f, kJetEnd),
        Ramp(kSoundfield, 0, 4 * kFrames, 0.25f, kSoundfieldEnd),
    };
    ASSERT_EQ(AudioUnitScheduleParameters(Unit(), ramps, 2), noErr);
    au_test::RenderPeak(Unit(), 1, kFrames, &sampleTime);
    c.change(Unit());
    au_test::RenderPeak(Unit(), 1, kFrames, &sampleTime);
    const float jetSet = Param(Unit(), kJetVelocity);
    const float soundfieldSet = Param(Unit(), kSoundfield);
    ASSERT_NE(jetSet, kJetEnd);
    au_test::RenderPeak(Unit(), 5, kFrames, &sampleTime);
    EXPECT_EQ(Param(Unit(), kJetVelocity), jetSet);
    EXPECT_EQ(Param(Unit(), kSoundfield), c.dropsEveryRamp ? soundfieldSet : kSoundfieldEnd);
  }
  CFRelease(project);
}

// A ramp is checked as an immediate event is: one the unit could not apply is refused at once,
// and nothing of it comes with the next block.
TEST_F(StereoUnitTest, ARampThatNamesNoParameterIsRefused) {
  AudioUnitParameterEvent events[] = {Ramp(23, 0, 64, 0.0f, 1.0f),
                                      Ramp(kJetVelocity, 0, 64, 0.0f, 1.0f)};
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), events, 1), kAudioUnitErr_InvalidElement);
  events[1].element = 1;
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), events + 1, 1), kAudioUnitErr_InvalidElement);
  events[1].element = 0;
  events[1].scope = kAudioUnitScope_Output;
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), events + 1, 1), kAudioUnitErr_InvalidProperty);
  events[1].scope = G;
  events[1].eventValues.ramp.endValue = std::nanf("");
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), events + 1, 1), kAudioUnitErr_InvalidPropertyValue);
  const float before = Param(Unit(), kJetVelocity);
  au_test::RenderPeak(Unit(), 1, kFrames, &sampleTime);
  EXPECT_EQ(Param(Unit(), kJetVelocity), before);
}

AudioUnitParameterInfo InfoOf(AudioUnit unit, AudioUnitParameterID id) {
  AudioUnitParameterInfo info = {};
  EXPECT_EQ(au_host::GetValue(unit, kAudioUnitProperty_ParameterInfo, G, id, &info), noErr);
  if (info.cfNameString) CFRelease(info.cfNameString);
  if (info.unitName) CFRelease(info.unitName);
  return info;
}

// A host's "reset to default" sets the default it read: the parameter's own, not its value.
TEST_F(VantorelUnitTest, TheDescribedDefaultStaysWhenTheValueMoves) {
  au_host::AUInstance untouched(au_test::Vantorel().Get());  // every value still its default
  ASSERT_EQ(untouched.OpenStatus(), noErr);
  for (AudioUnitParameterID id = 0; id < 23; ++id) {
    SCOPED_TRACE(id);
    const float byDefault = Param(untouched.Unit(), id);
    const AudioUnitParameterInfo info = InfoOf(Unit(), id);
    const float moved = info.maxValue != byDefault ? info.maxValue : info.minValue;
    ASSERT_EQ(AudioUnitSetParameter(Unit(), id, G, 0, moved, 0), noErr);
    ASSERT_NE(Param(Unit(), id), byDefault);
    EXPECT_EQ(InfoOf(Unit(), id).defaultValue, byDefault);
  }
}

// Every road to a parameter refuses an element other than 0 and changes nothing; the scope is
// looked at first, as before.
TEST_F(VantorelUnitTest, ParametersLiveAtElementZeroOnly) {
  AudioUnitSetParameterProc setProc = nullptr;
  AudioUnitGetParameterProc getProc = nullptr;
  ASSERT_EQ(au_host::GetValue(Unit(), kAudioUnitProperty_FastDispatch, G,
                              kAudioUnitSetParameterSelect, &setProc),
            noErr);
  ASSERT_EQ(au_host::GetValue(Unit(), kAudioUnitProperty_FastDispatch, G,
                              kAudioUnitGetParameterSelect, &getProc),
            noErr);
  void* storage = GetComponentInstanceStorage(Unit());
  ASSERT_EQ(AudioUnitSetParameter(Unit(), kJetVelocity, G, 0, 0.25f, 0), noErr);
  for (AudioUnitElement element : {1u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(element);
    EXPECT_EQ(AudioUnitSetParameter(Unit(), kJetVelocity, G, element, 0.75f, 0),
              kAudioUnitErr_InvalidElement);
    EXPECT_EQ(setProc(storage, kJetVelocity, G, element, 0.75f, 0), kAudioUnitErr_InvalidElement);
    const AudioUnitParameterEvent event = Immediate(kJetVelocity, element, 0.75f);
    EXPECT_EQ(AudioUnitScheduleParameters(Unit(), &event, 1), kAudioUnitErr_InvalidElement);
    AudioUnitParameterValue value = -1.0f;
    EXPECT_EQ(AudioUnitGetParameter(Unit(), kJetVelocity, G, element, &value),
              kAudioUnitErr_InvalidElement);
    EXPECT_EQ(getProc(storage, kJetVelocity, G, element, &value), kAudioUnitErr_InvalidElement);
    EXPECT_EQ(value, -1.0f);
    EXPECT_FLOAT_EQ(Param(Unit(), kJetVelocity), 0.25f);
    EXPECT_EQ(AudioUnitSetParameter(Unit(), kJetVelocity, kAudioUnitScope_Input, element, 0.75f, 0),
              kAudioUnitErr_InvalidProperty);
  }
}

}  // namespace

// The instrument's parameters as an Audio Unit host reads and sets them through the component:
// their address (global scope, element 0), their description, and changes scheduled for the next
// block, immediate and ramped.
#include <vector>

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

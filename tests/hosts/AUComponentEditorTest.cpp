// The unit's editor, in the host's own process as a host opens it, meeting what the host
// scheduled: a knob turned while its parameter's ramp is under way replaces the ramp.
#include <gtest/gtest.h>

#include "AUComponentFixture.h"
#include "AUInProcessVantorel.h"
#include "EditorDriver.h"
#include "InstrumentFixture.h"

namespace {

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitParameterID kJetVelocity = 3;  // FuelJetVelocity
constexpr AudioUnitParameterID kSoundfield = 14;  // SoundfieldAmt
constexpr int kJetVelocityKnob = 9;               // its control in the editor
constexpr int kFrames = 512;

using au_test::InProcessVantorel;

AudioUnitParameterEvent Ramp(AudioUnitParameterID id, float to) {
  AudioUnitParameterEvent event = {};
  event.scope = G;
  event.parameter = id;
  event.eventType = kParameterEvent_Ramped;
  event.eventValues.ramp.durationInFrames = 4 * kFrames;
  event.eventValues.ramp.endValue = to;
  return event;
}

// The user turns the knob during the ramp: the knob's value stays, and the ramp of the other
// parameter still ends where the host said.
TEST(AUComponentEditor, AKnobTurnedDuringItsRampReplacesTheRamp) {
  ASSERT_TRUE(InProcessVantorel().IsValid()) << InProcessVantorel().Error();
  au_host::AUInstance instance(InProcessVantorel().Get());
  ASSERT_EQ(instance.OpenStatus(), noErr);
  const AudioUnit unit = instance.Unit();
  ASSERT_EQ(AudioUnitInitialize(unit), noErr);
  Vantorel* plug = vantorel_hosts::InstrumentOf(unit);
  ASSERT_NE(plug, nullptr);
  instrument_test::EditorOf(*plug)->OpenWindow(nullptr);
  ASSERT_EQ(AudioUnitSetParameter(unit, kJetVelocity, G, 0, 0.25f, 0), noErr);
  ASSERT_EQ(AudioUnitSetParameter(unit, kSoundfield, G, 0, 0.25f, 0), noErr);
  const AudioUnitParameterEvent ramps[] = {Ramp(kJetVelocity, 0.875f), Ramp(kSoundfield, 0.625f)};
  ASSERT_EQ(AudioUnitScheduleParameters(unit, ramps, 2), noErr);
  double sampleTime = 0.0;
  au_test::RenderPeak(unit, 1, kFrames, &sampleTime);

  const IRECT* knob = plug->GetGraphics()->GetControl(kJetVelocityKnob)->GetRECT();
  IMouseMod none;
  {
    WDL_MutexLock lock(plug->GetInstanceMutex());
    plug->GetGraphics()->OnMouseWheel((knob->Left + knob->Right) / 2,
                                      (knob->Top + knob->Bottom) / 2, &none, 3);
  }
  const float turned = au_test::Param(unit, kJetVelocity);
  ASSERT_NE(turned, 0.25f);  // the wheel moved the knob

  au_test::RenderPeak(unit, 5, kFrames, &sampleTime);
  EXPECT_EQ(au_test::Param(unit, kJetVelocity), turned);
  EXPECT_EQ(au_test::Param(unit, kSoundfield), 0.625f);
}

}  // namespace

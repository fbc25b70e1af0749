// The unit's editor, in the host's own process as a host opens it, meeting what the host
// scheduled: a knob turned or a preset file loaded while a parameter's ramp is under way replaces
// the ramp.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AUComponentFixture.h"
#include "AUInProcessVantorel.h"
#include "EditorDriver.h"
#include "InstrumentFixture.h"
#include "ScratchFolder.h"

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

// A unit whose editor is open, with ramps of jet velocity (from 0.25 to 0.875) and soundfield
// (from 0.25 to 0.625) under way: one block of their four has been rendered.
class RampsUnderWay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InProcessVantorel().IsValid()) << InProcessVantorel().Error();
    instance = std::make_unique<au_host::AUInstance>(InProcessVantorel().Get());
    ASSERT_EQ(instance->OpenStatus(), noErr);
    unit = instance->Unit();
    ASSERT_EQ(AudioUnitInitialize(unit), noErr);
    plug = vantorel_hosts::InstrumentOf(unit);
    ASSERT_NE(plug, nullptr);
    instrument_test::EditorOf(*plug)->OpenWindow(nullptr);
    ASSERT_EQ(AudioUnitSetParameter(unit, kJetVelocity, G, 0, 0.25f, 0), noErr);
    ASSERT_EQ(AudioUnitSetParameter(unit, kSoundfield, G, 0, 0.25f, 0), noErr);
    const AudioUnitParameterEvent ramps[] = {Ramp(kJetVelocity, 0.875f), Ramp(kSoundfield, 0.625f)};
    ASSERT_EQ(AudioUnitScheduleParameters(unit, ramps, 2), noErr);
    au_test::RenderPeak(unit, 1, kFrames, &sampleTime);
  }
  // Renders past the ramps' end.
  void RenderPastTheRamps() { au_test::RenderPeak(unit, 5, kFrames, &sampleTime); }

  std::unique_ptr<au_host::AUInstance> instance;
  AudioUnit unit = nullptr;
  Vantorel* plug = nullptr;
  double sampleTime = 0.0;
};

// The user turns the knob during the ramp: the knob's value stays, and the ramp of the other
// parameter still ends where the host said.
TEST_F(RampsUnderWay, AKnobTurnedDuringItsRampReplacesTheRamp) {
  const IRECT* knob = plug->GetGraphics()->GetControl(kJetVelocityKnob)->GetRECT();
  IMouseMod none;
  {
    WDL_MutexLock lock(plug->GetInstanceMutex());
    plug->GetGraphics()->OnMouseWheel((knob->Left + knob->Right) / 2,
                                      (knob->Top + knob->Bottom) / 2, &none, 3);
  }
  const float turned = au_test::Param(unit, kJetVelocity);
  ASSERT_NE(turned, 0.25f);  // the wheel moved the knob

  RenderPastTheRamps();
  EXPECT_EQ(au_test::Param(unit, kJetVelocity), turned);
  EXPECT_EQ(au_test::Param(unit, kSoundfield), 0.625f);
}

// The user loads a preset file during the ramps: the file's values stay, for the parameters whose
// ramps were under way too.
TEST_F(RampsUnderWay, APresetFileLoadedDuringTheRampsReplacesThem) {
  test_support::ScratchFolder folder;
  const std::string preset = folder / "Turbine.vantorelpreset";
  ASSERT_TRUE(test_support::WriteFile(
      preset,
      "<Company>Tavo Audio</Company><Product>Vantorel</Product><Version>1.0.0</Version>"
      "<FuelJetVelocity>0.75</FuelJetVelocity><SoundfieldAmt>0.5</SoundfieldAmt>"));
  {
    WDL_MutexLock lock(plug->GetInstanceMutex());
    ASSERT_TRUE(vantorel_hosts::LoadPresetThroughEditor(plug, preset));
  }
  ASSERT_EQ(au_test::Param(unit, kJetVelocity), 0.75f);

  RenderPastTheRamps();
  EXPECT_EQ(au_test::Param(unit, kJetVelocity), 0.75f);
  EXPECT_EQ(au_test::Param(unit, kSoundfield), 0.5f);
}

}  // namespace

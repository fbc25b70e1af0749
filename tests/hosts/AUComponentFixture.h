// The instrument's component code loaded once per test program, an open instance per test, and
// helpers that read parameters and render blocks through the component calls.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AUProperties.h"
#include "AUTestHost.h"

namespace au_test {

inline au_host::AUComponent& Vantorel() {
  static au_host::AUComponent* component = new au_host::AUComponent(
      au_host::kVantorelComponentPath, au_host::kVantorelEntryName, au_host::VantorelDescription());
  return *component;
}

class VantorelUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
    unit = std::make_unique<au_host::AUInstance>(Vantorel().Get());
    ASSERT_EQ(unit->OpenStatus(), noErr);
  }
  AudioUnit Unit() const { return unit->Unit(); }

  std::unique_ptr<au_host::AUInstance> unit;
};

// An open unit with the stereo float formats a host sets on both sides, initialised.
class StereoUnitTest : public VantorelUnitTest {
 protected:
  void SetUp() override {
    VantorelUnitTest::SetUp();
    for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output}) {
      const AudioStreamBasicDescription format = au_host::FloatFormat(2);
      ASSERT_EQ(AudioUnitSetProperty(Unit(), kAudioUnitProperty_StreamFormat, scope, 0, &format,
                                     sizeof(format)),
                noErr);
    }
    ASSERT_EQ(AudioUnitInitialize(Unit()), noErr);
  }
  double sampleTime = 0.0;
};

// Plain value of a parameter, read through the get-parameter call.
inline float Param(AudioUnit unit, AudioUnitParameterID id) {
  AudioUnitParameterValue value = -12345.0f;
  EXPECT_EQ(AudioUnitGetParameter(unit, id, kAudioUnitScope_Global, 0, &value), noErr);
  return value;
}

// Largest absolute sample of both channels over `blocks` renders of nFrames.
inline float RenderPeak(AudioUnit unit, int blocks, int nFrames, double* sampleTime) {
  au_host::AURenderBuffers buffers(2, nFrames);
  float peak = 0.0f;
  for (int b = 0; b < blocks; ++b) {
    EXPECT_EQ(au_host::RenderBlock(unit, *sampleTime, nFrames, &buffers), noErr);
    *sampleTime += nFrames;
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < nFrames; ++i) {
        const float s = buffers.Channel(c)[i];
        peak = s > peak ? s : (-s > peak ? -s : peak);
      }
    }
  }
  return peak;
}

}  // namespace au_test

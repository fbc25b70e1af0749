// The front-end's dispatcher registered as a component whose open makes a RecordingAUPlug, and
// a test fixture with one open instance of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AUTestHost.h"
#include "RecordingAUPlug.h"

namespace au_plug_test {

inline ComponentDescription RecordingDescription() {
  ComponentDescription description = {};
  description.componentType = kAudioUnitType_MusicDevice;
  description.componentSubType = MakeFourCC("Rcau");
  description.componentManufacturer = MakeFourCC("Test");
  return description;
}

inline ComponentResult FrontEndEntry(ComponentParameters* params, Handle storage) {
  return IPlugAU::IPlugAUEntry(params, storage);
}

inline au_host::AUComponent& RecordingComponent() {
  static au_host::AUComponent* component =
      new au_host::AUComponent(&FrontEndEntry, RecordingDescription());
  return *component;
}

inline RecordingAUPlug* PlugOf(AudioUnit unit) {
  return static_cast<RecordingAUPlug*>(
      static_cast<IPlugAU*>(static_cast<void*>(GetComponentInstanceStorage(unit))));
}

class AUPlugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordingAUPlug::nextConfig = RecordingAUPlug::Config();
    SetUpUnit();
  }
  // Opens the unit with the configuration RecordingAUPlug::nextConfig holds.
  void SetUpUnit() {
    RecordingAUPlug::checkMutex = false;
    unit = std::make_unique<au_host::AUInstance>(RecordingComponent().Get());
    ASSERT_EQ(unit->OpenStatus(), noErr);
    plug = PlugOf(unit->Unit());
    ASSERT_NE(plug, nullptr);
  }
  AudioUnit Unit() const { return unit->Unit(); }

  std::unique_ptr<au_host::AUInstance> unit;
  RecordingAUPlug* plug = nullptr;
};

}  // namespace au_plug_test

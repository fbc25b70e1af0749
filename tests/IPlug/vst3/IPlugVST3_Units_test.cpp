// Units and the program list of the VST3 front-end.
#include <gtest/gtest.h>

#include "RecordingVST3Plug.h"
#include "VST3TestHost.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::Narrow;
using vst3_host::Ref;

// The initialize check uses EXPECT because gtest's ASSERT macros return without a value, which a
// function returning a Ref can't do. A failed initialize is therefore reported and the plug-in
// still handed back; the calling test has to end with terminate.
Ref<RecordingVST3Plug> Initialised(void (*initParams)(IPlugBase*), int nPresets = 1) {
  RecordingVST3Plug::Config config;
  config.initParams = initParams;
  config.nPresets = nPresets;
  Ref<RecordingVST3Plug> plug(new RecordingVST3Plug(config));
  EXPECT_EQ(plug->initialize(nullptr), kResultOk);
  return plug;
}

TEST(IPlugVST3Units, OnlyTheRootUnitWithoutGroups) {
  auto plug = Initialised(nullptr);
  EXPECT_EQ(plug->getUnitCount(), 1);
  UnitInfo info = {};
  ASSERT_EQ(plug->getUnitInfo(0, info), kResultOk);
  EXPECT_EQ(info.id, kRootUnitId);
  EXPECT_EQ(info.parentUnitId, kNoParentUnitId);
  EXPECT_EQ(Narrow(info.name), "Root Unit");
  EXPECT_EQ(info.programListId, kNoProgramListId);
  // With a count of 1 the valid index is 0 alone, so 1 is the first index past the end.
  EXPECT_EQ(plug->getUnitInfo(1, info), kResultFalse);
  EXPECT_EQ(plug->getUnitInfo(-1, info), kResultFalse);
  EXPECT_EQ(plug->getSelectedUnit(), kRootUnitId);
  plug->terminate();
}

TEST(IPlugVST3Units, OneUnitPerGroupUnderTheRoot) {
  auto plug = Initialised(InitMixedParams);
  ASSERT_EQ(plug->getUnitCount(), 3);
  const char* names[] = {"Amp", "Voice"};
  // Index 0 is the root, so groups start at 1 and a unit's index is also its id; names[n - 1] maps
  // unit 2 to "Voice".
  for (int32 n = 1; n <= 2; ++n) {
    UnitInfo info = {};
    ASSERT_EQ(plug->getUnitInfo(n, info), kResultOk);
    EXPECT_EQ(info.id, n);
    EXPECT_EQ(info.parentUnitId, kRootUnitId);
    EXPECT_EQ(Narrow(info.name), names[n - 1]);
    EXPECT_EQ(info.programListId, kNoProgramListId);
  }
  UnitInfo info = {};
  EXPECT_EQ(plug->getUnitInfo(3, info), kResultFalse);
  plug->terminate();
}

// Hosts read the presets through the 'prst' parameter: the list count is 0 while the list's info
// and program names answer.
TEST(IPlugVST3Units, TheProgramListAnswersWhileItsCountIsZero) {
  auto plug = Initialised(nullptr, 3);
  plug->MakeDefaultPreset("Second", 1);
  EXPECT_EQ(plug->getProgramListCount(), 0);
  ProgramListInfo list = {};
  ASSERT_EQ(plug->getProgramListInfo(0, list), kResultOk);
  // The list's id is signed and the parameter id unsigned, so the cast keeps the comparison
  // between like types.
  EXPECT_EQ(static_cast<uint32>(list.id), kPresetParamID);
  EXPECT_EQ(Narrow(list.name), "Factory Presets");
  EXPECT_EQ(list.programCount, 3);
  EXPECT_EQ(plug->getProgramListInfo(1, list), kResultFalse);
  EXPECT_EQ(plug->getProgramListInfo(-1, list), kResultFalse);

  // Preset 2 was never given a name and reads "empty". Indices 3 and -1 lie outside the three
  // programs, yet the call still answers kResultOk and gives an empty name.
  const struct {
    int32 index;
    const char* name;
  } programs[] = {{0, "Init"}, {1, "Second"}, {2, "empty"}, {3, ""}, {-1, ""}};
  for (const auto& p : programs) {
    String128 name;
    // Filling the buffer with '#' first proves that getProgramName writes it: an untouched buffer
    // could otherwise pass for the empty name expected at 3 and -1.
    for (char16& unit : name) unit = u'#';
    ASSERT_EQ(plug->getProgramName(kPresetParamID, p.index, name), kResultOk) << p.index;
    EXPECT_EQ(Narrow(name), p.name) << p.index;
  }
  String128 name = {};
  // The list id is checked, unlike the program index: 0 is not the preset list's id, so the call
  // is refused.
  EXPECT_EQ(plug->getProgramName(0, 0, name), kResultFalse);
  plug->terminate();
}

TEST(IPlugVST3Units, CallsLeftUnimplemented) {
  auto plug = Initialised(nullptr);
  String128 text = {};
  UnitID unit = 5;
  EXPECT_EQ(plug->getProgramInfo(kPresetParamID, 0, "name", text), kNotImplemented);
  EXPECT_EQ(plug->hasProgramPitchNames(kPresetParamID, 0), kNotImplemented);
  EXPECT_EQ(plug->getProgramPitchName(kPresetParamID, 0, 60, text), kNotImplemented);
  EXPECT_EQ(plug->selectUnit(0), kNotImplemented);
  EXPECT_EQ(plug->getUnitByBus(kAudio, kInput, 0, 0, unit), kNotImplemented);
  EXPECT_EQ(plug->setUnitProgramData(0, 0, nullptr), kNotImplemented);
  plug->terminate();
}

}  // namespace

// The front-end's construction: buses, labels, fields; and open and close around it.
#include <MacStandIn/Bundles.h>
#include <MacStandIn/ComponentRegistry.h>

#include "AUPlugFixture.h"

namespace {

using au_plug_test::AUPlugTest;
using au_plug_test::RecordingComponent;

// One channel configuration and the buses and labels it must give. Buses and labels are listed
// apart because their numbers can differ: the first layout has one input bus but two input labels.
struct BusLayoutCase {
  const char* channelIO;
  bool isInstrument;
  int sideChain;
  // Plug channels are numbered across the buses, so {2, 2} is a bus made of channels 2 and 3.
  std::vector<std::pair<int, int>> inputBuses;   // first plug channel, plug channels
  std::vector<std::pair<int, int>> outputBuses;  // first plug channel, plug channels
  std::vector<const char*> inputLabels;
  std::vector<const char*> outputLabels;
};

class BusLayoutTest : public ::testing::TestWithParam<BusLayoutCase> {};

TEST_P(BusLayoutTest, BuildsBusesAndLabels) {
  const BusLayoutCase& c = GetParam();
  RecordingAUPlug::Config config;
  config.channelIO = c.channelIO;
  config.isInstrument = c.isInstrument;
  config.sideChainChannels = c.sideChain;
  RecordingAUPlug plug(config);
  // An assertion, since the loop below uses the bus pointers without checking them.
  ASSERT_EQ(plug.GetInputBusCount(), static_cast<int>(c.inputBuses.size()));
  EXPECT_EQ(plug.InputSourceCount(), static_cast<int>(c.inputBuses.size()));
  for (size_t i = 0; i < c.inputBuses.size(); ++i) {
    const IPlugAU::BusChannels* bus = plug.GetInputBus(static_cast<int>(i));
    EXPECT_EQ(bus->FirstPlugChannel, c.inputBuses[i].first);
    EXPECT_EQ(bus->PlugChannels, c.inputBuses[i].second);
    // No host has spoken to the plug-in yet, so each bus is unconnected and its host channel count
    // is -1, meaning not set, rather than 0.
    EXPECT_FALSE(bus->Connected);
    EXPECT_EQ(bus->HostChannels, -1);
  }
  ASSERT_EQ(plug.GetOutputBusCount(), static_cast<int>(c.outputBuses.size()));
  for (size_t i = 0; i < c.outputBuses.size(); ++i) {
    const IPlugAU::BusChannels* bus = plug.GetOutputBus(static_cast<int>(i));
    EXPECT_EQ(bus->FirstPlugChannel, c.outputBuses[i].first);
    EXPECT_EQ(bus->PlugChannels, c.outputBuses[i].second);
    EXPECT_FALSE(bus->Connected);
    EXPECT_EQ(bus->HostChannels, -1);
  }
  for (size_t i = 0; i < c.inputLabels.size(); ++i) {
    EXPECT_STREQ(plug.GetInputBusLabel(static_cast<int>(i)), c.inputLabels[i]);
  }
  // The index after the last label answers null, which is how a caller finds the end of the list.
  // For "0-2" that is already index 0.
  EXPECT_EQ(plug.GetInputBusLabel(static_cast<int>(c.inputLabels.size())), nullptr);
  for (size_t i = 0; i < c.outputLabels.size(); ++i) {
    EXPECT_STREQ(plug.GetOutputBusLabel(static_cast<int>(i)), c.outputLabels[i]);
  }
  EXPECT_EQ(plug.GetOutputBusLabel(static_cast<int>(c.outputLabels.size())), nullptr);
}

// Outputs of an instrument are split into pairs with any odd channel in a bus of its own: five
// give {0, 2}, {2, 2}, {4, 1}. In "4-2" the two side-chain channels leave the main input channels
// 0 and 1 and form a second bus from channel 2, and the first label becomes "main input". Without
// the instrument flag the sole output is labelled "output" with no number.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BusLayoutTest,
    ::testing::Values(
        // The instrument: the second input label names no bus.
        BusLayoutCase{"2-2", true, 0, {{0, 2}}, {{0, 2}}, {"input", "aux input"}, {"output 1"}},
        BusLayoutCase{
            "4-2", true, 2, {{0, 2}, {2, 2}}, {{0, 2}}, {"main input", "aux input"}, {"output 1"}},
        BusLayoutCase{"2-5",
                      true,
                      0,
                      {{0, 2}},
                      {{0, 2}, {2, 2}, {4, 1}},
                      {"input", "aux input"},
                      {"output 1", "output 2", "output 3"}},
        BusLayoutCase{"2-2", false, 0, {{0, 2}}, {{0, 2}}, {"input", "aux input"}, {"output"}},
        BusLayoutCase{"0-2", true, 0, {}, {{0, 2}}, {}, {"output 1"}}));

TEST(IPlugAUConstruction, FieldsStartAsTheHostExpects) {
  // Built directly rather than opened as a component, which is why it has no instance of its own
  // below.
  RecordingAUPlug plug{RecordingAUPlug::Config()};
  EXPECT_EQ(plug.GetAPI(), kAPIAU);
  EXPECT_EQ(plug.GetBlockSize(), 1024);
  EXPECT_EQ(plug.GetSelfInstance(), nullptr);
  EXPECT_FALSE(plug.GetIsInitialized());
  EXPECT_FALSE(plug.IsRenderingOffline());
  EXPECT_STREQ(plug.GetBundleID(), "");
  EXPECT_EQ(plug.GetTempo(), 120.0);
  EXPECT_EQ(plug.GetSamplePos(), 0);
  // Both start at values other than the usual 4/4, so the checks show that the call left them
  // untouched and did not write a default.
  int numerator = 7, denominator = 8;
  plug.GetTimeSig(&numerator, &denominator);
  EXPECT_EQ(numerator, 7);
  EXPECT_EQ(denominator, 8);
  EXPECT_FALSE(plug.SendMidiMsg(nullptr));
}

TEST(IPlugAUOpen, FailedCreationAnswersAnErrorAndLeavesNoInstance) {
  // The count covers the whole process, so the test compares it with its earlier value and not
  // with zero.
  const long before = MacStandIn_OpenInstanceCount();
  RecordingAUPlug::failNextMake = true;
  au_host::AUInstance unit(RecordingComponent().Get());
  EXPECT_EQ(unit.OpenStatus(), memFullErr);
  EXPECT_EQ(unit.Unit(), nullptr);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), before);
}

TEST(IPlugAUOpen, SelectorsWithoutAPlugInAnswerBadSelector) {
  // These are sent straight to the entry point with a null object, so an answer other than the
  // error would mean the selector had tried to use a plug-in that is not there.
  const SInt16 selectors[] = {kComponentCanDoSelect, kComponentVersionSelect,
                              kAudioUnitInitializeSelect, kAudioUnitResetSelect,
                              kMusicDeviceMIDIEventSelect};
  for (SInt16 selector : selectors) {
    auto call = MakeComponentCall(selector, nullptr, 0L, 0L, 0L, 0L);
    EXPECT_EQ(IPlugAU::IPlugAUEntry(call.Params(), nullptr),
              static_cast<ComponentResult>(badComponentSelector))
        << selector;
  }
  // Close of an instance without an object deletes nothing.
  auto close =
      MakeComponentCall(kComponentCloseSelect, nullptr, static_cast<ComponentInstance>(nullptr));
  // Close is the exception among the selectors tried here: with nothing to delete it still
  // succeeds.
  EXPECT_EQ(IPlugAU::IPlugAUEntry(close.Params(), nullptr), noErr);
}

TEST(IPlugAUOpen, OpenIdentifiesTheHostFromItsBundle) {
  // The bundle has to be set before the unit opens, because the host is identified during the
  // open.
  MacStandIn_SetMainBundle(MacStandIn_RegisterBundle("com.apple.logic10", "/Applications/Logic"));
  {
    au_host::AUInstance unit(RecordingComponent().Get());
    ASSERT_EQ(unit.OpenStatus(), noErr);
    EXPECT_EQ(au_plug_test::PlugOf(unit.Unit())->HostCode(), kHostLogic);
  }
  // The main bundle is shared by the whole process. Clearing it keeps later tests from seeing
  // Logic and sets up the second half, where no bundle gives an unknown host.
  MacStandIn_SetMainBundle(nullptr);
  au_host::AUInstance unit(RecordingComponent().Get());
  ASSERT_EQ(unit.OpenStatus(), noErr);
  EXPECT_EQ(au_plug_test::PlugOf(unit.Unit())->HostCode(), kHostUnknown);
}

TEST_F(AUPlugTest, OpenStoresTheObjectAndCloseDeletesIt) {
  EXPECT_EQ(plug->GetSelfInstance(), Unit());
  EXPECT_EQ(plug->GetPresetCount(), 1);
  // Counted in a static member because plug points to a deleted object after Close and can no
  // longer be asked.
  const int destroyed = RecordingAUPlug::destroyedCount;
  EXPECT_EQ(unit->Close(), noErr);
  EXPECT_EQ(RecordingAUPlug::destroyedCount, destroyed + 1);
}

TEST_F(AUPlugTest, CloseAfterInitializeAndRenderDeletesCleanly) {
  // Closing now follows real work, with no uninitialize call in between, so the deletion has to
  // cope with a unit that is still initialized.
  ASSERT_EQ(AudioUnitInitialize(Unit()), noErr);
  au_host::AURenderBuffers buffers(2, 64);
  ASSERT_EQ(au_host::RenderBlock(Unit(), 0, 64, &buffers), noErr);
  const int destroyed = RecordingAUPlug::destroyedCount;
  EXPECT_EQ(unit->Close(), noErr);
  EXPECT_EQ(RecordingAUPlug::destroyedCount, destroyed + 1);
}

}  // namespace

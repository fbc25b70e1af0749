// The instrument's component as an Audio Unit host meets it: loading, exports, open and close,
// the selector table, version, initialisation and concurrent opens.
#include <MacStandIn/ComponentRegistry.h>

#include <vector>

#include "AUComponentFixture.h"

namespace {

using au_test::MutexFree;
using au_test::PlugOf;
using au_test::Vantorel;
using au_test::VantorelUnitTest;

TEST(AUComponentLoad, ExportsOnlyTheTwoEntryPoints) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  EXPECT_NE(Vantorel().FindSymbol(au_host::kVantorelEntryName), nullptr);
  EXPECT_NE(Vantorel().FindSymbol(au_host::kVantorelViewEntryName), nullptr);
  // The factory and the framework stay inside the component.
  EXPECT_EQ(Vantorel().FindSymbol("_Z8MakePlugv"), nullptr);
  EXPECT_EQ(Vantorel().FindSymbol("_ZN7IPlugAU12IPlugAUEntryEP19ComponentParametersPv"), nullptr);
}

TEST(AUComponentLoad, OpenStoresTheInstrumentAndCloseFreesIt) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  const long before = MacStandIn_OpenInstanceCount();
  au_host::AUInstance unit(Vantorel().Get());
  ASSERT_EQ(unit.OpenStatus(), noErr);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), before + 1);
  IPlugAU* plug = PlugOf(unit.Unit());
  ASSERT_NE(plug, nullptr);
  EXPECT_EQ(plug->GetSelfInstance(), unit.Unit());
  EXPECT_EQ(plug->GetParamCount(), 23);
  EXPECT_EQ(plug->GetAPI(), kAPIAU);
  EXPECT_STREQ(plug->GetEffectName(), "Vantorel");
  EXPECT_STREQ(plug->GetViewFactoryClassName(), "Vantorel_View");
  EXPECT_STREQ(plug->GetBundleID(), "com.tavoaudio.audiounit.Vantorel");
  // The open pruned nothing the instrument made: its one preset, "Init".
  EXPECT_EQ(plug->GetPresetCount(), 1);
  EXPECT_EQ(unit.Close(), noErr);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), before);
}

TEST_F(VantorelUnitTest, UnknownSelectorsAnswerBadSelectorAndLeaveTheMutexFree) {
  for (SInt16 selector : {0, 8, 12, 13, 19, 20, 256, 263, 300, 769, -5, -100}) {
    EXPECT_EQ(unit->Call(selector), static_cast<ComponentResult>(badComponentSelector)) << selector;
    EXPECT_TRUE(MutexFree(PlugOf(Unit()))) << selector;
  }
}

TEST_F(VantorelUnitTest, CanDoTable) {
  const std::vector<SInt16> served = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 15, 16, 17};
  for (SInt16 selector : served) EXPECT_EQ(unit->CanDo(selector), 1) << selector;
  const std::vector<SInt16> notAnnounced = {0,   8,   12,  13, 18, 19, 257, 258,
                                            261, 262, 263, -1, -2, -3, -4,  -5};
  for (SInt16 selector : notAnnounced) EXPECT_EQ(unit->CanDo(selector), 0) << selector;
  EXPECT_TRUE(MutexFree(PlugOf(Unit())));
}

TEST_F(VantorelUnitTest, VersionIs65538) { EXPECT_EQ(unit->Version(), 65538); }

TEST_F(VantorelUnitTest, InitializesWithoutFormatsAndAgainAfterUninitialize) {
  IPlugAU* plug = PlugOf(Unit());
  EXPECT_FALSE(plug->GetIsInitialized());
  EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
  EXPECT_TRUE(plug->GetIsInitialized());
  EXPECT_EQ(AudioUnitUninitialize(Unit()), noErr);
  EXPECT_FALSE(plug->GetIsInitialized());
  EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
  EXPECT_TRUE(MutexFree(plug));
}

TEST_F(VantorelUnitTest, PropertiesAnswerInvalidPropertyUntilServed) {
  UInt32 size = 0;
  Boolean writable = true;
  EXPECT_EQ(AudioUnitGetPropertyInfo(Unit(), kAudioUnitProperty_SampleRate, kAudioUnitScope_Global,
                                     0, &size, &writable),
            kAudioUnitErr_InvalidProperty);
  EXPECT_FALSE(writable);  // preset to false by the dispatcher
}

TEST(AUComponentConcurrency, TwoThreadsOpeningAtOnceGetTwoWholeInstances) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  std::unique_ptr<au_host::AUInstance> units[2];
  std::thread openers[2];
  for (int i = 0; i < 2; ++i) {
    openers[i] = std::thread(
        [&units, i] { units[i] = std::make_unique<au_host::AUInstance>(Vantorel().Get()); });
  }
  for (auto& opener : openers) opener.join();
  ASSERT_EQ(units[0]->OpenStatus(), noErr);
  ASSERT_EQ(units[1]->OpenStatus(), noErr);
  IPlugAU* first = PlugOf(units[0]->Unit());
  IPlugAU* second = PlugOf(units[1]->Unit());
  ASSERT_NE(first, second);
  // Each is complete and independent: its own parameters, answering through its own instance.
  EXPECT_EQ(AudioUnitSetParameter(units[0]->Unit(), 3, kAudioUnitScope_Global, 0, 0.25f, 0), noErr);
  EXPECT_EQ(AudioUnitSetParameter(units[1]->Unit(), 3, kAudioUnitScope_Global, 0, 0.75f, 0), noErr);
  EXPECT_FLOAT_EQ(au_test::Param(units[0]->Unit(), 3), 0.25f);
  EXPECT_FLOAT_EQ(au_test::Param(units[1]->Unit(), 3), 0.75f);
  for (auto& unit : units) {
    EXPECT_EQ(PlugOf(unit->Unit())->GetParamCount(), 23);
    EXPECT_EQ(AudioUnitInitialize(unit->Unit()), noErr);
    EXPECT_EQ(unit->Close(), noErr);
  }
}

}  // namespace

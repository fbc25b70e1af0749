// The instrument's component as an Audio Unit host meets it: loading, exports, open and close,
// the selector table, version, initialisation and concurrent opens.
#include <MacStandIn/ComponentRegistry.h>

#include <thread>
#include <vector>

#include "AUComponentFixture.h"

namespace {

using au_test::Param;
using au_test::Vantorel;
using au_test::VantorelUnitTest;

// The names are looked up in the loaded component, so this tests what the binary exports, not what
// the sources declare.
TEST(AUComponentLoad, ExportsOnlyTheTwoEntryPoints) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  EXPECT_NE(Vantorel().FindSymbol(au_host::kVantorelEntryName), nullptr);
  EXPECT_NE(Vantorel().FindSymbol(au_host::kVantorelViewEntryName), nullptr);
  // The factory and the framework stay inside the component.
  EXPECT_EQ(Vantorel().FindSymbol("_Z8MakePlugv"), nullptr);
  // The argument is an Itanium ABI mangled name: IPlugAU::IPlugAUEntry(ComponentParameters*,
  // void*). A changed signature changes the mangling, and the lookup would then be null for the
  // wrong reason.
  EXPECT_EQ(Vantorel().FindSymbol("_ZN7IPlugAU12IPlugAUEntryEP19ComponentParametersPv"), nullptr);
}

TEST(AUComponentLoad, OpenStoresTheInstrumentAndCloseFreesIt) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  // The count is compared with this starting value, not with zero, so instances opened elsewhere
  // in the process don't disturb the test.
  const long before = MacStandIn_OpenInstanceCount();
  au_host::AUInstance unit(Vantorel().Get());
  ASSERT_EQ(unit.OpenStatus(), noErr);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), before + 1);
  EXPECT_NE(GetComponentInstanceStorage(unit.Unit()), nullptr);
  // The instrument's 23 parameters, at their defaults (AmpMainVolume 0.75, zInitParams 0).
  EXPECT_FLOAT_EQ(Param(unit.Unit(), 1), 0.75f);
  // Ids run from 0 to 22, so 22 is the last valid one and 23 below is the first that must be
  // refused.
  EXPECT_FLOAT_EQ(Param(unit.Unit(), 22), 0.0f);
  AudioUnitParameterValue value = 0.0f;
  EXPECT_EQ(AudioUnitGetParameter(unit.Unit(), 23, kAudioUnitScope_Global, 0, &value),
            kAudioUnitErr_InvalidElement);
  EXPECT_EQ(unit.Close(), noErr);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), before);
}

TEST_F(VantorelUnitTest, UnknownSelectorsAnswerBadSelector) {
  // This is not simply the complement of the table in CanDoTable: 18, 257, 258, 261 and 262 are
  // denied there but not called here.
  for (SInt16 selector : {0, 8, 12, 13, 19, 20, 256, 263, 300, 769, -5, -100}) {
    EXPECT_EQ(unit->Call(selector), static_cast<ComponentResult>(badComponentSelector)) << selector;
  }
  // Another thread still gets through: no selector left the instance locked.
  ComponentResult version = 0;
  // A recursive lock would let the same thread in again, so a second thread has to ask. If a
  // selector had kept the lock, join would hang instead of failing an expectation.
  std::thread other([&] { version = unit->Version(); });
  other.join();
  EXPECT_EQ(version, 65538);
}

TEST_F(VantorelUnitTest, CanDoTable) {
  const std::vector<SInt16> served = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 15, 16, 17};
  for (SInt16 selector : served) EXPECT_EQ(unit->CanDo(selector), 1) << selector;
  const std::vector<SInt16> notAnnounced = {0,   8,   12,  13, 18, 19, 257, 258,
                                            261, 262, 263, -1, -2, -3, -4,  -5};
  for (SInt16 selector : notAnnounced) EXPECT_EQ(unit->CanDo(selector), 0) << selector;
}

TEST_F(VantorelUnitTest, VersionIs65538) { EXPECT_EQ(unit->Version(), 65538); }

TEST_F(VantorelUnitTest, InitializesWithoutFormatsAndAgainAfterUninitialize) {
  EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
  EXPECT_EQ(AudioUnitUninitialize(Unit()), noErr);
  EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
}

TEST_F(VantorelUnitTest, TheInfoCallLeavesWritableFalseWhereThePropertyIsNotWritable) {
  UInt32 size = 0;
  // Starts as true so that a call which leaves the flag alone can be told from one which clears
  // it; it is set again before the second query for the same reason.
  Boolean writable = true;
  EXPECT_EQ(AudioUnitGetPropertyInfo(Unit(), kAudioUnitProperty_InPlaceProcessing,
                                     kAudioUnitScope_Global, 0, &size, &writable),
            kAudioUnitErr_InvalidProperty);
  EXPECT_FALSE(writable);  // preset to false by the dispatcher
  writable = true;
  EXPECT_EQ(AudioUnitGetPropertyInfo(Unit(), kAudioUnitProperty_ElementCount,
                                     kAudioUnitScope_Global, 0, &size, &writable),
            noErr);
  EXPECT_EQ(size, 4u);
  EXPECT_FALSE(writable);
}

TEST(AUComponentConcurrency, TwoThreadsOpeningAtOnceGetTwoWholeInstances) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  std::unique_ptr<au_host::AUInstance> units[2];
  std::thread openers[2];
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because the loop changes it while the thread may still be
    // starting. Each thread writes its own slot of units, so the array needs no lock.
    openers[i] = std::thread(
        [&units, i] { units[i] = std::make_unique<au_host::AUInstance>(Vantorel().Get()); });
  }
  // Both joins come before the first ASSERT: an early return with a joinable std::thread would
  // terminate the process.
  for (auto& opener : openers) opener.join();
  ASSERT_EQ(units[0]->OpenStatus(), noErr);
  ASSERT_EQ(units[1]->OpenStatus(), noErr);
  ASSERT_NE(GetComponentInstanceStorage(units[0]->Unit()),
            GetComponentInstanceStorage(units[1]->Unit()));
  // Each is complete and independent: its own parameters, answering through its own instance.
  EXPECT_EQ(AudioUnitSetParameter(units[0]->Unit(), 3, kAudioUnitScope_Global, 0, 0.25f, 0), noErr);
  EXPECT_EQ(AudioUnitSetParameter(units[1]->Unit(), 3, kAudioUnitScope_Global, 0, 0.75f, 0), noErr);
  EXPECT_FLOAT_EQ(Param(units[0]->Unit(), 3), 0.25f);
  EXPECT_FLOAT_EQ(Param(units[1]->Unit(), 3), 0.75f);
  // The first unit is closed before the second is read and initialised, so this also shows that
  // closing one instance leaves the other working.
  for (auto& unit : units) {
    EXPECT_FLOAT_EQ(Param(unit->Unit(), 22), 0.0f);
    EXPECT_EQ(AudioUnitInitialize(unit->Unit()), noErr);
    EXPECT_EQ(unit->Close(), noErr);
  }
}

}  // namespace

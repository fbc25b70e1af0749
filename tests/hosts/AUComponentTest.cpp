// The instrument's component as an Audio Unit host meets it: loading, exports, open and close,
// the selector table, version, initialisation, property listeners and concurrent opens.
#include <MacStandIn/ComponentRegistry.h>

#include <functional>
#include <thread>
#include <vector>

#include "AUComponentFixture.h"
#include "AUProperties.h"

namespace {

using au_test::Param;
using au_test::Vantorel;
using au_test::VantorelUnitTest;

TEST(AUComponentLoad, ExportsOnlyTheTwoEntryPoints) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  EXPECT_NE(Vantorel().FindSymbol(au_host::kVantorelEntryName), nullptr);
  EXPECT_NE(Vantorel().FindSymbol(au_host::kVantorelViewEntryName), nullptr);
  // The factory and the framework stay inside the component.
  EXPECT_EQ(Vantorel().FindSymbol("_Z8MakePlugv"), nullptr);
  // These are mangled C++ names that encode the parameter types, the second standing for
  // IPlugAU::IPlugAUEntry(ComponentParameters*, void*). If either signature changes, its string
  // must change too, or the lookup finds nothing whether or not the function is exported.
  EXPECT_EQ(Vantorel().FindSymbol("_ZN7IPlugAU12IPlugAUEntryEP19ComponentParametersPv"), nullptr);
}

TEST(AUComponentLoad, OpenStoresTheInstrumentAndCloseFreesIt) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  // The later counts are compared with this baseline, so instances already open elsewhere in the
  // program do not matter.
  const long before = MacStandIn_OpenInstanceCount();
  au_host::AUInstance unit(Vantorel().Get());
  ASSERT_EQ(unit.OpenStatus(), noErr);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), before + 1);
  EXPECT_NE(GetComponentInstanceStorage(unit.Unit()), nullptr);
  // The instrument's 23 parameters, at their defaults (AmpMainVolume 0.75, zInitParams 0).
  EXPECT_FLOAT_EQ(Param(unit.Unit(), 1), 0.75f);
  EXPECT_FLOAT_EQ(Param(unit.Unit(), 22), 0.0f);
  AudioUnitParameterValue value = 0.0f;
  // Parameter ids run from 0 to 22, so 23 is the first one past the end.
  EXPECT_EQ(AudioUnitGetParameter(unit.Unit(), 23, kAudioUnitScope_Global, 0, &value),
            kAudioUnitErr_InvalidElement);
  // Closed by hand rather than at the end of the scope, so that the status and the count
  // afterwards can be checked.
  EXPECT_EQ(unit.Close(), noErr);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), before);
}

TEST_F(VantorelUnitTest, UnknownSelectorsAnswerBadSelector) {
  for (SInt16 selector : {0, 8, 12, 13, 19, 20, 256, 263, 300, 769, -5, -100}) {
    EXPECT_EQ(unit->Call(selector), static_cast<ComponentResult>(badComponentSelector)) << selector;
  }
  // Another thread still gets through: no selector left the instance locked.
  ComponentResult version = 0;
  // A selector that returned with a lock held would show here as a hang in join, not as a failed
  // comparison. The join also makes it safe to read version afterwards.
  std::thread other([&] { version = unit->Version(); });
  other.join();
  EXPECT_EQ(version, 65538);
}

TEST_F(VantorelUnitTest, CanDoTable) {
  const std::vector<SInt16> served = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 15, 16, 17};
  for (SInt16 selector : served) EXPECT_EQ(unit->CanDo(selector), 1) << selector;
  // An answer of 0 does not mean that a call is refused: -1 to -4 are the Component Manager's own
  // open, close, can-do and version requests, and 18, 257, 258, 261 and 262 are left out of the
  // unknown selectors tested above.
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
  // Starts as true, so that a false after the refused call must have been written by that call.
  Boolean writable = true;
  EXPECT_EQ(AudioUnitGetPropertyInfo(Unit(), kAudioUnitProperty_InPlaceProcessing,
                                     kAudioUnitScope_Global, 0, &size, &writable),
            kAudioUnitErr_InvalidProperty);
  EXPECT_FALSE(writable);  // preset to false by the dispatcher
  // Set again because the first call left it false, which would let the second check pass even if
  // nothing were written.
  writable = true;
  EXPECT_EQ(AudioUnitGetPropertyInfo(Unit(), kAudioUnitProperty_ElementCount,
                                     kAudioUnitScope_Global, 0, &size, &writable),
            noErr);
  EXPECT_EQ(size, 4u);
  EXPECT_FALSE(writable);
}

// What a listener was told, and the property's value it read when told (global scope, element 0).
struct Told {
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  AudioUnitElement element;
  // A double holds the Float64 rate, the UInt32 bypass flag and the SInt32 preset number exactly,
  // so one field can be compared with == for all three.
  double seen;
};

// Reads the property back from inside the callback, so a unit that notified before storing the new
// value would be caught with the old one in seen. The read uses the global scope, whatever scope
// the listener was told.
void ReadWhenTold(void* heard, AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                  AudioUnitElement element) {
  double seen = -1.0;
  if (id == kAudioUnitProperty_SampleRate) {
    au_host::GetValue(unit, id, kAudioUnitScope_Global, 0, &seen);
  } else if (id == kAudioUnitProperty_BypassEffect) {
    UInt32 bypass = 99;
    au_host::GetValue(unit, id, kAudioUnitScope_Global, 0, &bypass);
    seen = bypass;
  } else if (id == kAudioUnitProperty_PresentPreset) {
    // The get's status is not checked; if it fails and writes nothing, 99 stays and cannot pass
    // for the expected preset 0.
    AUPreset preset = {99, nullptr};
    au_host::GetValue(unit, id, kAudioUnitScope_Global, 0, &preset);
    // The name read through this property belongs to the caller. The null test is needed because
    // CFRelease does not accept null.
    if (preset.presetName) CFRelease(preset.presetName);
    seen = preset.presetNumber;
  }
  static_cast<std::vector<Told>*>(heard)->push_back({id, scope, element, seen});
}

// Listeners hear of a set once it has succeeded, with its scope and element, and read the new
// value; a refused set tells nobody.
TEST_F(VantorelUnitTest, ListenersAreToldOfEverySetThatSucceeded) {
  constexpr AudioUnitPropertyID kRate = kAudioUnitProperty_SampleRate;
  constexpr AudioUnitPropertyID kBypass = kAudioUnitProperty_BypassEffect;
  constexpr AudioUnitPropertyID kPreset = kAudioUnitProperty_PresentPreset;
  constexpr AudioUnitScope G = kAudioUnitScope_Global;
  std::vector<Told> heard;
  // All three listeners write to the same vector, so a set that also notified for another of these
  // properties would make it longer than one entry.
  for (AudioUnitPropertyID id : {kRate, kBypass, kPreset}) {
    ASSERT_EQ(AudioUnitAddPropertyListener(Unit(), id, &ReadWhenTold, &heard), noErr);
  }
  const struct {
    const char* what;
    // Each row wraps its own typed call, since the three properties take values of different types
    // and sizes.
    std::function<OSStatus(AudioUnit)> set;
    OSStatus status;
    Told told;  // id 0: nobody is told
  } sets[] = {
      {"a sample rate",
       [&](AudioUnit u) { return au_host::SetValue<Float64>(u, kRate, G, 0, 48000.0); },
       noErr,
       {kRate, G, 0, 48000.0}},
      {"a rate the unit refuses",
       [&](AudioUnit u) { return au_host::SetValue<Float64>(u, kRate, G, 0, 45.0); },
       kAudioUnitErr_InvalidPropertyValue,
       {0, 0, 0, 0.0}},
      {"bypass at element 2",
       [&](AudioUnit u) { return au_host::SetValue<UInt32>(u, kBypass, G, 2, 1); },
       noErr,
       {kBypass, G, 2, 1.0}},
      {"a preset that does not exist",
       [&](AudioUnit u) {
         return au_host::SetValue(u, kPreset, G, 0, AUPreset{7, nullptr});
       },
       kAudioUnitErr_InvalidPropertyValue,
       {0, 0, 0, 0.0}},
      {"the factory preset in the output scope",
       [&](AudioUnit u) {
         return au_host::SetValue(u, kPreset, kAudioUnitScope_Output, 0, AUPreset{0, nullptr});
       },
       noErr,
       {kPreset, kAudioUnitScope_Output, 0, 0.0}},
  };
  for (const auto& set : sets) {
    SCOPED_TRACE(set.what);
    heard.clear();
    // The vector is checked as soon as the set returns, so listeners must be called during the
    // set, on this thread, and not later.
    EXPECT_EQ(set.set(Unit()), set.status);
    // Id 0 can serve as the marker because no row sets a property with that id.
    if (set.told.id == 0) {
      EXPECT_TRUE(heard.empty());
      continue;
    }
    // Stops the test on a wrong count, since heard[0] must not be read from an empty vector.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].id, set.told.id);
    EXPECT_EQ(heard[0].scope, set.told.scope);
    EXPECT_EQ(heard[0].element, set.told.element);
    EXPECT_EQ(heard[0].seen, set.told.seen);
  }
}

TEST(AUComponentConcurrency, TwoThreadsOpeningAtOnceGetTwoWholeInstances) {
  ASSERT_TRUE(Vantorel().IsValid()) << Vantorel().Error();
  std::unique_ptr<au_host::AUInstance> units[2];
  std::thread openers[2];
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because i changes while the threads run. Each thread writes
    // only its own slot, so the array needs no lock, and the slots are read only after both joins.
    openers[i] = std::thread(
        [&units, i] { units[i] = std::make_unique<au_host::AUInstance>(Vantorel().Get()); });
  }
  for (auto& opener : openers) opener.join();
  ASSERT_EQ(units[0]->OpenStatus(), noErr);
  ASSERT_EQ(units[1]->OpenStatus(), noErr);
  ASSERT_NE(GetComponentInstanceStorage(units[0]->Unit()),
            GetComponentInstanceStorage(units[1]->Unit()));
  // Each is complete and independent: its own parameters, answering through its own instance.
  EXPECT_EQ(AudioUnitSetParameter(units[0]->Unit(), 3, kAudioUnitScope_Global, 0, 0.25f, 0), noErr);
  // Both values are set before either is read: if the instances shared their parameters, unit 0
  // would answer 0.75 instead of 0.25.
  EXPECT_EQ(AudioUnitSetParameter(units[1]->Unit(), 3, kAudioUnitScope_Global, 0, 0.75f, 0), noErr);
  EXPECT_FLOAT_EQ(Param(units[0]->Unit(), 3), 0.25f);
  EXPECT_FLOAT_EQ(Param(units[1]->Unit(), 3), 0.75f);
  for (auto& unit : units) {
    // Id 22 is the last parameter, so reading it shows that the list was built to its end in each
    // instance.
    EXPECT_FLOAT_EQ(Param(unit->Unit(), 22), 0.0f);
    EXPECT_EQ(AudioUnitInitialize(unit->Unit()), noErr);
    EXPECT_EQ(unit->Close(), noErr);
  }
}

}  // namespace

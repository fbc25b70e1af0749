// The host's property listeners: adding, removing with and without user data, and being told of
// sets that succeeded, including listeners that remove themselves while they are told.
#include <vector>

#include "AUPlugFixture.h"

namespace {

using au_plug_test::AUPlugTest;

// A property whose set succeeds in every scope and at every element.
constexpr AudioUnitPropertyID kWatched = kAudioUnitProperty_OfflineRender;
// The plug-in refuses to set this property, yet a listener can still be added for it.
constexpr AudioUnitPropertyID kUnsupported = 29;

// Every listener call, in order.
struct Heard {
  int listener;  // 1 or 2: which function
  void* userData;
  AudioUnit unit;
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  AudioUnitElement element;
};
// Kept at file level because the listeners are plain functions that cannot reach the fixture. It
// outlives a single test, so SetUp has to empty it.
std::vector<Heard> heard;
// When set, Listener1 removes itself (by function, for this property) when called.
bool removeSelf = false;

// The call is recorded before the removal, so a listener that removes itself still counts as told.
// Passing its own user data removes just the registration being called, not another one of the
// same function.
void Listener1(void* userData, AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
               AudioUnitElement element) {
  heard.push_back({1, userData, unit, id, scope, element});
  if (removeSelf) AudioUnitRemovePropertyListenerWithUserData(unit, id, &Listener1, userData);
}

void Listener2(void* userData, AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
               AudioUnitElement element) {
  heard.push_back({2, userData, unit, id, scope, element});
}

class ListenerTest : public AUPlugTest {
 protected:
  void SetUp() override {
    AUPlugTest::SetUp();
    heard.clear();
    removeSelf = false;
  }
  // Sets at element 3, a value that is neither zero nor a default, so a listener that was told a
  // fixed element 0 would be noticed. The result is returned for the tests that check it.
  ComponentResult SetWatched(AudioUnitScope scope = kAudioUnitScope_Global) {
    const UInt32 value = 1;
    return AudioUnitSetProperty(Unit(), kWatched, scope, 3, &value, sizeof(value));
  }
  // Only the addresses of these two are used, as distinct user data; their values are never read.
  int a = 0, b = 0;
};

// The second listener watches the latency property and must stay silent, so one entry in heard
// shows that listeners are chosen by property. Scope and element arrive as the host gave them:
// output, 3.
TEST_F(ListenerTest, ASetThatSucceededTellsTheListenersOfThatPropertyAtItsElement) {
  ASSERT_EQ(AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &a), noErr);
  ASSERT_EQ(AudioUnitAddPropertyListener(Unit(), kAudioUnitProperty_Latency, &Listener2, &b),
            noErr);
  EXPECT_EQ(SetWatched(kAudioUnitScope_Output), noErr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].listener, 1);
  EXPECT_EQ(heard[0].userData, &a);
  EXPECT_EQ(heard[0].unit, Unit());
  EXPECT_EQ(heard[0].id, kWatched);
  EXPECT_EQ(heard[0].scope, static_cast<AudioUnitScope>(kAudioUnitScope_Output));
  EXPECT_EQ(heard[0].element, 3u);
}

// Covers two kinds of refusal: a property that cannot be set at all, and a known property given 2
// bytes where its value takes 4. Each has a listener waiting that must hear nothing.
TEST_F(ListenerTest, ARefusedSetTellsNobody) {
  ASSERT_EQ(AudioUnitAddPropertyListener(Unit(), kUnsupported, &Listener1, &a), noErr);
  ASSERT_EQ(AudioUnitAddPropertyListener(Unit(), kWatched, &Listener2, &b), noErr);
  const UInt32 value = 1;
  EXPECT_EQ(
      AudioUnitSetProperty(Unit(), kUnsupported, kAudioUnitScope_Global, 0, &value, sizeof(value)),
      kAudioUnitErr_InvalidProperty);
  // Too short a value for the property.
  EXPECT_EQ(AudioUnitSetProperty(Unit(), kWatched, kAudioUnitScope_Global, 0, &value, 2),
            kAudioUnitErr_InvalidPropertyValue);
  EXPECT_TRUE(heard.empty());
}

// A registration is a duplicate only if property, function and user data all match. Four adds give
// three entries, since the second repeats the first while the others differ in user data or
// function.
TEST_F(ListenerTest, OnlyAnExactDuplicateIsSkipped) {
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &a);
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &a);
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &b);
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener2, &a);
  EXPECT_EQ(plug->GetPropertyWatcherCount(), 3);
  SetWatched();
  ASSERT_EQ(heard.size(), 3u);  // in registration order
  EXPECT_EQ(heard[0].userData, &a);
  EXPECT_EQ(heard[1].userData, &b);
  EXPECT_EQ(heard[2].listener, 2);
}

// The later registration is the one removed, so a match by function alone, which would take the
// first, would leave the wrong user data behind.
TEST_F(ListenerTest, RemovalWithUserDataTellsListenersOfOneFunctionApart) {
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &a);
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &b);
  EXPECT_EQ(AudioUnitRemovePropertyListenerWithUserData(Unit(), kWatched, &Listener1, &b), noErr);
  SetWatched();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].userData, &a);
}

// Of three registrations, the removal takes the watched one with a, leaving the watched one with b
// and the latency one.
TEST_F(ListenerTest, RemovalByFunctionTakesTheFirstMatchOnly) {
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &a);
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &b);
  AudioUnitAddPropertyListener(Unit(), kAudioUnitProperty_Latency, &Listener1, &a);
  EXPECT_EQ(AudioUnitRemovePropertyListener(Unit(), kWatched, &Listener1), noErr);
  EXPECT_EQ(plug->GetPropertyWatcherCount(), 2);
  // No match: nothing happens.
  EXPECT_EQ(AudioUnitRemovePropertyListener(Unit(), kWatched, &Listener2), noErr);
  // Also matches nothing: the watched entry with a is already gone, and the latency entry with the
  // same function and user data belongs to another property. The count stays at 2.
  EXPECT_EQ(AudioUnitRemovePropertyListenerWithUserData(Unit(), kWatched, &Listener1, &a), noErr);
  EXPECT_EQ(plug->GetPropertyWatcherCount(), 2);
  SetWatched();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].userData, &b);
}

// The first listener removes its own entry during the round. Walking the live list by index would
// then skip the second one, so the notification has to cope with a list that shrinks. All three
// are told, two remove themselves, one remains.
TEST_F(ListenerTest, AListenerThatRemovesItselfLeavesTheOthersCalled) {
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &a);
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener2, &a);
  AudioUnitAddPropertyListener(Unit(), kWatched, &Listener1, &b);
  removeSelf = true;
  SetWatched();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].userData, &a);
  EXPECT_EQ(heard[1].listener, 2);
  EXPECT_EQ(heard[2].userData, &b);
  EXPECT_EQ(plug->GetPropertyWatcherCount(), 1);
  heard.clear();
  SetWatched();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].listener, 2);
}

TEST_F(ListenerTest, LatencyListenersReadTheNewLatency) {
  // Static because a lambda without captures, which is what converts to the plain function
  // pointer, can still use it. It is set to -1 separately so that a repeated run starts afresh.
  static Float64 latencySeen;
  latencySeen = -1.0;
  AudioUnitAddPropertyListener(
      Unit(), kAudioUnitProperty_Latency,
      [](void*, AudioUnit unit, AudioUnitPropertyID, AudioUnitScope scope, AudioUnitElement) {
        UInt32 size = sizeof(latencySeen);
        EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0,
                                       &latencySeen, &size),
                  noErr);
        EXPECT_EQ(scope, static_cast<AudioUnitScope>(kAudioUnitScope_Global));
      },
      nullptr);
  // The listener runs before SetLatency returns and already reads the new value. The property is
  // in seconds: at 44100 Hz, 441 samples are 0.01.
  plug->SetLatency(441);
  EXPECT_DOUBLE_EQ(latencySeen, 441.0 / plug->GetSampleRate());
  EXPECT_EQ(plug->GetLatency(), 441);
}

// The listener for the older current-preset property is not told, so only Listener2 appears in
// heard.
TEST_F(ListenerTest, ProgramChangeTellsThePresentPresetListeners) {
  AudioUnitAddPropertyListener(Unit(), kAudioUnitProperty_PresentPreset, &Listener2, &a);
  AudioUnitAddPropertyListener(Unit(), kAudioUnitProperty_CurrentPreset, &Listener1, &a);
  plug->InformHostOfProgramChange();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].id, static_cast<AudioUnitPropertyID>(kAudioUnitProperty_PresentPreset));
}

}  // namespace

// The dispatcher's lifecycle selectors over a recording plug-in: initialise and its legality,
// uninitialise, reset, and scheduled parameter events.
#include <cmath>
#include <functional>
#include <thread>

#include "AUPlugFixture.h"
#include "RecordingGraphics.h"

namespace {

using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

AudioUnitParameterEvent Immediate(AudioUnitParameterID param, float value,
                                  AudioUnitScope scope = kAudioUnitScope_Global) {
  AudioUnitParameterEvent event = {};
  event.scope = scope;
  event.parameter = param;
  event.eventType = kParameterEvent_Immediate;
  event.eventValues.immediate.value = value;
  return event;
}

// Zero initialisation supplies the global scope, element 0 and a start offset of 0, so the ramp
// covers frames 0 to 63 of the next block.
AudioUnitParameterEvent Ramped(AudioUnitParameterID param, float start, float end) {
  AudioUnitParameterEvent event = {};
  event.parameter = param;
  event.eventType = kParameterEvent_Ramped;
  event.eventValues.ramp.durationInFrames = 64;
  event.eventValues.ramp.startValue = start;
  event.eventValues.ramp.endValue = end;
  return event;
}

// Starts from -1, outside the range the tests use, so a read that left the value alone would show.
float Param(AudioUnit unit, AudioUnitParameterID id) {
  AudioUnitParameterValue value = -1.0f;
  EXPECT_EQ(AudioUnitGetParameter(unit, id, kAudioUnitScope_Global, 0, &value), noErr);
  return value;
}

// Tries from another thread, because a lock still held by the calling thread would not stop that
// thread from taking the mutex again.
bool MutexFree(IPlugAU* plug) {
  bool free = false;
  std::thread other([&] {
    free = plug->GetInstanceMutex()->TryLock();
    if (free) plug->GetInstanceMutex()->Unlock();
  });
  other.join();
  return free;
}

TEST_F(AUPlugTest, EverySelectorLeavesTheMutexFree) {
  // Selectors the dispatcher does not handle. The refusal is an early way out of the call, so the
  // mutex is checked after each one.
  const SInt16 unknown[] = {0, 8, 12, 13, 19, 256, 263, -5};
  for (SInt16 selector : unknown) {
    EXPECT_EQ(unit->Call(selector), static_cast<ComponentResult>(badComponentSelector)) << selector;
    EXPECT_TRUE(MutexFree(plug)) << selector;
  }
  EXPECT_EQ(unit->CanDo(kAudioUnitRenderSelect), 1);
  EXPECT_EQ(unit->Version(), 0x10002);
  EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
  EXPECT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 100, 0), noErr);
  EXPECT_TRUE(MutexFree(plug));
}

TEST_F(AUPlugTest, InitializeChangesEveryParameterInOrderThenActivatesUnderTheMutex) {
  // Switched on for this test only; the fixture clears it before opening the next unit.
  RecordingAUPlug::checkMutex = true;
  ASSERT_EQ(AudioUnitInitialize(Unit()), noErr);
  const auto& events = plug->Events();
  // 23 parameter changes, whose values are the indexes 0 to 22 in order, and then one activation
  // with value 1.
  ASSERT_EQ(events.size(), 24u);
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(events[i].call, Call::kOnParamChange);
    EXPECT_EQ(events[i].value, i);
    EXPECT_TRUE(events[i].mutexHeld);
  }
  EXPECT_EQ(events[23].call, Call::kOnActivate);
  EXPECT_EQ(events[23].value, 1);
  EXPECT_TRUE(events[23].mutexHeld);
  EXPECT_TRUE(plug->GetIsInitialized());
}

TEST_F(AUPlugTest, UninitializeDeactivates) {
  ASSERT_EQ(AudioUnitInitialize(Unit()), noErr);
  // Drops the events from initialising, so the single one left must come from the uninitialise
  // call.
  plug->ClearEvents();
  EXPECT_EQ(AudioUnitUninitialize(Unit()), noErr);
  ASSERT_EQ(plug->Events().size(), 1u);
  EXPECT_EQ(plug->Events()[0].call, Call::kOnActivate);
  EXPECT_EQ(plug->Events()[0].value, 0);
  EXPECT_FALSE(plug->GetIsInitialized());
}

// Channel counts as the host would have set them on input bus 0 and output bus 0, and whether
// initialising is then allowed.
struct LegalityCase {
  int inputHostChannels;
  int outputHostChannels;
  bool legal;
};

class InitializeLegalityTest : public AUPlugTest,
                               public ::testing::WithParamInterface<LegalityCase> {};

TEST_P(InitializeLegalityTest, FollowsTheHostChannelCounts) {
  const LegalityCase& c = GetParam();
  // Written straight into the bus records, not through the stream-format property, so that counts
  // a host could not set can be tried as well.
  plug->InputBus(0)->HostChannels = c.inputHostChannels;
  plug->OutputBus(0)->HostChannels = c.outputHostChannels;
  const ComponentResult result = AudioUnitInitialize(Unit());
  if (c.legal) {
    EXPECT_EQ(result, noErr);
    EXPECT_TRUE(plug->GetIsInitialized());
  } else {
    // An illegal pair is answered with the same status as an unknown selector, and the unit stays
    // uninitialised.
    EXPECT_EQ(result, static_cast<ComponentResult>(badComponentSelector));
    EXPECT_FALSE(plug->GetIsInitialized());
    EXPECT_TRUE(plug->Events().empty());  // nothing was reset
  }
}

// -1: no format set; 0: a refused format.
INSTANTIATE_TEST_SUITE_P(HostChannels, InitializeLegalityTest,
                         ::testing::Values(LegalityCase{-1, -1, true}, LegalityCase{2, 2, true},
                                           LegalityCase{-1, 2, true}, LegalityCase{2, -1, true},
                                           LegalityCase{0, 0, true}, LegalityCase{2, 0, false},
                                           LegalityCase{-1, 0, false}, LegalityCase{1, 2, false},
                                           LegalityCase{2, 1, false}));

TEST_F(AUPlugTest, ResetSelectorResetsWhateverTheScope) {
  // Neither the output scope nor element 7 is checked: the reset is for the whole plug-in and
  // happens once.
  EXPECT_EQ(AudioUnitReset(Unit(), kAudioUnitScope_Output, 7), noErr);
  EXPECT_EQ(plug->EventsOf(Call::kReset).size(), 1u);
}

TEST_F(AUPlugTest, ScheduledImmediateEventsApplyAtOnceAndRampsWithTheBlockTheyEndIn) {
  // The ramp comes first in the array, to show that a waiting ramp does not hold up the immediate
  // event after it.
  const AudioUnitParameterEvent events[] = {Ramped(1, 0.1f, 0.9f), Immediate(2, 0.25f)};
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), events, 2), noErr);
  // Still the initial 0.5: not even the ramp's start value of 0.1 is applied while it waits.
  EXPECT_FLOAT_EQ(Param(Unit(), 1), 0.5f);
  EXPECT_FLOAT_EQ(Param(Unit(), 2), 0.25f);
  auto changes = plug->EventsOf(Call::kOnParamChange);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].value, 2);

  // The ramp's 64 frames end within this block: its end value is set before the block is
  // processed.
  au_host::AURenderBuffers output(2, 64);
  ASSERT_EQ(au_host::RenderBlock(Unit(), 0, 64, &output), noErr);
  EXPECT_FLOAT_EQ(Param(Unit(), 1), 0.9f);
  // The list also holds the immediate change from before the block at index 0, so the ramp's end
  // value is at index 1 and the processing at index 2.
  const auto& calls = plug->Events();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].call, Call::kOnParamChange);
  EXPECT_EQ(calls[1].value, 1);
  EXPECT_EQ(calls[2].call, Call::kProcess);
}

TEST_F(AUPlugTest, TheFirstFailingScheduledEventStopsTheRest) {
  const AudioUnitParameterEvent events[] = {Immediate(1, 0.2f), Immediate(99, 0.3f),
                                            Immediate(2, 0.4f)};
  // Events apply in array order and are not rolled back: parameter 1 keeps its new 0.2, index 99
  // is refused, and parameter 2 stays at 0.5.
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), events, 3), kAudioUnitErr_InvalidElement);
  EXPECT_FLOAT_EQ(Param(Unit(), 1), 0.2f);
  EXPECT_FLOAT_EQ(Param(Unit(), 2), 0.5f);

  const AudioUnitParameterEvent inputScope[] = {Immediate(3, 0.1f, kAudioUnitScope_Input),
                                                Immediate(4, 0.1f)};
  // A wrong scope gives another status than a wrong index, and it too stops the valid event behind
  // it.
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), inputScope, 2), kAudioUnitErr_InvalidProperty);
  EXPECT_FLOAT_EQ(Param(Unit(), 4), 0.5f);
}

TEST_F(AUPlugTest, ScheduledEventsWithoutAnArray) {
  // A null array is fine when it announces no events; with a count of 3 it is refused before
  // anything changes.
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), nullptr, 0), noErr);
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), nullptr, 3), kAudioUnitErr_InvalidPropertyValue);
  EXPECT_TRUE(plug->Events().empty());
}

TEST_F(AUPlugTest, ParameterSetLimitsToTheRangeAndChangesThePlugIn) {
  // 2.0 lies above the range and is cut to 1.0 instead of being refused; the plug-in hears of one
  // change.
  EXPECT_EQ(AudioUnitSetParameter(Unit(), 3, kAudioUnitScope_Global, 0, 2.0f, 0), noErr);
  EXPECT_FLOAT_EQ(Param(Unit(), 3), 1.0f);
  ASSERT_EQ(plug->EventsOf(Call::kOnParamChange).size(), 1u);
  // With 23 parameters the last index is 22, so 23 is the first one past the end.
  EXPECT_EQ(AudioUnitSetParameter(Unit(), 23, kAudioUnitScope_Global, 0, 0.0f, 0),
            kAudioUnitErr_InvalidElement);
  EXPECT_EQ(AudioUnitSetParameter(Unit(), 3, kAudioUnitScope_Input, 0, 0.0f, 0),
            kAudioUnitErr_InvalidProperty);
  AudioUnitParameterValue value = 0.0f;
  EXPECT_EQ(AudioUnitGetParameter(Unit(), 23, kAudioUnitScope_Global, 0, &value),
            kAudioUnitErr_InvalidElement);
  // The count is still one: the refused calls did not notify the plug-in.
  EXPECT_EQ(plug->EventsOf(Call::kOnParamChange).size(), 1u);
}

TEST_F(AUPlugTest, ParameterSetOfNaNIsRefusedAndChangesNothing) {
  auto* graphics = new RecordingGraphics(plug);
  plug->AttachGraphics(graphics);
  // Gives the parameter a known value, exact in float and double, so that the stored value can be
  // compared with 0.25 exactly below.
  ASSERT_EQ(AudioUnitSetParameter(Unit(), 3, kAudioUnitScope_Global, 0, 0.25f, 0), noErr);
  void* storage = GetComponentInstanceStorage(Unit());
  // A host can set a parameter through the component call or by calling the fast function with the
  // instance's storage. Both roads must refuse NaN, which a plain range limit may let through
  // because comparisons with it are false.
  const struct {
    const char* road;
    std::function<OSStatus(float)> set;
  } roads[] = {
      {"selector",
       [&](float v) { return AudioUnitSetParameter(Unit(), 3, kAudioUnitScope_Global, 0, v, 0); }},
      {"fast function",
       [&](float v) { return IPlugAU::SetParamProc(storage, 3, kAudioUnitScope_Global, 0, v, 0); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    // Cleared for each road, so that neither the valid set above nor the previous road leaves
    // entries in the lists expected to be empty.
    graphics->ClearUpdates();
    plug->ClearEvents();
    // Both signs are tried, as they are different bit patterns of NaN.
    for (float nan : {std::nanf(""), -std::nanf("")}) {
      EXPECT_EQ(road.set(nan), kAudioUnitErr_InvalidPropertyValue);
    }
    EXPECT_FLOAT_EQ(Param(Unit(), 3), 0.25f);
    EXPECT_EQ(plug->GetParamAt(3)->GetPlainValue(), 0.25);
    EXPECT_TRUE(graphics->Updates().empty()) << "the editor keeps showing the kept value";
    EXPECT_TRUE(plug->EventsOf(Call::kOnParamChange).empty());
  }
}

}  // namespace

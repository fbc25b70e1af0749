/*
 * Sends events with AUEventListenerNotify and reads them back from a log by count and index. The
 * log is shared by the tests, so each one clears it before sending anything.
 */
#include <AudioToolbox/AudioToolbox.h>
#include <MacStandIn/AUEventLog.h>
#include <gtest/gtest.h>

namespace {

// Fills the parameter member of the event's argument, with the scope fixed to global and the
// element to 0.
AudioUnitEvent ParameterEvent(AudioUnitEventType type, AudioUnit unit, AudioUnitParameterID id) {
  AudioUnitEvent event = {};
  event.mEventType = type;
  event.mArgument.mParameter = {unit, id, kAudioUnitScope_Global, 0};
  return event;
}

TEST(AUEventLog, EventsAreKeptInTheOrderTheyWereSent) {
  MacStandIn_ClearAUEvents();
  // Only an address to compare; the test opens no unit behind it.
  auto* unit = reinterpret_cast<AudioUnit>(uintptr_t{0x2000});
  const AudioUnitEventType sequence[] = {kAudioUnitEvent_BeginParameterChangeGesture,
                                         kAudioUnitEvent_ParameterValueChange,
                                         kAudioUnitEvent_EndParameterChangeGesture};
  for (AudioUnitEventType type : sequence) {
    const AudioUnitEvent event = ParameterEvent(type, unit, 3);
    EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, &event), noErr);
  }
  ASSERT_EQ(MacStandIn_AUEventCount(), 3u);
  for (UInt32 i = 0; i < 3; ++i) {
    MacStandInAUEvent sent = {};
    ASSERT_TRUE(MacStandIn_AUEventAt(i, &sent));
    EXPECT_EQ(sent.event.mEventType, sequence[i]);
    EXPECT_EQ(sent.event.mArgument.mParameter.mAudioUnit, unit);
    EXPECT_EQ(sent.event.mArgument.mParameter.mParameterID, 3u);
    EXPECT_EQ(sent.event.mArgument.mParameter.mScope, 0u);
    EXPECT_EQ(sent.sendingListener, nullptr);
  }
  // With three events kept, index 3 is the first one past the end and must be refused.
  MacStandInAUEvent beyond = {};
  EXPECT_FALSE(MacStandIn_AUEventAt(3, &beyond));
  MacStandIn_ClearAUEvents();
  EXPECT_EQ(MacStandIn_AUEventCount(), 0u);
}

TEST(AUEventLog, ANullEventIsRefusedAndNotKept) {
  MacStandIn_ClearAUEvents();
  // The refusal shows in the result as well as in the count, which stays at zero.
  EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, nullptr), paramErr);
  EXPECT_EQ(MacStandIn_AUEventCount(), 0u);
}

TEST(AUEventLog, TheSendingListenerAndObjectAreKept) {
  MacStandIn_ClearAUEvents();
  int object = 0;
  // The address of a local serves as both listener and object, since only the pointers are
  // compared. The event's unit is null, which does not keep it out of the log.
  auto* listener = reinterpret_cast<AUEventListenerRef>(&object);
  const AudioUnitEvent event = ParameterEvent(kAudioUnitEvent_ParameterValueChange, nullptr, 22);
  AUEventListenerNotify(listener, &object, &event);
  MacStandInAUEvent sent = {};
  ASSERT_TRUE(MacStandIn_AUEventAt(0, &sent));
  EXPECT_EQ(sent.sendingListener, listener);
  EXPECT_EQ(sent.sendingObject, &object);
  MacStandIn_ClearAUEvents();
}

}  // namespace

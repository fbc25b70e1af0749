// Render notifications around a render call, and the render call's own refusals.
#include <thread>
#include <vector>

#include "AUPlugFixture.h"

namespace {

using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

// What one observer call saw. The flags are copied by value during the call, since the pointer
// belongs to the render call and the phase bit differs before and after the block; mutexHeld is
// likewise measured while the call runs.
struct Notified {
  int observer;
  void* refCon;
  AudioUnitRenderActionFlags flags;
  UInt32 bus;
  UInt32 frames;
  bool mutexHeld;
};
std::vector<Notified> notified;
// The observers are plain functions whose refCon serves to tell registrations apart, so they reach
// the plug-in through this pointer, which SetUp sets for each test.
RecordingAUPlug* renderedPlug = nullptr;
// When set, ObserverA removes itself (function and its reference) during its pre-render call.
bool removeSelf = false;

// Tries the lock from a second thread, because a try by a thread that already owns a recursive
// mutex would succeed and say nothing about others.
bool MutexHeldElsewhere() {
  bool held = false;
  std::thread other([&] {
    held = !renderedPlug->GetInstanceMutex()->TryLock();
    // A successful try has taken the lock, so it is given back before the thread ends.
    if (!held) renderedPlug->GetInstanceMutex()->Unlock();
  });
  other.join();
  return held;
}

OSStatus Observe(int observer, void* refCon, AudioUnitRenderActionFlags* flags, UInt32 bus,
                 UInt32 frames) {
  notified.push_back({observer, refCon, *flags, bus, frames, MutexHeldElsewhere()});
  return noErr;
}

OSStatus ObserverA(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp*,
                   UInt32 bus, UInt32 frames, AudioBufferList*) {
  // The removal comes before the call is recorded, so the observer still appears once, for the
  // call in which it removed itself.
  if (removeSelf && (*flags & kAudioUnitRenderAction_PreRender)) {
    AudioUnitRemoveRenderNotify(renderedPlug->GetSelfInstance(), &ObserverA, refCon);
  }
  return Observe(1, refCon, flags, bus, frames);
}

OSStatus ObserverB(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp*,
                   UInt32 bus, UInt32 frames, AudioBufferList*) {
  return Observe(2, refCon, flags, bus, frames);
}

class RenderNotifyTest : public AUPlugTest {
 protected:
  void SetUp() override {
    AUPlugTest::SetUp();
    notified.clear();
    removeSelf = false;
    renderedPlug = plug;
  }
  OSStatus Render(int nFrames = 64) {
    // The sample time moves on by one per call, not by nFrames, so successive blocks carry
    // different times.
    return au_host::RenderBlock(Unit(), time++, nFrames, &buffers);
  }

  double time = 0;
  int a = 0, b = 0;
  au_host::AURenderBuffers buffers{2, 1024};
};

TEST_F(RenderNotifyTest, ObserversHearBeforeAndAfterTheBlockInRegistrationOrder) {
  ASSERT_EQ(AudioUnitAddRenderNotify(Unit(), &ObserverA, &a), noErr);
  ASSERT_EQ(AudioUnitAddRenderNotify(Unit(), &ObserverB, &b), noErr);
  ASSERT_EQ(Render(64), noErr);
  // Two observers in two phases give four records; the assertion stops the test before the loop
  // could index past them.
  ASSERT_EQ(notified.size(), 4u);
  const int order[] = {1, 2, 1, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(notified[i].observer, order[i]);
    EXPECT_EQ(notified[i].flags,
              i < 2 ? kAudioUnitRenderAction_PreRender : kAudioUnitRenderAction_PostRender);
    EXPECT_EQ(notified[i].bus, 0u);
    EXPECT_EQ(notified[i].frames, 64u);
    EXPECT_TRUE(notified[i].mutexHeld);
  }
  EXPECT_EQ(plug->EventsOf(Call::kProcess).size(), 1u);
}

TEST_F(RenderNotifyTest, TheSameFunctionMayBeAddedTwice) {
  AudioUnitAddRenderNotify(Unit(), &ObserverB, &a);
  AudioUnitAddRenderNotify(Unit(), &ObserverB, &a);
  // Each registration counts by itself: two entries in two phases give the four calls below.
  EXPECT_EQ(plug->GetRenderObserverCount(), 2);
  Render();
  EXPECT_EQ(notified.size(), 4u);
}

TEST_F(RenderNotifyTest, RemovalMatchesTheFunctionAndItsReference) {
  AudioUnitAddRenderNotify(Unit(), &ObserverB, &a);
  AudioUnitAddRenderNotify(Unit(), &ObserverB, &b);
  // Another reference, or another function, removes nothing.
  int other = 0;
  // noErr comes back even when nothing matched, so the count is what shows that both entries
  // stayed.
  EXPECT_EQ(AudioUnitRemoveRenderNotify(Unit(), &ObserverB, &other), noErr);
  EXPECT_EQ(AudioUnitRemoveRenderNotify(Unit(), &ObserverA, &a), noErr);
  EXPECT_EQ(plug->GetRenderObserverCount(), 2);
  EXPECT_EQ(AudioUnitRemoveRenderNotify(Unit(), &ObserverB, &b), noErr);
  Render();
  ASSERT_EQ(notified.size(), 2u);
  EXPECT_EQ(notified[0].refCon, &a);
  EXPECT_EQ(notified[1].refCon, &a);
}

TEST_F(RenderNotifyTest, AnObserverThatRemovesItselfIsNotCalledAgain) {
  AudioUnitAddRenderNotify(Unit(), &ObserverA, &a);
  AudioUnitAddRenderNotify(Unit(), &ObserverB, &b);
  removeSelf = true;
  ASSERT_EQ(Render(), noErr);
  // A before, B before, B after: three records. Taking A out during the pre-render pass must not
  // make that pass skip B.
  ASSERT_EQ(notified.size(), 3u);
  EXPECT_EQ(notified[0].observer, 1);
  EXPECT_EQ(notified[1].observer, 2);
  EXPECT_EQ(notified[2].observer, 2);  // the removed one hears no post-render call
  EXPECT_EQ(plug->GetRenderObserverCount(), 1);
  notified.clear();
  ASSERT_EQ(Render(), noErr);
  EXPECT_EQ(notified.size(), 2u);
}

TEST_F(RenderNotifyTest, InvalidRequestsAreRefusedBeforeAnyNotification) {
  AudioUnitAddRenderNotify(Unit(), &ObserverA, &a);
  // Zeroed flags lack kAudioTimeStampSampleTimeValid, so the stamp carries no usable sample time.
  AudioTimeStamp noSampleTime = {};
  AudioUnitRenderActionFlags flags = 0;
  EXPECT_EQ(AudioUnitRender(Unit(), &flags, &noSampleTime, 0, 64, buffers.List(64)),
            kAudioUnitErr_InvalidPropertyValue);
  EXPECT_EQ(au_host::RenderBlock(Unit(), 0, 64, &buffers, 1), kAudioUnitErr_InvalidPropertyValue);
  // The limit is inclusive: 1024 frames render, 1025 are refused.
  EXPECT_EQ(Render(1024), noErr);
  EXPECT_EQ(Render(1025), kAudioUnitErr_InvalidPropertyValue);
  EXPECT_EQ(notified.size(), 2u);  // only the valid call's
  EXPECT_EQ(plug->EventsOf(Call::kProcess).size(), 1u);
}

TEST_F(RenderNotifyTest, OutputsWithoutHostMemoryComeBackInTheUnitsOwn) {
  AudioTimeStamp timeStamp = {};
  timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
  AudioUnitRenderActionFlags flags = 0;
  AudioBufferList* list = buffers.List(32, false);
  ASSERT_EQ(AudioUnitRender(Unit(), &flags, &timeStamp, 0, 32, list), noErr);
  EXPECT_NE(list->mBuffers[0].mData, nullptr);
  EXPECT_NE(list->mBuffers[1].mData, nullptr);
  // One shared buffer would let the second channel overwrite the first.
  EXPECT_NE(list->mBuffers[0].mData, list->mBuffers[1].mData);
}

}  // namespace

// The render path allocates nothing: the instrument's component code, linked into this program,
// renders through AudioUnitRender (with and without host memory, with the host's input callback
// and render notifications, playing a note through the MIDI selector, ending a scheduled ramp, and
// in bypass) while every heap allocation of the program and every WDL container growth is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "AUInProcessVantorel.h"
#include "AUProperties.h"
#include "AUTestHost.h"
#include "AllocationControl.h"
#include "HeapAllocationCounter.h"

namespace {

constexpr int kFrames = 512;

using au_test::InProcessVantorel;

// Runs inside the counted renders, so it must not allocate. It writes straight through mData, so
// each buffer must come with room for frames floats.
OSStatus HostInput(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                   AudioBufferList* list) {
  for (UInt32 c = 0; c < list->mNumberBuffers; ++c) {
    auto* samples = static_cast<float*>(list->mBuffers[c].mData);
    for (UInt32 i = 0; i < frames; ++i) samples[i] = 0.1f;
  }
  return noErr;
}

// refCon is the test's int counter. AudioUnitRender notifies once before and once after rendering,
// so one render adds 2.
OSStatus Observer(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32,
                  AudioBufferList*) {
  ++*static_cast<int*>(refCon);
  return noErr;
}

// Checks the heap counter itself: one new, one malloc and the vector's single block of 100 doubles
// make 3, while delete and free add nothing.
TEST(HeapAllocationCounter, SeesNewAndMalloc) {
  ScopedHeapAllocationCounter counter;
  // Held in volatile pointers, so that the compiler cannot leave the pairs out.
  int* volatile object = new int(3);
  delete object;
  void* volatile block = std::malloc(16);
  std::free(block);
  std::vector<double> grown(100);
  EXPECT_EQ(counter.Count(), 3);
}

// Stereo float buses and slices of kFrames, as a host sets them up before it initialises the unit.
void SetUpStereo(AudioUnit au) {
  for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output}) {
    ASSERT_EQ(
        au_host::SetValue(au, kAudioUnitProperty_StreamFormat, scope, 0, au_host::FloatFormat(2)),
        noErr);
  }
  ASSERT_EQ(au_host::SetValue<UInt32>(au, kAudioUnitProperty_MaximumFramesPerSlice,
                                      kAudioUnitScope_Global, 0, kFrames),
            noErr);
}

TEST(AURenderAllocation, RenderingANoteAllocatesNothing) {
  ASSERT_TRUE(InProcessVantorel().IsValid()) << InProcessVantorel().Error();
  std::unique_ptr<au_host::AUInstance> unit;
  {
    // The counters see the component's own allocations: opening it makes the instrument.
    ScopedHeapAllocationCounter heap;
    ScopedAllocationCounter containers;
    unit = std::make_unique<au_host::AUInstance>(InProcessVantorel().Get());
    EXPECT_GT(heap.Count(), 0);
    EXPECT_GT(containers.Count(), 0);
  }
  ASSERT_EQ(unit->OpenStatus(), noErr);
  AudioUnit au = unit->Unit();
  ASSERT_NO_FATAL_FAILURE(SetUpStereo(au));
  const AURenderCallbackStruct input = {&HostInput, nullptr};
  ASSERT_EQ(
      au_host::SetValue(au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, input),
      noErr);
  int notifications = 0;
  ASSERT_EQ(AudioUnitAddRenderNotify(au, &Observer, &notifications), noErr);
  ASSERT_EQ(AudioUnitInitialize(au), noErr);
  au_host::AURenderBuffers buffers(2, kFrames);
  float peak = 0.0f;
  double sampleTime = 0.0;
  auto renderBlocks = [&](int blocks, bool withMemory) {
    for (int b = 0; b < blocks; ++b) {
      AudioTimeStamp timeStamp = {};
      timeStamp.mSampleTime = sampleTime;
      timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
      AudioUnitRenderActionFlags flags = 0;
      AudioBufferList* list = buffers.List(kFrames, withMemory);
      ASSERT_EQ(AudioUnitRender(au, &flags, &timeStamp, 0, kFrames, list), noErr);
      const float* left = static_cast<const float*>(list->mBuffers[0].mData);
      for (int i = 0; i < kFrames; ++i) peak = std::max(peak, std::abs(left[i]));
      sampleTime += kFrames;
    }
  };

  ScopedHeapAllocationCounter heap;
  ScopedAllocationCounter containers;
  renderBlocks(2, true);
  ASSERT_EQ(MusicDeviceMIDIEvent(au, 0x90, 60, 100, 17), noErr);
  renderBlocks(8, true);
  renderBlocks(4, false);
  ASSERT_EQ(MusicDeviceMIDIEvent(au, 0x80, 60, 0, 0), noErr);
  renderBlocks(4, true);
  // A ramp scheduled on the audio thread, as hosts schedule them, ends in the second block.
  AudioUnitParameterEvent ramp = {};
  ramp.scope = kAudioUnitScope_Global;
  ramp.parameter = 3;  // FuelJetVelocity, whose knob the editor moves
  ramp.eventType = kParameterEvent_Ramped;
  ramp.eventValues.ramp.durationInFrames = kFrames + 64;
  ramp.eventValues.ramp.endValue = 0.25f;
  ASSERT_EQ(AudioUnitScheduleParameters(au, &ramp, 1), noErr);
  renderBlocks(2, true);
  const int heapAllocations = heap.Count();
  const int containerGrowths = containers.Count();

  EXPECT_EQ(heapAllocations, 0);
  EXPECT_EQ(containerGrowths, 0);
  EXPECT_GT(peak, 0.0f);  // the note sounded: the real render path ran
  EXPECT_EQ(notifications, 2 * 20);
  AudioUnitParameterValue jetVelocity = 0.0f;
  ASSERT_EQ(AudioUnitGetParameter(au, 3, kAudioUnitScope_Global, 0, &jetVelocity), noErr);
  EXPECT_EQ(jetVelocity, 0.25f);  // the ramp ran
}

// Bypass is switched on before counting starts. The blocks use 256 of the 512 frames the buffers
// hold, at sample times 0, 256, 512 and 768.
TEST(AURenderAllocation, BypassAllocatesNothing) {
  au_host::AUInstance unit(InProcessVantorel().Get());
  ASSERT_EQ(unit.OpenStatus(), noErr);
  ASSERT_EQ(au_host::SetValue<UInt32>(unit.Unit(), kAudioUnitProperty_BypassEffect,
                                      kAudioUnitScope_Global, 0, 1),
            noErr);
  au_host::AURenderBuffers buffers(2, kFrames);
  ScopedHeapAllocationCounter heap;
  ScopedAllocationCounter containers;
  for (int b = 0; b < 4; ++b) {
    ASSERT_EQ(au_host::RenderBlock(unit.Unit(), b * 256.0, 256, &buffers), noErr);
  }
  EXPECT_EQ(heap.Count(), 0);
  EXPECT_EQ(containers.Count(), 0);
}

// A host that sends every note far past any slice: each note acts within the largest slice, so
// the MIDI queue never holds more than that slice's worth of slices and no render allocates.
TEST(AURenderAllocation, FarOffNotesNeitherWaitNorGrowTheQueue) {
  constexpr int kSlices = 2000;
  constexpr int kNotesPerSlice = 64;
  constexpr int kSliceFrames = 256;
  au_host::AUInstance unit(InProcessVantorel().Get());
  ASSERT_EQ(unit.OpenStatus(), noErr);
  ASSERT_EQ(AudioUnitInitialize(unit.Unit()), noErr);
  au_host::AURenderBuffers buffers(2, kSliceFrames);
  float peak = 0.0f;
  ScopedHeapAllocationCounter heap;
  ScopedAllocationCounter containers;
  for (int b = 0; b < kSlices; ++b) {
    for (int n = 0; n < kNotesPerSlice; ++n) {
      ASSERT_EQ(MusicDeviceMIDIEvent(unit.Unit(), 0x90, 40 + n, 100, 1000000000), noErr);
    }
    ASSERT_EQ(au_host::RenderBlock(unit.Unit(), b * double{kSliceFrames}, kSliceFrames, &buffers),
              noErr);
    for (int i = 0; i < kSliceFrames; ++i) peak = std::max(peak, std::abs(buffers.Channel(0)[i]));
  }
  EXPECT_EQ(heap.Count(), 0);
  EXPECT_EQ(containers.Count(), 0);
  EXPECT_GT(peak, 0.0f);  // the notes were played, not kept
}

OSStatus FailingInput(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32,
                      AudioBufferList*) {
  return kAudioUnitErr_NoConnection;
}

// Renders the unit refuses, and bypassed ones, play nothing of the MIDI a host sends before them:
// it goes with them, so that the MIDI queue never grows and no render allocates.
TEST(AURenderAllocation, MidiOfUnplayedRendersDoesNotPileUp) {
  constexpr int kRenders = 200;
  constexpr int kMessagesPerRender = 64;
  au_host::AURenderBuffers stereo(2, 2 * kFrames);
  au_host::AURenderBuffers mono(1, kFrames);
  auto render = [&](AudioUnit au, double sampleTime, UInt32 validFlag, int frames, int shortBy,
                    au_host::AURenderBuffers& buffers) {
    AudioTimeStamp timeStamp = {};
    timeStamp.mSampleTime = sampleTime;
    timeStamp.mFlags = validFlag;
    AudioUnitRenderActionFlags flags = 0;
    AudioBufferList* list = buffers.List(frames);
    list->mBuffers[list->mNumberBuffers - 1].mDataByteSize -= sizeof(float) * shortBy;
    return AudioUnitRender(au, &flags, &timeStamp, 0, static_cast<UInt32>(frames), list);
  };
  const UInt32 valid = kAudioTimeStampSampleTimeValid;
  const struct {
    const char* what;
    OSStatus status;
    std::function<OSStatus(AudioUnit, double)> call;
  } cases[] = {
      {"fewer buffers than channels", kAudio_ParamError,
       [&](AudioUnit au, double t) { return render(au, t, valid, kFrames, 0, mono); }},
      {"more frames than the largest slice", kAudioUnitErr_InvalidPropertyValue,
       [&](AudioUnit au, double t) { return render(au, t, valid, 2 * kFrames, 0, stereo); }},
      {"a buffer shorter than the slice", kAudioUnitErr_InvalidPropertyValue,
       [&](AudioUnit au, double t) { return render(au, t, valid, kFrames, 1, stereo); }},
      {"no sample time", kAudioUnitErr_InvalidPropertyValue,
       [&](AudioUnit au, double t) { return render(au, t, 0, kFrames, 0, stereo); }},
      {"an input that fails", kAudioUnitErr_NoConnection,
       [&](AudioUnit au, double t) {
         const AURenderCallbackStruct input = {&FailingInput, nullptr};
         if (t == 0.0) {
           EXPECT_EQ(au_host::SetValue(au, kAudioUnitProperty_SetRenderCallback,
                                       kAudioUnitScope_Input, 0, input),
                     noErr);
         }
         return render(au, t, valid, kFrames, 0, stereo);
       }},
      {"bypassed", noErr,
       [&](AudioUnit au, double t) {
         if (t == 0.0) {
           EXPECT_EQ(au_host::SetValue<UInt32>(au, kAudioUnitProperty_BypassEffect,
                                               kAudioUnitScope_Global, 0, 1),
                     noErr);
         }
         return render(au, t, valid, kFrames, 0, stereo);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    au_host::AUInstance unit(InProcessVantorel().Get());
    ASSERT_EQ(unit.OpenStatus(), noErr);
    AudioUnit au = unit.Unit();
    ASSERT_NO_FATAL_FAILURE(SetUpStereo(au));
    ASSERT_EQ(AudioUnitInitialize(au), noErr);
    ASSERT_EQ(c.call(au, 0.0), c.status);
    ScopedHeapAllocationCounter heap;
    ScopedAllocationCounter containers;
    for (int r = 1; r <= kRenders; ++r) {
      for (int n = 0; n < kMessagesPerRender / 2; ++n) {
        ASSERT_EQ(MusicDeviceMIDIEvent(au, 0x90, 40 + n, 100, n), noErr);
        ASSERT_EQ(MusicDeviceMIDIEvent(au, 0x80, 40 + n, 0, n + 1), noErr);
      }
      ASSERT_EQ(c.call(au, r * double{kFrames}), c.status);
    }
    EXPECT_EQ(heap.Count(), 0);
    EXPECT_EQ(containers.Count(), 0);
  }
}

}  // namespace

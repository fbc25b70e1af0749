/*
 * Checks that AudioUnit and MusicDevice calls reach a component's entry function with the right
 * selector and arguments, and that its answer comes back. UnitFixture registers an entry function
 * as a component and opens an instance of it for each test. RecordingEntry copies what it receives
 * into gRecorder, which is compared with a table of calls. UpstreamEntry acts as a small audio
 * source that keeps its state in the instance storage, and serves to follow render and property
 * calls through to their results.
 */
#include <AudioUnit/AudioUnit.h>
#include <ComponentCallBlock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Slot contents as a host packs them: the value's bytes at the start of a zeroed 64-bit slot.
template <typename T>
UInt64 Slot(T value) {
  // Values narrower than the slot leave the rest zero: 2.0f fills four bytes, and the other four
  // must be 0 for the comparison to hold.
  UInt64 slot = 0;
  std::memcpy(&slot, &value, sizeof(T));
  return slot;
}

// A unit that records the selector and raw argument slots of every call it gets.
struct Recorder {
  SInt16 selector = 0;
  std::vector<UInt64> slots;
  // What RecordingEntry returns, set before a call to check that the result is passed back.
  OSStatus answer = noErr;
};
// Global because the entry function receives no pointer to the test; AudioUnitCallsTest resets it
// for each test.
Recorder gRecorder;

ComponentResult RecordingEntry(ComponentParameters* params, Handle) {
  // Opening and closing succeed without being recorded, so the fixture's own calls neither depend
  // on answer nor overwrite the recorded ones.
  if (params->what == kComponentOpenSelect || params->what == kComponentCloseSelect) return noErr;
  gRecorder.selector = params->what;
  gRecorder.slots.clear();
  for (int i = 0; i < ComponentCallArgCount(params); ++i) {
    // Reads the full 64 bits whatever the argument's type, so stray bytes beside a narrow value
    // would show.
    gRecorder.slots.push_back(ComponentCallArg<UInt64>(params, i));
  }
  return gRecorder.answer;
}

// Holds one registered component and one open instance for the length of a test. The derived class
// chooses the entry function that answers its calls.
class UnitFixture : public ::testing::Test {
 protected:
  UnitFixture(ComponentRoutineUPP entry, OSType subtype) {
    ComponentDescription description = {kAudioUnitType_MusicDevice, subtype, 0x54617664, 0, 0};
    component_ = RegisterComponent(&description, entry, 0, nullptr, nullptr, nullptr);
    unit_ = OpenComponent(component_);
  }
  ~UnitFixture() override {
    // The instance goes before the component it was opened from. For UpstreamEntry, closing is
    // also what deletes the storage.
    CloseComponent(unit_);
    UnregisterComponent(component_);
  }
  Component component_ = nullptr;
  AudioUnit unit_ = nullptr;
};

class AudioUnitCallsTest : public UnitFixture {
 protected:
  AudioUnitCallsTest() : UnitFixture(RecordingEntry, 0x52656331) { gRecorder = Recorder(); }
};

// RecordingEntry calls neither this nor NotifyProc; their addresses are compared as slot contents.
void ListenerProc(void*, AudioUnit, AudioUnitPropertyID, AudioUnitScope, AudioUnitElement) {}
OSStatus NotifyProc(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32,
                    AudioBufferList*) {
  return noErr;
}

TEST_F(AudioUnitCallsTest, EveryCallPacksItsSelectorAndArgumentsInPublishedOrder) {
  int data = 0;
  UInt32 size = 40;
  Boolean writable = 0;
  AudioUnitParameterValue value = 0;
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp stamp = {};
  AudioBufferList list = {};
  AudioUnitParameterEvent events[2] = {};
  NoteInstanceID note = 0;
  MusicDeviceNoteParams note_params = {};
  const UInt8 sysex[3] = {0xF0, 0x7E, 0xF7};
  ControlRef control = nullptr;
  Float32Point point = {};
  // The window and the other unit are addresses of locals with a different type. They are passed
  // along and compared, so nothing real is needed behind them.
  auto* window = reinterpret_cast<WindowRef>(&data);
  const AudioUnit other = reinterpret_cast<AudioUnit>(&size);
  const void* no_data = nullptr;

  // Each case pairs a call with the selector and slots it must produce. The target unit is not
  // among the slots: setting parameter 3 to 2.0f at offset 17 gives five, for the id, scope,
  // element, value and offset. The lambdas capture by reference, so the pointers they pass are
  // those of the locals above.
  const struct {
    const char* name;
    std::function<OSStatus()> call;
    SInt16 selector;
    std::vector<UInt64> slots;
  } cases[] = {
      {"Initialize", [&] { return AudioUnitInitialize(unit_); }, kAudioUnitInitializeSelect, {}},
      {"Uninitialize",
       [&] { return AudioUnitUninitialize(unit_); },
       kAudioUnitUninitializeSelect,
       {}},
      {"GetPropertyInfo",
       [&] { return AudioUnitGetPropertyInfo(unit_, 8, 1, 0, &size, &writable); },
       kAudioUnitGetPropertyInfoSelect,
       {8, 1, 0, Slot(&size), Slot(&writable)}},
      {"GetProperty",
       [&] { return AudioUnitGetProperty(unit_, 2, 0, 3, &data, &size); },
       kAudioUnitGetPropertySelect,
       {2, 0, 3, Slot(&data), Slot(&size)}},
      {"SetProperty",
       [&] { return AudioUnitSetProperty(unit_, 14, 0, 0, &data, 4); },
       kAudioUnitSetPropertySelect,
       {14, 0, 0, Slot(&data), 4}},
      {"SetProperty null",
       [&] { return AudioUnitSetProperty(unit_, 21, 0, 0, no_data, 0); },
       kAudioUnitSetPropertySelect,
       {21, 0, 0, 0, 0}},
      {"AddPropertyListener",
       [&] { return AudioUnitAddPropertyListener(unit_, 12, ListenerProc, &data); },
       kAudioUnitAddPropertyListenerSelect,
       {12, Slot(&ListenerProc), Slot(&data)}},
      {"RemovePropertyListener",
       [&] { return AudioUnitRemovePropertyListener(unit_, 12, ListenerProc); },
       kAudioUnitRemovePropertyListenerSelect,
       {12, Slot(&ListenerProc)}},
      {"RemovePropertyListenerWithUserData",
       [&] { return AudioUnitRemovePropertyListenerWithUserData(unit_, 36, ListenerProc, &data); },
       kAudioUnitRemovePropertyListenerWithUserDataSelect,
       {36, Slot(&ListenerProc), Slot(&data)}},
      {"AddRenderNotify",
       [&] { return AudioUnitAddRenderNotify(unit_, NotifyProc, &data); },
       kAudioUnitAddRenderNotifySelect,
       {Slot(&NotifyProc), Slot(&data)}},
      {"RemoveRenderNotify",
       [&] { return AudioUnitRemoveRenderNotify(unit_, NotifyProc, &size); },
       kAudioUnitRemoveRenderNotifySelect,
       {Slot(&NotifyProc), Slot(&size)}},
      {"GetParameter",
       [&] { return AudioUnitGetParameter(unit_, 16, 0, 0, &value); },
       kAudioUnitGetParameterSelect,
       {16, 0, 0, Slot(&value)}},
      {"SetParameter",
       [&] { return AudioUnitSetParameter(unit_, 3, 0, 0, 2.0f, 17); },
       kAudioUnitSetParameterSelect,
       {3, 0, 0, Slot(2.0f), 17}},
      {"ScheduleParameters",
       [&] { return AudioUnitScheduleParameters(unit_, events, 2); },
       kAudioUnitScheduleParametersSelect,
       {Slot(&events[0]), 2}},
      {"Render",
       [&] { return AudioUnitRender(unit_, &flags, &stamp, 0, 512, &list); },
       kAudioUnitRenderSelect,
       {Slot(&flags), Slot(&stamp), 0, 512, Slot(&list)}},
      {"Reset", [&] { return AudioUnitReset(unit_, 0, 0); }, kAudioUnitResetSelect, {0, 0}},
      {"MIDIEvent",
       [&] { return MusicDeviceMIDIEvent(unit_, 0x90, 60, 100, 32); },
       kMusicDeviceMIDIEventSelect,
       {0x90, 60, 100, 32}},
      {"SysEx",
       [&] { return MusicDeviceSysEx(unit_, sysex, 3); },
       kMusicDeviceSysExSelect,
       {Slot(&sysex[0]), 3}},
      {"PrepareInstrument",
       [&] { return MusicDevicePrepareInstrument(unit_, 5); },
       kMusicDevicePrepareInstrumentSelect,
       {5}},
      {"ReleaseInstrument",
       [&] { return MusicDeviceReleaseInstrument(unit_, 6); },
       kMusicDeviceReleaseInstrumentSelect,
       {6}},
      {"StartNote",
       [&] {
         // The unused instrument id has all 32 bits set and must arrive zero-extended, as
         // 0xFFFFFFFF and not as 64 set bits.
         return MusicDeviceStartNote(unit_, kMusicNoteEvent_Unused, 0, &note, 8, &note_params);
       },
       kMusicDeviceStartNoteSelect,
       {0xFFFFFFFFu, 0, Slot(&note), 8, Slot(&note_params)}},
      {"StopNote",
       [&] { return MusicDeviceStopNote(unit_, 0, 60, 9); },
       kMusicDeviceStopNoteSelect,
       {0, 60, 9}},
      {"CarbonViewCreate",
       [&] {
         // Two units appear here: unit_ receives the call, while other is an ordinary argument and
         // takes the first slot. The null location becomes a zero slot.
         return AudioUnitCarbonViewCreate(unit_, other, window, nullptr, &point, &point, &control);
       },
       kAudioUnitCarbonViewCreateSelect,
       {Slot(other), Slot(window), 0, Slot(&point), Slot(&point), Slot(&control)}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    // An answer derived from the selector ties the result to this call: selector 5 would answer
    // -10005. The recorder keeps the previous case's contents until the entry runs, so a call that
    // never arrives shows as a mismatch.
    gRecorder.answer = static_cast<OSStatus>(-10000 - entry.selector);
    EXPECT_EQ(entry.call(), gRecorder.answer);
    EXPECT_EQ(gRecorder.selector, entry.selector);
    EXPECT_EQ(gRecorder.slots, entry.slots);
  }
}

TEST(AudioUnitCalls, CallsOnAUnitThatIsNotOpenAnswerBadComponentInstance) {
  AudioUnitParameterValue value = 0;
  // With no instance there is no entry function to ask, so the error must come from the call
  // itself.
  EXPECT_EQ(AudioUnitInitialize(nullptr), badComponentInstance);
  EXPECT_EQ(AudioUnitGetParameter(nullptr, 0, 0, 0, &value), badComponentInstance);
  EXPECT_EQ(MusicDeviceMIDIEvent(nullptr, 0x90, 60, 100, 0), badComponentInstance);
}

// An upstream unit: a two-channel 48 kHz source whose render writes bus * 1000 + channel * 100 +
// frame into the buffers, supplying its own memory when the caller's data pointers are null.
struct Upstream {
  // One row per channel. Its 64 frames are also the limit that UpstreamRender enforces.
  float memory[2][64] = {};
  // Stores the pointers and not copies, so a test can tell that the caller's own records arrived.
  // They are only for comparison, as the records belong to the caller.
  const AudioTimeStamp* last_stamp = nullptr;
  AudioUnitRenderActionFlags* last_flags = nullptr;
};

OSStatus UpstreamRender(void* storage, AudioUnitRenderActionFlags* flags,
                        const AudioTimeStamp* stamp, UInt32 bus, UInt32 frames,
                        AudioBufferList* list) {
  auto* upstream = static_cast<Upstream*>(storage);
  // Both limits are the dimensions of memory. The check comes before any write, so a refused call
  // changes neither the buffers nor the last_ pointers.
  if (frames > 64 || list->mNumberBuffers > 2) return kAudioUnitErr_TooManyFramesToProcess;
  upstream->last_stamp = stamp;
  upstream->last_flags = flags;
  for (UInt32 channel = 0; channel < list->mNumberBuffers; ++channel) {
    AudioBuffer& buffer = list->mBuffers[channel];
    // Changes the caller's list in place. The memory stays owned by the instance: the next render
    // that uses it overwrites it, and closing the unit frees it.
    if (buffer.mData == nullptr) buffer.mData = upstream->memory[channel];
    auto* samples = static_cast<float*>(buffer.mData);
    for (UInt32 frame = 0; frame < frames; ++frame) {
      // Bus 1, channel 1, frame 3 gives 1103. Frames stay below 64 and channels below 2, so the
      // parts cannot run into each other and a sample tells where it came from.
      samples[frame] = static_cast<float>(bus * 1000 + channel * 100 + frame);
    }
  }
  return noErr;
}

OSStatus UpstreamGetProperty(Upstream*, AudioUnitPropertyID id, AudioUnitScope scope,
                             AudioUnitElement element, void* data, UInt32* size) {
  if (id == kAudioUnitProperty_StreamFormat && scope == kAudioUnitScope_Output && element == 0) {
    // On entry size is the room the caller has, on return the bytes written. Too little room is
    // refused before anything is copied.
    if (*size < sizeof(AudioStreamBasicDescription)) return kAudioUnitErr_InvalidPropertyValue;
    // Four bytes per frame with two 32-bit channels, because each channel has a buffer of its own.
    AudioStreamBasicDescription format = {48000.0, kAudioFormatLinearPCM, 41, 4, 1, 4, 2, 32, 0};
    std::memcpy(data, &format, sizeof(format));
    *size = sizeof(format);
    return noErr;
  }
  // For this property the element carries the selector whose direct function is wanted; only
  // render has one here.
  if (id == kAudioUnitProperty_FastDispatch && element == kAudioUnitRenderSelect) {
    AudioUnitRenderProc proc = UpstreamRender;
    // Copies the function pointer itself, so the caller's data must be a variable of that pointer
    // type.
    std::memcpy(data, &proc, sizeof(proc));
    *size = sizeof(proc);
    return noErr;
  }
  return kAudioUnitErr_InvalidProperty;
}

// Unpacks the argument slots and hands them to the typed functions above. The storage is the
// Upstream made on open, and selectors outside the switch are refused.
ComponentResult UpstreamEntry(ComponentParameters* params, Handle storage) {
  auto* upstream = reinterpret_cast<Upstream*>(storage);
  // Only the type of sample matters, as it tells ComponentCallArg how to read the slot; its value
  // is ignored.
  auto arg = [params](auto sample, int index) {
    return ComponentCallArg<decltype(sample)>(params, index);
  };
  switch (params->what) {
    case kComponentOpenSelect:
      // Ties a new Upstream to the instance, which is passed as storage in later calls until
      // closing deletes it.
      SetComponentInstanceStorage(arg(ComponentInstance(), 0),
                                  reinterpret_cast<Handle>(new Upstream));
      return noErr;
    case kComponentCloseSelect:
      delete upstream;
      return noErr;
    case kAudioUnitRenderSelect:
      return UpstreamRender(upstream, arg(static_cast<AudioUnitRenderActionFlags*>(nullptr), 0),
                            arg(static_cast<const AudioTimeStamp*>(nullptr), 1), arg(UInt32(), 2),
                            arg(UInt32(), 3), arg(static_cast<AudioBufferList*>(nullptr), 4));
    case kAudioUnitGetPropertySelect:
      return UpstreamGetProperty(upstream, arg(UInt32(), 0), arg(UInt32(), 1), arg(UInt32(), 2),
                                 arg(static_cast<void*>(nullptr), 3),
                                 arg(static_cast<UInt32*>(nullptr), 4));
    default:
      return badComponentSelector;
  }
}

// Room for two buffers, as a unit pulling a stereo input lays it out.
struct StereoBufferList {
  UInt32 mNumberBuffers;
  // AudioBufferList declares a single buffer with further ones following in memory. The same
  // layout with two lets the tests cast to it.
  AudioBuffer mBuffers[2];
};

class UpstreamUnitTest : public UnitFixture {
 protected:
  UpstreamUnitTest() : UnitFixture(UpstreamEntry, 0x55707331) {}

  StereoBufferList MakeList(float* left, float* right, UInt32 frames) {
    // One channel per buffer, four bytes per float sample: 16 frames make 64 bytes. Null pointers
    // ask the unit to supply the memory.
    StereoBufferList list = {2, {{1, frames * 4, left}, {1, frames * 4, right}}};
    return list;
  }
};

TEST_F(UpstreamUnitTest, RenderReachesTheUpstreamUnitWithTheCallersRecords) {
  float left[16] = {};
  float right[16] = {};
  StereoBufferList list = MakeList(left, right, 16);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp stamp = {};
  stamp.mSampleTime = 1024;
  stamp.mFlags = kAudioTimeStampSampleTimeValid;
  ASSERT_EQ(
      AudioUnitRender(unit_, &flags, &stamp, 1, 16, reinterpret_cast<AudioBufferList*>(&list)),
      noErr);
  // Bus 1 contributes 1000, so the left channel runs from 1000 to 1015 and frame 3 on the right is
  // 1000 + 100 + 3.
  EXPECT_EQ(left[0], 1000.0f);
  EXPECT_EQ(left[15], 1015.0f);
  EXPECT_EQ(right[3], 1103.0f);
  auto* upstream = reinterpret_cast<Upstream*>(GetComponentInstanceStorage(unit_));
  // Compares addresses: the records must be passed through and not copied on the way.
  EXPECT_EQ(upstream->last_stamp, &stamp);
  EXPECT_EQ(upstream->last_flags, &flags);
}

TEST_F(UpstreamUnitTest, NullDataPointersComeBackPointingAtTheUpstreamMemory) {
  StereoBufferList list = MakeList(nullptr, nullptr, 8);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp stamp = {};
  ASSERT_EQ(AudioUnitRender(unit_, &flags, &stamp, 0, 8, reinterpret_cast<AudioBufferList*>(&list)),
            noErr);
  auto* upstream = reinterpret_cast<Upstream*>(GetComponentInstanceStorage(unit_));
  EXPECT_EQ(list.mBuffers[0].mData, upstream->memory[0]);
  // Bus 0, channel 1, frame 7 gives 0 + 100 + 7.
  EXPECT_EQ(static_cast<float*>(list.mBuffers[1].mData)[7], 107.0f);
  // One frame more than the unit's memory holds, so it is refused.
  EXPECT_EQ(
      AudioUnitRender(unit_, &flags, &stamp, 0, 65, reinterpret_cast<AudioBufferList*>(&list)),
      kAudioUnitErr_TooManyFramesToProcess);
}

TEST_F(UpstreamUnitTest, GetPropertyReadsTheUpstreamFormatAndFastRenderFunction) {
  AudioStreamBasicDescription format = {};
  UInt32 size = sizeof(format);
  ASSERT_EQ(AudioUnitGetProperty(unit_, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                                 &format, &size),
            noErr);
  EXPECT_EQ(size, 40u);
  EXPECT_EQ(format.mSampleRate, 48000.0);
  EXPECT_EQ(format.mChannelsPerFrame, 2u);
  EXPECT_EQ(format.mFormatID, static_cast<UInt32>(kAudioFormatLinearPCM));
  // Less than the 40 bytes of the format, to reach the size check.
  size = 8;
  EXPECT_EQ(AudioUnitGetProperty(unit_, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                                 &format, &size),
            kAudioUnitErr_InvalidPropertyValue);

  // The fast path: the function the unit hands out, called with its instance storage.
  AudioUnitRenderProc proc = nullptr;
  size = sizeof(proc);
  ASSERT_EQ(AudioUnitGetProperty(unit_, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                                 kAudioUnitRenderSelect, &proc, &size),
            noErr);
  float left[4] = {};
  float right[4] = {};
  StereoBufferList list = MakeList(left, right, 4);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp stamp = {};
  // Calls the function directly, without packing arguments into slots. Its first argument is
  // therefore the instance storage and not the unit.
  ASSERT_EQ(proc(GetComponentInstanceStorage(unit_), &flags, &stamp, 2, 4,
                 reinterpret_cast<AudioBufferList*>(&list)),
            noErr);
  // Bus 2, channel 1, frame 2 gives 2000 + 100 + 2, the same pattern as through the entry
  // function.
  EXPECT_EQ(right[2], 2102.0f);
}

}  // namespace

// The render road as a careless host drives it: formats it probes and the unit refuses, buffer
// lists that change from call to call, buffers shorter than the frame count, a maximum frame
// count that grows between two calls of one sample time, and a longer call after an empty one at
// the same sample time. Host memory is sized exactly as stated, so that the sanitizer build sees
// every access past it.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "AUPlugFixture.h"
#include "AUProperties.h"

namespace {

using au_host::FloatFormat;
using au_host::SetValue;
using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitScope In = kAudioUnitScope_Input;
constexpr AudioUnitScope Out = kAudioUnitScope_Output;
constexpr int kFrames = 64;
const float kUnwritten = std::numeric_limits<float>::quiet_NaN();

// A host's output: nBuffers buffers of `floats` samples each (at least one, so that every buffer
// has memory), filled with NaN so that every sample the unit leaves alone shows; the list states
// byteSize bytes per buffer.
class HostOutput {
 public:
  HostOutput(int nBuffers, int floats, UInt32 byteSize)
      : samples(nBuffers, std::vector<float>(floats > 0 ? floats : 1, kUnwritten)),
        listBytes(sizeof(AudioBufferList) + sizeof(AudioBuffer) * (nBuffers > 0 ? nBuffers : 1)) {
    list = reinterpret_cast<AudioBufferList*>(listBytes.data());
    list->mNumberBuffers = static_cast<UInt32>(nBuffers);
    for (int c = 0; c < nBuffers; ++c) {
      list->mBuffers[c].mNumberChannels = 1;
      list->mBuffers[c].mDataByteSize = byteSize;
      list->mBuffers[c].mData = samples[c].data();
    }
  }
  static HostOutput Exact(int nBuffers, int frames = kFrames) {
    return HostOutput(nBuffers, frames, static_cast<UInt32>(frames * sizeof(float)));
  }
  // Whether every sample of buffer c is untouched (still NaN).
  bool Untouched(int c) const {
    for (float s : samples[c]) {
      if (!std::isnan(s)) return false;
    }
    return true;
  }
  // Whether every sample of buffer c holds value.
  bool Holds(int c, float value) const {
    for (float s : samples[c]) {
      if (s != value) return false;
    }
    return true;
  }

  std::vector<std::vector<float>> samples;
  std::vector<unsigned char> listBytes;
  AudioBufferList* list;
};

// The host's input callback: fills the unit's buffers with `value`, or, with ownFloats set,
// hands over buffers of its own that hold ownFloats samples (and say so).
struct HostInput {
  float value = 0.25f;
  int ownFloats = -1;
  std::vector<std::vector<float>> own;
};

OSStatus HostInputProc(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                       UInt32 frames, AudioBufferList* list) {
  auto* input = static_cast<HostInput*>(refCon);
  input->own.assign(list->mNumberBuffers, std::vector<float>());
  for (UInt32 c = 0; c < list->mNumberBuffers; ++c) {
    AudioBuffer& buffer = list->mBuffers[c];
    if (input->ownFloats >= 0) {
      input->own[c].assign(static_cast<size_t>(input->ownFloats), input->value);
      buffer.mData = input->own[c].data();
      buffer.mDataByteSize = static_cast<UInt32>(input->ownFloats * sizeof(float));
      continue;
    }
    auto* samples = static_cast<float*>(buffer.mData);
    for (UInt32 i = 0; i < frames; ++i) samples[i] = input->value;
  }
  return noErr;
}

class RenderFaultTest : public AUPlugTest {
 protected:
  OSStatus Render(HostOutput& output, double sampleTime, UInt32 frames = kFrames) {
    AudioTimeStamp timeStamp = {};
    timeStamp.mSampleTime = sampleTime;
    timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    return AudioUnitRender(Unit(), &flags, &timeStamp, 0, frames, output.list);
  }
  OSStatus ConnectInput() {
    const AURenderCallbackStruct callback = {&HostInputProc, &input};
    return SetValue(Unit(), kAudioUnitProperty_SetRenderCallback, In, 0, callback);
  }
  size_t Blocks() const { return plug->EventsOf(Call::kProcess).size(); }

  HostInput input;
};

AudioStreamBasicDescription Int16Stereo() {
  AudioStreamBasicDescription format = FloatFormat(2);
  format.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
  format.mBitsPerChannel = 16;
  return format;
}

AudioStreamBasicDescription NotLinearPCM() {
  AudioStreamBasicDescription format = FloatFormat(2);
  format.mFormatID = 0x61616320;  // 'aac '
  return format;
}

// A host probes formats the unit refuses before it settles on one: the bus stays as it was, the
// unit initialises and renders every channel.
TEST_F(RenderFaultTest, ARefusedFormatLeavesTheBusAsItWas) {
  struct Probe {
    const char* what;
    AudioUnitScope scope;
    AudioStreamBasicDescription format;
  };
  const Probe probes[] = {
      {"mono output", Out, FloatFormat(1)},
      {"16-bit integer output", Out, Int16Stereo()},
      {"mono input", In, FloatFormat(1)},
      {"not linear PCM input", In, NotLinearPCM()},
  };
  for (bool formatSetBefore : {false, true}) {
    for (const Probe& probe : probes) {
      SCOPED_TRACE(probe.what);
      SetUpUnit();
      if (formatSetBefore) {
        ASSERT_EQ(SetValue(Unit(), kAudioUnitProperty_StreamFormat, probe.scope, 0, FloatFormat(2)),
                  noErr);
      }
      const IPlugAU::BusChannels* bus =
          probe.scope == In ? plug->GetInputBus(0) : plug->GetOutputBus(0);
      const int hostChannels = bus->HostChannels;
      EXPECT_EQ(SetValue(Unit(), kAudioUnitProperty_StreamFormat, probe.scope, 0, probe.format),
                kAudioUnitErr_InvalidProperty);
      EXPECT_EQ(bus->HostChannels, hostChannels);
      EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
      HostOutput output = HostOutput::Exact(2);
      ASSERT_EQ(Render(output, 0), noErr);
      EXPECT_TRUE(output.Holds(0, 0.0f));
      EXPECT_TRUE(output.Holds(1, 0.0f));
    }
  }
}

// Every call writes the buffers of its own list only: a list with fewer buffers than the
// output's channels is refused with nothing written, and leaves the buffers of an earlier call
// alone; a list with more has its extra buffers left as the host gave them.
TEST_F(RenderFaultTest, EachCallWritesTheBuffersOfItsOwnListOnly) {
  ASSERT_EQ(SetValue(Unit(), kAudioUnitProperty_StreamFormat, Out, 0, FloatFormat(2)), noErr);
  HostOutput one = HostOutput::Exact(1);
  EXPECT_EQ(Render(one, 0), kAudio_ParamError);
  EXPECT_TRUE(one.Untouched(0));
  HostOutput two = HostOutput::Exact(2);
  ASSERT_EQ(Render(two, kFrames), noErr);
  EXPECT_TRUE(two.Holds(0, 0.0f));
  EXPECT_TRUE(two.Holds(1, 0.0f));
  HostOutput three = HostOutput::Exact(3);
  ASSERT_EQ(Render(three, 2 * kFrames), noErr);
  EXPECT_TRUE(three.Holds(1, 0.0f));
  EXPECT_TRUE(three.Untouched(2));

  // The earlier lists' buffers are the host's to reuse or free: later calls must not reach them.
  for (int nBuffers : {1, 0}) {
    SCOPED_TRACE(nBuffers);
    HostOutput earlier = HostOutput::Exact(2);
    ASSERT_EQ(Render(earlier, 3 * kFrames), noErr);
    for (auto& samples : earlier.samples) samples.assign(kFrames, kUnwritten);
    HostOutput fewer = HostOutput::Exact(nBuffers);
    EXPECT_EQ(Render(fewer, 4 * kFrames), kAudio_ParamError);
    EXPECT_TRUE(earlier.Untouched(0));
    EXPECT_TRUE(earlier.Untouched(1));
    if (nBuffers == 1) {
      EXPECT_TRUE(fewer.Untouched(0));
    }
  }
  EXPECT_EQ(Blocks(), 4u);
}

// Before, a refused probe left the output bus with 0 host channels, so that a list without
// buffers kept the channels on the buffers of the call before.
TEST_F(RenderFaultTest, AProbeBetweenTwoCallsDoesNotKeepTheEarlierBuffers) {
  HostOutput earlier = HostOutput::Exact(2);
  ASSERT_EQ(Render(earlier, 0), noErr);
  for (auto& samples : earlier.samples) samples.assign(kFrames, kUnwritten);
  SetValue(Unit(), kAudioUnitProperty_StreamFormat, Out, 0, FloatFormat(1));
  HostOutput none = HostOutput::Exact(0);
  EXPECT_EQ(Render(none, kFrames), kAudio_ParamError);
  EXPECT_TRUE(earlier.Untouched(0));
  EXPECT_TRUE(earlier.Untouched(1));
}

// A buffer that holds fewer bytes than the frame count needs refuses the call before anything
// is written or called; a buffer without memory takes the unit's own whatever size it states.
TEST_F(RenderFaultTest, OutputBuffersShorterThanTheBlockAreRefused) {
  static int notifications;
  notifications = 0;
  AudioUnitAddRenderNotify(
      Unit(),
      [](void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32,
         AudioBufferList*) -> OSStatus {
        ++notifications;
        return noErr;
      },
      nullptr);
  const UInt32 needed = kFrames * sizeof(float);
  for (UInt32 stated : {needed - 1, needed - 4, 0u}) {
    SCOPED_TRACE(stated);
    HostOutput shortOutput(2, static_cast<int>((stated + 3) / 4), stated);
    EXPECT_EQ(Render(shortOutput, 0), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_TRUE(shortOutput.Untouched(0));
    EXPECT_TRUE(shortOutput.Untouched(1));
    // Only the second buffer short.
    HostOutput mixed(2, kFrames, needed);
    mixed.list->mBuffers[1].mDataByteSize = stated;
    EXPECT_EQ(Render(mixed, 0), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_TRUE(mixed.Untouched(0));
  }
  EXPECT_EQ(Blocks(), 0u);
  EXPECT_EQ(notifications, 0);
  HostOutput noMemory(2, 0, 0);
  noMemory.list->mBuffers[0].mData = nullptr;
  noMemory.list->mBuffers[1].mData = nullptr;
  EXPECT_EQ(Render(noMemory, 0), noErr);
  EXPECT_EQ(noMemory.list->mBuffers[0].mData, plug->OutputScratch());
  // A longer buffer is fine.
  HostOutput longer(2, 2 * kFrames, 2 * needed);
  EXPECT_EQ(Render(longer, kFrames), noErr);
  EXPECT_EQ(Blocks(), 2u);
}

// Input buffers a source hands back shorter than the block are refused as well: nothing is read
// past them and nothing processed, and the same sample time pulls again.
TEST_F(RenderFaultTest, InputBuffersShorterThanTheBlockAreRefused) {
  ASSERT_EQ(ConnectInput(), noErr);
  input.ownFloats = kFrames - 1;
  HostOutput output = HostOutput::Exact(2);
  EXPECT_EQ(Render(output, 0), kAudioUnitErr_InvalidPropertyValue);
  EXPECT_EQ(Blocks(), 0u);
  EXPECT_TRUE(output.Untouched(0));
  EXPECT_TRUE(output.Untouched(1));
  input.ownFloats = kFrames;
  EXPECT_EQ(Render(output, 0), noErr);
  EXPECT_EQ(plug->LastInput(1), std::vector<double>(kFrames, 0.25));
}

// The maximum frame count grows between two calls of one sample time: the second call pulls
// nothing, and its inputs must read the new (silent) buffers, not the freed ones; in bypass too.
TEST_F(RenderFaultTest, AGrownBlockSizeLeavesNoInputOnFreedMemory) {
  for (bool bypass : {false, true}) {
    SCOPED_TRACE(bypass);
    SetUpUnit();
    ASSERT_EQ(ConnectInput(), noErr);
    ASSERT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_BypassEffect, G, 0, bypass), noErr);
    HostOutput output = HostOutput::Exact(2);
    ASSERT_EQ(Render(output, 0), noErr);
    ASSERT_TRUE(output.Holds(1, 0.25f));
    ASSERT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, 1 << 16),
              noErr);
    ASSERT_EQ(Render(output, 0), noErr);
    EXPECT_TRUE(output.Holds(0, 0.0f));
    EXPECT_TRUE(output.Holds(1, 0.0f));
  }
}

// A call of 0 frames pulls no samples: a longer call at the same sample time pulls again, and in
// bypass the host hears the input it gave for that call, not the one of the block before.
TEST_F(RenderFaultTest, ALongerCallAtTheSameSampleTimePullsAgain) {
  constexpr int kLonger = 256;
  ASSERT_EQ(ConnectInput(), noErr);
  ASSERT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_BypassEffect, G, 0, 1), noErr);
  HostOutput output = HostOutput::Exact(2, kLonger);
  ASSERT_EQ(Render(output, 0, kLonger), noErr);
  ASSERT_TRUE(output.Holds(1, 0.25f));
  HostOutput empty = HostOutput::Exact(2, 0);
  ASSERT_EQ(Render(empty, kLonger, 0), noErr);
  input.value = 0.75f;
  ASSERT_EQ(Render(output, kLonger, kLonger), noErr);
  EXPECT_TRUE(output.Holds(0, 0.75f));
  EXPECT_TRUE(output.Holds(1, 0.75f));
}

}  // namespace

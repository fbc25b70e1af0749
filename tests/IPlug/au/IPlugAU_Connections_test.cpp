// Input connections and the render flow over them: an upstream unit (a fake registered with the
// Component Manager, rendered through its fast-dispatch function or through AudioUnitRender), the
// host's input render callback, one pull per sample time, failed pulls, inputs without memory,
// bypass, and outputs without host memory.
#include <vector>

#include "AUPlugFixture.h"
#include "AUProperties.h"

namespace {

using au_host::SetValue;
using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitScope In = kAudioUnitScope_Input;
constexpr int kFrames = 64;

// ---- a fake upstream unit ----

struct Upstream {
  UInt32 channels = 2;    // of the stream format it reports
  bool hasFormat = true;  // answers the stream-format request
  bool offersFastDispatch = true;
  bool suppliesMemory = true;  // points the buffers at its own samples
  OSStatus renderStatus = noErr;
  int fastRenders = 0;
  int selectorRenders = 0;
  // Starts at a bus number that the tests do not request, so a recorded 0 or 1 proves that a
  // render arrived.
  UInt32 lastBus = 99;
  // Lives as long as the fixture, so buffers pointed here stay readable after the render returns.
  // A render may ask for at most 1024 frames.
  float samples[2][1024];
};
// Read when an upstream component is opened, so it must be set before the instance is created.
Upstream* nextUpstream = nullptr;

OSStatus UpstreamRender(Upstream* up, UInt32 bus, UInt32 frames, AudioBufferList* list) {
  up->lastBus = bus;
  if (up->renderStatus != noErr) return up->renderStatus;
  for (UInt32 c = 0; c < list->mNumberBuffers && c < 2; ++c) {
    for (UInt32 i = 0; i < frames; ++i) up->samples[c][i] = 0.25f * (c + 1);
    // Otherwise the buffer pointer stays as the caller passed it while the status is still noErr,
    // which is the case of an input without memory.
    if (up->suppliesMemory) list->mBuffers[c].mData = up->samples[c];
  }
  return noErr;
}

// A fast-dispatch function receives the instance's storage as its first argument, here the
// Upstream itself, and bypasses the component's entry point.
OSStatus UpstreamFastRender(void* storage, AudioUnitRenderActionFlags*, const AudioTimeStamp*,
                            UInt32 bus, UInt32 frames, AudioBufferList* list) {
  auto* up = static_cast<Upstream*>(storage);
  ++up->fastRenders;
  return UpstreamRender(up, bus, frames, list);
}

// The storage is not a real memory handle but the Upstream's address cast to one. During the open
// call it is not set yet, so that case must not use it and takes nextUpstream instead.
ComponentResult UpstreamEntry(ComponentParameters* params, Handle storage) {
  auto* up = reinterpret_cast<Upstream*>(storage);
  switch (params->what) {
    case kComponentOpenSelect:
      SetComponentInstanceStorage(ComponentCallArg<ComponentInstance>(params, 0),
                                  reinterpret_cast<Handle>(nextUpstream));
      return noErr;
    case kComponentCloseSelect:
      return noErr;
    case kAudioUnitGetPropertySelect: {
      const auto id = ComponentCallArg<AudioUnitPropertyID>(params, 0);
      const auto scope = ComponentCallArg<AudioUnitScope>(params, 1);
      const auto element = ComponentCallArg<AudioUnitElement>(params, 2);
      void* data = ComponentCallArg<void*>(params, 3);
      // The format is answered on the output scope only, since that is the side a connected unit
      // reads from. The element is not checked, so any source bus gets the same format.
      if (id == kAudioUnitProperty_StreamFormat && scope == kAudioUnitScope_Output &&
          up->hasFormat) {
        const AudioStreamBasicDescription format = au_host::FloatFormat(up->channels);
        std::memcpy(data, &format, sizeof(format));
        return noErr;
      }
      // In a fast-dispatch request the element carries the selector whose function is wanted, not
      // a bus number. Only render is offered; the other functions are reported as an invalid
      // property.
      if (id == kAudioUnitProperty_FastDispatch && element == kAudioUnitRenderSelect &&
          up->offersFastDispatch) {
        AudioUnitRenderProc render = &UpstreamFastRender;
        // Copies the function pointer itself into the caller's memory, not the code it points at.
        std::memcpy(data, &render, sizeof(render));
        return noErr;
      }
      return kAudioUnitErr_InvalidProperty;
    }
    case kAudioUnitRenderSelect:
      ++up->selectorRenders;
      // The render selector's arguments are flags, time stamp, bus, frame count and buffer list,
      // hence indexes 2, 3 and 4.
      return UpstreamRender(up, ComponentCallArg<UInt32>(params, 2),
                            ComponentCallArg<UInt32>(params, 3),
                            ComponentCallArg<AudioBufferList*>(params, 4));
    default:
      return badComponentSelector;
  }
}

// Registered on first use and kept for the rest of the process, so the tests share one component
// while each opens its own instance.
au_host::AUComponent& UpstreamComponent() {
  static auto* component = new au_host::AUComponent(&UpstreamEntry, [] {
    ComponentDescription description = {};
    description.componentType = kAudioUnitType_Generator;
    description.componentSubType = MakeFourCC("Upst");
    description.componentManufacturer = MakeFourCC("Test");
    return description;
  }());
  return *component;
}

// ---- the host's input render callback ----

struct HostInput {
  OSStatus status = noErr;
  bool suppliesSamples = true;
  int calls = 0;
  // These starting values, like the flags below, differ from what the tests expect, so a callback
  // that never ran cannot pass for one that did.
  UInt32 bus = 99, frames = 0;
  AudioUnitRenderActionFlags flags = 99;
  std::vector<void*> data;
  float value = 0.25f;
};

// Records what the plug-in passed in, then writes into the memory it supplied: value * 1 for
// channel 0 and value * 2 for channel 1, so 0.25 and 0.5 by default.
OSStatus HostInputProc(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp*,
                       UInt32 bus, UInt32 frames, AudioBufferList* list) {
  auto* input = static_cast<HostInput*>(refCon);
  ++input->calls;
  input->bus = bus;
  input->frames = frames;
  input->flags = *flags;
  input->data.clear();
  for (UInt32 c = 0; c < list->mNumberBuffers; ++c) {
    input->data.push_back(list->mBuffers[c].mData);
    // Skips only the writing; the loop goes on so that the buffer pointer of each channel is still
    // recorded.
    if (!input->suppliesSamples || input->status != noErr) continue;
    auto* samples = static_cast<float*>(list->mBuffers[c].mData);
    for (UInt32 i = 0; i < frames; ++i) samples[i] = input->value * (c + 1);
  }
  return input->status;
}

class ConnectionTest : public AUPlugTest {
 protected:
  // The base opens the unit under test first. The upstream pointer must be in place before the
  // second instance is made, because its open call reads it.
  void SetUp() override {
    AUPlugTest::SetUp();
    nextUpstream = &upstream;
    upstreamUnit = std::make_unique<au_host::AUInstance>(UpstreamComponent().Get());
    ASSERT_EQ(upstreamUnit->OpenStatus(), noErr);
  }
  // The default source bus is 1 while the default input is 0, so mixing up the two numbers would
  // show.
  OSStatus Connect(AudioUnit source, UInt32 sourceBus = 1, UInt32 input = 0,
                   AudioUnitScope scope = In) {
    const AudioUnitConnection connection = {source, sourceBus, input};
    // The element argument stays 0, because the input to connect is named inside the connection
    // record.
    return SetValue(Unit(), kAudioUnitProperty_MakeConnection, scope, 0, connection);
  }
  OSStatus SetCallback(AURenderCallback proc, void* refCon, AudioUnitScope scope = In,
                       AudioUnitElement element = 0) {
    const AURenderCallbackStruct callback = {proc, refCon};
    return SetValue(Unit(), kAudioUnitProperty_SetRenderCallback, scope, element, callback);
  }
  // Renders one block of 64 frames on output bus 0. Only the sample time is marked valid in the
  // time stamp, and it is what decides whether the inputs are pulled again. The buffer list is
  // kept in a member so that a test can look at its pointers afterwards.
  OSStatus Render(double sampleTime, bool withMemory = true) {
    AudioTimeStamp timeStamp = {};
    timeStamp.mSampleTime = sampleTime;
    timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    list = output.List(kFrames, withMemory);
    return AudioUnitRender(Unit(), &flags, &timeStamp, 0, kFrames, list);
  }
  IPlugAU::EAUInputType Kind() const { return plug->Source(0)->Kind; }

  // Declared before the unit that uses it as storage, so it is destroyed after that unit has
  // closed.
  Upstream upstream;
  std::unique_ptr<au_host::AUInstance> upstreamUnit;
  au_host::AURenderBuffers output{2, 1024};
  AudioBufferList* list = nullptr;
  HostInput input;
};

TEST_F(ConnectionTest, AnUpstreamUnitWithFastDispatchIsRenderedDirectly) {
  // Static because the listener is a plain function pointer and its lambda can capture nothing;
  // the assignment below resets it when the test is repeated in one process.
  static int formatSets = 0;
  formatSets = 0;
  AudioUnitAddPropertyListener(
      Unit(), kAudioUnitProperty_StreamFormat,
      [](void*, AudioUnit, AudioUnitPropertyID, AudioUnitScope scope, AudioUnitElement) {
        if (scope == kAudioUnitScope_Input) ++formatSets;
      },
      nullptr);
  ASSERT_EQ(Connect(upstreamUnit->Unit(), 1), noErr);
  EXPECT_EQ(formatSets, 1);  // the upstream format was set as a host would set it
  EXPECT_EQ(Kind(), IPlugAU::eDirectFastProc);
  EXPECT_EQ(plug->Source(0)->SourceBus, 1u);
  // The object kept for the source is the upstream instance's storage, which the fast function
  // needs as its first argument.
  EXPECT_EQ(plug->Source(0)->SourceObject, &upstream);
  EXPECT_TRUE(plug->GetInputBus(0)->Connected);
  EXPECT_EQ(plug->GetInputBus(0)->HostChannels, 2);
  ASSERT_EQ(Render(0), noErr);
  EXPECT_EQ(upstream.fastRenders, 1);
  EXPECT_EQ(upstream.selectorRenders, 0);
  EXPECT_EQ(upstream.lastBus, 1u);
  // 0.25 and 0.5 are exact in both float and double, so whole blocks can be compared for equality.
  EXPECT_EQ(plug->LastInput(0), std::vector<double>(kFrames, 0.25));
  EXPECT_EQ(plug->LastInput(1), std::vector<double>(kFrames, 0.5));
}

TEST_F(ConnectionTest, AnUpstreamUnitWithoutFastDispatchIsRenderedThroughItsSelector) {
  upstream.offersFastDispatch = false;
  // Everything but the fast function is still offered, so the connection succeeds and only the
  // road to the samples changes.
  ASSERT_EQ(Connect(upstreamUnit->Unit(), 0), noErr);
  EXPECT_EQ(Kind(), IPlugAU::eDirectNoFastProc);
  ASSERT_EQ(Render(0), noErr);
  EXPECT_EQ(upstream.selectorRenders, 1);
  EXPECT_EQ(upstream.fastRenders, 0);
  EXPECT_EQ(plug->LastInput(1), std::vector<double>(kFrames, 0.5));
}

TEST_F(ConnectionTest, ConnectionsThatCannotBeMadeLeaveTheInputUnconnected) {
  upstream.channels = 1;  // no legal layout
  EXPECT_EQ(Connect(upstreamUnit->Unit()), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(Kind(), IPlugAU::eNotConnected);
  // The refused connection leaves no channel count behind: -1 stands for no format set.
  EXPECT_EQ(plug->GetInputBus(0)->HostChannels, -1);
  upstream.channels = 2;
  upstream.hasFormat = false;
  // Here the layout would be legal, but without a format answer the channel count cannot be
  // learned, so the connection is refused too.
  EXPECT_EQ(Connect(upstreamUnit->Unit()), kAudioUnitErr_InvalidProperty);
  EXPECT_FALSE(plug->GetInputBus(0)->Connected);
  upstream.hasFormat = true;
  // The upstream unit is valid again, so only the arguments can cause the refusals: first an input
  // that does not exist, then a scope that is not an input's.
  EXPECT_EQ(Connect(upstreamUnit->Unit(), 0, 1), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(Connect(upstreamUnit->Unit(), 0, 0, kAudioUnitScope_Output),
            kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(Kind(), IPlugAU::eNotConnected);
}

TEST_F(ConnectionTest, ANullSourceDisconnects) {
  ASSERT_EQ(Connect(upstreamUnit->Unit()), noErr);
  // Sent on the global scope, which disconnecting accepts. The bus flag and the channel query must
  // both follow the change of kind.
  EXPECT_EQ(Connect(nullptr, 0, 0, G), noErr);
  EXPECT_EQ(Kind(), IPlugAU::eNotConnected);
  EXPECT_FALSE(plug->GetInputBus(0)->Connected);
  EXPECT_FALSE(plug->IsInChannelConnected(0));
  // Rendering without a source still succeeds; the former upstream unit must not be called.
  ASSERT_EQ(Render(0), noErr);
  EXPECT_EQ(upstream.fastRenders, 0);
}

TEST_F(ConnectionTest, TheHostsCallbackFillsConsecutiveScratchRegions) {
  // The callback writes into the plug-in's own input scratch, one region per channel with no gap:
  // with 64 frames channel 0 starts at sample 0 and channel 1 at sample 64.
  ASSERT_EQ(SetCallback(&HostInputProc, &input), noErr);
  EXPECT_EQ(Kind(), IPlugAU::eRenderCallback);
  EXPECT_EQ(plug->GetInputBus(0)->HostChannels, 2);  // the plug-in's, without a format
  ASSERT_EQ(Render(0), noErr);
  EXPECT_EQ(input.calls, 1);
  EXPECT_EQ(input.bus, 0u);
  EXPECT_EQ(input.frames, static_cast<UInt32>(kFrames));
  // The callback gets flags of its own starting at zero; 99 would mean that it never ran.
  EXPECT_EQ(input.flags, 0u);
  ASSERT_EQ(input.data.size(), 2u);
  EXPECT_EQ(input.data[0], plug->InputScratch());
  EXPECT_EQ(input.data[1], plug->InputScratch() + kFrames);
  EXPECT_EQ(plug->LastInput(0), std::vector<double>(kFrames, 0.25));
  EXPECT_EQ(plug->LastInput(1), std::vector<double>(kFrames, 0.5));
}

TEST_F(ConnectionTest, CallbacksAreSetOnInputsOnly) {
  // Both refusals happen before a source exists, so the kind must stay unconnected: first the
  // global scope, then input element 1, which the plug-in does not have.
  EXPECT_EQ(SetCallback(&HostInputProc, &input, G), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(SetCallback(&HostInputProc, &input, In, 1), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(Kind(), IPlugAU::eNotConnected);
  ASSERT_EQ(SetCallback(&HostInputProc, &input), noErr);
  // A null function disconnects even though a context pointer comes with it.
  EXPECT_EQ(SetCallback(nullptr, &input), noErr);
  EXPECT_EQ(Kind(), IPlugAU::eNotConnected);
}

TEST_F(ConnectionTest, InputsArePulledOncePerSampleTime) {
  ASSERT_EQ(SetCallback(&HostInputProc, &input), noErr);
  ASSERT_EQ(Render(0), noErr);
  // The same sample time means the same block: the plug-in processes again, but on the input
  // already pulled.
  ASSERT_EQ(Render(0), noErr);
  EXPECT_EQ(input.calls, 1);
  EXPECT_EQ(plug->EventsOf(Call::kProcess).size(), 2u);
  // The next block starts 64 frames later, and the new sample time triggers a fresh pull.
  ASSERT_EQ(Render(kFrames), noErr);
  EXPECT_EQ(input.calls, 2);
}

TEST_F(ConnectionTest, AFailedPullEndsTheCallAndIsRetried) {
  static int postRenders = 0;
  postRenders = 0;
  AudioUnitAddRenderNotify(
      Unit(),
      [](void*, AudioUnitRenderActionFlags* flags, const AudioTimeStamp*, UInt32, UInt32,
         AudioBufferList*) -> OSStatus {
        // The notification runs before and after a render with a flag telling which; only the
        // second kind is counted.
        if (*flags & kAudioUnitRenderAction_PostRender) ++postRenders;
        return noErr;
      },
      nullptr);
  ASSERT_EQ(SetCallback(&HostInputProc, &input), noErr);
  input.status = -50;
  // The callback's status reaches the host unchanged. The call ends there, so neither the
  // processing nor the post-render notification takes place.
  EXPECT_EQ(Render(0), -50);
  EXPECT_TRUE(plug->EventsOf(Call::kProcess).empty());
  EXPECT_EQ(postRenders, 0);
  input.status = noErr;
  EXPECT_EQ(Render(0), noErr);  // the same sample time pulls again
  // One failed and one successful pull. A failure must not mark the sample time as done, or the
  // retry would process input that never arrived.
  EXPECT_EQ(input.calls, 2);
  EXPECT_EQ(plug->EventsOf(Call::kProcess).size(), 1u);
  EXPECT_EQ(postRenders, 1);
}

TEST_F(ConnectionTest, AnUpstreamPullThatFailsReturnsItsStatus) {
  ASSERT_EQ(Connect(upstreamUnit->Unit()), noErr);
  // Set after connecting, because the connection itself asks only for properties and would not
  // notice a render failure.
  upstream.renderStatus = kAudioUnitErr_NoConnection;
  EXPECT_EQ(Render(0), kAudioUnitErr_NoConnection);
  EXPECT_TRUE(plug->EventsOf(Call::kProcess).empty());
}

TEST_F(ConnectionTest, AnInputLeftWithoutMemoryIsSilent) {
  // The scratch holds samples from a first block...
  input.value = 0.9f;
  ASSERT_EQ(SetCallback(&HostInputProc, &input), noErr);
  ASSERT_EQ(Render(0), noErr);
  // 0.9 has no exact binary form, so the expected value is the float widened to double, not the
  // double constant.
  ASSERT_EQ(plug->LastInput(0), std::vector<double>(kFrames, static_cast<double>(0.9f)));
  // ...an upstream unit that supplies no memory gives no samples: the plug-in hears silence.
  upstream.suppliesMemory = false;
  // Connecting replaces the callback as the source of input 0.
  ASSERT_EQ(Connect(upstreamUnit->Unit()), noErr);
  // A new sample time is needed here: at 0 the earlier pull would still count and the upstream
  // unit would not be asked.
  ASSERT_EQ(Render(kFrames), noErr);
  EXPECT_EQ(upstream.fastRenders, 1);
  // Zeros rather than 0.9 and 1.8 show that the samples left in the scratch from the first block
  // are not heard.
  EXPECT_EQ(plug->LastInput(0), std::vector<double>(kFrames, 0.0));
  EXPECT_EQ(plug->LastInput(1), std::vector<double>(kFrames, 0.0));
}

TEST_F(ConnectionTest, BypassCopiesTheInputToTheOutput) {
  ASSERT_EQ(SetCallback(&HostInputProc, &input), noErr);
  ASSERT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_BypassEffect, G, 0, 1), noErr);
  ASSERT_EQ(Render(0), noErr);
  // The plug-in's processing is skipped, yet the input is still pulled, so the samples below can
  // only come from the bypass copy.
  EXPECT_TRUE(plug->EventsOf(Call::kProcess).empty());
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(output.Channel(0)[i], 0.25f);
    ASSERT_EQ(output.Channel(1)[i], 0.5f);
  }
}

TEST_F(ConnectionTest, OutputsWithoutHostMemoryHoldTheBlockInTheOutputScratch) {
  ASSERT_EQ(SetCallback(&HostInputProc, &input), noErr);
  // The host passes no sample memory, so the plug-in has to point the buffers at its own output
  // scratch, laid out like the input: channel 1 begins 64 samples after channel 0.
  ASSERT_EQ(Render(0, false), noErr);
  EXPECT_EQ(list->mBuffers[0].mData, plug->OutputScratch());
  EXPECT_EQ(list->mBuffers[1].mData, plug->OutputScratch() + kFrames);
  // The recording plug-in copies its inputs to its outputs.
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(static_cast<const float*>(list->mBuffers[0].mData)[i], 0.25f);
    ASSERT_EQ(static_cast<const float*>(list->mBuffers[1].mData)[i], 0.5f);
  }
}

TEST(AUInputTypeStr, NamesEachKind) {
  EXPECT_STREQ(AUInputTypeStr(IPlugAU::eNotConnected), "NotConnected");
  EXPECT_STREQ(AUInputTypeStr(IPlugAU::eDirectFastProc), "DirectFastProc");
  EXPECT_STREQ(AUInputTypeStr(IPlugAU::eDirectNoFastProc), "DirectNoFastProc");
  EXPECT_STREQ(AUInputTypeStr(IPlugAU::eRenderCallback), "RenderCallback");
  // Numbers on either side of the four kinds fall back to the unconnected name.
  EXPECT_STREQ(AUInputTypeStr(4), "NotConnected");
  EXPECT_STREQ(AUInputTypeStr(-1), "NotConnected");
}

}  // namespace

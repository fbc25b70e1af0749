// The processor set-up of the VST3 front-end: bus arrangements, sample sizes, processing set-up,
// activation, latency and tail.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AllocationControl.h"
#include "NChanDelayLine.h"
#include "RecordingVST3Plug.h"
#include "VST3TestHost.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::Narrow;
using vst3_host::Ref;

// A fresh plug with the default configuration for each test, already initialised when the test
// body starts and terminated after it. gtest builds a new fixture object per test, so the bypass
// flag, the processing set-up and the recorded events never carry over from one test to the next.
class IPlugVST3ProcessorTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs on a plug that did not
  // initialise.
  void SetUp() override { ASSERT_EQ(plug->initialize(nullptr), kResultOk); }
  void TearDown() override { plug->terminate(); }

  // Reads one bus's arrangement. The variable starts at a value no test expects, so a call that
  // returned kResultOk without writing its result would still fail the comparison. EXPECT is used
  // because gtest's ASSERT macros only work in functions returning void.
  SpeakerArrangement Arrangement(BusDirection dir, int32 index) {
    SpeakerArrangement arr = 0xDEAD;
    EXPECT_EQ(plug->getBusArrangement(dir, index, arr), kResultOk);
    return arr;
  }

  Ref<RecordingVST3Plug> plug{new RecordingVST3Plug()};
};

TEST(SpeakerArrangementForChannels, MapsChannelCounts) {
  // The index is the channel count. For counts 1 to 6 the mask has exactly that many bits set, for
  // example 0x37 has five. Counts 0 and 7, and the negative one below, give the empty mask.
  const SpeakerArrangement expected[] = {0, 0x80000, 0x3, 0x103, 0xF00000, 0x37, 0x3F, 0};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(SpeakerArrangementForChannels(n), expected[n]) << n;
  EXPECT_EQ(SpeakerArrangementForChannels(-1), 0u);
}

TEST_F(IPlugVST3ProcessorTest, BusArrangementsAfterInitialize) {
  EXPECT_EQ(Arrangement(kInput, 0), SpeakerArr::kStereo);
  EXPECT_EQ(Arrangement(kOutput, 0), SpeakerArr::kStereo);
  SpeakerArrangement arr = 0;
  // There is one audio bus in each direction, so index 1 is just past the end and -1 just before
  // the start, while 7 is neither input nor output. Each is refused as an argument error.
  EXPECT_EQ(plug->getBusArrangement(kInput, 1, arr), kInvalidArgument);
  EXPECT_EQ(plug->getBusArrangement(kOutput, -1, arr), kInvalidArgument);
  EXPECT_EQ(plug->getBusArrangement(7, 0, arr), kInvalidArgument);
}

TEST_F(IPlugVST3ProcessorTest, SetBusArrangementsAcceptsOneStereoPairOnly) {
  SpeakerArrangement stereo = SpeakerArr::kStereo;
  SpeakerArrangement mono = SpeakerArr::kMono;
  SpeakerArrangement twoStereo[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
  // Each row changes one thing about the accepted stereo pair. The two sides are not symmetrical:
  // a second input arrangement is refused, a second output arrangement is not. A null pointer with
  // a count of one must be refused without being read, and a negative count must not pass for a
  // usable one although the pointers are valid.
  const struct {
    const char* name;
    SpeakerArrangement* inputs;
    int32 numIns;
    SpeakerArrangement* outputs;
    int32 numOuts;
    tresult expected;
  } cases[] = {
      {"stereo to stereo", &stereo, 1, &stereo, 1, kResultOk},
      {"mono to stereo", &mono, 1, &stereo, 1, kResultFalse},
      {"stereo to mono", &stereo, 1, &mono, 1, kResultFalse},
      {"two inputs", twoStereo, 2, &stereo, 1, kResultFalse},
      {"two outputs", &stereo, 1, twoStereo, 2, kResultOk},
      {"no inputs", nullptr, 0, &stereo, 1, kResultFalse},
      {"null inputs said to be one", nullptr, 1, &stereo, 1, kResultFalse},
      {"null outputs said to be one", &stereo, 1, nullptr, 1, kResultFalse},
      {"negative counts", &stereo, -3, &stereo, -1, kResultFalse},
  };
  // The rows share one plug, so whatever a row changed by mistake would also show in the rows
  // after it. The checks below hold for refused and accepted rows alike.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plug->setBusArrangements(c.inputs, c.numIns, c.outputs, c.numOuts), c.expected);
    // Every channel waits for the next block to connect what its buses carry.
    for (int ch = 0; ch < 2; ++ch) {
      EXPECT_FALSE(plug->IsInChannelConnected(ch));
      EXPECT_FALSE(plug->IsOutChannelConnected(ch));
    }
    // This layout never replaces a bus.
    EXPECT_EQ(Arrangement(kInput, 0), SpeakerArr::kStereo);
    EXPECT_EQ(Arrangement(kOutput, 0), SpeakerArr::kStereo);
  }
}

TEST(IPlugVST3BusArrangements, ReplacesBusesWhoseChannelCountDiffers) {
  RecordingVST3Plug::Config config;
  // Two layouts, mono to mono and stereo to stereo, so a mono request can be met by changing the
  // buses.
  config.channelIO = "1-1 2-2";
  config.isInstrument = false;
  Ref<RecordingVST3Plug> plug(new RecordingVST3Plug(config));
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  SpeakerArrangement mono = SpeakerArr::kMono;
  EXPECT_EQ(plug->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
  BusInfo info = {};
  ASSERT_EQ(plug->getBusInfo(kAudio, kInput, 0, info), kResultOk);
  EXPECT_EQ(Narrow(info.name), "Input");
  EXPECT_EQ(info.channelCount, 1);
  // The replacement bus keeps the name and the default-active flag; only its channel count is new.
  EXPECT_EQ(info.flags, BusInfo::kDefaultActive);
  ASSERT_EQ(plug->getBusInfo(kAudio, kOutput, 0, info), kResultOk);
  EXPECT_EQ(Narrow(info.name), "Output");
  EXPECT_EQ(info.channelCount, 1);
  // Still one input: the mono bus took the place of the old one and was not added beside it.
  EXPECT_EQ(plug->getBusCount(kAudio, kInput), 1);
  plug->terminate();
}

TEST(IPlugVST3BusArrangements, WithASideChainTwoInputsAreNeeded) {
  RecordingVST3Plug::Config config;
  config.channelIO = "3-2";
  config.isInstrument = false;
  config.sideChainChannels = 1;
  Ref<RecordingVST3Plug> plug(new RecordingVST3Plug(config));
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  // The first input arrangement is the one checked against the layouts; a side chain needs its
  // own arrangement as the second.
  SpeakerArrangement threeIn = SpeakerArr::k30Music;
  SpeakerArrangement stereo = SpeakerArr::kStereo;
  // Three channels in and two out match the "3-2" layout, so this refusal comes from the missing
  // second arrangement alone.
  EXPECT_EQ(plug->setBusArrangements(&threeIn, 1, &stereo, 1), kResultFalse);
  SpeakerArrangement ins[] = {SpeakerArr::k30Music, SpeakerArr::kStereo};
  EXPECT_EQ(plug->setBusArrangements(ins, 2, &stereo, 1), kResultOk);
  BusInfo info = {};
  ASSERT_EQ(plug->getBusInfo(kAudio, kInput, 1, info), kResultOk);
  EXPECT_EQ(Narrow(info.name), "Sidechain Input");
  EXPECT_EQ(info.busType, kAux);
  // Two channels, as in the second arrangement passed in, although the configuration names one
  // side-chain channel.
  EXPECT_EQ(info.channelCount, 2);
  // Unlike a main bus, the side chain is not marked active by default, so a host has to switch it
  // on.
  EXPECT_EQ(info.flags, 0u);
  plug->terminate();
}

TEST_F(IPlugVST3ProcessorTest, SampleSizes) {
  EXPECT_EQ(plug->canProcessSampleSize(kSample32), kResultOk);
  EXPECT_EQ(plug->canProcessSampleSize(kSample64), kResultOk);
  // The two sizes are numbered 0 and 1, so 2 and -1 are the nearest values outside the range.
  EXPECT_EQ(plug->canProcessSampleSize(2), kResultFalse);
  EXPECT_EQ(plug->canProcessSampleSize(-1), kResultFalse);
}

TEST_F(IPlugVST3ProcessorTest, SetupProcessingAppliesTheSetupAndResets) {
  // Bypass is switched on first so that finding it off afterwards proves the set-up cleared it.
  // Clearing the events keeps whatever initialisation recorded out of the reset count.
  plug->SetBypassed(true);
  plug->ClearEvents();
  ProcessSetup setup = {kOffline, kSample64, 512, 48000.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
  EXPECT_FALSE(plug->GetIsBypassed());
  EXPECT_EQ(plug->GetSampleRate(), 48000.0);
  EXPECT_EQ(plug->GetBlockSize(), 512);
  EXPECT_EQ(plug->EventsOf(RecordingVST3Plug::Call::kReset).size(), 1u);
  EXPECT_EQ(plug->getProcessSetup().symbolicSampleSize, kSample64);
  EXPECT_TRUE(plug->IsRenderingOffline());
  // Going back to realtime shows that the offline flag follows the latest set-up and does not
  // stick once set.
  ProcessSetup realtime = {kRealtime, kSample32, 256, 44100.0};
  ASSERT_EQ(plug->setupProcessing(realtime), kResultOk);
  EXPECT_FALSE(plug->IsRenderingOffline());
}

TEST_F(IPlugVST3ProcessorTest, SetupProcessingRefusesWhatCannotRunAndChangesNothing) {
  ProcessSetup good = {kRealtime, kSample32, 512, 48000.0};
  ASSERT_EQ(plug->setupProcessing(good), kResultOk);
  // This has to come after the good set-up, because a successful setupProcessing clears bypass.
  // From here on, a lost bypass flag means a refused call had an effect.
  plug->SetBypassed(true);
  plug->ClearEvents();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Sample size, block size and sample rate are each made unusable in turn. NaN needs its own row
  // because every ordered comparison with it is false, so a test such as rate <= 0 would let it
  // through. The last row is also offline and 64-bit, so a mode stored before the check would
  // show.
  const ProcessSetup bad[] = {
      {kRealtime, 2, 256, 44100.0},          {kRealtime, kSample32, 0, 44100.0},
      {kRealtime, kSample32, -64, 44100.0},  {kRealtime, kSample32, 256, 0.0},
      {kRealtime, kSample32, 256, -44100.0}, {kRealtime, kSample32, 256, nan},
      {kRealtime, kSample32, 256, inf},      {kOffline, kSample64, 256, -inf},
  };
  // Copied by value because setupProcessing takes a non-const reference and the table is const.
  for (ProcessSetup setup : bad) {
    SCOPED_TRACE(testing::Message() << setup.symbolicSampleSize << " " << setup.maxSamplesPerBlock
                                    << " " << setup.sampleRate);
    EXPECT_EQ(plug->setupProcessing(setup), kResultFalse);
    EXPECT_EQ(plug->GetSampleRate(), 48000.0);
    EXPECT_EQ(plug->GetBlockSize(), 512);
    EXPECT_TRUE(plug->GetIsBypassed());
    EXPECT_EQ(plug->getProcessSetup().maxSamplesPerBlock, 512);
    EXPECT_FALSE(plug->IsRenderingOffline());
  }
  // Checked once after the loop: none of the refused calls may have reset the plug.
  EXPECT_TRUE(plug->EventsOf(RecordingVST3Plug::Call::kReset).empty());
}

// A block size whose buffers cannot be made: more frames than a buffer can count, or memory
// running out on the way. The host hears of it, and the set-up that was stays.
TEST_F(IPlugVST3ProcessorTest, SetupProcessingWhoseBuffersCannotBeMadeKeepsTheSetUpThatWas) {
  ProcessSetup good = {kRealtime, kSample32, 512, 48000.0};
  ASSERT_EQ(plug->setupProcessing(good), kResultOk);
  for (bool memoryRunsOut : {false, true}) {
    SCOPED_TRACE(memoryRunsOut ? "memory runs out" : "a huge maximum");
    plug->SetBypassed(true);
    plug->ClearEvents();
    // All four fields differ from the good set-up, so any field taken over too early is noticed.
    // 1024 frames is an ordinary size that only fails because memory does; 0x7FFFFFFF is the
    // largest int32 and fails by its size.
    ProcessSetup setup = {kOffline, kSample64, memoryRunsOut ? 1024 : 0x7FFFFFFF, 96000.0};
    tresult result;
    {
      // The failure covers this one call. The result is declared outside the block so that the
      // checks, which may allocate themselves, run after the failure has ended.
      ScopedAllocationFailure failure(memoryRunsOut ? 1 : 0);
      result = plug->setupProcessing(setup);
    }
    // A different code from the kResultFalse given for unusable values, so a host can tell the two
    // apart.
    EXPECT_EQ(result, kOutOfMemory);
    EXPECT_EQ(plug->GetBlockSize(), 512);
    EXPECT_EQ(plug->GetSampleRate(), 48000.0);
    EXPECT_TRUE(plug->GetIsBypassed());
    EXPECT_EQ(plug->getProcessSetup().maxSamplesPerBlock, 512);
    EXPECT_EQ(plug->getProcessSetup().symbolicSampleSize, kSample32);
    EXPECT_FALSE(plug->IsRenderingOffline());
    EXPECT_TRUE(plug->EventsOf(RecordingVST3Plug::Call::kReset).empty());
  }
}

TEST_F(IPlugVST3ProcessorTest, SetActivePassesTheFlag) {
  plug->ClearEvents();
  EXPECT_EQ(plug->setActive(1), kResultOk);
  EXPECT_EQ(plug->setActive(0), kResultOk);
  // Any non-zero state counts as active: 7 reaches OnActivate as 1, as the third event below
  // shows.
  EXPECT_EQ(plug->setActive(7), kResultOk);
  const auto events = plug->EventsOf(RecordingVST3Plug::Call::kOnActivate);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].value, 1);
  EXPECT_EQ(events[1].value, 0);
  EXPECT_EQ(events[2].value, 1);
}

TEST_F(IPlugVST3ProcessorTest, ActivateBusChangesOnlyThatBus) {
  IComponent* component = plug.get();
  EXPECT_FALSE(plug->getBusList(kAudio, kInput)->at(0)->isActive());  // inactive until asked
  EXPECT_EQ(component->activateBus(kAudio, kInput, 0, 1), kResultOk);
  EXPECT_TRUE(plug->getBusList(kAudio, kInput)->at(0)->isActive());
  EXPECT_FALSE(plug->getBusList(kAudio, kOutput)->at(0)->isActive());
  EXPECT_EQ(component->activateBus(kEvent, kInput, 0, 1), kResultOk);
  EXPECT_TRUE(plug->getBusList(kEvent, kInput)->at(0)->isActive());
  EXPECT_EQ(component->activateBus(kAudio, kInput, 0, 0), kResultOk);
  EXPECT_FALSE(plug->getBusList(kAudio, kInput)->at(0)->isActive());
  // Index 1 is past the only audio input, the plug has no event output at all, 3 is no media type
  // and 2 is no direction.
  EXPECT_EQ(component->activateBus(kAudio, kInput, 1, 1), kInvalidArgument);
  EXPECT_EQ(component->activateBus(kEvent, kOutput, 0, 1), kInvalidArgument);
  EXPECT_EQ(component->activateBus(3, kInput, 0, 1), kInvalidArgument);
  EXPECT_EQ(component->activateBus(kAudio, 2, 0, 1), kInvalidArgument);
}

TEST_F(IPlugVST3ProcessorTest, CallsLeftUnimplemented) {
  IComponent* component = plug.get();
  TUID cid = {};
  RoutingInfo in = {}, out = {};
  EXPECT_EQ(component->getControllerClassId(cid), kNotImplemented);
  EXPECT_EQ(component->setIoMode(kAdvanced), kNotImplemented);
  EXPECT_EQ(component->getRoutingInfo(in, out), kNotImplemented);
  EXPECT_EQ(plug->setProcessing(1), kNotImplemented);
  // The plug is component and edit controller in one object, so there is no separate controller to
  // name or to hand the component's state to.
  EXPECT_EQ(plug->setComponentState(nullptr), kNotImplemented);
}

TEST(IPlugVST3Latency, LatencyAndTailInFrames) {
  RecordingVST3Plug::Config config;
  config.latency = 64;
  // Never initialised: latency and tail can be read and set on a plug that has only been
  // constructed.
  Ref<RecordingVST3Plug> plug(new RecordingVST3Plug(config));
  EXPECT_EQ(plug->getLatencySamples(), 64u);
  plug->SetTailFrames(1000);
  EXPECT_EQ(plug->getTailSamples(), 1000u);

  // Without a component handler only the latency and the delay line change.
  plug->SetLatency(128);
  EXPECT_EQ(plug->getLatencySamples(), 128u);
  EXPECT_EQ(plug->DelayLine()->GetDelayFrames(), 128u);
  vst3_host::RecordingComponentHandler handler;
  ASSERT_EQ(plug->setComponentHandler(&handler), kResultOk);
  plug->SetLatency(16);
  // Exactly one call, for the change to 16. The earlier change to 128 was not kept back and sent
  // once a handler appeared.
  ASSERT_EQ(handler.Calls().size(), 1u);
  EXPECT_EQ(handler.Calls()[0].what, "restart");
  EXPECT_EQ(handler.Calls()[0].value, kLatencyChanged);
  EXPECT_EQ(plug->getLatencySamples(), 16u);
  // The handler is a local declared after the plug and so is destroyed before it. The plug must
  // let go of it here, or it would keep a pointer to a dead object; the reference count of 0
  // confirms the release.
  plug->setComponentHandler(nullptr);
  EXPECT_EQ(handler.References(), 0);
}

}  // namespace

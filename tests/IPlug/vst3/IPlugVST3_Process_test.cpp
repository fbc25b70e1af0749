// The VST3 front-end's block: parameter queues ('bpas', 'prst' and the plug-in's own), note
// events, the process context, both sample sizes, blocks with and without buses, blocks larger
// than the set-up, bypass and the side chain.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "IControl.h"
#include "IGraphics.h"
#include "RecordingVST3Plug.h"
#include "VST3HostObjects.h"
#include "VST3TestHost.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::AudioBlock;
using vst3_host::EventList;
using vst3_host::ParameterChanges;
using vst3_host::ParamQueue;
using vst3_host::Ref;
using Call = RecordingVST3Plug::Call;

// The default limit given to setupProcessing, and the size of the largest block the rendering test
// sends.
constexpr int kMaxFrames = 64;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Holds one initialised plug-in with its buses active but not yet set up for processing: a test
// calls Setup first, then Process. Derived fixtures differ in the Config they hand to the
// constructor, and SetUp serves them all.
class IPlugVST3ProcessTest : public ::testing::Test {
 protected:
  explicit IPlugVST3ProcessTest(RecordingVST3Plug::Config config = Editor())
      : plug(new RecordingVST3Plug(config)) {}
  // The default configuration has an editor because the queue test reads a control's value through
  // GetGraphics.
  static RecordingVST3Plug::Config Editor() {
    RecordingVST3Plug::Config config;
    config.withEditor = true;
    return config;
  }
  void SetUp() override {
    ASSERT_EQ(plug->initialize(nullptr), kResultOk);
    // Counts the buses instead of assuming one, since the "2-4" configuration has two outputs. On
    // the input side only bus 0 is activated, so the side-chain test has to switch on bus 1
    // itself.
    for (int32 i = 0; i < plug->getBusCount(kAudio, kOutput); ++i)
      plug->activateBus(kAudio, kOutput, i, true);
    plug->activateBus(kAudio, kInput, 0, true);
  }
  void TearDown() override { plug->terminate(); }

  // Clears the events last, so that counts such as Renders() start from zero after each set-up,
  // and tests that loop over sample sizes can call it again in each pass.
  void Setup(int32 sampleSize, int32 maxFrames = kMaxFrames) {
    ProcessSetup setup = {kRealtime, sampleSize, maxFrames, 48000.0};
    ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
    plug->ClearEvents();
  }
  tresult Process(AudioBlock& block) { return plug->process(block.data); }
  int Renders() const { return static_cast<int>(plug->EventsOf(Call::kRender).size()); }

  Ref<RecordingVST3Plug> plug;
};

TEST_F(IPlugVST3ProcessTest, LastPointOfAQueueWinsOnceAndTheKnobFollows) {
  Setup(kSample32);
  // The point at offset 100 lies beyond the 32 frames of the block and still counts: the last
  // point is taken by its index in the queue, not by its offset.
  ParamQueue queue(3, {{0, 0.2}, {100, 0.8}});
  ParamQueue knob(0, {{5, 0.1}, {7, 0.25}});
  ParameterChanges changes;
  changes.Add(&queue);
  changes.Add(&knob);
  AudioBlock block(kSample32, 32);
  block.data.inputParameterChanges = &changes;
  EXPECT_EQ(Process(block), kResultOk);
  EXPECT_DOUBLE_EQ(plug->GetParamAt(3)->GetNormalized(), 0.8);
  EXPECT_DOUBLE_EQ(plug->GetParamAt(0)->GetNormalized(), 0.25);
  // One OnParamChange for each queue, however many points it holds.
  EXPECT_EQ(plug->ParamChangeCount(3), 1);
  EXPECT_EQ(plug->ParamChangeCount(0), 1);
  EXPECT_EQ(queue.pointReads, 1);  // only the last point is read
  // Control 0 shows parameter 0, so the editor follows a change that came from the host. The flag
  // checked next stays false because the change did not come from the editor.
  EXPECT_DOUBLE_EQ(plug->GetGraphics()->GetControl(0)->GetValue(), 0.25);
  EXPECT_FALSE(plug->GetParamChangeFromGUI());
  // Every change reaches the plug-in before the block is rendered.
  ASSERT_FALSE(plug->Events().empty());
  EXPECT_EQ(plug->Events().back().call, Call::kRender);
}

TEST_F(IPlugVST3ProcessTest, QueuesThatCannotBeUsedAreSkipped) {
  Setup(kSample32);
  const struct {
    const char* name;
    ParamID id;
    std::vector<std::pair<int, double>> points;
    // Index of the point the queue refuses to deliver, or -1 for none. In the second row index 1
    // fails, and the deliverable 0.9 before it is not used in its place: the parameter keeps 0.5.
    int failingPoint;
    double expected;  // parameter 1's normalised value afterwards
  } cases[] = {
      {"no points", 1, {}, -1, 0.5},
      {"last point undeliverable", 1, {{0, 0.9}, {3, 0.1}}, 1, 0.5},
      {"NaN", 1, {{0, kNaN}}, -1, 0.5},
      {"infinity", 1, {{0, kInf}}, -1, 0.5},
      {"above 1", 1, {{0, 1.7}}, -1, 1.0},
      {"below 0", 1, {{0, -3.0}}, -1, 0.0},
      {"no such parameter", 4, {{0, 0.3}}, -1, 0.5},
      {"far identifier", 0x7FFFFFFF, {{0, 0.3}}, -1, 0.5},
  };
  for (const auto& c : cases) {
    // Every row starts from 0.5, so an expected 0.5 means that the queue changed nothing.
    plug->GetParamAt(1)->SetNormalized(0.5);
    plug->ClearEvents();
    ParamQueue queue(c.id, c.points);
    queue.failingPoint = c.failingPoint;
    ParameterChanges changes;
    changes.Add(nullptr);  // a queue the host cannot deliver
    changes.Add(&queue);
    AudioBlock block(kSample32, 8);
    block.data.inputParameterChanges = &changes;
    EXPECT_EQ(Process(block), kResultOk) << c.name;
    EXPECT_DOUBLE_EQ(plug->GetParamAt(1)->GetNormalized(), c.expected) << c.name;
    // Holds because no row applies a value of exactly 0.5; a new row that did so would be taken
    // for a skipped queue. Out-of-range values are limited and do count as applied: 1.7 gives 1.0
    // and one call.
    const bool applied = c.expected != 0.5;
    EXPECT_EQ(plug->EventsOf(Call::kOnParamChange).size(), applied ? 1u : 0u) << c.name;
  }
}

TEST_F(IPlugVST3ProcessTest, PresetParameterRestoresInitBelowOneOnly) {
  Setup(kSample32);
  // With the single preset, every value from 0 up to but not including 1 chooses program 0, so
  // 0.999 still restores it, while 1.0 chooses none and leaves the parameters alone.
  for (double value : {0.0, 0.5, 0.999, 1.0}) {
    // Moves the parameters away from the preset's 0.5, so that a restore can be told from a block
    // that did nothing.
    for (int i = 0; i < 4; ++i) plug->GetParamAt(i)->SetNormalized(0.9);
    ParamQueue queue(kPresetParamID, {{0, value}});
    ParameterChanges changes;
    changes.Add(&queue);
    AudioBlock block(kSample32, 8);
    block.data.inputParameterChanges = &changes;
    Process(block);
    const double expected = value < 1.0 ? 0.5 : 0.9;  // "Init" holds the defaults
    for (int i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(plug->GetParamAt(i)->GetNormalized(), expected) << value << " " << i;
  }
}

// The messages keep the order of the event list, not that of their offsets: 32 and 40 come before
// 0. Events with a bad channel or pitch, one the list cannot deliver and one of another type are
// dropped without failing the block or stopping the events around them.
TEST_F(IPlugVST3ProcessTest, NoteEventsBecomeMidiMessages) {
  Setup(kSample32);
  EventList events;
  events.AddNoteOn(0, 60, 0.5f, 32);
  events.AddNoteOff(0, 60, 40);
  events.AddNoteOn(15, 127, 1.0f, 0);
  events.AddNoteOn(3, 0, 0.005f, 1);          // below 1/127: a note-on of velocity 0
  events.AddNoteOn(2, 64, 3.0f, 2);           // limited to 1
  events.AddNoteOn(2, 65, -1.0f, 3);          // limited to 0
  events.AddNoteOn(2, 66, std::nanf(""), 4);  // not a velocity: 0
  events.AddNoteOn(16, 60, 0.5f, 5);          // no such channel
  events.AddNoteOn(-1, 60, 0.5f, 5);
  events.AddNoteOn(0, 128, 0.5f, 5);  // no such pitch
  events.AddNoteOff(0, -1, 5);
  events.AddNoteOn(1, 61, 0.5f, 6);  // the list cannot deliver this one
  // Counted from 0 over all events added, note-offs included: the note-on for pitch 61 is the
  // twelfth, so its index is 11.
  events.failingEvent = 11;
  Event other = {};
  other.type = Event::kPolyPressureEvent;
  events.Add(other);
  AudioBlock block(kSample32, kMaxFrames);
  block.data.inputEvents = &events;
  ASSERT_EQ(Process(block), kResultOk);

  const struct {
    int offset, status, data1, data2;
  } expected[] = {
      {32, 0x90, 60, 63}, {40, 0x80, 60, 0}, {0, 0x9F, 127, 127}, {1, 0x93, 0, 0},
      {2, 0x92, 64, 127}, {3, 0x92, 65, 0},  {4, 0x92, 66, 0},
  };
  // Fatal on purpose: the loop below indexes expected by the number of messages received.
  ASSERT_EQ(plug->Midi().size(), sizeof(expected) / sizeof(expected[0]));
  for (size_t i = 0; i < plug->Midi().size(); ++i) {
    const IMidiMsg& msg = plug->Midi()[i];
    EXPECT_EQ(msg.Offset, expected[i].offset) << i;
    EXPECT_EQ(msg.Status, expected[i].status) << i;
    EXPECT_EQ(msg.Data1, expected[i].data1) << i;
    EXPECT_EQ(msg.Data2, expected[i].data2) << i;
  }
}

TEST_F(IPlugVST3ProcessTest, TimeInfoComesFromTheLastContext) {
  Setup(kSample32);
  EXPECT_EQ(plug->GetTempo(), 0.0);
  ProcessContext context = {};
  // Only the playing and cycle bits are set, none of the bits that mark tempo, positions or time
  // signature as valid; the values below are expected to arrive all the same.
  context.state = ProcessContext::kPlaying | ProcessContext::kCycleActive;
  context.tempo = 132.5;
  context.projectTimeSamples = 96000;
  context.projectTimeMusic = 4.5;
  context.barPositionMusic = 4.0;
  context.cycleStartMusic = 2.0;
  context.cycleEndMusic = 10.0;
  context.timeSigNumerator = 7;
  context.timeSigDenominator = 8;
  AudioBlock block(kSample32, 16);
  block.data.processContext = &context;
  Process(block);
  AudioBlock noContext(kSample32, 16);  // a block without one keeps the last
  Process(noContext);

  ITimeInfo info;
  plug->GetTime(&info);
  EXPECT_EQ(info.Tempo, 132.5);
  EXPECT_EQ(info.SamplePos, 96000.0);
  EXPECT_EQ(info.PPQPos, 4.5);
  EXPECT_EQ(info.LastBarPos, 4.0);
  EXPECT_EQ(info.CycleStart, 2.0);
  EXPECT_EQ(info.CycleEnd, 10.0);
  EXPECT_EQ(info.Numerator, 7);
  EXPECT_EQ(info.Denominator, 8);
  EXPECT_TRUE(info.TransportIsRunning);
  EXPECT_TRUE(info.TransportLoopEnabled);
  EXPECT_EQ(plug->GetSamplePos(), 96000);
  int num = 0, den = 0;
  plug->GetTimeSig(&num, &den);
  EXPECT_EQ(num, 7);
  EXPECT_EQ(den, 8);
}

// Render and bypass in both sample sizes, over blocks of varying size.
TEST_F(IPlugVST3ProcessTest, RendersOrCopiesInBothSampleSizes) {
  for (int32 sampleSize : {kSample32, kSample64}) {
    for (bool bypassed : {false, true}) {
      // Setting up inside both loops clears the events, so the render count below covers just the
      // three blocks of one combination.
      Setup(sampleSize);
      plug->SetBypassed(bypassed);
      for (int frames : {1, 17, kMaxFrames}) {
        AudioBlock block(sampleSize, frames);
        // Channels differ by 0.25 and neighbouring frames by 1/1024, both far above the 1e-6
        // tolerance, so swapped channels or shifted frames would show. The values are exact in
        // float, so both sample sizes can share one expectation.
        block.FillInputs([](int c, int s) { return 0.25 * (c + 1) + s / 1024.0; });
        ASSERT_EQ(Process(block), kResultOk);
        for (int c = 0; c < 2; ++c) {
          for (int s = 0; s < frames; s += 8) {
            const double input = static_cast<float>(0.25 * (c + 1) + s / 1024.0);
            const double expected = bypassed ? input : input + RecordingVST3Plug::kRenderOffset;
            EXPECT_NEAR(block.Out(c, s), expected, 1e-6)
                << sampleSize << bypassed << frames << c << s;
          }
        }
      }
      // A bypassed block is copied without the plug-in's render being called.
      EXPECT_EQ(Renders(), bypassed ? 0 : 3);
    }
  }
}

// Every frame of every channel silent, and the bus's flags saying so.
void ExpectSilentWithFlags(const AudioBlock& block, uint64 flags = 0x3) {
  for (int c = 0; c < 2; ++c) {
    for (int s = 0; s < block.Frames(); ++s) ASSERT_EQ(block.Out(c, s), 0.0) << c << " " << s;
  }
  EXPECT_EQ(block.data.outputs[0].silenceFlags, flags);
}

TEST_F(IPlugVST3ProcessTest, BlocksLargerThanTheSetUpAreSilent) {
  for (int32 sampleSize : {kSample32, kSample64}) {
    Setup(sampleSize, 32);
    // One frame over the limit of 32 is enough: the block still answers kResultOk, but the
    // plug-in's render is not called.
    AudioBlock block(sampleSize, 33);
    EXPECT_EQ(Process(block), kResultOk);
    ExpectSilentWithFlags(block);
    EXPECT_EQ(Renders(), 0);
  }
}

TEST(IPlugVST3ProcessBeforeSetup, IsSilentInEitherSampleSize) {
  Ref<RecordingVST3Plug> plug(new RecordingVST3Plug());
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  // The bus is active, so the silence expected here comes from the missing setupProcessing and not
  // from an inactive bus.
  plug->activateBus(kAudio, kOutput, 0, true);
  for (int32 sampleSize : {kSample32, kSample64}) {
    SCOPED_TRACE(sampleSize);
    AudioBlock block(sampleSize, 16);
    EXPECT_EQ(plug->process(block.data), kResultOk);
    ExpectSilentWithFlags(block);
  }
  EXPECT_TRUE(plug->EventsOf(RecordingVST3Plug::Call::kRender).empty());
  plug->terminate();
}

// The host claims the other sample size than the one it set up: each buffer gets silence in the
// block's own size, all of its frames.
TEST_F(IPlugVST3ProcessTest, BlocksOfAnotherSampleSizeAreSilentInTheirOwnSize) {
  for (int32 setUp : {kSample32, kSample64}) {
    SCOPED_TRACE(setUp);
    Setup(setUp);
    // The size matters for clearing: 16 frames are 128 bytes in double but 64 in float, so a
    // double buffer cleared by the set-up's float size would keep its last 8 frames, and the
    // reverse would write past a float buffer.
    AudioBlock block(setUp == kSample32 ? kSample64 : kSample32, 16);
    EXPECT_EQ(Process(block), kResultOk);
    ExpectSilentWithFlags(block);
    EXPECT_EQ(Renders(), 0);
  }
}

// A block that brings no buses (or null bus arrays) renders into the plug-in's own buffers only:
// the memory the previous block handed over may be gone.
TEST_F(IPlugVST3ProcessTest, BlocksAlternatingWithAndWithoutBuses) {
  for (int32 sampleSize : {kSample32, kSample64}) {
    Setup(sampleSize);
    AudioBlock block(sampleSize, 16);
    for (int round = 0; round < 3; ++round) {
      block.MarkUntouched();
      ASSERT_EQ(Process(block), kResultOk);
      EXPECT_NEAR(block.Out(1, 3), RecordingVST3Plug::kRenderOffset, 1e-9);
      block.MarkUntouched();
      // A shallow copy: it has its own bus counts and outputs pointer but shares the rest with
      // block. Rounds 0 and 2 announce no buses; round 1 announces one output bus with a null
      // array, which must be treated alike.
      ProcessData without = block.data;
      without.numInputs = 0;
      without.numOutputs = round == 1 ? 1 : 0;
      if (round == 1) without.outputs = nullptr;
      ASSERT_EQ(plug->process(without), kResultOk);
      EXPECT_TRUE(block.AllUntouched(0)) << sampleSize << round;
      EXPECT_TRUE(block.AllUntouched(1)) << sampleSize << round;
    }
    // Three rounds of two blocks: those without buses are rendered too, so the plug-in's own state
    // keeps moving.
    EXPECT_EQ(Renders(), 6);
  }
}

TEST_F(IPlugVST3ProcessTest, NullChannelPointersCountAsAbsent) {
  Setup(kSample32);
  AudioBlock block(kSample32, 16);
  block.data.outputs->channelBuffers32[0] = nullptr;
  block.FillInputs([](int, int) { return 0.125; });
  block.data.inputs->channelBuffers32[1] = nullptr;
  EXPECT_EQ(Process(block), kResultOk);
  EXPECT_NEAR(block.Out(1, 0), RecordingVST3Plug::kRenderOffset, 1e-9);  // input 1 absent: 0
  EXPECT_FALSE(plug->IsOutChannelConnected(0));
  EXPECT_TRUE(plug->IsOutChannelConnected(1));
  EXPECT_TRUE(plug->IsInChannelConnected(0));
  EXPECT_FALSE(plug->IsInChannelConnected(1));
}

TEST_F(IPlugVST3ProcessTest, AnOutputBusNeverActivatedGetsSilence) {
  for (int32 sampleSize : {kSample32, kSample64}) {
    SCOPED_TRACE(sampleSize);
    Setup(sampleSize);
    // SetUp had activated this bus, so it is switched off again here, after the set-up for
    // processing and before the first block.
    plug->activateBus(kAudio, kOutput, 0, false);
    AudioBlock block(sampleSize, 16);
    Process(block);
    ExpectSilentWithFlags(block);
    EXPECT_FALSE(plug->IsOutChannelConnected(0));
    EXPECT_FALSE(plug->IsOutChannelConnected(1));
  }
}

// A host leaves an input channel null after blocks that brought 0.7 (or a NaN) on it: the bypass
// copies silence, not the earlier block.
TEST_F(IPlugVST3ProcessTest, ABypassedNullInputReadsSilenceAfterEarlierBlocks) {
  for (int32 sampleSize : {kSample32, kSample64}) {
    // The NaN row is the stricter one: a stale NaN is unequal to 0.0 and would survive being
    // multiplied by zero, so the old input has to be overwritten.
    for (double earlier : {0.7, kNaN}) {
      SCOPED_TRACE(testing::Message() << sampleSize << " after " << earlier);
      Setup(sampleSize);
      plug->SetBypassed(true);
      for (int round = 0; round < 3; ++round) {
        AudioBlock block(sampleSize, 16);
        block.FillInputs([&](int, int) { return earlier; });
        ASSERT_EQ(Process(block), kResultOk);
      }
      AudioBlock block(sampleSize, 16);
      block.FillInputs([](int, int) { return 0.25; });
      // The two pointer arrays share a union in AudioBusBuffers, so the test writes the member
      // that matches the block's sample size.
      if (sampleSize == kSample64) {
        block.data.inputs->channelBuffers64[0] = nullptr;
      } else {
        block.data.inputs->channelBuffers32[0] = nullptr;
      }
      ASSERT_EQ(Process(block), kResultOk);
      for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(block.Out(0, s), 0.0) << s;
        // The null channel does not silence its neighbour: channel 1 is still copied.
        EXPECT_EQ(block.Out(1, s), 0.25) << s;
      }
    }
  }
}

class IPlugVST3BypassParamTest : public IPlugVST3ProcessTest {
 protected:
  IPlugVST3BypassParamTest() : IPlugVST3ProcessTest(Effect()) {}
  // Static, as in the other derived fixtures, because it is called to build the base class's
  // argument, before the base part of the object exists.
  static RecordingVST3Plug::Config Effect() {
    RecordingVST3Plug::Config config;
    config.isInstrument = false;
    return config;
  }
};

TEST_F(IPlugVST3BypassParamTest, BypassParameterCopiesInputToOutput) {
  Setup(kSample32);
  // The values alternate between on and off, so each block has to flip the state the previous one
  // left. The threshold is strict: 0.5 is off and 0.51 is on. The change applies to the very block
  // that carries it.
  for (double value : {0.9, 0.5, 0.51, 0.0}) {
    ParamQueue queue(kBypassParamID, {{0, value}});
    ParameterChanges changes;
    changes.Add(&queue);
    AudioBlock block(kSample32, 8);
    block.FillInputs([](int, int s) { return s * 0.1; });
    block.data.inputParameterChanges = &changes;
    Process(block);
    const bool bypassed = value > 0.5;
    EXPECT_EQ(plug->GetIsBypassed(), bypassed) << value;
    EXPECT_NEAR(block.Out(0, 3), 0.3 + (bypassed ? 0.0 : RecordingVST3Plug::kRenderOffset), 1e-6)
        << value;
  }
}

class IPlugVST3SideChainTest : public IPlugVST3ProcessTest {
 protected:
  IPlugVST3SideChainTest() : IPlugVST3ProcessTest(SideChain()) {}
  // "3-2" counts the side chain among the inputs: of the three channels, 0 and 1 belong to the
  // main bus and channel 2 is the side chain.
  static RecordingVST3Plug::Config SideChain() {
    RecordingVST3Plug::Config config;
    config.isInstrument = false;
    config.channelIO = "3-2";
    config.sideChainChannels = 1;
    return config;
  }
};

TEST_F(IPlugVST3SideChainTest, SideChainFeedsItsChannelOnlyWhileActive) {
  Setup(kSample64);
  AudioBlock block(kSample64, 8, 2, 2);
  block.FillInputs([](int c, int) { return c == 0 ? 0.1 : 0.2; });
  AudioBlock aux(kSample64, 8, 1, 0);
  aux.FillInputs([](int, int) { return 0.7; });
  // Copies of the bus structures still point at the channel memory of block and aux, so both
  // blocks must outlive the process calls.
  AudioBusBuffers inputs[2] = {*block.data.inputs, *aux.data.inputs};
  inputs[0].numChannels = 2;
  block.data.inputs = inputs;
  block.data.numInputs = 2;

  plug->activateBus(kAudio, kInput, 1, true);
  Process(block);
  EXPECT_TRUE(plug->GetSideChainActive());
  EXPECT_TRUE(plug->IsInChannelConnected(2));
  // Only the activation changes. The next call passes the same two input buses, so channel 2 has
  // to be disconnected because its bus is inactive, even though the host still supplies a buffer
  // for it.
  plug->activateBus(kAudio, kInput, 1, false);
  Process(block);
  EXPECT_FALSE(plug->GetSideChainActive());
  EXPECT_FALSE(plug->IsInChannelConnected(2));
  EXPECT_TRUE(plug->IsInChannelConnected(0));
}

}  // namespace

namespace {

class IPlugVST3TwoOutputBusesTest : public IPlugVST3ProcessTest {
 protected:
  IPlugVST3TwoOutputBusesTest() : IPlugVST3ProcessTest(TwoBuses()) {}
  // Four output channels are published as two stereo buses, and SetUp activates both.
  static RecordingVST3Plug::Config TwoBuses() {
    RecordingVST3Plug::Config config;
    config.channelIO = "2-4";
    return config;
  }
};

// Each bus of the data takes the next channels; an inactive bus, and a bus beyond the plug-in's
// channels, get silence.
TEST_F(IPlugVST3TwoOutputBusesTest, OutputBusesTakeConsecutiveChannels) {
  Setup(kSample32);
  ASSERT_EQ(plug->getBusCount(kAudio, kOutput), 2);
  AudioBlock first(kSample32, 8, 2, 2), second(kSample32, 8, 0, 2), third(kSample32, 8, 0, 2);
  // The three buses are gathered in one array for a single call. The copies keep their channel
  // pointers, so each block's own Out and Peak still read what was rendered for it.
  AudioBusBuffers outputs[3] = {*first.data.outputs, *second.data.outputs, *third.data.outputs};
  first.data.outputs = outputs;
  first.data.numOutputs = 3;
  first.FillInputs([](int c, int) { return 0.25 * c; });
  for (bool secondActive : {true, false}) {
    plug->activateBus(kAudio, kOutput, 1, secondActive);
    first.MarkUntouched();
    second.MarkUntouched();
    third.MarkUntouched();
    // Flags a host left set from an earlier block: a rendered channel is not silent.
    for (AudioBusBuffers& bus : outputs) bus.silenceFlags = ~uint64(0);
    ASSERT_EQ(Process(first), kResultOk);
    EXPECT_NEAR(first.Out(1, 0), 0.25 + RecordingVST3Plug::kRenderOffset, 1e-9);
    // Only the bits of the bus's own two channels are cleared; the higher bits stay as the host
    // left them.
    EXPECT_EQ(outputs[0].silenceFlags, ~uint64(0x3));
    if (secondActive) {
      // With two inputs there is nothing to feed output channel 3, so it holds the render offset
      // alone, whereas channel 1 above adds its input of 0.25.
      EXPECT_NEAR(second.Out(1, 0), RecordingVST3Plug::kRenderOffset, 1e-9);
      EXPECT_EQ(outputs[1].silenceFlags, ~uint64(0x3));
    } else {
      EXPECT_EQ(second.Peak(0) + second.Peak(1), 0.0);
      // Silence sets the bus's two bits, which were already set, so the whole word is unchanged.
      EXPECT_EQ(outputs[1].silenceFlags, ~uint64(0));
    }
    // The plug-in has no channels for the third bus.
    EXPECT_EQ(third.Peak(0) + third.Peak(1), 0.0);
    EXPECT_EQ(outputs[2].silenceFlags, ~uint64(0));
    // Channel 3 is the second channel of the second bus, so its connection follows that bus's
    // activation from one block to the next, without a new set-up.
    EXPECT_EQ(plug->IsOutChannelConnected(3), secondActive);
  }
}

}  // namespace

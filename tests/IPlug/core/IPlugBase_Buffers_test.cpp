/*
 * Checks how a plug-in base class routes audio between host buffers and the processing callback.
 * Channels are connected first, then host buffers are attached, and then a block is processed,
 * accumulated or bypassed. An entry per channel holds the pointer the callback will use: the
 * host's own buffer on the double path, or a scratch buffer when samples are converted from float
 * or the channel is disconnected. Since entries may point at scratch memory, many cases check that
 * they stay valid when the block size changes or an allocation fails. The rest cover frame limits,
 * latency and the absence of allocations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AllocationControl.h"
#include "RecordingPlug.h"

namespace {
// A plug-in whose block callback writes input c times (c + 2) into output c, and a constant
// into outputs without an input, so every output shows where its samples came from.
class GainPlug : public RecordingPlug {
 public:
  explicit GainPlug(const char* channelIO = "2-2") : RecordingPlug(MakeConfig(channelIO)) {}
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override {
    lastFrames = nFrames;
    for (int c = 0; c < GetOutChannelCount(); ++c) {
      for (int s = 0; s < nFrames; ++s) {
        outputs[c][s] = c < GetInChannelCount() ? inputs[c][s] * (c + 2) : 0.5;
      }
    }
  }
  // -1 means that the callback has not run, which differs from a run with 0 frames.
  int lastFrames = -1;

 private:
  // Static because its result is an argument of the base class constructor, so it runs before the
  // object is built.
  static Config MakeConfig(const char* channelIO) {
    Config config;
    config.channelIO = channelIO;
    return config;
  }
};

// Owns the samples and the array of channel pointers a host would pass. The values tell channel
// and frame apart: with start 1, frame 4 of channel 1 is 1 + 100 + 1 = 102. Steps of a quarter are
// exact in binary, which allows comparing with EXPECT_EQ. The pointers lead into this object's own
// vectors, so a copy would still point at the original.
struct FloatBuffers {
  FloatBuffers(int channels, int frames, float start)
      : samples(channels, std::vector<float>(frames)) {
    for (int c = 0; c < channels; ++c) {
      for (int s = 0; s < frames; ++s) samples[c][s] = start + 100.0f * c + 0.25f * s;
      pointers.push_back(samples[c].data());
    }
  }
  std::vector<std::vector<float>> samples;
  std::vector<float*> pointers;
};

// The same pattern in double, for the path that needs no conversion.
struct DoubleBuffers {
  DoubleBuffers(int channels, int frames, double start)
      : samples(channels, std::vector<double>(frames)) {
    for (int c = 0; c < channels; ++c) {
      for (int s = 0; s < frames; ++s) samples[c][s] = start + 100.0 * c + 0.25 * s;
      pointers.push_back(samples[c].data());
    }
  }
  std::vector<std::vector<double>> samples;
  std::vector<double*> pointers;
};

// Channels start disconnected, and a disconnected channel takes no host buffer, so this has to run
// before buffers are attached.
void ConnectAll(RecordingPlug& plug) {
  plug.SetInputChannelConnections(0, plug.GetInChannelCount(), true);
  plug.SetOutputChannelConnections(0, plug.GetOutChannelCount(), true);
}
}  // namespace

TEST(Buffers, ConnectionsSkipMissingChannels) {
  RecordingPlug plug;
  plug.SetInputChannelConnections(-1, 2, true);  // only channel 0 exists in -1..0
  EXPECT_TRUE(plug.IsInChannelConnected(0));
  EXPECT_FALSE(plug.IsInChannelConnected(1));
  // Asks for channels 1 to 5, of which only 1 exists. The queries below show that an index outside
  // the channels answers false.
  plug.SetOutputChannelConnections(1, 5, true);
  EXPECT_FALSE(plug.IsOutChannelConnected(0));
  EXPECT_TRUE(plug.IsOutChannelConnected(1));
  EXPECT_FALSE(plug.IsInChannelConnected(-1));
  EXPECT_FALSE(plug.IsOutChannelConnected(2));
}

TEST(Buffers, FloatPathConvertsBothWays) {
  GainPlug plug;
  plug.SetBlockSize(256);
  ConnectAll(plug);
  // Outputs start at -9, a value the gain cannot produce here, so an unwritten sample stands out.
  FloatBuffers in(2, 256, 1.0f), out(2, 256, -9.0f);
  plug.AttachInputBuffers(0, 2, in.pointers.data(), 256);
  plug.AttachOutputBuffers(0, 2, out.pointers.data());
  // The conversion to double happens on attaching, not on processing: the entry is the scratch
  // buffer, and its last sample is filled before ProcessBuffers runs.
  EXPECT_EQ(plug.InputEntry(0), plug.InputScratch(0));
  EXPECT_EQ(plug.InputEntry(1)[255], static_cast<double>(in.samples[1][255]));
  // The type of the first argument selects the overload: 0.0f for float host buffers, 0.0 for
  // double ones.
  plug.ProcessBuffers(0.0f, 256);
  EXPECT_EQ(plug.lastFrames, 256);
  for (int c = 0; c < 2; ++c) {
    // A stride of 51 includes both ends of the block, since 5 * 51 = 255.
    for (int s = 0; s < 256; s += 51) {
      EXPECT_EQ(out.samples[c][s], static_cast<float>(in.samples[c][s] * (c + 2.0)));
    }
  }
}

TEST(Buffers, DoublePathUsesTheHostBuffers) {
  GainPlug plug;
  plug.SetBlockSize(64);
  ConnectAll(plug);
  DoubleBuffers in(2, 64, 3.0), out(2, 64, 0.0);
  plug.AttachInputBuffers(0, 2, in.pointers.data(), 64);
  plug.AttachOutputBuffers(0, 2, out.pointers.data());
  // The entries are the host's pointers themselves, so the callback reads and writes host memory
  // without a copy.
  EXPECT_EQ(plug.InputEntry(1), in.pointers[1]);
  EXPECT_EQ(plug.OutputEntry(0), out.pointers[0]);
  plug.ProcessBuffers(0.0, 64);
  EXPECT_EQ(out.samples[0][10], in.samples[0][10] * 2);
  EXPECT_EQ(out.samples[1][63], in.samples[1][63] * 3);
}

TEST(Buffers, DisconnectedInputReadsSilenceAndTakesNoHostBuffer) {
  GainPlug plug;
  plug.SetBlockSize(32);
  ConnectAll(plug);
  plug.SetInputChannelConnections(1, 1, false);
  // The host passes buffers for connected channels only, so one input buffer serves a range of two
  // channels.
  FloatBuffers in(1, 32, 5.0f), out(2, 32, 0.0f);
  plug.AttachInputBuffers(0, 2, in.pointers.data(), 32);
  plug.AttachOutputBuffers(0, 2, out.pointers.data());
  EXPECT_EQ(plug.InputEntry(1), plug.InputScratch(1));
  plug.ProcessBuffers(0.0f, 32);
  EXPECT_EQ(out.samples[0][4], in.samples[0][4] * 2);
  // Silence times 3 is still 0, whereas a wrongly attached buffer would show values from 15
  // upwards.
  for (float sample : out.samples[1]) EXPECT_EQ(sample, 0.0f);
}

TEST(Buffers, DisconnectedOutputWritesItsScratchAndPassesTheHostBufferOn) {
  GainPlug plug;
  plug.SetBlockSize(16);
  ConnectAll(plug);
  plug.SetOutputChannelConnections(0, 1, false);
  DoubleBuffers in(2, 16, 1.0), out(1, 16, -1.0);
  plug.AttachInputBuffers(0, 2, in.pointers.data(), 16);
  plug.AttachOutputBuffers(0, 2, out.pointers.data());
  EXPECT_EQ(plug.OutputEntry(0), plug.OutputScratch(0));
  // The disconnected channel 0 does not use up a pointer, so the first host buffer goes to channel
  // 1. Frame 3 there becomes (1 + 100 + 0.75) * 3 = 305.25.
  EXPECT_EQ(plug.OutputEntry(1), out.pointers[0]);
  plug.ProcessBuffers(0.0, 16);
  EXPECT_EQ(out.samples[0][3], in.samples[1][3] * 3);
  // The callback still gets a valid place to write for the disconnected output.
  EXPECT_EQ(plug.OutputScratch(0)[3], in.samples[0][3] * 2);
}

TEST(Buffers, SetBlockSizeZeroesOnlyOnAChange) {
  RecordingPlug plug;
  plug.SetBlockSize(8);
  // Marks that survive a call with the same size and vanish with a new one.
  plug.InputScratch(0)[3] = 7.0;
  plug.OutputScratch(1)[7] = 8.0;
  plug.SetBlockSize(8);
  EXPECT_EQ(plug.InputScratch(0)[3], 7.0);
  EXPECT_EQ(plug.OutputScratch(1)[7], 8.0);
  plug.SetBlockSize(12);
  EXPECT_EQ(plug.GetBlockSize(), 12);
  for (int s = 0; s < 12; ++s) {
    EXPECT_EQ(plug.InputScratch(0)[s], 0.0);
    EXPECT_EQ(plug.OutputScratch(1)[s], 0.0);
  }
  // Disconnected channels follow their resized scratch buffers.
  EXPECT_EQ(plug.InputEntry(0), plug.InputScratch(0));
  EXPECT_EQ(plug.OutputEntry(1), plug.OutputScratch(1));
  // Clearing also works without a change of size.
  plug.InputScratch(1)[0] = 1.0;
  plug.ZeroScratchBuffers();
  EXPECT_EQ(plug.InputScratch(1)[0], 0.0);
}

// A connected channel's entry may still point at its scratch buffer from the last block (the
// float path, or a block that attached nothing since): after a resize it must not point at the
// freed one. The growth is large enough that the buffers move.
TEST(Buffers, SetBlockSizeRepointsConnectedChannelsToo) {
  GainPlug plug;
  plug.SetBlockSize(8);
  ConnectAll(plug);
  FloatBuffers in(2, 8, 1.0f), out(2, 8, 0.0f);
  plug.AttachInputBuffers(0, 2, in.pointers.data(), 8);
  plug.AttachOutputBuffers(0, 2, out.pointers.data());
  plug.SetBlockSize(1 << 16);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(plug.InputEntry(c), plug.InputScratch(c)) << c;
    EXPECT_EQ(plug.OutputEntry(c), plug.OutputScratch(c)) << c;
  }
  // Bypass over the entries as they stand reads the new, silent inputs.
  plug.PassThroughBuffers(0.0, 8);
  // The entries now lead to zeroed scratch memory and no longer to the buffers attached before the
  // resize.
  EXPECT_EQ(plug.OutputEntry(1)[7], 0.0);
}

TEST(Buffers, SetBlockSizeWithoutMemoryKeepsTheOldSize) {
  RecordingPlug plug;
  plug.SetBlockSize(8);
  ScopedAllocationFailure failing;
  // All allocations fail here, so the reported size must stay at what the buffers really hold.
  plug.SetBlockSize(1 << 20);
  EXPECT_EQ(plug.GetBlockSize(), 8);
  // A negative size is ignored and leaves 8 in place.
  plug.SetBlockSize(-4);
  EXPECT_EQ(plug.GetBlockSize(), 8);
}

// A resize that runs out of memory part of the way has already moved the buffers it grew: every
// channel must still point at its own, live scratch buffer.
TEST(Buffers, ASetBlockSizeThatFailsHalfWayLeavesNoChannelOnFreedMemory) {
  // Two inputs and two outputs make four scratch buffers, so letting one to three allocations
  // succeed stops the resize between them.
  for (int succeeding = 1; succeeding < 4; ++succeeding) {
    GainPlug plug;
    plug.SetBlockSize(8);
    {
      ScopedAllocationFailure failing(succeeding);
      plug.SetBlockSize(1 << 16);
    }
    // The old size is kept although some buffers have already grown, because it is the length that
    // all of them can hold.
    EXPECT_EQ(plug.GetBlockSize(), 8) << succeeding;
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(plug.InputEntry(c), plug.InputScratch(c)) << succeeding << " " << c;
      EXPECT_EQ(plug.OutputEntry(c), plug.OutputScratch(c)) << succeeding << " " << c;
    }
    plug.PassThroughBuffers(0.0, 8);  // reads and writes every entry: the sanitizers watch
  }
}

TEST(Buffers, FramesAboveTheBlockSizeAreLimited) {
  struct Case {
    int nFrames;
    int processed;
  };
  // Counts above the block size of 8 come down to 8, and negative ones go up to 0.
  const Case cases[] = {{8, 8}, {9, 8}, {1000, 8}, {0, 0}, {-5, 0}, {3, 3}};
  for (const Case& c : cases) {
    GainPlug plug;
    plug.SetBlockSize(8);
    ConnectAll(plug);
    plug.SetOutputChannelConnections(1, 1, false);  // writes into an 8-sample scratch buffer
    // The host buffers are longer than any count used, so a missing limit would show up as changed
    // samples after frame 7.
    FloatBuffers in(2, 1000, 1.0f), out(1, 1000, -1.0f);
    plug.AttachInputBuffers(0, 2, in.pointers.data(), c.nFrames);
    plug.AttachOutputBuffers(0, 2, out.pointers.data());
    plug.ProcessBuffers(0.0f, c.nFrames);
    EXPECT_EQ(plug.lastFrames, c.processed) << c.nFrames;
    for (int s = 0; s < 10; ++s) {
      // Frames that were not processed keep their start value: frame 9 still holds -1 + 9 * 0.25 =
      // 1.25.
      const float expected = s < c.processed ? in.samples[0][s] * 2.0f : -1.0f + 0.25f * s;
      EXPECT_EQ(out.samples[0][s], expected) << c.nFrames << " frame " << s;
    }
    // The other block calls get the same counts. Their samples are not compared; the last one is
    // checked through lastFrames.
    plug.PassThroughBuffers(0.0f, c.nFrames);
    plug.ProcessBuffersAccumulating(0.0f, c.nFrames);
    plug.ProcessBuffers(0.0, c.nFrames);
    EXPECT_EQ(plug.lastFrames, c.processed);
  }
}

TEST(Buffers, AttachSkipsNegativeIndices) {
  GainPlug plug;
  plug.SetBlockSize(4);
  ConnectAll(plug);
  DoubleBuffers in(2, 4, 1.0), out(2, 4, 0.0);
  plug.AttachInputBuffers(-1, 2, in.pointers.data(), 4);  // channel 0 takes the first buffer
  plug.AttachOutputBuffers(-3, 4, out.pointers.data());   // channel 0 takes the first buffer
  EXPECT_EQ(plug.InputEntry(0), in.pointers[0]);
  EXPECT_EQ(plug.OutputEntry(0), out.pointers[0]);
  FloatBuffers floats(2, 4, 2.0f);
  // The float overload skips the same way: channels -2 and -1 are passed over without using up a
  // pointer.
  plug.AttachInputBuffers(-2, 3, floats.pointers.data(), 4);
  // The entry held a host pointer until now, and attaching floats turns it back to the scratch
  // buffer.
  EXPECT_EQ(plug.InputEntry(0), plug.InputScratch(0));
  EXPECT_EQ(plug.InputEntry(0)[1], floats.samples[0][1]);
}

TEST(Buffers, AccumulatingAddsToTheHostBuffer) {
  GainPlug plug;
  plug.SetBlockSize(16);
  ConnectAll(plug);
  FloatBuffers in(2, 16, 1.0f);
  std::vector<float> left(16, 0.0f), right(16, 0.0f);
  float* outs[2] = {left.data(), right.data()};
  plug.AttachInputBuffers(0, 2, in.pointers.data(), 16);
  plug.AttachOutputBuffers(0, 2, outs);
  plug.ProcessBuffersAccumulating(0.0f, 16);
  // Attached inputs stay in place between calls, so the second one adds the same result again and
  // the sum is twice one block.
  plug.ProcessBuffersAccumulating(0.0f, 16);
  for (int s = 0; s < 16; ++s) {
    EXPECT_EQ(left[s], 2.0f * static_cast<float>(in.samples[0][s] * 2.0));
    EXPECT_EQ(right[s], 2.0f * static_cast<float>(in.samples[1][s] * 3.0));
  }
}

TEST(Buffers, BypassCopiesInputsAndSilencesExtraOutputs) {
  struct Case {
    const char* channelIO;
    bool floatPath;
  };
  // "2-3" and "1-2" have an output without an input. The callback would write 0.5 there, so a 0
  // can only come from the bypass.
  const Case cases[] = {{"2-3", false}, {"2-3", true}, {"2-2", false}, {"1-2", true}};
  for (const Case& c : cases) {
    GainPlug plug(c.channelIO);
    plug.SetBlockSize(8);
    ConnectAll(plug);
    const int nIn = plug.GetInChannelCount(), nOut = plug.GetOutChannelCount();
    // Outputs start at 9, so silence has to be written and is not just left over.
    DoubleBuffers din(nIn, 8, 1.0), dout(nOut, 8, 9.0);
    FloatBuffers fin(nIn, 8, 1.0f), fout(nOut, 8, 9.0f);
    if (c.floatPath) {
      plug.AttachInputBuffers(0, nIn, fin.pointers.data(), 8);
      plug.AttachOutputBuffers(0, nOut, fout.pointers.data());
      plug.PassThroughBuffers(0.0f, 8);
    } else {
      plug.AttachInputBuffers(0, nIn, din.pointers.data(), 8);
      plug.AttachOutputBuffers(0, nOut, dout.pointers.data());
      plug.PassThroughBuffers(0.0, 8);
    }
    EXPECT_EQ(plug.lastFrames, -1);  // the plug-in's own callback does not run
    for (int o = 0; o < nOut; ++o) {
      for (int s = 0; s < 8; ++s) {
        const double expected =
            o < nIn ? (c.floatPath ? fin.samples[o][s] : din.samples[o][s]) : 0.0;
        const double actual = c.floatPath ? fout.samples[o][s] : dout.samples[o][s];
        EXPECT_EQ(actual, expected) << c.channelIO << " output " << o;
      }
    }
  }
}

TEST(Buffers, BypassThroughTheLatencyDelayLine) {
  RecordingPlug::Config config;
  config.latency = 3;
  RecordingPlug plug(config);
  // The delay line exists only after this call; the configured latency alone does not create it in
  // this test.
  plug.CreateLatencyDelay();
  plug.SetBlockSize(5);
  ConnectAll(plug);
  std::vector<double> left = {1, 2, 3, 4, 5}, right = {10, 20, 30, 40, 50};
  std::vector<double> outLeft(5, -1), outRight(5, -1);
  double* ins[2] = {left.data(), right.data()};
  double* outs[2] = {outLeft.data(), outRight.data()};
  plug.AttachInputBuffers(0, 2, ins, 5);
  plug.AttachOutputBuffers(0, 2, outs);
  plug.PassThroughBuffers(0.0, 5);
  // The line starts out silent, so three zeros come first and the block's last three samples stay
  // inside it.
  EXPECT_EQ(outLeft, (std::vector<double>{0, 0, 0, 1, 2}));
  EXPECT_EQ(outRight, (std::vector<double>{0, 0, 0, 10, 20}));
  plug.PassThroughBuffers(0.0, 5);
  // The state carries over between blocks: the held 3, 4 and 5 come out before the 1 and 2 of the
  // new block.
  EXPECT_EQ(outLeft, (std::vector<double>{3, 4, 5, 1, 2}));
  // Latency 0 bypasses directly even with a delay line.
  plug.SetLatency(0);
  EXPECT_EQ(plug.GetLatency(), 0);
  plug.PassThroughBuffers(0.0, 5);
  // The samples still held in the line do not appear; the output equals the input of the same
  // block.
  EXPECT_EQ(outLeft, left);
}

TEST(Buffers, DefaultProcessingIsSafeInPlace) {
  RecordingPlug::Config config;
  config.channelIO = "2-3";
  RecordingPlug plug(config);
  std::vector<double> a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9};
  double* buffers[3] = {a.data(), b.data(), c.data()};
  // Input and output are the same arrays. The first two channels must survive being copied onto
  // themselves, and the third, which has no input, is cleared.
  plug.ProcessDoubleReplacing(buffers, buffers, 3);
  EXPECT_EQ(a, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(b, (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(c, (std::vector<double>{0, 0, 0}));

  std::vector<float> fa = {1, 2}, fb = {3, 4}, fc = {5, 6};
  float* floats[3] = {fa.data(), fb.data(), fc.data()};
  plug.ProcessSingleReplacing(floats, floats, 2);
  EXPECT_EQ(fa, (std::vector<float>{1, 2}));
  EXPECT_EQ(fc, (std::vector<float>{0, 0}));
  // outC starts at 3, so its zeros show that separate buffers are cleared too.
  std::vector<float> outA(2), outB(2), outC(2, 3.0f);
  float* outs[3] = {outA.data(), outB.data(), outC.data()};
  plug.ProcessSingleReplacing(floats, outs, 2);
  EXPECT_EQ(outB, fb);
  EXPECT_EQ(outC, (std::vector<float>{0, 0}));
}

TEST(Buffers, BlockPathAllocatesNothing) {
  // The latency goes to the second plug-in alone, so the loop covers the direct bypass as well as
  // the delayed one.
  RecordingPlug::Config config;
  config.latency = 4;
  GainPlug plug;
  RecordingPlug bypassed(config);
  bypassed.CreateLatencyDelay();
  for (RecordingPlug* p : {static_cast<RecordingPlug*>(&plug), &bypassed}) {
    // Sizing allocates the scratch buffers, so it has to be finished before the counter starts.
    p->SetBlockSize(128);
    ConnectAll(*p);
  }
  FloatBuffers fin(2, 128, 1.0f), fout(2, 128, 0.0f);
  DoubleBuffers din(2, 128, 1.0), dout(2, 128, 0.0);
  // Starts after the test's own vectors are built, which leaves just the block calls to be
  // counted.
  ScopedAllocationCounter counter;
  for (RecordingPlug* p : {static_cast<RecordingPlug*>(&plug), &bypassed}) {
    for (int block = 0; block < 4; ++block) {
      // Inputs are connected on even blocks and disconnected on odd ones, so changing connections
      // is held to the same rule.
      p->SetInputChannelConnections(0, 2, block % 2 == 0);
      p->AttachInputBuffers(0, 2, fin.pointers.data(), 128);
      p->AttachOutputBuffers(0, 2, fout.pointers.data());
      p->ProcessBuffers(0.0f, 128);
      p->ProcessBuffersAccumulating(0.0f, 128);
      p->PassThroughBuffers(0.0f, 128);
      p->AttachInputBuffers(0, 2, din.pointers.data(), 128);
      p->AttachOutputBuffers(0, 2, dout.pointers.data());
      p->ProcessBuffers(0.0, 128);
      p->PassThroughBuffers(0.0, 128);
      p->ZeroScratchBuffers();
    }
  }
  EXPECT_EQ(counter.Count(), 0);
}

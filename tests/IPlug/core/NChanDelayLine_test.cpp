/*
 * Feeds short counted signals through the delay line and compares whole output blocks. Each test
 * sets the delay first, because SetDelay sizes and silences the line, and then calls ProcessBlock
 * with one buffer pointer per channel. Samples held back in one block come out in the next.
 */
#include "NChanDelayLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "AllocationControl.h"

TEST(NChanDelayLine, DelaysEachChannelByTheDelay) {
  struct Case {
    int delay;
    std::vector<double> expected;
  };
  // A delay as long as the block or longer, 5 or 7 here, yields only zeros.
  const Case cases[] = {
      {3, {0, 0, 0, 1, 2}}, {1, {0, 1, 2, 3, 4}}, {0, {1, 2, 3, 4, 5}},
      {5, {0, 0, 0, 0, 0}}, {7, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    NChanDelayLine line(1, 1);
    ASSERT_TRUE(line.SetDelay(c.delay));
    EXPECT_EQ(line.GetDelayFrames(), static_cast<unsigned>(c.delay));
    std::vector<double> in = {1, 2, 3, 4, 5}, out(5, -1);
    double* ins[1] = {in.data()};
    double* outs[1] = {out.data()};
    line.ProcessBlock(ins, outs, 5);
    EXPECT_EQ(out, c.expected) << c.delay;
  }
}

TEST(NChanDelayLine, CarriesAcrossBlocksAndWorksInPlace) {
  NChanDelayLine line(2, 2);
  line.SetDelay(2);
  std::vector<double> a = {1, 2, 3}, b = {4, 5, 6};
  double* io[2] = {a.data(), b.data()};
  // Input and output are the same buffers, so each sample must be read before its place is
  // overwritten.
  line.ProcessBlock(io, io, 3);
  EXPECT_EQ(a, (std::vector<double>{0, 0, 1}));
  EXPECT_EQ(b, (std::vector<double>{0, 0, 4}));
  a = {7, 8, 9};
  line.ProcessBlock(io, io, 3);
  // 2 and 3 were still in the line after the first block; 7 is the first sample of this one.
  EXPECT_EQ(a, (std::vector<double>{2, 3, 7}));
}

TEST(NChanDelayLine, OutputsBeyondTheInputsAreSilenced) {
  for (int delay : {0, 2}) {
    NChanDelayLine line(1, 3);
    line.SetDelay(delay);
    std::vector<double> in = {1, 2, 3}, out0(3, -1), out1(3, -1), out2(3, -1);
    double* ins[1] = {in.data()};
    double* outs[3] = {out0.data(), out1.data(), out2.data()};
    line.ProcessBlock(ins, outs, 3);
    EXPECT_EQ(out1, (std::vector<double>(3, 0.0))) << delay;
    EXPECT_EQ(out2, (std::vector<double>(3, 0.0))) << delay;
  }
}

TEST(NChanDelayLine, SettingTheDelaySilencesTheLine) {
  NChanDelayLine line(1, 1);
  line.SetDelay(2);
  std::vector<double> in = {1, 2}, out(2);
  double* ins[1] = {in.data()};
  double* outs[1] = {out.data()};
  line.ProcessBlock(ins, outs, 2);
  // Setting the same delay again still clears the line; otherwise 1 and 2 would come out next.
  line.SetDelay(2);
  line.ProcessBlock(ins, outs, 2);
  EXPECT_EQ(out, (std::vector<double>{0, 0}));
}

TEST(NChanDelayLine, FailedDelayCopiesDirectly) {
  NChanDelayLine line(1, 1);
  EXPECT_FALSE(line.SetDelay(-3));
  EXPECT_EQ(line.GetDelayFrames(), 0u);
  {
    // Allocation fails only inside this block. The failed call leaves a delay of 0, and the line
    // then copies input to output.
    ScopedAllocationFailure failing;
    EXPECT_FALSE(line.SetDelay(64));
  }
  EXPECT_EQ(line.GetDelayFrames(), 0u);
  std::vector<double> in = {1, 2}, out(2);
  double* ins[1] = {in.data()};
  double* outs[1] = {out.data()};
  line.ProcessBlock(ins, outs, 2);
  EXPECT_EQ(out, in);
}

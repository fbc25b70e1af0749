// The engine state: construction, reset, delay lines and failures during reset.
#include <gtest/gtest.h>

#include <cstring>

#include "AllocationFailure.h"
#include "EngineFixture.h"
#include "genlib_ops.h"

using namespace engine_test;
using gen_exported::DelayLine;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// The tests put an engine into some condition by rendering, changing its rate or refusing it
// memory, then inspect the fields of the State behind it. The DelayLine tests leave the engine out
// and set up a line by hand over a small array, so that each read can be checked by counting
// slots. The failure tests refuse allocations by size while an engine is being made, and the
// refusal must be lifted before the next test builds its own.
TEST(Reset, CombsAreSizedAtTheFirstRateAndOnlyClearedLater) {
  EnginePtr engine = MakeEngine(44100);
  gen_exported::State& s = Internals(engine);
  EXPECT_EQ(s.m_comb_fb_7.Size, 65536);
  EXPECT_EQ(s.m_comb_ff_8.Size, 65536);
  EXPECT_EQ(s.m_comb_fb_7.MaxDelay, 44100);
  EXPECT_EQ(s.m_delay_1.Size, 2048);
  EXPECT_EQ(s.m_delay_2.MaxDelay, 2000);
  EXPECT_EQ(s.m_delay_1.Wrap, 2047);

  Set(engine, kVoice00_NoteGate, 1);
  Render(engine, 3000);
  engine->SampleRate = 96000;
  gen_exported::reset(engine.get());
  // A new engine at 96000 would get 131072 slots, as PowerOfTwoSizes shows. One that already has
  // its combs keeps the 65536 slots and the 44100 limit, while the rate fields do follow the
  // change.
  EXPECT_EQ(s.m_comb_fb_7.Size, 65536);
  EXPECT_EQ(s.m_comb_fb_7.MaxDelay, 44100);
  EXPECT_EQ(s.CurrentRate, 96000);
  EXPECT_EQ(s.InvRate, 1.0 / 96000);
  for (const DelayLine* line : {&s.m_comb_fb_7, &s.m_comb_ff_8, &s.m_delay_1, &s.m_delay_2}) {
    EXPECT_EQ(line->ReadPos, 0);
    EXPECT_EQ(line->WritePos, 0);
    for (long i = 0; i < line->Size; ++i) ASSERT_EQ(line->Memory[i], 0.0);
  }
}

TEST(Reset, PowerOfTwoSizes) {
  struct Case {
    double rate;
    long size, maxDelay;
  };
  // The size is the next power of two at or above the rate, and never below 2: 3 becomes 4, 65536
  // stays, and both 0 and 1 become 2. The longest delay stays at the rate itself.
  for (const Case& c : {Case{1, 2, 1}, Case{0, 2, 0}, Case{2, 2, 2}, Case{3, 4, 3}, Case{48000, 65536, 48000},
                        Case{65536, 65536, 65536}, Case{96000, 131072, 96000}}) {
    EnginePtr engine = MakeEngine(c.rate);
    EXPECT_EQ(Internals(engine).m_comb_ff_8.Size, c.size) << c.rate;
    EXPECT_EQ(Internals(engine).m_comb_ff_8.MaxDelay, c.maxDelay) << c.rate;
  }
  // long is 32 bits on Windows.
  const long large = sizeof(long) == 8 ? static_cast<long>(1LL << 40) : 1L << 30;
  EXPECT_EQ(gen_exported::next_power_of_two(large), large);
}

TEST(Reset, TwoResetsInARowLeaveIdenticalStates) {
  EnginePtr engine = MakeEngine();
  Set(engine, kVoice00_NoteGate, 1);
  Render(engine, 5000);
  gen_exported::reset(engine.get());
  // This engine is never rendered, so it serves as the reference for both resets.
  EnginePtr fresh = MakeEngine();
  ExpectSameState(Internals(engine), Internals(fresh));
  gen_exported::reset(engine.get());
  ExpectSameState(Internals(engine), Internals(fresh));
  EXPECT_EQ(Internals(engine).EnvStage, 0);
  EXPECT_EQ(Internals(engine).LastVectorSize, 1024);
}

TEST(Reset, NoiseKeepsRunningAcrossResets) {
  EnginePtr engine = MakeEngine();
  Render(engine, 10);
  // The seed is read after rendering and right before the reset, so the comparison covers the
  // reset alone.
  const unsigned long seed = Internals(engine).NoiseGen.Seed;
  gen_exported::reset(engine.get());
  EXPECT_EQ(Internals(engine).NoiseGen.Seed, seed);
}

// A line whose last four writes were 1, 2, 3 and 4, stepped since the last one.
DelayLine LineHolding1234(double* memory) {
  DelayLine line;
  line.Memory = memory;
  line.Size = 8;
  line.Wrap = 7;
  line.MaxDelay = 6;
  for (double x : {1.0, 2.0, 3.0, 4.0}) {
    line.Write(x);
    line.Step();
  }
  return line;
}

TEST(DelayLine, InterpolatedReadsAreLimitedToOneAndTheLongestDelay) {
  double memory[8] = {};
  const DelayLine line = LineHolding1234(memory);
  struct Case {
    double delay, value;
  };
  // Delay 1 is the newest value, 4, and delay 2.5 lies halfway between 3 and 2. Delays 0.2 and -5
  // are raised to 1. Delay 100 is cut to 6, which from position 4 wraps back to slot 6, never
  // written and still 0.
  for (const Case& c : {Case{1, 4}, Case{2.5, 2.5}, Case{0.2, 4}, Case{-5, 4}, Case{4, 1}, Case{100, 0}}) {
    EXPECT_EQ(line.Read(c.delay), c.value) << "delay " << c.delay;
  }
}

TEST(DelayLine, TheFirstReadAfterAResetMayLookAWholeRingBack) {
  // Slot 0 alone is non-zero, so a delay raised to 1, as in the test above, would read slot 3 and
  // give 0 instead of 7.
  double memory[4] = {7, 0, 0, 0};
  DelayLine line;
  line.Memory = memory;
  line.Size = 4;
  line.Wrap = 3;
  line.MaxDelay = 3;
  EXPECT_EQ(line.Read(0), 7) << "both positions equal: delay 0 reads the slot itself";
}

TEST(DelayLine, ALineWithoutABufferReadsZeroAndDropsWrites) {
  DelayLine line;
  line.Size = 8;
  line.Wrap = 7;
  line.MaxDelay = 6;
  line.Write(3);
  line.Step();
  EXPECT_EQ(line.Read(1), 0);
  // The positions advance even without memory; only the stored values are lost.
  EXPECT_EQ(line.ReadPos, 1);
}

TEST(ResetFailures, BuffersThatCannotBeSizedLeaveSilentLines) {
  CaptureStderr();
  EnginePtr engine;
  {
    // The combs' 512 KiB buffers are refused; their fallback is smaller than asked.
    AllocationFailure failure(65536 * 8);
    engine = MakeEngine(44100);
  }
  const std::string messages = GetCapturedStderr();
  ASSERT_TRUE(engine);
  EXPECT_EQ(messages,
            "allocating [data]: out of memory\ndelay memory size error\n"
            "allocating [data]: out of memory\ndelay memory size error\n");
  gen_exported::State& s = Internals(engine);
  EXPECT_EQ(s.m_comb_ff_8.Memory, nullptr);
  EXPECT_EQ(s.m_comb_fb_7.Memory, nullptr);
  // These rings need 2048 x 8 = 16384 bytes, below the refused size, so they still get their
  // memory.
  EXPECT_NE(s.m_delay_1.Memory, nullptr);

  Set(engine, kVoice00_NoteGate, 1);
  Stereo out = Render(engine, 4096);
  for (double v : out.left) ASSERT_TRUE(std::isfinite(v));
  gen_exported::reset(engine.get());  // clearing a line without memory is safe
}

TEST(ResetFailures, NoDataRecordAtAll) {
  CaptureStderr();
  EnginePtr engine;
  {
    AllocationFailure failure(sizeof(GenlibData));
    engine = MakeEngine(44100);  // the state itself is larger: refused too
  }
  GetCapturedStderr();
  EXPECT_FALSE(engine) << "no state can be made";

  // Refuse exactly the data records: every line reports and stays without buffer.
  static bool refuseRecords;
  // The flag is static because a lambda passed as a plain function pointer cannot capture locals.
  refuseRecords = true;
  // The size is matched exactly, so the larger state is still allocated and only the records fail.
  // The four messages below come from two combs and two delay lines.
  genlib_set_allocation_failure_hook([](long size) { return refuseRecords && size == sizeof(GenlibData); });
  CaptureStderr();
  engine = MakeEngine(44100);
  genlib_set_allocation_failure_hook(nullptr);
  EXPECT_EQ(GetCapturedStderr(), std::string() +
                                     "failed to acquire data\nfailed to acquire data\n"
                                     "failed to acquire data\nfailed to acquire data\n");
  ASSERT_TRUE(engine);
  Set(engine, kVoice00_NoteGate, 1);
  Stereo out = Render(engine, 512);
  for (double v : out.left) ASSERT_EQ(v, 0.0);
}

TEST(Create, ReturnsNullWhenTheStateOrItsTableCannotBeMade) {
  static long refusedSize;
  genlib_set_allocation_failure_hook([](long size) { return size == refusedSize; });
  // The hook reads this variable at each allocation, so assigning it again changes what is refused
  // without installing a new hook.
  refusedSize = static_cast<long>(sizeof(gen_exported::State));
  EXPECT_EQ(gen_exported::create(44100, 1024), nullptr);
  refusedSize = static_cast<long>(sizeof(EngineParamEntry) * 23);
  EXPECT_EQ(gen_exported::create(44100, 1024), nullptr) << "the state made before is freed (ASan checks)";
  // The checks above are EXPECT, not ASSERT, so a failure still reaches this line and later tests
  // can allocate again.
  genlib_set_allocation_failure_hook(nullptr);
}

}  // namespace

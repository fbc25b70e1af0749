// State::perform against the plain form of the block loop (benchmarks/PlainPerform.cpp): random
// scenes rendered through both from equal states must give the same samples and leave the same
// state, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "EngineFixture.h"
#include "PlainPerform.h"
#include "gen_block_constants.h"
#include "gen_params.h"
#include "gen_slide.h"
#include "genlib.h"
#include "genlib_ops.h"

using namespace engine_test;
using gen_exported::State;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kLongestBlock = 4096;

using gen_exported::BitsOf;

// While it lives, every engine created loses the data record of one of its delay lines (in the
// order of their setup: m_delay_1, m_delay_2, m_comb_fb_7, m_comb_ff_8), so that the line's setup
// fails and it no longer moves in step with the other line of its pair.
class LostRecord {
 public:
  explicit LostRecord(int line) {
    sLine = line;
    sRecords = 0;
    testing::internal::CaptureStderr();
    genlib_set_allocation_failure_hook(
        [](long size) { return size == sizeof(GenlibData) && sRecords++ % 4 == sLine; });
  }
  ~LostRecord() {
    genlib_set_allocation_failure_hook(nullptr);
    testing::internal::GetCapturedStderr();
  }
  LostRecord(const LostRecord&) = delete;
  LostRecord& operator=(const LostRecord&) = delete;

 private:
  static inline int sLine = 0;
  static inline int sRecords = 0;
};

EnginePtr MakeEngineLosing(double rate, int lostLine) {
  if (lostLine < 0) return MakeEngine(rate);
  LostRecord lost(lostLine);
  return MakeEngine(rate);
}

// Two engines created alike (lostLine: a delay line that loses its buffer record, or -1), their
// noise generators set to the same seed; one renders with the engine's loop, the other with the
// plain form.
class Twins {
 public:
  Twins(double rate, unsigned long seed, int lostLine = -1)
      : fast_(MakeEngineLosing(rate, lostLine)), plain_(MakeEngineLosing(rate, lostLine)) {
    Fast().NoiseGen.Seed = seed;
    Plain().NoiseGen.Seed = seed;
  }

  State& Fast() { return Internals(fast_); }
  State& Plain() { return Internals(plain_); }

  // The same change to both.
  template <typename Change>
  void Apply(Change change) {
    change(fast_);
    change(plain_);
  }

  // One block through both, into outputs that start out alike.
  void Render(int n, bool missingChannel, const char* context) {
    for (int i = 0; i < n; ++i) fastL_[i] = fastR_[i] = plainL_[i] = plainR_[i] = kNaN;
    double* fastOut[2] = {fastL_.data(), missingChannel ? nullptr : fastR_.data()};
    double* plainOut[2] = {plainL_.data(), missingChannel ? nullptr : plainR_.data()};
    const int fastResult = Fast().perform(inputs_, fastOut, n);
    const int plainResult = gen_exported::PlainPerform(Plain(), inputs_, plainOut, n);
    ASSERT_EQ(fastResult, plainResult) << context;
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(BitsOf(fastL_[i]), BitsOf(plainL_[i])) << context << ", left sample " << i;
      ASSERT_EQ(BitsOf(fastR_[i]), BitsOf(plainR_[i])) << context << ", right sample " << i;
    }
    for (auto line :
         {&State::m_comb_ff_8, &State::m_delay_1, &State::m_delay_2, &State::m_comb_fb_7}) {
      ASSERT_EQ((Fast().*line).ReadPos, (Plain().*line).ReadPos) << context;
      ASSERT_EQ((Fast().*line).WritePos, (Plain().*line).WritePos) << context;
    }
  }

  void ExpectSameState(const char* context) {
    SCOPED_TRACE(context);
    engine_test::ExpectSameState(Fast(), Plain());
    EXPECT_EQ(Fast().NoiseGen.Seed, Plain().NoiseGen.Seed);
  }

 private:
  EnginePtr fast_, plain_;
  std::vector<double> in_ = std::vector<double>(kLongestBlock, 0.0);
  double* inputs_[2] = {in_.data(), in_.data()};
  std::vector<double> fastL_ = std::vector<double>(kLongestBlock);
  std::vector<double> fastR_ = std::vector<double>(kLongestBlock);
  std::vector<double> plainL_ = std::vector<double>(kLongestBlock);
  std::vector<double> plainR_ = std::vector<double>(kLongestBlock);
};

// The eight parameters the sound depends on.
constexpr int kSoundParams[] = {kAmpFadeInOut,    kAmpMainVolume,   kFuelJetType,
                                kFuelJetVelocity, kFuelMassSpread,  kSoundfieldAmt,
                                kSystemEnergyAmt, kVoice00_NoteGate};

class Scenario {
 public:
  explicit Scenario(unsigned seed) : rng_(seed) {}

  double Rate() {
    static const double kRates[] = {8000,  11025, 22050,  44100,  48000,
                                    88200, 96000, 176400, 192000, 384000};
    if (Chance(0.3)) return std::uniform_real_distribution<double>(8000, 384000)(rng_);
    return kRates[Below(sizeof kRates / sizeof kRates[0])];
  }

  unsigned long Seed() { return static_cast<unsigned long>(rng_()); }

  // Mostly short blocks; now and then an empty one or one of up to 4096 frames.
  int BlockSize() {
    const double pick = Uniform();
    if (pick < 0.05) return 0;
    if (pick < 0.25) return 1 + static_cast<int>(Below(4));
    if (pick < 0.85) return 1 + static_cast<int>(Below(200));
    return 1 + static_cast<int>(Below(kLongestBlock));
  }

  // Mostly one of the eight the sound depends on; now and then any parameter, so that an input
  // the block constants read but their cache does not compare shows as a difference.
  int Param() {
    if (Chance(0.25)) return static_cast<int>(Below(gen_exported::kNumParams));
    return kSoundParams[Below(sizeof kSoundParams / sizeof kSoundParams[0])];
  }

  // Ordinary values, the ends of the range and beyond, and the values that need care.
  double Value() {
    static const double kSpecial[] = {0,  1, -0.0,   0.5,   kNaN,   kInf,  -kInf,
                                      -1, 2, 1e-310, 1e308, -1e308, 0.001, 0.999999};
    if (Chance(0.3)) return kSpecial[Below(sizeof kSpecial / sizeof kSpecial[0])];
    // Short fades, so that attacks and releases end within a scenario.
    return Chance(0.5) ? Uniform() * 0.1 : Uniform();
  }

  double Gate() {
    const double pick = Uniform();
    return pick < 0.45 ? 1 : (pick < 0.9 ? 0 : 0.5);
  }

  bool Chance(double p) { return Uniform() < p; }
  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  unsigned Below(std::size_t n) { return static_cast<unsigned>(rng_() % n); }

 private:
  std::mt19937 rng_;
};

void RunScenario(unsigned seed, int lostLine = -1) {
  Scenario scenario(seed);
  Twins twins(scenario.Rate(), scenario.Seed(), lostLine);
  char context[96];
  for (int step = 0; step < 60; ++step) {
    std::snprintf(context, sizeof context, "scenario %u, step %d", seed, step);
    const double pick = scenario.Uniform();
    if (pick < 0.5) {
      twins.Render(scenario.BlockSize(), false, context);
    } else if (pick < 0.7) {
      // Through the interface (ranges clamp, a NaN passes) or straight into the stored value.
      const int index = scenario.Param();
      const double value = scenario.Value();
      const bool direct = scenario.Chance(0.5);
      twins.Apply([&](const EnginePtr& engine) {
        if (direct)
          Internals(engine).StoredValue(index) = value;
        else
          Set(engine, index, value);
      });
    } else if (pick < 0.92) {
      const double gate = scenario.Gate();
      twins.Apply([&](const EnginePtr& engine) { Set(engine, kVoice00_NoteGate, gate); });
    } else if (pick < 0.97) {
      if (lostLine >= 0) continue;  // a reset would give the line a buffer record again
      const double rate = scenario.Rate();
      twins.Apply([&](const EnginePtr& engine) {
        engine->SampleRate = rate;
        gen_exported::reset(engine.get());
      });
    } else if (pick < 0.985) {
      twins.Render(scenario.BlockSize(), true, context);  // 101 from now until the next reset
    } else {
      // A line whose buffer was lost (as after a failed setup): it reads 0 and drops its writes.
      const unsigned line = scenario.Below(4);
      twins.Apply([&](const EnginePtr& engine) {
        State& s = Internals(engine);
        gen_exported::DelayLine* lines[] = {&s.m_comb_ff_8, &s.m_delay_1, &s.m_delay_2,
                                            &s.m_comb_fb_7};
        lines[line]->Memory = nullptr;
      });
    }
    if (testing::Test::HasFatalFailure()) return;
  }
  twins.ExpectSameState(context);
}

TEST(PlainForm, RandomScenesRenderTheSameSamplesAndLeaveTheSameState) {
  for (unsigned seed = 1; seed <= 120; ++seed) {
    RunScenario(seed);
    if (testing::Test::HasFailure()) return;
  }
}

TEST(PlainForm, LinesThatLostTheirBufferRecordRenderTheSame) {
  for (int line = 0; line < 4; ++line) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
      RunScenario(1000 + seed, line);
      if (testing::Test::HasFailure()) return;
    }
  }
}

// A held note, its release and the silence after it, in small and large blocks: the states the
// plug-in spends its time in.
TEST(PlainForm, SteadyNotesRenderTheSameSamples) {
  for (int block : {1, 7, 32, 64, 1000, 4096}) {
    Twins twins(44100, 2);
    char context[64];
    std::snprintf(context, sizeof context, "blocks of %d", block);
    // A fade time of 25 ms: the attack is over after about 1100 samples, the release after 3300.
    twins.Apply([&](const EnginePtr& engine) { Set(engine, kAmpFadeInOut, 0.05); });
    for (double gate : {1.0, 0.0}) {
      twins.Apply([&](const EnginePtr& engine) { Set(engine, kVoice00_NoteGate, gate); });
      for (int done = 0; done < 20000; done += block) {
        twins.Render(block, false, context);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
    twins.ExpectSameState(context);
  }
}

// The engine's loop moves the output delays' reads on slot by slot with the same weight while
// the read position stays within one power-of-two range: fractional delays over many turns of the
// buffers, in blocks that end at any point of such a range.
TEST(PlainForm, OutputDelaysReadAlikeAcrossTheirWholeBuffers) {
  for (double soundfield : {0.0, 0.013, 0.37, 0.5, 0.999, 1.0}) {
    for (int block : {1, 37, 4096}) {
      Twins twins(48000, 3);
      char context[64];
      std::snprintf(context, sizeof context, "soundfield %g, blocks of %d", soundfield, block);
      twins.Apply([&](const EnginePtr& engine) {
        Set(engine, kSoundfieldAmt, soundfield);
        Set(engine, kVoice00_NoteGate, 1);
      });
      for (int done = 0; done < 20000; done += block) {
        twins.Render(block, false, context);
        if (testing::Test::HasFatalFailure()) return;
      }
      twins.ExpectSameState(context);
    }
  }
}

// A noise seed whose next value is exactly 0.
unsigned long SeedBeforeZeroNoise() {
  for (unsigned long seed = 0;; ++seed) {
    gen_exported::Noise noise{seed};
    if (noise.Next() == 0) return seed;
  }
}

// Every low-pass stage is flushed in every sample, as in the plain form. With a noise value of 0
// and the first low-pass stages starting at a tiny value, the first sample leaves those stages at
// or near zero. A tiny value that is not flushed vanishes in the next sample, beside the noise:
// only the state after a one-sample block shows it.
TEST(PlainForm, LowPassValuesInTheFlushRangeAreFlushed) {
  const double kTiny[] = {1e-310, -1e-310, 0.0, -0.0, 0x1p-1022, 0x1.8p-1022, 0x1p-1021, 1e-300};
  const unsigned long seed = SeedBeforeZeroNoise();
  for (int stages = 1; stages <= 4; ++stages) {
    for (double tiny : kTiny) {
      Twins twins(44100, seed);
      char context[64];
      std::snprintf(context, sizeof context, "%d stages at %a", stages, tiny);
      twins.Apply([&](const EnginePtr& engine) {
        State& s = Internals(engine);
        double* lowPass[] = {&s.Lp1, &s.Lp2, &s.Lp3, &s.Lp4};
        for (int i = 0; i < stages; ++i) *lowPass[i] = tiny;
      });
      twins.Render(1, false, context);
      if (testing::Test::HasFatalFailure()) return;
      twins.ExpectSameState(context);
    }
  }
}

// The engine's loop skips pow during a release once the counter has passed 1: the base 1 - c is
// then negative (or -inf), and guard turns what pow gives for it (NaN, or +inf) into 0.
TEST(PlainForm, PowOfANegativeBaseIsGuardedToZero) {
  for (double c : {std::nextafter(1.0, 2.0), 1.0000001, 1.5, 2.0, 3.0, 1e300, kInf})
    EXPECT_EQ(BitsOf(gen_exported::guard(std::pow(1 - c, gen_exported::kEnvelopeCurve))),
              BitsOf(0.0))
        << c;
}

// The engine's loop leaves the envelope and the slide alone in a held note (level 1) and in
// silence once the slide equals the level, and only where stepping them would change nothing.
// The engine never stores anything else there, but a state written straight into it can: a hold
// short of 1, and slides that are -0, below the flush range, infinite or NaN, must be stepped as
// the plain form steps them.
TEST(PlainForm, StatesThatOnlyLookSteadyAreStepped) {
  const struct {
    gen_exported::EnvelopeStage stage;
    double level, slide;
  } rows[] = {
      {gen_exported::kEnvIdle, -0.0, -0.0}, {gen_exported::kEnvIdle, 1e-310, 1e-310},
      {gen_exported::kEnvIdle, kInf, kInf}, {gen_exported::kEnvIdle, kNaN, kNaN},
      {gen_exported::kEnvHold, 0.5, 0.5},   {gen_exported::kEnvHold, kInf, kInf},
  };
  for (const auto& row : rows) {
    for (int block : {1, 64}) {
      Twins twins(44100, 7);
      char context[80];
      std::snprintf(context, sizeof context, "stage %d, level %a, slide %a, block %d", row.stage,
                    row.level, row.slide, block);
      const double gate = row.stage == gen_exported::kEnvHold ? 1 : 0;
      twins.Apply([&](const EnginePtr& engine) {
        State& s = Internals(engine);
        s.Voice00_NoteGate = s.GatePrevRise = s.GatePrevFall = gate;  // no edge
        s.EnvStage = row.stage;
        s.EnvValue = row.level;
        s.SlideValue = row.slide;
      });
      twins.Render(block, false, context);
      if (testing::Test::HasFatalFailure()) return;
      twins.ExpectSameState(context);
    }
  }
}

// In a held note or in silence the engine's loop leaves the slide alone, which holds only while
// the slide-down factor is finite, whatever the rate.
TEST(PlainForm, SlideFactorIsFiniteAtAnyRate) {
  for (double rate : {0.0, -0.0, 1.0, 999.0, 1000.0, 1500.0, 44100.0, 384000.0, -44100.0, 1e300,
                      -1e300, 1e-300, kInf, -kInf, kNaN}) {
    for (double sigma : {gen_exported::slide_factor_truncated(rate),
                         gen_exported::slide_factor_fractional(rate)}) {
      EXPECT_TRUE(std::isfinite(sigma)) << rate;
    }
  }
}

}  // namespace

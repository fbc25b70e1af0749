// The per-sample signal path: silence, level, stereo geometry, block independence and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "gen_slide.h"

using namespace engine_test;

namespace {

// Each test builds fresh engines, sets parameters, opens the voice gate and renders, then compares
// the stereo samples with another engine's, with a closed formula or with the engine's own delay
// memory. Most comparisons are exact, so expected values repeat the engine's arithmetic instead of
// using a tolerance. New engines start from different noise seeds, so tests that compare two of
// them copy the seed across before the first render. The silence and level tests run over all rows
// of kSettings, using Apply to set them and Peak to measure the result. The slide factor test
// calls plain functions and needs no engine.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The rows of kSettings are filled by position, so a field moved here silently shifts their values
// to other parameters.
struct Settings {
  double fade, volume, jetType, velocity, spread, soundfield, energy;
};

// The block test picks row 3 by index, so new rows belong at the end. Rows 1 and 2 hold the other
// parameters at 0 and at 1 while the volume stays at 1.
const Settings kSettings[] = {
    {0.3, 0.75, 0.25, 0.5, 0.5, 0, 0.3},  // defaults
    {0, 1, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1},
    {0.05, 0.2, 0.9, 0.1, 0.8, 0.5, 0.7},
};

void Apply(const EnginePtr& engine, const Settings& s) {
  Set(engine, kAmpFadeInOut, s.fade);
  Set(engine, kAmpMainVolume, s.volume);
  Set(engine, kFuelJetType, s.jetType);
  Set(engine, kFuelJetVelocity, s.velocity);
  Set(engine, kFuelMassSpread, s.spread);
  Set(engine, kSoundfieldAmt, s.soundfield);
  Set(engine, kSystemEnergyAmt, s.energy);
}

// std::fmax returns its other operand when one is NaN, so NaN samples do not raise the peak. Tests
// that care about finiteness assert it on the samples themselves.
double Peak(const Stereo& out) {
  double peak = 0;
  for (double v : out.left) peak = std::fmax(peak, std::fabs(v));
  for (double v : out.right) peak = std::fmax(peak, std::fabs(v));
  return peak;
}

TEST(Signal, ExactSilenceWhileTheGateIsClosed) {
  for (const Settings& s : kSettings) {
    EnginePtr engine = MakeEngine();
    Apply(engine, s);
    Stereo out = Render(engine, 20000);
    EXPECT_EQ(Peak(out), 0.0);
    // The level and envelope inside the engine must still be zero too, so the silence does not
    // rest on the output stage alone.
    EXPECT_EQ(Internals(engine).HeldValue, 0.0);
    EXPECT_EQ(Internals(engine).EnvValue, 0.0);
  }
}

TEST(Signal, AnOpenGateSoundsAndNeverExceedsTheMainVolume) {
  for (const Settings& s : kSettings) {
    EnginePtr engine = MakeEngine();
    Apply(engine, s);
    Set(engine, kVoice00_NoteGate, 1);
    Stereo out = Render(engine, 44100);
    EXPECT_GT(Peak(out), 0.0) << "volume " << s.volume;
    EXPECT_LE(Peak(out), s.volume);
  }
}

TEST(Signal, HalfTheVolumeIsExactlyHalfTheOutput) {
  EnginePtr loud = MakeEngine(), quiet = MakeEngine();
  // Without a shared seed the two engines would play different noise and no sample could be
  // compared.
  Internals(quiet).NoiseGen.Seed = Internals(loud).NoiseGen.Seed;
  // The list holds pointers because an initializer list copies its elements, and these engines
  // must be the ones rendered below.
  for (const EnginePtr* e : {&loud, &quiet}) {
    Set(*e, kSoundfieldAmt, 0.7);
    Set(*e, kVoice00_NoteGate, 1);
  }
  Set(loud, kAmpMainVolume, 1);
  Set(quiet, kAmpMainVolume, 0.5);
  Stereo a = Render(loud, 30000), b = Render(quiet, 30000);
  ASSERT_GT(Peak(a), 0.0);
  for (size_t i = 0; i < a.left.size(); ++i) {
    // Multiplying by 0.5 only lowers the binary exponent, so exact equality can be asked for. A
    // factor such as 0.3 would round and need a tolerance.
    ASSERT_EQ(b.left[i], a.left[i] * 0.5) << i;
    ASSERT_EQ(b.right[i], a.right[i] * 0.5) << i;
  }
}

// The delay lines hold every level q written so far, from slot 0 on (less than one ring rendered).
double WrittenLevel(const EnginePtr& engine, long sample) { return Internals(engine).m_delay_1.Memory[sample]; }

TEST(Signal, NoSoundfieldGivesEqualChannelsOneSampleLate) {
  EnginePtr engine = MakeEngine(44100);
  Set(engine, kVoice00_NoteGate, 1);
  Stereo out = Render(engine, 2000);
  EXPECT_EQ(out.left[0], 0.0);
  // Output i reads the slot written one sample earlier, so sample 1 gives slot 0 and sample 0 has
  // nothing to read yet. The 2000 samples stay below the ring's 2048 slots, so no slot has been
  // overwritten when it is compared.
  for (long i = 1; i < 2000; ++i) {
    ASSERT_EQ(out.left[i], out.right[i]) << i;
    ASSERT_EQ(out.left[i], WrittenLevel(engine, i - 1)) << i;
  }
  EXPECT_GT(Peak(out), 0.0);
}

TEST(Signal, FullSoundfieldDelaysRightBy1764AndLeftBy705Point6) {
  EnginePtr engine = MakeEngine(44100);
  Set(engine, kSoundfieldAmt, 1);
  Set(engine, kVoice00_NoteGate, 1);
  // Staying under 2048 samples keeps slot k equal to the level of sample k. The loops below start
  // at 1764 and 706, the first outputs whose slots have all been written.
  Stereo out = Render(engine, 2040);
  const double* q = Internals(engine).m_delay_1.Memory;
  for (long i = 1764; i < 2040; ++i) ASSERT_EQ(out.right[i], q[i - 1764]) << i;
  for (long i = 706; i < 2040; ++i) {
    // This follows the engine's interpolation step by step, so the order of operations matters for
    // exact equality. For i = 706, r = 2048 + 706 - 705.6 = 2048.4 and f = 0.4, so the output lies
    // 0.4 of the way from q[0] to q[1]. Adding the ring size keeps r positive.
    const double r = static_cast<double>(2048 + i) - 0.4 * (1 * (44100 * 0.04));
    const double f = r - static_cast<double>(static_cast<long>(r));
    ASSERT_EQ(out.left[i], (q[i - 705] - q[i - 706]) * f + q[i - 706]) << i;
  }
  EXPECT_NEAR(0.4 * (44100 * 0.04), 705.6, 1e-12);
  EXPECT_GT(Peak(out), 0.0);
}

TEST(Signal, OneBlockEqualsTheSameSamplesInShorterBlocks) {
  EnginePtr whole = MakeEngine(), pieces = MakeEngine();
  Internals(pieces).NoiseGen.Seed = Internals(whole).NoiseGen.Seed;
  for (const EnginePtr* e : {&whole, &pieces}) {
    Apply(*e, kSettings[3]);
    Set(*e, kVoice00_NoteGate, 1);
  }
  Stereo a = Render(whole, 4000, 4000);
  Stereo b;
  // The lengths add up to the 4000 samples of the single block. The zero sits between longer
  // blocks, so any state it disturbed would show in the 2000 samples after it.
  for (long n : {1L, 37L, 962L, 1000L, 0L, 2000L}) {
    if (n > 0) {
      Render(pieces, n, b, n);
    } else {
      // The channel pointers are valid so that the call is judged on its zero length and not
      // refused for missing channels.
      double l[1], r[1];
      double* channels[2] = {l, r};
      ASSERT_EQ(gen_exported::perform(pieces.get(), channels, 2, channels, 2, 0), 0);
    }
  }
  ASSERT_EQ(a.left.size(), b.left.size());
  for (size_t i = 0; i < a.left.size(); ++i) {
    ASSERT_EQ(a.left[i], b.left[i]) << i;
    ASSERT_EQ(a.right[i], b.right[i]) << i;
  }
}

TEST(Signal, MissingChannelsGiveError101UntilTheNextReset) {
  EnginePtr engine = MakeEngine();
  double l[16] = {}, r[16] = {};
  double* good[2] = {l, r};
  double* noRight[2] = {l, nullptr};
  double marker[16];
  // The outputs are pre-filled with 9, so a refused call that cleared or wrote the buffer would be
  // noticed.
  for (double& v : marker) v = 9;
  double* marked[2] = {marker, marker};
  EXPECT_EQ(gen_exported::perform(engine.get(), good, 2, noRight, 2, 16), 101);
  EXPECT_EQ(gen_exported::perform(engine.get(), good, 2, marked, 2, 16), 101) << "sticky";
  EXPECT_EQ(marker[0], 9) << "nothing written";
  gen_exported::reset(engine.get());
  EXPECT_EQ(gen_exported::perform(engine.get(), good, 2, good, 2, 16), 0);

  struct Case {
    double** inputs;
    long numInputs;
    double** outputs;
    long numOutputs;
  };
  // Each side is tried with a missing array and with too few channels, and the inputs also with a
  // null channel. The reset before every call is needed because error 101 would otherwise carry
  // over and hide what the case itself returns.
  for (const Case& c : {Case{noRight, 2, good, 2}, Case{nullptr, 2, good, 2}, Case{good, 2, nullptr, 2},
                        Case{good, 1, good, 2}, Case{good, 2, good, 0}}) {
    gen_exported::reset(engine.get());
    EXPECT_EQ(gen_exported::perform(engine.get(), c.inputs, c.numInputs, c.outputs, c.numOutputs, 16), 101);
  }
  // All calls here asked for 16 samples, and neither the refusals nor the resets put another value
  // in its place.
  EXPECT_EQ(Internals(engine).LastVectorSize, 16);
}

TEST(Signal, NonFiniteParametersNeverReachTheOutput) {
  const int indices[] = {kAmpFadeInOut, kAmpMainVolume, kFuelJetType, kFuelJetVelocity, kFuelMassSpread,
                         kSoundfieldAmt, kSystemEnergyAmt, kVoice00_NoteGate};
  for (int index : indices) {
    for (double bad : {kNaN, kInf, -kInf}) {
      SCOPED_TRACE(testing::Message() << "index " << index << " value " << bad);
      EnginePtr engine = MakeEngine();
      Set(engine, kVoice00_NoteGate, 1);
      // A hundred good samples come first, so the bad value meets an engine whose envelope and
      // delay lines are already running. The engine is new for each value, so no case inherits
      // another's state.
      Render(engine, 100);
      Set(engine, index, bad);
      Stereo out = Render(engine, 6000);
      for (size_t i = 0; i < out.left.size(); ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << i;
        ASSERT_LE(std::fabs(out.left[i]), 1.0);
      }
    }
  }
  // A NaN gate counts as closed; a NaN volume as silence.
  EnginePtr engine = MakeEngine();
  Set(engine, kVoice00_NoteGate, kNaN);
  EXPECT_EQ(Peak(Render(engine, 4000)), 0.0);
  Set(engine, kVoice00_NoteGate, 1);
  EXPECT_GT(Peak(Render(engine, 4000)), 0.0) << "the gate still opens after a NaN";
  Set(engine, kAmpMainVolume, kNaN);
  Stereo muted = Render(engine, 4000);
  // The change of volume is given 2000 samples to take effect; from there on the silence must be
  // exact.
  for (size_t i = 2000; i < muted.left.size(); ++i) ASSERT_EQ(muted.left[i], 0.0);
}

TEST(Slide, BothSampleRateFormsOfTheFactor) {
  struct Case {
    double rate, truncated, fractional;
  };
  // The slide length is the rate times 0.001, cut to a whole number in one form and kept
  // fractional in the other: 44100 gives 44 or 44.1, and 1500 gives 1 or 1.5. A rate of 0 still
  // gives a factor of 1, and a negative rate counts by its magnitude, so -96000 gives 1/96.
  for (const Case& c : {Case{44100, 1.0 / 44, 1 / (0.001 * 44100)}, Case{48000, 1.0 / 48, 1 / (0.001 * 48000)},
                        Case{1000, 1, 1}, Case{1500, 1, 1 / 1.5}, Case{0, 1, 1}, Case{-96000, 1.0 / 96, 1.0 / 96}}) {
    EXPECT_EQ(gen_exported::slide_factor_truncated(c.rate), c.truncated) << c.rate;
    EXPECT_EQ(gen_exported::slide_factor_fractional(c.rate), c.fractional) << c.rate;
  }
  EXPECT_EQ(gen_exported::slide_factor_truncated(kNaN), 1) << "a rate that is not a number slides at once";
}

}  // namespace

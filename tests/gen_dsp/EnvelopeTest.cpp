// The gate envelope: attack, hold and release timing, the first-sample rule and exact edges.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"

using namespace engine_test;

namespace {

// Renders one sample at a time until the stage changes; returns the samples rendered.
long SamplesUntilStageLeaves(const EnginePtr& engine, double stage, long limit) {
  // The count includes the sample in which the stage changed.
  for (long n = 1; n <= limit; ++n) {
    Render(engine, 1);
    if (Internals(engine).EnvStage != stage) return n;
  }
  // The stage outlasted the limit; -1 lies far from the expected counts, so the caller's check
  // fails.
  return -1;
}

EnginePtr EngineWithFade(double rate, double fade) {
  EnginePtr engine = MakeEngine(rate);
  Set(engine, kAmpFadeInOut, fade);
  return engine;
}

TEST(Envelope, AttackLastsTheFadeTime) {
  struct Case {
    double rate, fade, seconds;
  };
  // Fade time T is 0.001 s at fade 0, (fade^2) x 10 s above.
  for (const Case& c : {Case{48000, 0, 0.001}, Case{1000, 0.5, 2.5}, Case{1000, 1, 10}, Case{8000, 0.3, 0.9}}) {
    SCOPED_TRACE(testing::Message() << "fade " << c.fade);
    EnginePtr engine = EngineWithFade(c.rate, c.fade);
    Set(engine, kVoice00_NoteGate, 1);
    // For fade 0.3 the time is 0.09 x 10 = 0.9 s, which is 7200 samples at 8000 Hz. Rounding keeps
    // an inexact product such as 7199.999 from being cut to 7199.
    const long expected = static_cast<long>(std::lround(c.seconds * c.rate));
    const long samples = SamplesUntilStageLeaves(engine, gen_exported::kEnvAttack, expected + 10);
    // The tolerance of 1 accepts 7200 to 7202 samples in that case.
    EXPECT_NEAR(samples, expected + 1, 1) << "the attack ends at the step after its counter reaches 1";
    EXPECT_EQ(Internals(engine).EnvStage, gen_exported::kEnvHold);
    EXPECT_EQ(Internals(engine).EnvValue, 1);
    Render(engine, 500);
    EXPECT_EQ(Internals(engine).EnvStage, gen_exported::kEnvHold) << "hold lasts while the gate is open";
  }
}

TEST(Envelope, AttackFollowsItsCurve) {
  EnginePtr engine = EngineWithFade(1000, 0.5);  // T = 2.5 s: 2500 samples
  Set(engine, kVoice00_NoteGate, 1);
  Render(engine, 1250);
  const gen_exported::State& s = Internals(engine);
  // 1250 steps of 1/2500 add up to 0.5, apart from the rounding gathered on the way.
  EXPECT_NEAR(s.EnvCounter, 0.5, 1e-9);
  // The expected value starts from the counter as it really is, so the gathered rounding drops out
  // and the tolerance can be far tighter.
  EXPECT_NEAR(s.EnvValue, std::pow(s.EnvCounter, 2.001), 1e-15);
}

TEST(Envelope, ReleaseFromFullLevelTakesTheFadeTimeThenIdlesAtThreeTimesIt) {
  EnginePtr engine = EngineWithFade(1000, 1);  // T = 10 s
  Set(engine, kVoice00_NoteGate, 1);
  // The attack takes 10000 samples; five more put the envelope safely into hold.
  Render(engine, 10005);
  ASSERT_EQ(Internals(engine).EnvStage, gen_exported::kEnvHold);
  Set(engine, kVoice00_NoteGate, 0);
  Render(engine, 1);
  const gen_exported::State& s = Internals(engine);
  ASSERT_EQ(s.EnvStage, gen_exported::kEnvRelease);
  // First release sample: the previous release start (0) gives a duration of 0, so no step.
  EXPECT_EQ(s.EnvCounter, 0);
  EXPECT_EQ(s.EnvValue, 1);
  EXPECT_EQ(s.ReleaseStart, 1);
  // Together with the first release sample this makes 9991, just short of the 10000 that T lasts,
  // so some level must be left. The next 20 cross that point.
  Render(engine, 9990);
  EXPECT_GT(s.EnvValue, 0);
  Render(engine, 20);
  EXPECT_EQ(s.EnvValue, 0) << "level 0 after about T";
  EXPECT_EQ(s.EnvStage, gen_exported::kEnvRelease);
  const long toIdle = SamplesUntilStageLeaves(engine, gen_exported::kEnvRelease, 25000);
  // Three times T is 30000 samples. The first release sample takes no step and the stage changes
  // only at the step after the end, hence about 30002 counted from the gate's fall.
  EXPECT_NEAR(1 + 9990 + 20 + toIdle, 30002, 2);
  EXPECT_EQ(s.EnvStage, gen_exported::kEnvIdle);
}

TEST(Envelope, TheFirstSampleOfAStageStepsWithThePreviousStartLevel) {
  EnginePtr engine = EngineWithFade(1000, 0.5);  // T = 2.5 s
  const gen_exported::State& s = Internals(engine);
  Set(engine, kVoice00_NoteGate, 1);
  Render(engine, 1);
  EXPECT_EQ(s.EnvCounter, 1 / 2500.0) << "attack from 0 after reset: previous start 0, full duration";
  // More than the 2499 samples the attack still needs, so the release starts from full level.
  Render(engine, 2600);
  Set(engine, kVoice00_NoteGate, 0);
  Render(engine, 1250);  // release from 1, counter now about 0.5
  // Copied, because s follows the engine and changes with the next Render.
  const double level = s.EnvValue;
  // A level well inside the range makes the new attack's duration differ clearly from a full one.
  ASSERT_GT(level, 0.1);
  ASSERT_LT(level, 0.9);
  Set(engine, kVoice00_NoteGate, 1);
  Render(engine, 1);
  EXPECT_EQ(s.AttackStart, level);
  EXPECT_EQ(s.EnvCounter, 1 / 2500.0) << "first sample: duration of the previous attack (start 0)";
  // The duration shrinks with the start level: at level 0.4 it is -1 + 2.5 = 1.5 s, or 1500
  // samples, so the step would be 1/1500 instead of 1/2500.
  const double second = s.EnvCounter + 1 / ((level * -2.5 + 2.5) * 1000);
  Render(engine, 1);
  EXPECT_EQ(s.EnvCounter, second) << "then the duration of this attack's start level";
}

TEST(Envelope, OnlyChangesOfExactlyOneAreEdges) {
  EnginePtr engine = MakeEngine();
  const gen_exported::State& s = Internals(engine);
  Set(engine, kVoice00_NoteGate, 0.5);
  Stereo out = Render(engine, 5000);
  EXPECT_EQ(s.EnvStage, gen_exported::kEnvIdle);
  // Fatal, so a failure stops at the first sound instead of reporting thousands of samples.
  for (double v : out.left) ASSERT_EQ(v, 0.0);
  Set(engine, kVoice00_NoteGate, 1);  // 0.5 to 1: a change of 0.5, no edge
  Render(engine, 100);
  EXPECT_EQ(s.EnvStage, gen_exported::kEnvIdle);
  Set(engine, kVoice00_NoteGate, 0);  // 1 to 0 is a falling edge, from level 0
  Render(engine, 1);
  EXPECT_EQ(s.EnvStage, gen_exported::kEnvRelease);
  EXPECT_EQ(s.EnvValue, 0);
  // A rise of exactly 1 starts an attack even while the release is still running.
  Set(engine, kVoice00_NoteGate, 1);
  Render(engine, 1);
  EXPECT_EQ(s.EnvStage, gen_exported::kEnvAttack);
}

}  // namespace

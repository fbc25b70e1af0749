// Samples and end states of four scenes, computed by a separate reference implementation of the
// signal path written from the same rules; any change to the order of operations shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "EngineFixture.h"

using namespace engine_test;

namespace {

// The references were computed with glibc's maths. Windows' C library rounds some transcendental
// functions differently in the last bit, so the windows build matches them to a relative error of
// 1e-12 (the largest seen is between 1e-14 and 1e-12, in decaying tails where those bits add up)
// instead of bit for bit.
#if defined(_WIN32)
#define EXPECT_REFERENCE(actual, expected) \
  EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected) + 1e-300)
#else
#define EXPECT_REFERENCE(actual, expected) EXPECT_EQ(actual, expected)
#endif

// index counts from the start of the scene across both halves, so 8191 is the last of 8192
// samples. Indices 1023 and 1024 sit on either side of the first block boundary.
struct Sample {
  long index;
  double left, right;
};

// One rendering and what it must give. The settings are pairs of parameter index and value;
// parameters not listed keep the engine's defaults. The members are filled by position in the
// tables below, so their order must not change without them.
struct Scene {
  const char* name;
  unsigned long seed;
  std::vector<std::pair<int, double>> settings;
  bool releaseAfterHalf;  // gate 0 after the first 4096 samples
  std::vector<Sample> samples;
  // Sums over all 8192 samples of a channel, which also catch a change between the listed samples.
  double sumLeft, sumRight;
  // The engine's state after the last sample.
  double envStage, envCounter, envValue, heldValue, slideValue;
};

// The end states agree with the fade times. In the first scene the counter 0.2064 after 8192 steps
// means an attack of 39690 samples, 0.9 s at 44100 Hz, so it is still rising. In the second, fade
// 0 gives about 44 samples, and the envelope has long been at 1. In the third, fade 0.05 gives
// 0.025 s, about 1103 samples; three times that fits into the released half of 4096, so the
// envelope has come to rest at 0.
const Scene kScenes[] = {
    {"defaults",
     2,
     {},
     false,
     {{0, 0.0, 0.0},
      {1, 0.0, 0.0},
      {10, -6.171050964850443e-13, -6.171050964850443e-13},
      {100, 3.006683839324339e-08, 3.006683839324339e-08},
      {500, 1.949253366804416e-07, 1.949253366804416e-07},
      {1000, -3.1704508865371065e-05, -3.1704508865371065e-05},
      {1023, -4.267678695576906e-05, -4.267678695576906e-05},
      {1024, -3.530265430958729e-05, -3.530265430958729e-05},
      {2047, 3.1611343287502326e-05, 3.1611343287502326e-05},
      {4000, -0.0005807457930381173, -0.0005807457930381173},
      {8191, -0.0021088577533973966, -0.0021088577533973966}},
     -0.2537076138443519,
     -0.2537076138443519,
     1.0,
     0.20639959687581252,
     0.04253362505114243,
     -0.0010662131564499729,
     0.04253362505114243},
    {"jet, full soundfield",
     12,
     {{kAmpFadeInOut, 0},
      {kAmpMainVolume, 1},
      {kFuelJetType, 0.8},
      {kFuelJetVelocity, 0.9},
      {kFuelMassSpread, 0.2},
      {kSoundfieldAmt, 1},
      {kSystemEnergyAmt, 0.7}},
     false,
     {{500, 0.0, 0.0},
      {1000, -0.13003369253693903, 0.0},
      {1023, -0.18331292235259364, 0.0},
      {1024, -0.18751808676097412, 0.0},
      {2047, 0.011404975343653586, -0.1110963883489591},
      {4000, 0.3682281315565984, -0.12303960424046485},
      {8191, -0.09556624113914457, -0.09919045746759808}},
     -21.271335823132265,
     7.799684869269464,
     2.0,
     0.0,
     1.0,
     0.07527313089772474,
     1.0},
    {"short fade, released",
     30,
     {{kAmpFadeInOut, 0.05}},
     true,
     {{0, 0.0, 0.0},
      {1, 3.2601474600081843e-13, 3.2601474600081843e-13},
      {2, 1.8164440379728538e-14, 1.8164440379728538e-14},
      {10, 1.4438473070760343e-10, 1.4438473070760343e-10},
      {100, -0.00012542589075382392, -0.00012542589075382392},
      {500, -0.009521302596528529, -0.009521302596528529},
      {1000, -0.03344791646464847, -0.03344791646464847},
      {2047, -0.007346635614474201, -0.007346635614474201},
      {4000, -0.014113487257003395, -0.014113487257003395},
      {8191, -6.5876407863764085e-06, -6.5876407863764085e-06}},
     0.001804362526775396,
     0.001804362526775396,
     0.0,
     0.0,
     0.0,
     0.0,
     4.0686130439859036e-33},
    {"sawtooth trigger, no energy",
     2,
     {{kFuelJetType, 1}, {kSystemEnergyAmt, 0}, {kSoundfieldAmt, 0.5}},
     false,
     {{100, 0.0, 0.0},
      {500, 1.0635713148141931e-19, 0.0},
      {1000, 2.5578226235209536e-16, 2.1321968782098033e-20},
      {1023, 3.572666093720343e-16, 9.270576077530512e-20},
      {1024, 2.960182988794636e-16, 7.482431916910633e-20},
      {2047, 8.043042716467056e-14, 9.185095949667953e-15},
      {4000, 1.5136869641159919e-12, 9.873135522360554e-13},
      {8191, 1.0032914610643222e-11, 1.0490197005833242e-11}},
     2.4793575102711765e-08,
     1.9570435482590277e-08,
     1.0,
     0.20639959687581252,
     0.04253362505114243,
     6.758011911198344e-10,
     0.04253362505114243},
};

// The released scene through the Windows build's slide factor (the only scene whose envelope
// falls), as the native engine built with that factor computes it: the windows build is checked
// against what the native build computes.
const Scene kReleasedWithWindowsSlide = {"short fade, released",
                                         30,
                                         {{kAmpFadeInOut, 0.05}},
                                         true,
                                         {{0, 0, 0},
                                          {1, 3.2601474600081843e-13, 3.2601474600081843e-13},
                                          {2, 1.8164440379728538e-14, 1.8164440379728538e-14},
                                          {10, 1.4438473070760343e-10, 1.4438473070760343e-10},
                                          {100, -0.00012542589075382392, -0.00012542589075382392},
                                          {500, -0.0095213025965285285, -0.0095213025965285285},
                                          {1000, -0.033447916464648467, -0.033447916464648467},
                                          {2047, -0.0073466356144742014, -0.0073466356144742014},
                                          {4000, -0.014113487257003395, -0.014113487257003395},
                                          {8191, -6.5901820945190216e-06, -6.5901820945190216e-06}},
                                         0.0018049306090454462,
                                         0.0018049306090454462,
                                         0,
                                         0,
                                         0,
                                         0,
                                         4.7861517889803222e-33};

// The scenes as this build's slide factor renders them.
std::vector<Scene> ScenesOfThisBuild() {
  // A copy, since the table is constant and an entry may be replaced.
  std::vector<Scene> scenes(std::begin(kScenes), std::end(kScenes));
#if defined(_WIN32) || defined(VANTOREL_WINDOWS_SLIDE)
  for (Scene& scene : scenes) {
    // Only the third scene is released. Its replacement has the same seed and settings, so just
    // the expected numbers change, and the other scenes stay in place.
    if (scene.releaseAfterHalf) scene = kReleasedWithWindowsSlide;
  }
#endif
  return scenes;
}

TEST(Golden, ScenesMatchTheReferenceBitForBit) {
  // The loop keeps the returned vector alive until it ends, so scene stays valid throughout.
  for (const Scene& scene : ScenesOfThisBuild()) {
    SCOPED_TRACE(scene.name);
    EnginePtr engine = MakeEngine(44100);
    // The noise depends on the seed, so it must be set before the first sample is rendered for the
    // references to apply.
    Internals(engine).NoiseGen.Seed = scene.seed;
    // The settings go in before the gate opens, so the first sample of the attack already uses
    // them.
    for (const auto& [index, value] : scene.settings) Set(engine, index, value);
    // A step from 0 to exactly 1 is the edge that starts the attack.
    Set(engine, kVoice00_NoteGate, 1);
    // Both lengths are whole blocks of the default 1024: four or eight.
    Stereo out = Render(engine, scene.releaseAfterHalf ? 4096 : 8192);
    if (scene.releaseAfterHalf) {
      Set(engine, kVoice00_NoteGate, 0);
      // Appending to out keeps the indices running on: sample 4096 is the first one rendered with
      // the gate closed, and both kinds of scene end up with 8192 samples.
      Render(engine, 4096, out);
    }
    for (const Sample& s : scene.samples) {
      EXPECT_REFERENCE(out.left[s.index], s.left) << "left " << s.index;
      EXPECT_REFERENCE(out.right[s.index], s.right) << "right " << s.index;
    }
    // Floating-point addition rounds at each step, so the samples must be added one by one in
    // index order to reach the reference's exact sum.
    double sumLeft = 0, sumRight = 0;
    for (size_t i = 0; i < out.left.size(); ++i) {
      sumLeft += out.left[i];
      sumRight += out.right[i];
    }
    EXPECT_REFERENCE(sumLeft, scene.sumLeft);
    EXPECT_REFERENCE(sumRight, scene.sumRight);
    // Read after the last Render and before the engine is freed at the end of this pass.
    const gen_exported::State& s = Internals(engine);
    EXPECT_REFERENCE(s.EnvStage, scene.envStage);
    EXPECT_REFERENCE(s.EnvCounter, scene.envCounter);
    EXPECT_REFERENCE(s.EnvValue, scene.envValue);
    EXPECT_REFERENCE(s.HeldValue, scene.heldValue);
    // The slide trails the envelope: in the released scene EnvValue is exactly 0 while SlideValue
    // is still about 4e-33, so it needs a check of its own.
    EXPECT_REFERENCE(s.SlideValue, scene.slideValue);
  }
}

}  // namespace

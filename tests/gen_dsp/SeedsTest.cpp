// Noise seeds count engine states across the process, so this runs in a process of its own.
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine_test;

namespace {

TEST(Seeds, StatesOfOneProcessAreSeeded2Then12Then30) {
  EnginePtr first = MakeEngine(), second = MakeEngine(), third = MakeEngine();
  EXPECT_EQ(Internals(first).NoiseGen.Seed, 2u);
  EXPECT_EQ(Internals(second).NoiseGen.Seed, 12u);
  EXPECT_EQ(Internals(third).NoiseGen.Seed, 30u);
}

TEST(Seeds, TheFirstNoiseValueOfSeed2) {
  gen_exported::Noise noise;
  noise.Seed = 2;
  // 2 x 1664525 + 1013904223 = 1017233273, whose low 23 bits are 2211705.
  EXPECT_EQ(noise.Next(), 2211705.0 / 4194304.0 - 1.0);
  EXPECT_LT(2211705.0 / 4194304.0 - 1.0, -0.47);
  EXPECT_EQ(noise.Seed, 1017233273u);
}

TEST(Seeds, NoiseWrapsModulo2To64AndStaysInRange) {
  gen_exported::Noise noise;
  noise.Seed = ~0UL;
  for (int i = 0; i < 100000; ++i) {
    const double x = noise.Next();
    ASSERT_GE(x, -1.0);
    ASSERT_LT(x, 1.0);
  }
}

TEST(Seeds, TwoInstancesProduceDifferentNoise) {
  EnginePtr a = MakeEngine(), b = MakeEngine();
  Set(a, kVoice00_NoteGate, 1);
  Set(b, kVoice00_NoteGate, 1);
  Stereo outA = Render(a, 4096), outB = Render(b, 4096);
  EXPECT_NE(outA.left, outB.left);
}

}  // namespace

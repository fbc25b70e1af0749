// Small helpers shared by the engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "gen_exported.h"
#include "gen_state.h"

namespace engine_test {

// Lets EnginePtr release the engine through gen_exported::destroy instead of delete; unique_ptr
// does not call it for null.
struct EngineDeleter {
  void operator()(CommonState* state) const { gen_exported::destroy(state); }
};
using EnginePtr = std::unique_ptr<CommonState, EngineDeleter>;

inline EnginePtr MakeEngine(double sampleRate = 44100, long vectorSize = 1024) {
  return EnginePtr(gen_exported::create(sampleRate, vectorSize));
}

// Gives access to the live state, not a copy: a reference kept by a test shows new values after
// each Render and ends with the engine.
inline gen_exported::State& Internals(const EnginePtr& engine) {
  return *static_cast<gen_exported::State*>(engine.get());
}

// Indices as setparameter and getparameter take them. The numbering has gaps: 5 and 7 to 12 have
// no name here.
enum Param {
  kAmpFadeInOut = 0,
  kAmpMainVolume = 1,
  kFuelJetType = 2,
  kFuelJetVelocity = 3,
  kFuelMassSpread = 4,
  kHostTempoBpm = 6,
  kPresetSelector = 13,
  kSoundfieldAmt = 14,
  kSystemEnergyAmt = 15,
  kVoice00_NoteGate = 16,
};

inline void Set(const EnginePtr& engine, int index, double value) {
  gen_exported::setparameter(engine.get(), index, value, nullptr);
}

inline double Get(const EnginePtr& engine, int index) {
  // If getparameter writes nothing, this unlikely value comes back and shows up in the test.
  double value = -12345;
  gen_exported::getparameter(engine.get(), index, &value);
  return value;
}

// Two rendered channels.
struct Stereo {
  std::vector<double> left, right;
};

// Renders n samples in blocks of at most blockSize, appending to out; returns the last result.
inline int Render(const EnginePtr& engine, long n, Stereo& out, long blockSize = 1024) {
  // The inputs are silent and all four buffers are reused for each block. blockSize must be
  // positive, or n would never shrink.
  std::vector<double> inL(blockSize, 0.0), inR(blockSize, 0.0), outL(blockSize), outR(blockSize);
  double* inputs[2] = {inL.data(), inR.data()};
  double* outputs[2] = {outL.data(), outR.data()};
  int result = 0;
  while (n > 0) {
    // The last block may be shorter: 2500 samples in blocks of 1024 run as 1024, 1024 and 452.
    const long count = n < blockSize ? n : blockSize;
    result = gen_exported::perform(engine.get(), inputs, 2, outputs, 2, count);
    out.left.insert(out.left.end(), outL.begin(), outL.begin() + count);
    out.right.insert(out.right.end(), outR.begin(), outR.begin() + count);
    n -= count;
  }
  // Results of earlier blocks are overwritten; with n at 0 or below nothing is rendered and the
  // answer is 0.
  return result;
}

inline Stereo Render(const EnginePtr& engine, long n, long blockSize = 1024) {
  Stereo out;
  Render(engine, n, out, blockSize);
  return out;
}

// Everything but the noise generator, bit for bit, and the delay lines with their buffers by
// content. The members from GatePrevRise up to NoiseGen lie next to each other without padding.
inline void ExpectSameState(const gen_exported::State& a, const gen_exported::State& b) {
  // The two addresses bound the bytes from GatePrevRise up to, but not including, NoiseGen. A new
  // member placed between them joins the comparison, and padding there could make equal states
  // differ.
  const auto span = [](const gen_exported::State& s) {
    return std::make_pair(reinterpret_cast<const char*>(&s.GatePrevRise),
                          reinterpret_cast<const char*>(&s.NoiseGen));
  };
  const auto [fromA, toA] = span(a);
  // Comparing bytes is stricter than comparing doubles: 0.0 and -0.0 count as different.
  EXPECT_EQ(std::memcmp(fromA, span(b).first, static_cast<size_t>(toA - fromA)), 0);
  // The lines are compared field by field because two engines hold their samples at different
  // addresses, so the Memory pointers themselves never need to match.
  const gen_exported::DelayLine* linesA[] = {&a.m_comb_ff_8, &a.m_delay_1, &a.m_delay_2,
                                             &a.m_comb_fb_7};
  const gen_exported::DelayLine* linesB[] = {&b.m_comb_ff_8, &b.m_delay_1, &b.m_delay_2,
                                             &b.m_comb_fb_7};
  for (int l = 0; l < 4; ++l) {
    const gen_exported::DelayLine& lineA = *linesA[l];
    const gen_exported::DelayLine& lineB = *linesB[l];
    EXPECT_EQ(lineA.Size, lineB.Size) << "line " << l;
    EXPECT_EQ(lineA.Wrap, lineB.Wrap) << "line " << l;
    EXPECT_EQ(lineA.MaxDelay, lineB.MaxDelay) << "line " << l;
    EXPECT_EQ(lineA.ReadPos, lineB.ReadPos) << "line " << l;
    EXPECT_EQ(lineA.WritePos, lineB.WritePos) << "line " << l;
    // A fatal check, since the memcmp below needs both buffers. It leaves only this function; the
    // calling test goes on.
    ASSERT_EQ(lineA.Memory == nullptr, lineB.Memory == nullptr) << "line " << l;
    if (lineA.Memory) {
      EXPECT_EQ(std::memcmp(lineA.Memory, lineB.Memory, sizeof(double) * lineA.Size), 0)
          << "line " << l;
    }
  }
}

}  // namespace engine_test

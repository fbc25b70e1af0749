// What one block of the engine's sound computes once from the parameters and the sample rate, and
// the fixed values of its per-sample steps.
#pragma once

namespace gen_exported {

struct State;

constexpr double kTriggerLevel = 0.2;
constexpr double kEnvelopeCurve = 2.001;

// Everything that depends only on the parameters and the sample rate, computed once per block.
struct BlockConstants {
  double A;               // main volume
  double k;               // coefficient of the four low-pass stages
  double G;               // gate
  double T;               // fade time in seconds
  double sigma;           // slide-down factor
  double P;               // comb feed-forward gain
  double J;               // noise-to-sawtooth crossfade of the trigger signal
  double D;               // comb delay scale in samples
  double fJ;              // jet oscillator frequency in Hz
  double b0, b1, a1, a2;  // 30 Hz high-pass
  double dL, dR;          // stereo delays in samples
};

// All the constants are computed from: the sample rate and the eight parameters the sound
// depends on, as stored. The constants can read nothing else, so the cache below cannot miss a
// change that matters.
struct BlockInputs {
  double rate;
  double volume, energy, gate, fade, jetVelocity, jetType, massSpread, soundfield;
};

BlockInputs BlockInputsOf(const State& s);
BlockConstants ComputeBlockConstants(const BlockInputs& in);

// The constants of the last block, kept while their inputs are unchanged: short blocks then skip
// the sines and powers. Inputs compare bit for bit, so a NaN input matches itself and -0 does not
// match 0.
class BlockConstantsCache {
 public:
  const BlockConstants& For(const State& s);

 private:
  BlockInputs inputs_ = {};
  bool valid_ = false;
  BlockConstants values_ = {};
};

}  // namespace gen_exported

/*
 * Turns the stored parameters and the sample rate into the coefficients that the per-sample loop
 * uses. BlockInputsOf copies the nine values that matter out of the state, and
 * ComputeBlockConstants works from that copy alone. The cache compares a fresh copy with the last
 * one and recomputes only when some bit differs.
 */
#include "gen_block_constants.h"

#include <cmath>

#include "gen_slide.h"
#include "gen_state.h"
#include "genlib_ops.h"

namespace gen_exported {
namespace {

constexpr double kPi = 3.1415926535898;
constexpr double kTwoPiTimes30 = 188.49555921539;  // 2 pi x 30 Hz, rounded to eleven decimals

double FadeTime(double F) {
  const double squared = F * F;
  if (squared <= 0.0001) return 0.001;
  if (squared >= 1) return 10;
  return squared * 10;
}

}  // namespace

// The order must match the fields of BlockInputs, since the values are assigned by position.
BlockInputs BlockInputsOf(const State& s) {
  return {s.CurrentRate,     s.AmpMainVolume, s.SystemEnergyAmt, s.Voice00_NoteGate, s.AmpFadeInOut,
          s.FuelJetVelocity, s.FuelJetType,   s.FuelMassSpread,  s.SoundfieldAmt};
}

BlockConstants ComputeBlockConstants(const BlockInputs& in) {
  BlockConstants b;
  const double sr = in.rate;
  // A NaN passes through clamp, so guard comes after it and makes it 0.
  b.A = guard(clamp(in.volume, 0, 1));
  const double E = clamp(in.energy, 0, 1);
  const double w = (guard(E) * 500 + 0) * 2 * kPi;
  // Full energy puts the cutoff at 500 Hz, about 0.071 at 44100 Hz. Zero energy would give 0 and
  // freeze the filters, hence the lower bound.
  b.k = clamp(std::sin(sr == 0 ? 0 : w / sr), 0.00001, 0.99999);
  b.G = guard(clamp(in.gate, 0, 1));
  b.T = FadeTime(guard(clamp(in.fade, 0, 1)));
  b.sigma = slide_factor(sr);
  const double V = clamp(in.jetVelocity, 0, 1);
  b.P = -0.45 + guard(V) * 0.95;
  b.J = clamp(in.jetType, 0, 1);
  const double M = clamp(in.massSpread, 0, 1);
  // Runs from 2 to 200 samples; the cube keeps the lower half short, so 0.5 gives 26.75.
  b.D = 2 + guard(std::pow(M, 3)) * 198;
  b.fJ = 9000 + guard(std::pow(b.J, 5)) * 1000;

  const double theta = sr == 0 ? 0 : kTwoPiTimes30 / sr;
  const double sn = std::sin(theta);
  const double cs = std::cos(theta);
  const double alpha = 0.5 * sn;
  const double g = (1 + alpha) == 0 ? 0 : 1 / (1 + alpha);
  b.b0 = (1 + cs) * 0.5 * g;
  b.b1 = (1 + cs) * g;
  b.a1 = cs * (-2) * g;
  b.a2 = (1 - alpha) * g;

  const double S = guard(clamp(in.soundfield, 0, 1));
  // At most 40 ms on the right and 16 ms on the left: 1764 and 705.6 samples at 44100 Hz.
  b.dR = S * (sr * 0.04);
  b.dL = 0.4 * b.dR;
  return b;
}

const BlockConstants& BlockConstantsCache::For(const State& s) {
  const BlockInputs in = BlockInputsOf(s);
  // & rather than &&: nine comparisons cost less than the branches between them.
  const bool same =
      valid_ & SameBits(in.rate, inputs_.rate) & SameBits(in.volume, inputs_.volume) &
      SameBits(in.energy, inputs_.energy) & SameBits(in.gate, inputs_.gate) &
      SameBits(in.fade, inputs_.fade) & SameBits(in.jetVelocity, inputs_.jetVelocity) &
      SameBits(in.jetType, inputs_.jetType) & SameBits(in.massSpread, inputs_.massSpread) &
      SameBits(in.soundfield, inputs_.soundfield);
  if (!same) {
    values_ = ComputeBlockConstants(in);
    inputs_ = in;
    valid_ = true;
  }
  // The reference points into the cache, and the next call with changed inputs overwrites what it
  // shows.
  return values_;
}

}  // namespace gen_exported

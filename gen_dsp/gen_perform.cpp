// One block of fire crackle: low-passed noise under a gate envelope is sampled and held at the
// upward crossings of a trigger signal, coloured by a comb filter whose delay follows the held
// value, high-passed at 30 Hz, clipped, scaled by the main volume and spread by two short delays.
#include <cmath>

#include "gen_block_constants.h"
#include "gen_state.h"
#include "genlib_ops.h"

namespace gen_exported {

int State::perform(double** inputs, double** outputs, int n) {
  LastVectorSize = n;
  if (ErrorCode != 0) return ErrorCode;
  if (!inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] || !outputs[1]) {
    ErrorCode = kErrorMissingChannel;
    return ErrorCode;
  }
  const BlockConstants b = ComputeBlockConstants(*this);
  InvRate = 1 / CurrentRate;
  if (n == 0) return 0;

  const double sr = CurrentRate;
  double* left = outputs[0];
  double* right = outputs[1];
  for (int i = 0; i < n; ++i) {
    // Gate edges: only a change by exactly 1 starts an attack or a release.
    const double a0 = AttackStart;
    const double r0 = ReleaseStart;
    double a = AttackStart;
    double r = ReleaseStart;
    if (b.G - GatePrevRise == 1) {
      EnvStage = kEnvAttack;
      EnvCounter = 0;
      a = EnvValue;
    }
    GatePrevRise = b.G;
    if (b.G - GatePrevFall == -1) {
      EnvStage = kEnvRelease;
      EnvCounter = 0;
      r = EnvValue;
    }

    const double x = NoiseGen.Next();
    const double lp1 = (x - Lp1) * b.k + Lp1;
    const double lp2 = (lp1 - Lp2) * b.k + Lp2;
    const double lp3 = (lp2 - Lp3) * b.k + Lp3;
    const double lp4 = (lp3 - Lp4) * b.k + Lp4;
    GatePrevFall = b.G;

    // Envelope. The first sample of a stage still steps with the previous start level's duration.
    double c = EnvCounter;
    double v = EnvValue;
    if (EnvStage == kEnvAttack) {
      const double duration = (guard(a0) * (-b.T) + b.T) * sr;
      c = c + (duration == 0 ? 0 : 1 / duration);
      const double p = guard(std::pow(c, kEnvelopeCurve));
      if (c > 1) {
        EnvStage = kEnvHold;
        c = 0;
        v = 1;
      } else {
        v = (1 - a) * p + a;
      }
    } else if (EnvStage == kEnvHold) {
      v = 1;
    } else if (EnvStage == kEnvRelease) {
      const double duration = (guard(r0) * b.T + 0) * sr;
      c = c + (duration == 0 ? 0 : 1 / duration);
      // Past c = 1 the base is negative, pow gives NaN and guard makes the level 0.
      const double p = guard(std::pow(1 - c, kEnvelopeCurve));
      if (c > 3) {
        EnvStage = kEnvIdle;
        c = 0;
        v = 0;
      } else {
        v = r * p + 0;
      }
    }
    EnvCounter = c;
    EnvValue = v;
    ReleaseStart = r;
    AttackStart = a;

    // Rises follow the envelope at once; falls are smoothed over about a millisecond.
    const double e = SlideValue + (v - SlideValue) * (SlideValue < v ? 1 : b.sigma);
    SlideValue = flush(e);
    const double L = clamp(SlideValue < 1e-8 ? 0 : SlideValue, 0, 1);

    double phi = JetPhase + b.fJ * InvRate;
    if (phi < 0 || !(phi < 1)) phi = phi - std::floor(phi);
    JetPhase = phi;

    const double m = ((phi - 0.5) - x) * b.J + x;
    if (MixPrev <= kTriggerLevel && m > kTriggerLevel) HeldValue = L * lp4;
    MixPrev = m;
    const double h = HeldValue;

    const double d = b.D * h;
    const double f = m_comb_ff_8.Read(d) * b.P;
    const double fb = m_comb_fb_7.Read(d) * (-0.99);
    const double C = flush((h * 0.5 + f) + fb);
    m_comb_ff_8.Write(h);
    m_comb_fb_7.Write(C);

    const double y = ((HpX2 * b.b0 - HpX1 * b.b1) + C * b.b0) - (HpY2 * b.a2 + HpY1 * b.a1);
    HpX2 = flush(HpX1);
    HpX1 = flush(C);
    HpY2 = flush(HpY1);
    HpY1 = flush(y);

    const double q = clamp(8 * y, -1, 1) * b.A;

    left[i] = m_delay_1.Read(b.dL);
    right[i] = m_delay_2.Read(b.dR);
    m_delay_1.Write(q);
    m_delay_2.Write(q);

    m_delay_1.Step();
    m_delay_2.Step();
    m_comb_fb_7.Step();
    m_comb_ff_8.Step();

    Lp1 = flush(lp1);
    Lp2 = flush(lp2);
    Lp3 = flush(lp3);
    Lp4 = flush(lp4);
  }
  return 0;
}

}  // namespace gen_exported

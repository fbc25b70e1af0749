// The engine's block loop in its plain form: the per-sample algorithm written out step by step, in
// the order the sound is defined, reading and writing the state's fields directly. The engine's own
// State::perform must render exactly the same samples and leave exactly the same state; the tests
// check that and the benchmarks time the two side by side.
#include "PlainPerform.h"

#include <cmath>

#include "gen_block_constants.h"
#include "genlib_ops.h"

namespace gen_exported {

int PlainPerform(State& s, double** inputs, double** outputs, int n) {
  s.LastVectorSize = n;
  if (s.ErrorCode != 0) return s.ErrorCode;
  if (!inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] || !outputs[1]) {
    s.ErrorCode = kErrorMissingChannel;
    return s.ErrorCode;
  }
  const BlockConstants b = ComputeBlockConstants(BlockInputsOf(s));
  s.InvRate = 1 / s.CurrentRate;
  if (n == 0) return 0;

  const double sr = s.CurrentRate;
  double* left = outputs[0];
  double* right = outputs[1];
  for (int i = 0; i < n; ++i) {
    // Gate edges: only a change by exactly 1 starts an attack or a release.
    const double a0 = s.AttackStart;
    const double r0 = s.ReleaseStart;
    double a = s.AttackStart;
    double r = s.ReleaseStart;
    if (b.G - s.GatePrevRise == 1) {
      s.EnvStage = kEnvAttack;
      s.EnvCounter = 0;
      a = s.EnvValue;
    }
    s.GatePrevRise = b.G;
    if (b.G - s.GatePrevFall == -1) {
      s.EnvStage = kEnvRelease;
      s.EnvCounter = 0;
      r = s.EnvValue;
    }

    const double x = s.NoiseGen.Next();
    const double lp1 = (x - s.Lp1) * b.k + s.Lp1;
    const double lp2 = (lp1 - s.Lp2) * b.k + s.Lp2;
    const double lp3 = (lp2 - s.Lp3) * b.k + s.Lp3;
    const double lp4 = (lp3 - s.Lp4) * b.k + s.Lp4;
    s.GatePrevFall = b.G;

    // Envelope. The first sample of a stage still steps with the previous start level's duration.
    double c = s.EnvCounter;
    double v = s.EnvValue;
    if (s.EnvStage == kEnvAttack) {
      const double duration = (guard(a0) * (-b.T) + b.T) * sr;
      c = c + (duration == 0 ? 0 : 1 / duration);
      const double p = guard(std::pow(c, kEnvelopeCurve));
      if (c > 1) {
        s.EnvStage = kEnvHold;
        c = 0;
        v = 1;
      } else {
        v = (1 - a) * p + a;
      }
    } else if (s.EnvStage == kEnvHold) {
      v = 1;
    } else if (s.EnvStage == kEnvRelease) {
      const double duration = (guard(r0) * b.T + 0) * sr;
      c = c + (duration == 0 ? 0 : 1 / duration);
      // Past c = 1 the base is negative, pow gives NaN and guard makes the level 0.
      const double p = guard(std::pow(1 - c, kEnvelopeCurve));
      if (c > 3) {
        s.EnvStage = kEnvIdle;
        c = 0;
        v = 0;
      } else {
        v = r * p + 0;
      }
    }
    s.EnvCounter = c;
    s.EnvValue = v;
    s.ReleaseStart = r;
    s.AttackStart = a;

    // Rises follow the envelope at once; falls are smoothed over about a millisecond.
    const double e = s.SlideValue + (v - s.SlideValue) * (s.SlideValue < v ? 1 : b.sigma);
    s.SlideValue = flush(e);
    const double L = clamp(s.SlideValue < 1e-8 ? 0 : s.SlideValue, 0, 1);

    double phi = s.JetPhase + b.fJ * s.InvRate;
    if (phi < 0 || !(phi < 1)) phi = phi - std::floor(phi);
    s.JetPhase = phi;

    const double m = ((phi - 0.5) - x) * b.J + x;
    if (s.MixPrev <= kTriggerLevel && m > kTriggerLevel) s.HeldValue = L * lp4;
    s.MixPrev = m;
    const double h = s.HeldValue;

    const double d = b.D * h;
    const double f = s.m_comb_ff_8.Read(d) * b.P;
    const double fb = s.m_comb_fb_7.Read(d) * (-0.99);
    const double C = flush((h * 0.5 + f) + fb);
    s.m_comb_ff_8.Write(h);
    s.m_comb_fb_7.Write(C);

    const double y = ((s.HpX2 * b.b0 - s.HpX1 * b.b1) + C * b.b0) - (s.HpY2 * b.a2 + s.HpY1 * b.a1);
    s.HpX2 = flush(s.HpX1);
    s.HpX1 = flush(C);
    s.HpY2 = flush(s.HpY1);
    s.HpY1 = flush(y);

    const double q = clamp(8 * y, -1, 1) * b.A;

    left[i] = s.m_delay_1.Read(b.dL);
    right[i] = s.m_delay_2.Read(b.dR);
    s.m_delay_1.Write(q);
    s.m_delay_2.Write(q);

    s.m_delay_1.Step();
    s.m_delay_2.Step();
    s.m_comb_fb_7.Step();
    s.m_comb_ff_8.Step();

    s.Lp1 = flush(lp1);
    s.Lp2 = flush(lp2);
    s.Lp3 = flush(lp3);
    s.Lp4 = flush(lp4);
  }
  return 0;
}

}  // namespace gen_exported

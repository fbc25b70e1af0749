// One block of fire crackle: low-passed noise under a gate envelope is sampled and held at the
// upward crossings of a trigger signal, coloured by a comb filter whose delay follows the held
// value, high-passed at 30 Hz, clipped, scaled by the main volume and spread by two short delays.
//
// The loop runs the block in short chunks, each in three passes (the source up to the
// sample-and-hold, the comb filter with the high-pass, the stereo delays), so that the
// recurrences of one pass overlap instead of waiting for one another. Each pass keeps what it
// carries in locals for its chunk and stores it back at the chunk's end: the outputs are plain
// doubles, so with the members themselves the compiler would have to reload and store every one
// of them around each output sample. Every value is
// computed with exactly the operations, and in the order, of the sample-by-sample definition.
#include <cmath>
#include <cstdint>

#include "gen_block_constants.h"
#include "gen_state.h"
#include "genlib_ops.h"

namespace gen_exported {
namespace {

constexpr int kChunk = 32;

// a when pick holds, else b, without a branch. For a condition that follows the noise a branch
// would be mispredicted about as often as not, and compilers often branch on a plain ?: of doubles.
double Pick(bool pick, double a, double b) {
  const std::uint64_t mask = 0 - static_cast<std::uint64_t>(pick);
  return FromBits((BitsOf(a) & mask) | (BitsOf(b) & ~mask));
}

// The power of two just above r, for a finite r >= 1: r's exponent one higher, without fraction.
double PowerOfTwoAbove(double r) {
  return FromBits((BitsOf(r) & 0x7FF0000000000000u) + (std::uint64_t{1} << 52));
}

// Two delay lines with buffers that move in step (same size, longest delay and positions, as the
// engine sets them up): one position and one interpolation per delay serve both buffers.
class LinePair {
 public:
  static bool Applies(const DelayLine& x, const DelayLine& y) {
    return x.Memory && y.Memory && x.Size >= 2 && x.Size == y.Size && x.Wrap == y.Wrap &&
           x.MaxDelay == y.MaxDelay && x.ReadPos == y.ReadPos && x.WritePos == y.WritePos;
  }

  LinePair(const DelayLine& x, const DelayLine& y)
      : first_(x.Memory),
        second_(y.Memory),
        size_(x.Size),
        wrap_(x.Wrap),
        maxDelay_(x.MaxDelay),
        readPos_(x.ReadPos),
        writePos_(x.WritePos),
        shortest_(x.ReadPos != x.WritePos ? 1 : 0) {}

  void StoreInto(DelayLine& x, DelayLine& y) const {
    x.ReadPos = y.ReadPos = readPos_;
    x.WritePos = y.WritePos = writePos_;
  }

  // The delay a read of d samples back takes (DelayLine::Read): at least 1 sample once a write
  // happened, at most the longest delay.
  double Delay(double d) const {
    const double c = d > shortest_ ? d : shortest_;
    return c > static_cast<double>(maxDelay_) ? static_cast<double>(maxDelay_) : c;
  }
  bool Written() const { return shortest_ == 1; }

  // The slots and the weight of an interpolated read c samples back, c from Delay.
  struct Tap {
    long a, b;
    double f;
  };
  Tap At(double c) const {
    const double r = static_cast<double>(size_ + readPos_) - c;
    const long i = static_cast<long>(r);
    return {i & wrap_, (i + 1) & wrap_, r - static_cast<double>(i)};
  }
  double First(const Tap& t) const { return Interpolate(first_, t); }
  double Second(const Tap& t) const { return Interpolate(second_, t); }

  // A read at a fixed delay c, from this sample on: its tap and for how many samples (at least 1)
  // the tap of each next sample is this one moved on by a slot with the same weight (Next).
  // r = (Size + ReadPos) - c grows by exactly 1 per sample until ReadPos wraps, as long as it
  // stays within one power-of-two range [2^e, 2^(e+1)), 2^e >= 1: there the doubles are evenly
  // spaced at a spacing that divides 1 an even number of times, so the rounded r moves by exactly
  // 1 too, and with it its integer part, while its fraction stays as it was. r is below
  // 2 x Size, far within a 32-bit long; the bound only keeps the conversions defined.
  struct Run {
    Tap tap;
    long length;
  };
  Run RunAt(double c) const {
    const Tap tap = At(c);
    const double r = static_cast<double>(size_ + readPos_) - c;
    if (!(r >= 1 && r < 0x1p30)) return {tap, 1};
    const long untilPowerOfTwo = static_cast<long>(PowerOfTwoAbove(r)) - static_cast<long>(r);
    const long untilWrap = size_ - readPos_;
    return {tap, untilPowerOfTwo < untilWrap ? untilPowerOfTwo : untilWrap};
  }
  Tap Next(const Tap& t) const { return {(t.a + 1) & wrap_, (t.b + 1) & wrap_, t.f}; }

  void Write(double x, double y) {
    writePos_ = readPos_;
    first_[writePos_] = x;
    second_[writePos_] = y;
  }
  void Step() {
    ++readPos_;
    if (readPos_ == size_) readPos_ = 0;
    shortest_ = 1;  // a write came first, and with at least two slots the positions now differ
  }

 private:
  static double Interpolate(const double* memory, const Tap& t) {
    const double a = memory[t.a];
    const double b = memory[t.b];
    return (b - a) * t.f + a;
  }

  double* first_;
  double* second_;
  long size_, wrap_, maxDelay_, readPos_, writePos_;
  double shortest_;  // 1 once the positions differ, else 0
};

// Two delay lines that do not move in step, or one without a buffer (only after a failed setup):
// each on its own.
class SeparateLines {
 public:
  SeparateLines(const DelayLine& x, const DelayLine& y) : first_(x), second_(y) {}

  void StoreInto(DelayLine& x, DelayLine& y) const {
    x.ReadPos = first_.ReadPos;
    x.WritePos = first_.WritePos;
    y.ReadPos = second_.ReadPos;
    y.WritePos = second_.WritePos;
  }

  double Delay(double d) const { return d; }  // DelayLine::Read limits it
  bool Written() const { return true; }
  struct Tap {
    double d;
  };
  Tap At(double d) const { return {d}; }
  struct Run {
    Tap tap;
    long length;
  };
  Run RunAt(double d) const { return {At(d), 1}; }  // each read finds its own slots
  Tap Next(const Tap& t) const { return t; }
  double First(const Tap& t) const { return first_.Read(t.d); }
  double Second(const Tap& t) const { return second_.Read(t.d); }
  void Write(double x, double y) {
    first_.Write(x);
    second_.Write(y);
  }
  void Step() {
    first_.Step();
    second_.Step();
  }

 private:
  DelayLine first_, second_;
};

// What the source carries from sample to sample.
struct Voice {
  Noise noise;
  double lp1, lp2, lp3, lp4;
  double stage, counter, level, attackStart, releaseStart;
  double slide;
  double phase, mixPrev, held;
};

// Each pass loads what it carries from the state and stores it back, field by field. Handing a
// whole struct from pass to pass instead would copy it in wide moves that, on a short block,
// read what the pass before has only just stored in narrow ones: the processor cannot forward
// such stores to the loads and waits for them to reach the cache.
Voice LoadVoice(const State& s) {
  return {s.NoiseGen,   s.Lp1,        s.Lp2,      s.Lp3,         s.Lp4,
          s.EnvStage,   s.EnvCounter, s.EnvValue, s.AttackStart, s.ReleaseStart,
          s.SlideValue, s.JetPhase,   s.MixPrev,  s.HeldValue};
}

void StoreVoice(const Voice& v, State& s) {
  s.NoiseGen = v.noise;
  s.Lp1 = v.lp1;
  s.Lp2 = v.lp2;
  s.Lp3 = v.lp3;
  s.Lp4 = v.lp4;
  s.EnvStage = v.stage;
  s.EnvCounter = v.counter;
  s.EnvValue = v.level;
  s.AttackStart = v.attackStart;
  s.ReleaseStart = v.releaseStart;
  s.SlideValue = v.slide;
  s.JetPhase = v.phase;
  s.MixPrev = v.mixPrev;
  s.HeldValue = v.held;
}

// How far one sample moves the envelope's counter in attack and in release, for a stage that
// started at the given level: 1 / duration in samples, or nothing when the duration is 0.
struct EnvelopeSteps {
  double attack, release;
};
EnvelopeSteps StepsFrom(double attackStart, double releaseStart, const BlockConstants& b,
                        double sr) {
  const double attack = (guard(attackStart) * (-b.T) + b.T) * sr;
  const double release = (guard(releaseStart) * b.T + 0) * sr;
  return {attack == 0 ? 0 : 1 / attack, release == 0 ? 0 : 1 / release};
}

// The envelope's next level.
double StepEnvelope(Voice& v, const EnvelopeSteps& steps) {
  if (v.stage == kEnvAttack) {
    v.counter = v.counter + steps.attack;
    if (v.counter > 1) {  // pow's result would be discarded
      v.stage = kEnvHold;
      v.counter = 0;
      v.level = 1;
    } else {
      const double p = guard(std::pow(v.counter, kEnvelopeCurve));
      v.level = (1 - v.attackStart) * p + v.attackStart;
    }
  } else if (v.stage == kEnvHold) {
    v.level = 1;
  } else if (v.stage == kEnvRelease) {
    v.counter = v.counter + steps.release;
    if (v.counter > 3) {
      v.stage = kEnvIdle;
      v.counter = 0;
      v.level = 0;
    } else {
      // Past c = 1 the base 1 - c is negative: pow gives NaN (+inf for -inf) and guard makes the
      // level 0, so pow is called only up to 1.
      const double p = v.counter > 1 ? 0.0 : guard(std::pow(1 - v.counter, kEnvelopeCurve));
      v.level = v.releaseStart * p + 0;
    }
  }
  return v.level;
}

// The level the sample-and-hold scales the filtered noise by.
double SlideLevel(double slide) { return clamp(slide < 1e-8 ? 0 : slide, 0, 1); }

// Pass 1: noise, low-pass chain, envelope, slide, jet oscillator and trigger, up to the held
// value of each sample. The first sample steps the envelope by firstSteps, the others by
// laterSteps.
void RenderSource(State& s, const BlockConstants& constants, double phaseStep,
                  const EnvelopeSteps& firstSteps, const EnvelopeSteps& laterSteps, int n,
                  double* held) {
  Voice v = LoadVoice(s);  // locals: the stores to held must not make the compiler reload them
  const BlockConstants b = constants;
  EnvelopeSteps steps = firstSteps;
  const EnvelopeSteps later = laterSteps;
  // In a held note (once the slide has reached 1) and in silence (once it has reached the level)
  // nothing of the envelope and the slide changes from sample to sample: the level is set to the
  // value it has, or left, and the slide adds (level - slide) x sigma, which is +0 x sigma, a zero,
  // since sigma is always finite; a zero added to a slide that is not -0 leaves it unchanged.
  const bool steady = ((v.stage == kEnvHold && SameBits(v.level, 1.0)) || v.stage == kEnvIdle) &&
                      SameBits(v.slide, v.level) && std::isfinite(v.slide) &&
                      SameBits(flush(v.slide), v.slide);
  double L = SlideLevel(v.slide);
  for (int j = 0; j < n; ++j) {
    const double x = v.noise.Next();
    const double lp1 = (x - v.lp1) * b.k + v.lp1;
    const double lp2 = (lp1 - v.lp2) * b.k + v.lp2;
    const double lp3 = (lp2 - v.lp3) * b.k + v.lp3;
    const double lp4 = (lp3 - v.lp4) * b.k + v.lp4;
    v.lp1 = flush(lp1);
    v.lp2 = flush(lp2);
    v.lp3 = flush(lp3);
    v.lp4 = flush(lp4);

    if (!steady) {
      const double level = StepEnvelope(v, steps);
      // Rises follow the envelope at once; falls are smoothed over about a millisecond.
      const double e = v.slide + (level - v.slide) * (v.slide < level ? 1 : b.sigma);
      v.slide = flush(e);
      L = SlideLevel(v.slide);
    }
    steps = later;

    double phi = v.phase + phaseStep;
    if (phi < 0 || !(phi < 1)) phi = phi - std::floor(phi);
    v.phase = phi;

    const double m = ((phi - 0.5) - x) * b.J + x;
    // The upward crossings of a noisy trigger cannot be predicted.
    const bool crossed = (v.mixPrev <= kTriggerLevel) & (m > kTriggerLevel);
    v.held = Pick(crossed, L * lp4, v.held);
    v.mixPrev = m;
    held[j] = v.held;
  }
  StoreVoice(v, s);
}

// Pass 2: the comb filter with its delay following the held value, the 30 Hz high-pass, the
// clipper and the main volume.
template <typename Lines>
void RenderComb(State& s, const BlockConstants& constants, int n, const double* held,
                double* mono) {
  Lines comb(s.m_comb_ff_8, s.m_comb_fb_7);
  const BlockConstants b = constants;
  double x1 = s.HpX1, x2 = s.HpX2, y1 = s.HpY1, y2 = s.HpY2;
  // The high-pass shifts its histories on flushed: flush(x1) and flush(y1) are taken once here,
  // and after the first sample x1 and y1 hold flushed values already (flush(flush(x)) is flush(x)).
  double x1Flushed = flush(x1);
  double y1Flushed = flush(y1);
  for (int j = 0; j < n; ++j) {
    const double h = held[j];
    const typename Lines::Tap tap = comb.At(comb.Delay(b.D * h));
    const double f = comb.First(tap) * b.P;
    const double fb = comb.Second(tap) * (-0.99);
    const double C = flush((h * 0.5 + f) + fb);
    comb.Write(h, C);
    comb.Step();

    const double y = ((x2 * b.b0 - x1 * b.b1) + C * b.b0) - (y2 * b.a2 + y1 * b.a1);
    x2 = x1Flushed;
    x1 = x1Flushed = C;  // C is flushed
    y2 = y1Flushed;
    y1 = y1Flushed = flush(y);

    mono[j] = clamp(8 * y, -1, 1) * b.A;
  }
  s.HpX1 = x1;
  s.HpX2 = x2;
  s.HpY1 = y1;
  s.HpY2 = y2;
  comb.StoreInto(s.m_comb_ff_8, s.m_comb_fb_7);
}

// Pass 3: the two output delays.
template <typename Lines>
void RenderStereo(State& s, const BlockConstants& b, int n, const double* mono, double* left,
                  double* right) {
  Lines out(s.m_delay_1, s.m_delay_2);
  const auto sample = [&out, mono, left, right](int j, double cL, double cR) {
    left[j] = out.First(out.At(cL));
    right[j] = out.Second(out.At(cR));
    out.Write(mono[j], mono[j]);
    out.Step();
  };
  int j = 0;
  if (!out.Written()) {  // the first sample after a reset (n is at least 1)
    sample(0, out.Delay(b.dL), out.Delay(b.dR));
    j = 1;
  }
  // From then on the delays are limited alike in every sample, and the reads move on slot by
  // slot in runs.
  const double cL = out.Delay(b.dL), cR = out.Delay(b.dR);
  if (n - j == 1) {  // a run would only cost more
    sample(j, cL, cR);
    j = n;
  }
  while (j < n) {
    typename Lines::Run runL = out.RunAt(cL), runR = out.RunAt(cR);
    long length = n - j;
    if (runL.length < length) length = runL.length;
    if (runR.length < length) length = runR.length;
    for (const int end = j + static_cast<int>(length); j < end; ++j) {
      left[j] = out.First(runL.tap);
      right[j] = out.Second(runR.tap);
      out.Write(mono[j], mono[j]);
      out.Step();
      runL.tap = out.Next(runL.tap);
      runR.tap = out.Next(runR.tap);
    }
  }
  out.StoreInto(s.m_delay_1, s.m_delay_2);
}

template <typename Combs, typename Outs>
void RenderBlock(State& s, const BlockConstants& b, int n, double* left, double* right) {
  // Gate edges: only a change by exactly 1 starts an attack or a release. G is finite and the
  // same for the whole block, so after the first sample both previous values equal G and no
  // later sample of the block can see an edge.
  const double attackBefore = s.AttackStart, releaseBefore = s.ReleaseStart;
  if (b.G - s.GatePrevRise == 1) {
    s.EnvStage = kEnvAttack;
    s.EnvCounter = 0;
    s.AttackStart = s.EnvValue;
  }
  if (b.G - s.GatePrevFall == -1) {
    s.EnvStage = kEnvRelease;
    s.EnvCounter = 0;
    s.ReleaseStart = s.EnvValue;
  }
  s.GatePrevRise = s.GatePrevFall = b.G;
  // The first sample of a stage still steps with the previous start level's duration. Only the
  // attack and the release step the counter, and with no edge inside the block no other stage
  // can become one of them: held notes and silence skip the four divisions.
  EnvelopeSteps firstSteps = {0, 0}, laterSteps = {0, 0};
  if (s.EnvStage == kEnvAttack || s.EnvStage == kEnvRelease) {
    firstSteps = StepsFrom(attackBefore, releaseBefore, b, s.CurrentRate);
    laterSteps = StepsFrom(s.AttackStart, s.ReleaseStart, b, s.CurrentRate);
  }
  const double phaseStep = b.fJ * s.InvRate;

  double held[kChunk], mono[kChunk];
  for (int start = 0; start < n; start += kChunk) {
    const int count = n - start < kChunk ? n - start : kChunk;
    RenderSource(s, b, phaseStep, start == 0 ? firstSteps : laterSteps, laterSteps, count, held);
    RenderComb<Combs>(s, b, count, held, mono);
    RenderStereo<Outs>(s, b, count, mono, left + start, right + start);
  }
}

}  // namespace

int State::perform(double** inputs, double** outputs, int n) {
  LastVectorSize = n;
  if (ErrorCode != 0) return ErrorCode;
  if (!inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] || !outputs[1]) {
    ErrorCode = kErrorMissingChannel;
    return ErrorCode;
  }
  const BlockConstants b = Constants.For(*this);  // a copy: the outputs might alias the cache
  InvRate = 1 / CurrentRate;
  if (n <= 0) return 0;

  const bool combsInStep = LinePair::Applies(m_comb_ff_8, m_comb_fb_7);
  const bool outsInStep = LinePair::Applies(m_delay_1, m_delay_2);
  if (combsInStep && outsInStep)
    RenderBlock<LinePair, LinePair>(*this, b, n, outputs[0], outputs[1]);
  else if (combsInStep)
    RenderBlock<LinePair, SeparateLines>(*this, b, n, outputs[0], outputs[1]);
  else if (outsInStep)
    RenderBlock<SeparateLines, LinePair>(*this, b, n, outputs[0], outputs[1]);
  else
    RenderBlock<SeparateLines, SeparateLines>(*this, b, n, outputs[0], outputs[1]);
  return 0;
}

}  // namespace gen_exported

// The complete state of one engine instance, behind the public CommonState header.
// Internal to the engine and its tests.
#pragma once

#include "gen_block_constants.h"
#include "gen_exported.h"
#include "genlib.h"

namespace gen_exported {

// The engine's white-noise source: a linear congruential generator whose low 23 bits make the
// value.
struct Noise {
  unsigned long Seed = 0;  // 64 bits here, 32 on Windows: only the low 23 bits reach the output

  // 1, 2, 3, ... across the process: seeds differ from state to state. Only state construction
  // calls it, under the plug-in's creation lock.
  static long uniqueTickCount();
  // A value in [-1, 1), exact.
  double Next() {
    Seed = Seed * 1664525UL + 1013904223UL;
    return static_cast<double>(Seed & 0x7FFFFFUL) * (1.0 / 4194304.0) - 1.0;
  }

 private:
  static long sTickCounter;
};

// A ring buffer of samples with interpolated reads, sized a power of two so positions wrap with a
// mask. A line without a buffer (its setup failed) reads 0 and drops its writes.
struct DelayLine {
  double* Memory = nullptr;  // the samples of Data
  long Size = 0;
  long Wrap = 0;      // Size - 1
  long MaxDelay = 0;  // longest delay a read may ask for, in samples
  long ReadPos = 0;   // slot written in the current sample
  long WritePos = 0;  // slot written last
  GenlibData* Data = nullptr;

  // Sets the line up for a reset: the first time obtains and sizes its buffer, later only clears
  // it.
  void Setup(const char* name, long maxDelay, long size);
  // Returns its buffer to the runtime, keeping the write position as the buffer's cursor.
  void Release();

  // The value d samples back (at least 1 sample once a write happened, at most MaxDelay).
  double Read(double d) const {
    if (!Memory) return 0.0;
    const long lo = ReadPos != WritePos ? 1 : 0;
    double c = d > static_cast<double>(lo) ? d : static_cast<double>(lo);
    if (c > static_cast<double>(MaxDelay)) c = static_cast<double>(MaxDelay);
    const double r = static_cast<double>(Size + ReadPos) - c;
    const long i = static_cast<long>(r);
    const double f = r - static_cast<double>(i);
    const double a = Memory[i & Wrap];
    const double b = Memory[(i + 1) & Wrap];
    return (b - a) * f + a;
  }
  void Write(double x) {
    WritePos = ReadPos;
    if (Memory) Memory[WritePos] = x;
  }
  void Step() {
    ++ReadPos;
    if (ReadPos == Size) ReadPos = 0;
  }
};

// Envelope stages.
enum EnvelopeStage { kEnvIdle = 0, kEnvAttack = 1, kEnvHold = 2, kEnvRelease = 4 };

constexpr int kErrorMissingChannel = 101;

struct State : CommonState {
  DelayLine m_comb_ff_8;  // comb filter: input delay
  DelayLine m_delay_1;    // left output delay
  DelayLine m_delay_2;    // right output delay
  DelayLine m_comb_fb_7;  // comb filter: output (feedback) delay
  double GatePrevRise = 0;
  double GatePrevFall = 0;
  double JetPhase = 0;  // [0, 1)
  double MixPrev = 0;   // trigger signal of the previous sample
  double HeldValue = 0;
  int ErrorCode = 0;
  int LastVectorSize = 0;
  double ReleaseStart = 0;
  double AmpMainVolume = 0;
  double AmpFadeInOut = 0;
  double FuelJetType = 0;
  double FuelJetVelocity = 0;
  double FuelMassSpread = 0;
  double Voice00_NoteRetrig = 0;
  double SoundfieldAmt = 0;
  double Voice00_NoteVelocity = 0;
  double Voice00_NoteNumber = 0;
  double Voice00_NoteGate = 0;
  double HpY1 = 0;  // high-pass: previous output
  double CurrentRate = 0;
  double SystemEnergyAmt = 0;
  double InvRate = 0;
  double HpX1 = 0;  // high-pass: previous input
  double SlideValue = 0;
  double HpY2 = 0;
  double AttackStart = 0;
  double HostTempoBpm = 0;
  double HostBarStartPulse = 0;
  double Lp3 = 0;
  double Lp2 = 0;
  double Lp1 = 0;
  double zInitParams = 0;
  double Lp4 = 0;
  double EnvStage = 0;
  double EnvCounter = 0;
  double EnvValue = 0;
  double HostTransportIsRunning = 0;
  double PresetForward = 0;
  double PresetSelector = 0;
  double VoiceModeMonoPoly = 0;
  double VoiceRetrigOffOn = 0;
  double PresetBackward = 0;
  double MidiChannelInput = 0;
  double PresetLoad = 0;
  double HpX2 = 0;
  double PresetSave = 0;
  Noise NoiseGen;
  BlockConstantsCache Constants;  // not part of the sound's state: derived from the members above

  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  void reset(double sampleRate, int vectorSize);
  int perform(double** inputs, double** outputs, int n);  // audio thread

  // The stored value of parameter index (0..22).
  double& StoredValue(int index);
};

}  // namespace gen_exported

/*
 * Sets up, clears and tears down an engine state. The constructor only seeds the noise; reset
 * obtains the delay buffers and must come before perform, and the destructor hands them back.
 */
#include "gen_state.h"

#include "gen_params.h"
#include "genlib_ops.h"

namespace gen_exported {

long Noise::sTickCounter = 0;

long Noise::uniqueTickCount() {
  const long ticks = static_cast<long>(systime_ticks());
  // Taking the larger of clock and last value plus one keeps results strictly rising even when the
  // clock stands still.
  sTickCounter = ticks > sTickCounter ? ticks : sTickCounter + 1;
  return sTickCounter;
}

void DelayLine::Setup(const char* name, long maxDelay, long size) {
  if (Data) {
    // Data can be set while Memory is null, after a sizing that failed.
    if (Memory) set_zero64(Memory, Size);
    WritePos = 0;
    ReadPos = 0;
    Wrap = Size - 1;
    return;
  }
  Data = genlib_obtain_data_from_reference(genlib_obtain_reference_from_string(name));
  if (!Data) {
    genlib_report_error("failed to acquire data");
    return;
  }
  MaxDelay = maxDelay;
  Size = size;
  genlib_data_resize(Data, Size, 1);
  GenlibDataInfo info;
  if (genlib_data_getinfo(Data, &info) != 0) {
    genlib_report_error("failed to acquire data info");
    ReadPos = WritePos;
    Wrap = Size - 1;
  } else if (info.Frames != Size) {
    genlib_report_error("delay memory size error");
    Memory = nullptr;
  } else {
    Memory = info.Samples;
    // Equal positions mark the line as not yet written, so Read allows a delay of 0 until the
    // first Step.
    WritePos = ReadPos = genlib_data_getcursor(Data);
    Wrap = Size - 1;
  }
}

void DelayLine::Release() {
  if (!Data) return;
  // The cursor is stored while Data is still held; Setup reads it back as the start position.
  genlib_data_setcursor(Data, WritePos);
  genlib_data_release(Data);
  Data = nullptr;
  Memory = nullptr;
}

State::State() : CommonState() {
  // Two calls, multiplied: the first state of a process starts from 2, then 12, then 30.
  const long first = Noise::uniqueTickCount();
  const long second = Noise::uniqueTickCount();
  NoiseGen.Seed = static_cast<unsigned long>(first) * static_cast<unsigned long>(second);
}

State::~State() {
  m_comb_fb_7.Release();
  m_delay_2.Release();
  m_delay_1.Release();
  m_comb_ff_8.Release();
}

void State::reset(double sampleRate, int vectorSize) {
  // perform returns early while an error is set, so clearing it here lets rendering resume.
  ErrorCode = 0;
  LastVectorSize = vectorSize;
  CurrentRate = sampleRate;
  m_delay_1.Setup("m_delay_1", 2000, 2048);
  m_delay_2.Setup("m_delay_2", 2000, 2048);
  HpY1 = HpX1 = HpY2 = HpX2 = 0;
  // The combs are sized for one second at the rate of their first setup; later resets only clear
  // them.
  const long combDelay = truncate_to_long(CurrentRate);
  const long combSize = next_power_of_two(combDelay);
  m_comb_fb_7.Setup("m_comb_fb_7", combDelay, combSize);
  m_comb_ff_8.Setup("m_comb_ff_8", combDelay, combSize);

  // With both at 0, a first block whose G is 1 counts as a rise and starts an attack.
  GatePrevRise = GatePrevFall = 0;
  JetPhase = MixPrev = HeldValue = 0;
  ReleaseStart = AttackStart = 0;
  SlideValue = 0;
  Lp1 = Lp2 = Lp3 = Lp4 = 0;
  EnvStage = EnvCounter = EnvValue = 0;
  // Parameter values set before a reset are overwritten here.
  for (int i = 0; i < kNumParams; ++i) StoredValue(i) = kParamTable[i].DefaultValue;
  InvRate = 1 / CurrentRate;
  genlib_reset_complete(this);
}

}  // namespace gen_exported

// What the plug-in asks of an Audio Unit host: musical time through the host's callbacks, the
// host's identity, latency and editor resizing.
#include <climits>
#include <cmath>

#include "IPlugAU.h"

namespace {

// The host application's bundle identifier as UTF-8 into text; false when there is none.
bool MainBundleIdentifier(WDL_TypedBuf<char>* text) {
  CFBundleRef bundle = CFBundleGetMainBundle();
  CFStringRef identifier = bundle ? CFBundleGetIdentifier(bundle) : nullptr;
  if (!identifier) return false;
  const CFIndex size =
      CFStringGetMaximumSizeForEncoding(CFStringGetLength(identifier), kCFStringEncodingUTF8) + 1;
  if (size <= 0 || size > 0x7fffffff || !text->Resize(static_cast<int>(size))) return false;
  return CFStringGetCString(identifier, text->Get(), size, kCFStringEncodingUTF8);
}

// A host's number truncated toward zero and limited to the int range (NaN gives 0): a host far
// into a long timeline, or one reporting nonsense, must not overflow the conversion.
int TruncatedToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

// The host's position rounded half up to whole samples.
int RoundSamplePosition(double samplePos) { return TruncatedToInt(samplePos + 0.5); }

}  // namespace

double IPlugAU::GetTempo() {
  if (HostTimeCallbacks.BeatAndTempoProc) {
    Float64 beat = 0.0, tempo = 0.0;
    HostTimeCallbacks.BeatAndTempoProc(HostTimeCallbacks.HostUserData, &beat, &tempo);
    // Hosts report 0 while stopped; the last real tempo stays in force.
    if (tempo > 0.0) HostTempo = tempo;
  }
  return HostTempo;
}

int IPlugAU::GetSamplePos() {
  if (!HostTimeCallbacks.TransportStateProc) return 0;
  Boolean playing = false, changed = false, cycling = false;
  Float64 samplePos = 0.0, cycleStart = 0.0, cycleEnd = 0.0;
  HostTimeCallbacks.TransportStateProc(HostTimeCallbacks.HostUserData, &playing, &changed,
                                       &samplePos, &cycling, &cycleStart, &cycleEnd);
  return RoundSamplePosition(samplePos);
}

void IPlugAU::GetTimeSig(int* numerator, int* denominator) {
  if (!HostTimeCallbacks.MusicalTimeLocationProc) return;
  UInt32 toNextBeat = 0, denom = 0;
  Float32 num = 0.0f;
  Float64 downBeat = 0.0;
  HostTimeCallbacks.MusicalTimeLocationProc(HostTimeCallbacks.HostUserData, &toNextBeat, &num,
                                            &denom, &downBeat);
  *numerator = TruncatedToInt(num);
  *denominator = static_cast<int>(denom);
}

void IPlugAU::GetTime(ITimeInfo* timeInfo) {
  const HostTimeCallbackSet& host = HostTimeCallbacks;
  if (host.BeatAndTempoProc) {
    Float64 beat = 0.0, tempo = 0.0;
    host.BeatAndTempoProc(host.HostUserData, &beat, &tempo);
    if (tempo > 0.0) timeInfo->Tempo = tempo;
    if (beat > 0.0) timeInfo->PPQPos = beat;
  }
  if (host.TransportStateProc) {
    Boolean playing = false, changed = false, cycling = false;
    Float64 samplePos = 0.0, cycleStart = 0.0, cycleEnd = 0.0;
    host.TransportStateProc(host.HostUserData, &playing, &changed, &samplePos, &cycling,
                            &cycleStart, &cycleEnd);
    if (samplePos > 0.0) timeInfo->SamplePos = samplePos;
    if (cycleStart > 0.0) timeInfo->CycleStart = cycleStart;
    if (cycleEnd > 0.0) timeInfo->CycleEnd = cycleEnd;
    timeInfo->TransportIsRunning = playing;
    timeInfo->TransportLoopEnabled = cycling;
  }
  if (host.MusicalTimeLocationProc) {
    UInt32 toNextBeat = 0, denom = 0;
    Float32 num = 0.0f;
    Float64 downBeat = 0.0;
    host.MusicalTimeLocationProc(host.HostUserData, &toNextBeat, &num, &denom, &downBeat);
    timeInfo->Numerator = TruncatedToInt(num);
    timeInfo->Denominator = static_cast<int>(denom);
    if (downBeat > 0.0) timeInfo->LastBarPos = downBeat;
  }
}

EHost IPlugAU::GetHost() {
  if (Host == kHostUnidentified) {
    WDL_TypedBuf<char> identifier;
    if (MainBundleIdentifier(&identifier)) SetHost(identifier.Get(), 0);
    if (Host == kHostUnidentified) SetHost("", 0);
  }
  return Host;
}

void IPlugAU::HostSpecificInit() {
  GetHost();
  OnHostIdentified();
}

void IPlugAU::ResizeGraphics(int, int) {
  // The editor has a fixed size: nothing is asked of the host.
  if (GetGraphics()) OnWindowResize();
}

void IPlugAU::SetLatency(int frames) {
  // Stored first, so a listener that reads the latency when told of it sees the new value.
  IPlugBase::SetLatency(frames);
  InformListeners(kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0);
}

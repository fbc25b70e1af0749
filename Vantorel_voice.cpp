// The real-time side of the instrument: MIDI to the engine's single voice, controllers to the
// sound controls, and one engine run per block after all the block's events.
#include <cmath>
#include <cstring>

#include "IGraphics.h"
#include "Vantorel.h"

namespace {

// Controllers 1 to 7 move the seven sound controls.
int SoundControlOf(int controller) {
  switch (controller) {
    case 1: return Vantorel::kSystemEnergyAmt;
    case 2: return Vantorel::kAmpFadeInOut;
    case 3: return Vantorel::kFuelJetType;
    case 4: return Vantorel::kFuelJetVelocity;
    case 5: return Vantorel::kFuelMassSpread;
    case 6: return Vantorel::kSoundfieldAmt;
    case 7: return Vantorel::kAmpMainVolume;
    default: return -1;
  }
}

constexpr int kSustainController = 64;
constexpr int kResetController = 123;

bool IsNoteNumber(int note) { return note >= 0 && note < Vantorel::kNumKeys; }

// A note-on of velocity 0 is a release.
bool StartsANote(const IMidiMsg& msg) {
  return msg.StatusMsg() == IMidiMsg::kNoteOn && msg.Velocity() != 0;
}

}  // namespace

void Vantorel::ProcessMidiMsg(IMidiMsg* msg) {
  // Compared as doubles, so that no value of the channel parameter reaches an integer conversion.
  const double channel = std::trunc(PlainValue(kMidiChannelInput) - 1);
  if (msg->Channel() == channel) MidiQueue.Add(msg);
}

void Vantorel::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  TakeBlockMidi(nFrames, true);
  WriteParam(kHostTempoBpm, GetTempo());

  if (!EngineState) {
    RenderSilence(outputs, nFrames);
    return;
  }
  gen_exported::perform(EngineState, inputs, gen_exported::num_inputs(), outputs, gen_exported::num_outputs(),
                        nFrames);
}

// A block that is not played (the front-end could not render it, or it is bypassed) still passes,
// and its messages with it: kept, they would wait for a block that may never play and pile up.
// A note that starts in such a block is dropped: it could not sound when the host meant it, and
// playing it once blocks play again would start it late, out of the host's timeline. Everything
// else is handled as a played block handles it: a release, so that a key let go while nothing
// played leaves neither the gate open nor the note stack holding it and no note hangs (the release
// of a dropped note finds its key not held, as a stray release does, and the held keys stay); the
// pedal, so that no note is held by a pedal that is up; the controllers, settings that hold
// whether or not the block sounds.
//
// A block of no frames (hosts send them to pass parameters and events) takes no time: its messages
// belong to the next block's first frame, where handing them to the voice now puts them, so none
// is dropped and none waits.
void Vantorel::OnUnplayedBlock(int nFrames) {
  if (nFrames > 0) {
    TakeBlockMidi(nFrames, false);
    return;
  }
  while (!MidiQueue.IsEmpty() && MidiQueue.First()->Offset <= 0) {
    HandleMidiMsg(*MidiQueue.First());
    MidiQueue.DropFirst();
  }
}

void Vantorel::TakeBlockMidi(int nFrames, bool played) {
  // The queue is sorted by offset, so handling every message that falls inside the block in queue
  // order is handling them sample by sample (negative offsets at the first sample).
  while (nFrames > 0 && !MidiQueue.IsEmpty() && MidiQueue.First()->Offset < nFrames) {
    const IMidiMsg& msg = *MidiQueue.First();
    if (played || !StartsANote(msg)) HandleMidiMsg(msg);
    MidiQueue.DropFirst();
  }
  MidiQueue.EndBlock(nFrames);
}

void Vantorel::RenderSilence(double** outputs, int nFrames) {
  if (!outputs || nFrames <= 0) return;
  for (int c = 0; c < 2; ++c)
    if (outputs[c]) std::memset(outputs[c], 0, sizeof(double) * static_cast<size_t>(nFrames));
}

void Vantorel::HandleMidiMsg(const IMidiMsg& msg) {
  switch (msg.StatusMsg()) {
    case IMidiMsg::kControlChange:
      HandleControlChange(msg.ControlChangeIdx(), msg.Data2);
      break;
    case IMidiMsg::kNoteOn:
    case IMidiMsg::kNoteOff: {
      if (PlainValue(kVoiceModeMonoPoly) != 0) break;
      const int note = msg.NoteNumber();
      // A front-end may hand over any data byte: only real note numbers index the key tables.
      if (!IsNoteNumber(note)) break;
      if (msg.StatusMsg() == IMidiMsg::kNoteOn && msg.Velocity() != 0)
        NoteOn(note, msg.Velocity());
      else
        NoteOff(note);
      break;
    }
    default:
      break;
  }
}

void Vantorel::HandleControlChange(int controller, int value) {
  const int soundControl = SoundControlOf(controller);
  if (soundControl >= 0)
    MoveSoundControl(soundControl, value / 127.0);
  else if (controller == kSustainController)
    HandleSustain(value);
  else if (controller == kResetController)
    TAInitVoicesStructures();
}

// The knob follows; the host is not told.
void Vantorel::MoveSoundControl(int paramIdx, double normalized) {
  GetParamAt(paramIdx)->SetNormalized(normalized);
  gen_exported::setparameter(EngineState, paramIdx, normalized, nullptr);
  if (IGraphics* graphics = GetGraphics()) graphics->SetParameterFromPlug(paramIdx, normalized, true);
  NotifyParamChange(paramIdx);
}

// Only the pedal's extremes count: 0 releases, 127 holds.
void Vantorel::HandleSustain(int value) {
  if (value == 0) {
    SustainState = 0;
    if (PlainValue(kVoiceModeMonoPoly) == 0 && !AnyKeyHeld()) WriteParam(kVoice00_NoteGate, 0);
  } else if (value == 127) {
    SustainState = 127;
  }
}

void Vantorel::NoteOn(int note, int velocity) {
  HeldKeys[note] = true;
  WriteParam(kVoice00_NoteGate, 1);
  WriteParam(kVoice00_NoteNumber, note);
  WriteParam(kVoice00_NoteVelocity, velocity);
  if (PlainValue(kVoiceRetrigOffOn) == 1.0) RetriggerStep();
  // A full stack keeps its depth: the newest note replaces the top entry.
  if (StackDepth < kMaxStackDepth) ++StackDepth;
  NoteStack[StackDepth] = note;
  VelocityStack[StackDepth] = velocity;
}

void Vantorel::NoteOff(int note) {
  HeldKeys[note] = false;
  // A key the stack does not hold (a host's stray note-off, a key held across a reset, or one
  // the full stack overwrote) leaves the stack alone, but its release still closes the gate when
  // it was the last key held.
  const int position = FindStackedNote(note);
  if (position >= 0) {
    const int top = NoteStack[StackDepth];
    --StackDepth;
    if (PlainValue(kVoiceRetrigOffOn) == 1.0 && top == note && StackDepth > 0) RetriggerStep();
    RemoveStackEntry(position);
  }
  if (SustainState == 0) {
    WriteParam(kVoice00_NoteGate, 0);
    WriteParam(kVoice00_NoteNumber, note);
  }
  // The newest remaining stacked note sounds again.
  if (AnyKeyHeld()) {
    WriteParam(kVoice00_NoteGate, 1);
    WriteParam(kVoice00_NoteNumber, NoteStack[StackDepth]);
    WriteParam(kVoice00_NoteVelocity, VelocityStack[StackDepth]);
  }
}

// 99 non-zero steps of about 0.01 in single precision, then back to 0.
void Vantorel::RetriggerStep() {
  RetrigValue = RetrigValue + 0.01f;
  if (RetrigValue > 0.99f) RetrigValue = 0.0f;
  WriteParam(kVoice00_NoteRetrig, static_cast<double>(RetrigValue));
}

bool Vantorel::AnyKeyHeld() const {
  for (bool held : HeldKeys)
    if (held) return true;
  return false;
}

int Vantorel::FindStackedNote(int note) const {
  for (int i = 1; i <= StackDepth; ++i)
    if (NoteStack[i] == note) return i;
  return -1;
}

// The entries above move down; the stacks keep their 128 entries.
void Vantorel::RemoveStackEntry(int position) {
  for (int i = position; i < kNumKeys - 1; ++i) {
    NoteStack[i] = NoteStack[i + 1];
    VelocityStack[i] = VelocityStack[i + 1];
  }
  NoteStack[kNumKeys - 1] = 0;
  VelocityStack[kNumKeys - 1] = 0;
}

void Vantorel::TAInitVoicesStructures() {
  std::memset(HeldKeys, 0, sizeof HeldKeys);
  std::memset(NoteStack, 0, sizeof NoteStack);
  std::memset(VelocityStack, 0, sizeof VelocityStack);
  StackDepth = 0;
  RetrigValue = 0.0f;
  SustainState = 0;
  WriteParam(kVoice00_NoteGate, 0);
}

// The instrument: ties the fire-sound engine to the plug-in framework. It declares the engine's
// 23 parameters to the host, owns the engine state, the MIDI queue and the voice, hands every
// parameter change to the engine and plays MIDI notes on the engine's single voice.
#pragma once

#include <string>

#include "IMidiQueue.h"
#include "VantorelFrontEnd.h"
#include "gen_exported.h"

class IFileSelectorControl;
class ITextControl;

class Vantorel : public VantorelFrontEnd {
 public:
  // Engine and host parameter indices (the same in the plug-in and the engine).
  enum EParams {
    kAmpFadeInOut = 0,
    kAmpMainVolume = 1,
    kFuelJetType = 2,
    kFuelJetVelocity = 3,
    kFuelMassSpread = 4,
    kHostBarStartPulse = 5,
    kHostTempoBpm = 6,
    kHostTransportIsRunning = 7,
    kMidiChannelInput = 8,
    kPresetBackward = 9,
    kPresetForward = 10,
    kPresetLoad = 11,
    kPresetSave = 12,
    kPresetSelector = 13,
    kSoundfieldAmt = 14,
    kSystemEnergyAmt = 15,
    kVoice00_NoteGate = 16,
    kVoice00_NoteNumber = 17,
    kVoice00_NoteRetrig = 18,
    kVoice00_NoteVelocity = 19,
    kVoiceModeMonoPoly = 20,
    kVoiceRetrigOffOn = 21,
    kzInitParams = 22,
    kNumParams = 23,
  };
  static constexpr int kNumKeys = 128;
  static constexpr int kMaxStackDepth = 100;

  // Builds a complete instance; called under the entry glue's creation lock. Main thread.
  explicit Vantorel(IPlugInstanceInfo instanceInfo);
  ~Vantorel() override;

  // Applies the host's sample rate and block size to the engine and silences the voice. Main
  // thread.
  void Reset() override;
  // Passes parameter paramIdx's plain value to the engine. Any thread, under the instance mutex.
  void OnParamChange(int paramIdx) override;
  // Restores a saved state or host preset, all but the voice: gate, note number, retrigger value
  // and velocity keep what MIDI (or the host's automation) made of them. Main thread, or the
  // audio thread when a VST3 block's 'prst' change chooses a preset (process restores it), so it
  // allocates nothing; takes the instance mutex.
  int UnserializeState(ByteChunk* chunk, int startPos) override;
  // Drains the block's MIDI, feeds the host tempo, renders the block. Audio thread, mutex held.
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override;
  // Queues messages of the input channel for the next block. Audio thread, mutex held.
  void ProcessMidiMsg(IMidiMsg* msg) override;
  // Lets the block's MIDI go with a block that is not played: its note-ons are dropped, every
  // other message reaches the voice; a block of no frames hands all of its messages to the voice.
  // Audio thread, mutex held.
  void OnUnplayedBlock(int nFrames) override;

  // Silences and clears the voice: no key held, empty stacks, gate 0. Under the instance mutex.
  void TAInitVoicesStructures();

  // ---- The editor and the preset library. Main thread, under the instance mutex. ----

  // Builds the editor once, from the constructor: the back-end, the bitmaps, the twenty
  // controls, attached to this plug-in.
  void TACreateGUI();
  void TAInitGUI() {}
  // Writes the seven sound controls to the save selector's file and names it in the name bar.
  void TAPresetSave();
  // Reads the load selector's file into the sound controls, the engine and the editor, and names
  // it in the name bar.
  void TAPresetLoad();
  // Hands the load selector the factory item that PresetSelector chooses.
  void TAPresetAssignFactoryItem();
  // PresetSelector one down or up, within its range; the engine follows.
  void TAPresetBackward();
  void TAPresetForward();
  // The platform's base folder of the preset library; empty when it cannot be found.
  std::string TARetrieveSystemPath();

  // Read access for the front-ends and tests.
  const CommonState* GetEngineState() const { return EngineState; }
  int GetStackDepth() const { return StackDepth; }
  int GetStackedNote(int position) const { return NoteStack[position]; }
  int GetStackedVelocity(int position) const { return VelocityStack[position]; }
  bool IsKeyHeld(int note) const { return HeldKeys[note]; }
  int GetSustainState() const { return SustainState; }
  float GetRetrigValue() const { return RetrigValue; }
  float GetStoredFactoryIndex() const { return StoredFactoryIndex; }
  const IMidiQueue& GetMidiQueue() const { return MidiQueue; }
  IFileSelectorControl* GetLoadSelector() const { return LoadSelector; }
  IFileSelectorControl* GetSaveSelector() const { return SaveSelector; }
  ITextControl* GetPresetNameBar() const { return PresetNameBar; }

 private:
  void InitParamsFromEngine();
  // Stores value in parameter paramIdx and in the engine; neither host nor editor is told.
  void WriteParam(int paramIdx, double value);
  double PlainValue(int paramIdx) const { return GetParamAt(paramIdx)->GetPlainValue(); }

  // Takes every queued message within the block of nFrames out of the queue, handling it (all but
  // note-ons when the block is not played), and counts the rest from the next block.
  void TakeBlockMidi(int nFrames, bool played);
  void HandleMidiMsg(const IMidiMsg& msg);
  void HandleControlChange(int controller, int value);
  void MoveSoundControl(int paramIdx, double normalized);
  void HandleSustain(int value);
  void NoteOn(int note, int velocity);
  void NoteOff(int note);
  void RetriggerStep();
  bool AnyKeyHeld() const;
  int FindStackedNote(int note) const;
  void RemoveStackEntry(int position);
  void RenderSilence(double** outputs, int nFrames);

  // The preset commands of OnParamChange, run only for changes made in the editor.
  void RunPresetCommand(int paramIdx);
  void StepToFactoryItem(int step);
  void LoadChosenFactoryItem();
  void ApplyPresetValue(int paramIdx, double value);
  void StepPresetSelector(int step);

  CommonState* EngineState = nullptr;
  IMidiQueue MidiQueue;
  int SustainState = 0;  // 0 pedal up, 127 down
  bool HeldKeys[kNumKeys] = {};
  int StackDepth = 0;  // entries 1..StackDepth of the stacks hold notes, oldest first
  int NoteStack[kNumKeys] = {};
  int VelocityStack[kNumKeys] = {};
  float RetrigValue = 0.0f;
  float StoredFactoryIndex = 0.0f;  // where the last preset command ended; base of the arrows
  IFileSelectorControl* LoadSelector = nullptr;  // owned by the editor
  IFileSelectorControl* SaveSelector = nullptr;  // owned by the editor
  ITextControl* PresetNameBar = nullptr;         // owned by the editor
};

// The format-independent plug-in object: identity, channel layout and buffers, parameters, host
// presets and state, the attached editor and the instance mutex. Front-ends derive from it and
// implement the host operations; the instrument derives from a front-end.
#pragma once

#include "BoundedText.h"
#include "Hosts.h"
#include "IMidiMsg.h"
#include "IParam.h"
#include "IPlugStructs.h"
#include "WDL_HeapBuf.h"
#include "WDL_Mutex.h"
#include "WDL_PtrList.h"
#include "WDL_String.h"

class IGraphics;
class NChanDelayLine;

// Version word helpers: major in bits 16 and up, minor in bits 8..15, bugfix in bits 0..7.
void GetVersionParts(int version, int* major, int* minor, int* bugfix);
// major * 10000 + minor * 100 + bugfix.
int GetDecimalVersion(int version);
// "v%d.%d.%d" of the version word into out (room for 32 characters).
void GetVersionStr(int version, char* out);

// First preset not yet initialised, null when every one is.
IPreset* GetNextUninitializedPreset(WDL_PtrList<IPreset>* presets);
// "user preset N" into out (kPresetNameSize characters), N = 1 + presets whose name holds
// "user preset".
void MakeDefaultUserPresetName(WDL_PtrList<IPreset>* presets, char* out);

class IPlugBase {
 public:
  // One legal channel layout.
  struct ChannelIO {
    int In;
    int Out;
  };
  // An input channel: the host's buffer or its own scratch buffer feeds InputData[i].
  struct InChannel {
    bool Connected = false;
    double** Source = nullptr;  // this channel's entry of InputData
    WDL_TypedBuf<double> ScratchBuf;
    WDL_String Label;
  };
  // An output channel: OutputData[i] is the host's buffer or the scratch buffer.
  struct OutChannel {
    bool Connected = false;
    double** Dest = nullptr;     // this channel's entry of OutputData
    float* FloatDest = nullptr;  // host buffer the scratch samples are converted into
    WDL_TypedBuf<double> ScratchBuf;
    WDL_String Label;
  };

  // channelIOString lists layouts such as "1-1 2-2" (null: no channels); names are cut to 127
  // characters. Main thread.
  IPlugBase(int nParams, const char* channelIOString, int nPresets, const char* effectName,
            const char* productName, const char* makerName, int version, int uniqueID, int makerID,
            int latency, bool doesMIDI, bool doesChunks, bool isInstrument, EAPI api);
  IPlugBase(const IPlugBase&) = delete;
  IPlugBase& operator=(const IPlugBase&) = delete;
  // Deletes the editor first, then parameters, presets, channels, labels and the delay line.
  virtual ~IPlugBase();

  // ---- Virtual operations, in the order front-ends and the instrument rely on ----

  // After the host changed sample rate, block size or bypass. Main thread.
  virtual void Reset();
  // After parameter paramIdx got a new plain value. Any thread, under the instance mutex.
  virtual void OnParamChange(int paramIdx);
  // The front-end's hearing of a new value of parameter paramIdx, just before OnParamChange:
  // whatever it still holds for that parameter from the host (a scheduled ramp) is replaced.
  // Any thread, under the instance mutex; nothing may allocate. The default does nothing.
  virtual void OnParamValueSet(int) {}
  // One block of 64-bit samples; the default copies inputs to outputs. Audio thread.
  virtual void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames);
  // One block of 32-bit samples; the default copies inputs to outputs. Audio thread.
  virtual void ProcessSingleReplacing(float** inputs, float** outputs, int nFrames);
  virtual void OnGUIOpen() {}   // main thread
  virtual void OnGUIClose() {}  // main thread
  virtual void OnIdle() {}      // main thread
  // The host switched processing on or off. Main thread.
  virtual void OnActivate(bool active);
  // A MIDI message for the coming block; the default passes it on to SendMidiMsg. Audio thread.
  virtual void ProcessMidiMsg(IMidiMsg* msg);
  // A block of nFrames passed without ProcessDoubleReplacing: the front-end could not render it,
  // it was bypassed, or it has no frames (0). The plug-in lets go of what it kept for that block
  // (its MIDI), so that nothing waits for a block that never plays. Audio thread, mutex held;
  // nothing may allocate. The default does nothing.
  virtual void OnUnplayedBlock(int) {}
  virtual void ProcessSysEx(ISysEx*) {}  // audio thread
  // Name of a MIDI note for the host; the default writes "" and answers false. Main thread.
  virtual bool MidiNoteName(int noteNumber, char* name);
  // Appends the state to chunk; the default writes the state chunk. Main thread.
  virtual bool SerializeState(ByteChunk* chunk);
  // Reads the state from chunk at startPos; position after it, or -1. Main thread, or the audio
  // thread when a VST3 block's 'prst' change restores a preset.
  virtual int UnserializeState(ByteChunk* chunk, int startPos);
  // Whether the plain values match doubles stored at data + 8 * startPos (32-bit precision).
  virtual bool CompareState(const unsigned char* data, int startPos);
  virtual void OnWindowResize() {}                         // main thread
  virtual bool HostRequestingAboutBox() { return false; }  // main thread
  virtual void OnHostIdentified() {}                       // main thread
  // Shows the host's context menu of a parameter at editor coordinates. Main thread.
  virtual void PopupHostContextMenuForParam(int, int, int) {}
  // A change made in the editor: sets the value, tells the host, and calls OnParamChange with
  // ParamChangeFromGUI raised. Main thread.
  virtual void SetParameterFromGUI(int paramIdx, double normalized);
  // Host notifications of gestures and value changes (normalised values). Main thread.
  virtual void BeginInformHostOfParamChange(int paramIdx) = 0;
  virtual void InformHostOfParamChange(int paramIdx, double normalized) = 0;
  virtual void EndInformHostOfParamChange(int paramIdx) = 0;
  virtual void InformHostOfProgramChange() = 0;
  virtual bool IsRenderingOffline() { return false; }  // audio thread
  // Host transport queries. Audio thread.
  virtual int GetSamplePos() = 0;
  virtual double GetTempo() = 0;  // beats per minute
  virtual void GetTimeSig(int* numerator, int* denominator) = 0;
  virtual void GetTime(ITimeInfo* timeInfo) = 0;
  // The host that was identified; a front-end may identify it on the first call. Main thread.
  virtual EHost GetHost() { return Host; }
  virtual EAPI GetAPI() { return API; }  // any thread
  // Asks the host to resize the editor window to width by height pixels. Main thread.
  virtual void ResizeGraphics(int width, int height) = 0;
  virtual void HostSpecificInit() {}  // main thread
  // Takes ownership of graphics and brings its controls to the parameter values; deletes a
  // previously attached editor. Null changes nothing. Main thread.
  virtual void AttachGraphics(IGraphics* graphics);
  // Latency in frames; also re-times the bypass delay line. Main thread.
  virtual void SetLatency(int frames);
  // Sends MIDI to the host; false when it cannot. Audio thread.
  virtual bool SendMidiMsg(IMidiMsg* msg) = 0;
  virtual bool SendSysEx(ISysEx*) { return false; }  // audio thread
  // Brings every control of the attached editor to its parameter's value. Takes no lock.
  virtual void RedrawParamControls();
  virtual void DirtyPTCompareState() {}   // main thread
  virtual void PresetsChangedByHost() {}  // main thread
  // Largest block in frames: resizes and silences the scratch buffers and points every channel
  // at its own. Main thread.
  virtual void SetBlockSize(int frames);

  // ---- Identity and version (no lock) ----

  int GetEffectVersion(bool decimal) const;
  void GetEffectVersionStr(char* out) const;  // room for 32 characters
  int GetHostVersion(bool decimal);
  void GetHostVersionStr(char* out);  // room for 32 characters
  const char* GetAPIString();
  const char* GetArchString() const;
  // Records the host from its name and its version word. Main thread.
  void SetHost(const char* name, int version);
  // Sample rate in Hz; nothing is reset. Main thread.
  void SetSampleRate(double sampleRate) { SampleRate = sampleRate; }
  // Samples per beat at the host tempo, 0 without a tempo. Audio thread.
  double GetSamplesPerBeat();
  // Whether a layout with nIn inputs and nOut outputs is legal; a negative count matches any.
  bool LegalIO(int nIn, int nOut) const;
  // Disconnects inputs and connects outputs beyond the first two. Main thread.
  void LimitToStereoIO();

  // ---- Read access ----

  IParam* GetParamAt(int idx) const { return Params.Get(idx); }
  int GetParamCount() const { return Params.GetSize(); }
  int GetPresetCount() const { return Presets.GetSize(); }
  int GetInChannelCount() const { return InChannels.GetSize(); }
  int GetOutChannelCount() const { return OutChannels.GetSize(); }
  const char* GetEffectName() const { return EffectName; }
  const char* GetProductName() const { return ProductName; }
  const char* GetMakerName() const { return MakerName; }
  int GetUniqueID() const { return UniqueID; }
  int GetMakerID() const { return MakerID; }
  int GetVersion() const { return Version; }
  int GetLatency() const { return Latency; }
  unsigned GetTailSize() const { return TailSize; }
  double GetSampleRate() const { return SampleRate; }
  int GetBlockSize() const { return BlockSize; }
  bool GetDoesChunks() const { return DoesChunks; }
  bool GetIsInstrument() const { return IsInstrument; }
  bool GetDoesMIDI() const { return DoesMIDI; }
  bool GetIsBypassed() const { return IsBypassed; }
  bool GetParamChangeFromGUI() const { return ParamChangeFromGUI; }
  int GetCurrentPresetIndex() const { return CurrentPresetIndex; }
  IGraphics* GetGraphics() const { return Graphics; }
  // The instance mutex that serialises the host's, the editor's and the audio thread's calls.
  WDL_Mutex* GetInstanceMutex() { return &InstanceMutex; }
  const char* GetInputBusLabel(int idx) const;   // null when there is none
  const char* GetOutputBusLabel(int idx) const;  // null when there is none

  // ---- Audio buffer plumbing (audio thread, no lock, no allocation) ----

  // Marks input (output) channels idx..idx + n - 1 connected; other indices are skipped.
  void SetInputChannelConnections(int idx, int n, bool connected);
  void SetOutputChannelConnections(int idx, int n, bool connected);
  bool IsInChannelConnected(int idx) const;
  bool IsOutChannelConnected(int idx) const;
  // Hands the host's buffers of the connected channels among idx..idx + n - 1, in order; the
  // float form converts at most BlockSize frames into the scratch buffers.
  void AttachInputBuffers(int idx, int n, double** data, int nFrames);
  void AttachInputBuffers(int idx, int n, float** data, int nFrames);
  void AttachOutputBuffers(int idx, int n, double** data);
  void AttachOutputBuffers(int idx, int n, float** data);
  // Runs ProcessDoubleReplacing over at most BlockSize frames; the float forms then convert the
  // connected outputs into (or add them onto) the host's float buffers.
  void ProcessBuffers(double, int nFrames);
  void ProcessBuffers(float, int nFrames);
  void ProcessBuffersAccumulating(float, int nFrames);
  // Bypass: inputs to outputs, through the latency delay line when there is one; the block is
  // unplayed (OnUnplayedBlock).
  void PassThroughBuffers(double, int nFrames);
  void PassThroughBuffers(float, int nFrames);
  // Silences the first BlockSize samples of every scratch buffer.
  void ZeroScratchBuffers();
  // Points every channel, connected or not, at its own scratch buffer (after buffers moved).
  void PointChannelsAtScratch();

  // ---- Parameter changes and state ----

  // Every new value of parameter paramIdx, whoever set it (host, editor, restore, MIDI), is told
  // here: to the front-end (OnParamValueSet), then to the plug-in (OnParamChange). Any thread,
  // under the instance mutex.
  void NotifyParamChange(int paramIdx);
  // NotifyParamChange for a change made in the editor: under the instance mutex, with
  // ParamChangeFromGUI raised for the call only. Main thread.
  void OnParamChangeFromGUI(int paramIdx);
  // NotifyParamChange for every parameter, each under the instance mutex.
  void OnParamReset();
  // Tells the host every parameter's normalised value, under the instance mutex.
  void DirtyParameters();
  // Appends the plain values as little-endian doubles in index order; false when an append
  // failed. Any thread; takes the instance mutex.
  bool SerializeParams(ByteChunk* chunk);
  // Reads plain values written by SerializeParams from startPos; -1 when the chunk runs short.
  // Calls NotifyParamChange for every parameter. Takes the instance mutex.
  int UnserializeParams(ByteChunk* chunk, int startPos);

  // ---- Host presets (main thread) ----

  void MakeDefaultPreset(const char* name, int count);
  void MakePreset(const char* name, ...);
  void MakePresetFromNamedParams(const char* name, int count, ...);
  void MakePresetFromChunk(const char* name, ByteChunk* chunk);
  void MakePresetFromBlob(const char* name, const char* base64Text, int size);
  void EnsureDefaultPreset();
  void PruneUninitializedPresets();
  // Also on the audio thread, from a VST3 block's 'prst' change: an initialised preset restores
  // without allocating; an empty slot captures the values into its chunk, which allocates.
  bool RestorePreset(int idx);
  bool RestorePreset(const char* name);
  const char* GetPresetName(int idx) const;
  // Stores the current state in the current preset and, when name is not empty, names it. True
  // when there is a current preset and it now holds the whole state.
  bool ModifyCurrentPreset(const char* name = nullptr);
  bool SerializePresets(ByteChunk* chunk);
  int UnserializePresets(ByteChunk* chunk, int startPos);

  // ---- Program and bank files, the framework chunk header, preset dumps (main thread) ----
  // Files are read and written without holding the instance mutex; building and applying their
  // contents holds it.

  // Writes the current state as a program file: the framework header and SerializeState when the
  // plug-in does chunks, else every normalised value. False when the name is empty or the file
  // cannot be built or written whole.
  bool SaveProgramAsFXP(WDL_String* fileName);
  // Writes every preset as a bank file: the framework header and SerializePresets when the
  // plug-in does chunks, else one program record per preset. False as for SaveProgramAsFXP.
  bool SaveBankAsFXB(WDL_String* fileName);
  // Reads a program file into the current state and the current preset; false, with nothing
  // applied, when the file cannot be read or is not a whole program of this plug-in.
  bool LoadProgramFromFXP(WDL_String* fileName);
  // Reads a bank file into the presets, then restores the bank's current program. False when the
  // file is refused (nothing applied) or a program record is bad (the records before it stay).
  bool LoadBankFromFXB(WDL_String* fileName);
  // Empties chunk and appends the framework's chunk header.
  void InitChunkWithIPlugVer(ByteChunk* chunk);
  // Reads the framework's chunk header at *pos and moves *pos past it; answers its version. When
  // the header is not there the answer is 0 and *pos unchanged; when it is cut short, 0 and -1.
  int GetIPlugVerFromChunk(ByteChunk* chunk, int* pos);
  // Writes the current values as a MakePresetFromNamedParams call for source code; paramEnumNames
  // holds one identifier per parameter. Nothing is written when the file cannot be created.
  void DumpPresetSrcCode(const char* fileName, const char** paramEnumNames);
  // Writes the current preset's chunk as a MakePresetFromBlob call (an empty chunk when there is
  // no current preset).
  void DumpPresetBlob(const char* fileName);
  // Writes one MakePresetFromBlob call per preset.
  void DumpBankBlob(const char* fileName);

  // Sends every message of msgs in order through SendMidiMsg, also after one failed; true when
  // all were sent (and for an empty list). Audio thread.
  bool SendMidiMsgs(WDL_TypedBuf<IMidiMsg>* msgs);

  // ---- Labels and parameter groups (main thread) ----

  void SetInputLabel(int idx, const char* label);
  void SetOutputLabel(int idx, const char* label);
  void SetInputBusLabel(int idx, const char* label);
  void SetOutputBusLabel(int idx, const char* label);
  // 1-based position of group in ParamGroups (exact comparison), appending it when new; 0 when
  // it cannot be added. The list refers to the text, which must outlive it (a parameter's own
  // group text does).
  int AddParamGroup(const char* group);

 protected:
  WDL_PtrList<ChannelIO> ChannelIOPairs;
  WDL_Mutex InstanceMutex;
  char EffectName[kNameFieldSize];
  char ProductName[kNameFieldSize];
  char MakerName[kNameFieldSize];
  int UniqueID;
  int MakerID;
  int Version;
  EAPI API;
  EHost Host = kHostUnidentified;
  int HostVersion = 0;
  bool DoesChunks;
  bool IsInstrument;
  bool DoesMIDI;
  bool IsBypassed = false;
  bool ParamChangeFromGUI = false;
  int CurrentPresetIndex = 0;
  double SampleRate = 44100.0;
  int BlockSize = 0;
  int Latency;
  unsigned TailSize = 0;
  NChanDelayLine* LatencyDelay = nullptr;
  WDL_PtrList<const char> ParamGroups;
  IGraphics* Graphics = nullptr;
  WDL_PtrList<IParam> Params;
  WDL_PtrList<IPreset> Presets;
  WDL_TypedBuf<double*> InputData;
  WDL_TypedBuf<double*> OutputData;
  WDL_PtrList<InChannel> InChannels;
  WDL_PtrList<OutChannel> OutChannels;
  WDL_PtrList<WDL_String> InputBusLabels;
  WDL_PtrList<WDL_String> OutputBusLabels;

 private:
  void ParseChannelIO(const char* channelIOString);
  void BuildChannels(int nIn, int nOut);
  int LimitFrames(int nFrames) const;
  void ConvertOutputsToFloat(int nFrames, bool accumulate);
  // The preset slot becomes initialised only when writing its chunk succeeded.
  IPreset* ClaimPreset(const char* name);
  // Builders and appliers of program and bank files, under the instance mutex.
  bool BuildProgramFile(ByteChunk* file);
  bool BuildBankFile(ByteChunk* file);
  bool AppendProgramRecord(ByteChunk* file, const IPreset* preset);
  bool ApplyProgramFile(ByteChunk* file);
  bool ApplyBankFile(ByteChunk* file);
  bool ApplyBankRecords(ByteChunk* file, int recordsPos, int nPrograms, bool* applied);
  bool ApplyWholeChunk(ByteChunk* file, int pos, bool presets);
  // Every preset as it is into aside, and back from it exactly, without touching the live values.
  bool SetPresetsAside(ByteChunk* aside);
  void PutPresetsBack(const ByteChunk& aside);
  // Restores preset idx; when it cannot be restored, or holds nothing to apply, the live values
  // still reach the plug-in and the editor.
  void RestorePresetOrRefresh(int idx);
  // OnParamChange for every parameter, then the editor's controls redrawn from the values.
  void RefreshParams();
};

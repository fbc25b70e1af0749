// The VST3 front-end: one reference-counted object that is the host's audio processor and its
// edit controller at once (a single-component effect), with the plug-in core underneath. The
// host creates it through the module's factory, initialises it (buses and host-visible
// parameters appear then), sets up processing and drives it through the VST3 interfaces only.
#pragma once

#include "IPlugBase.h"
#include "SingleComponentEffect.h"
#include "WDL_HeapBuf.h"
#include "vst3_controller.h"
#include "vst3_process.h"

class IPlugVST3View;

// Host-visible parameter identifiers beyond the plug-in's own (parameter i is identifier i).
constexpr Steinberg::Vst::ParamID kPresetParamID = 0x70727374;  // 'prst': program change
constexpr Steinberg::Vst::ParamID kBypassParamID = 0x62706173;  // 'bpas': bypass of effects

// The speaker arrangement hosts expect for a bus of nChannels: mono, stereo, L R Cs, first-order
// B-format, 5.0 and 5.1; empty (0) for any other count. Any thread.
Steinberg::Vst::SpeakerArrangement SpeakerArrangementForChannels(int nChannels);

class IPlugVST3 : public IPlugBase,
                  public Steinberg::Vst::IUnitInfo,
                  public Steinberg::Vst::SingleComponentEffect {
 public:
  using tresult = Steinberg::tresult;
  using int32 = Steinberg::int32;
  using uint32 = Steinberg::uint32;
  using TBool = Steinberg::TBool;
  using TUID = Steinberg::TUID;
  using FUnknown = Steinberg::FUnknown;
  using ParamID = Steinberg::Vst::ParamID;
  using ParamValue = Steinberg::Vst::ParamValue;
  using String128 = Steinberg::Vst::String128;
  using SpeakerArrangement = Steinberg::Vst::SpeakerArrangement;

  // All but info and sideChainChannels go to IPlugBase unchanged (API VST3). Sets every channel
  // connected, makes the bypass path's delay line and the bus labels; the buses themselves come
  // with initialize. Main thread, under the module's creation lock. The object starts with one
  // reference, its creator's.
  IPlugVST3(IPlugInstanceInfo info, int nParams, const char* channelIOStr, int nPresets,
            const char* effectName, const char* productName, const char* makerName, int version,
            int uniqueID, int makerID, int latency, bool doesMidi, bool doesChunks,
            bool isInstrument, int sideChainChannels);
  // Runs when the last reference is released.
  ~IPlugVST3() override;

  VST3_OBJECT_METHODS(IPlugVST3, SingleComponentEffect)
  VST3_REFCOUNT_METHODS(SingleComponentEffect)
  // IUnitInfo, then SingleComponentEffect's answers. Any thread.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;

  // ---- IPluginBase (main thread) ----

  // Identifies the host from the context's IHostApplication, publishes buses and parameters
  // (only the first time: afterwards kResultFalse and nothing new), then restores preset 0.
  tresult PLUGIN_API initialize(FUnknown* context) override;
  // Forgets the views, then drops the published parameters, the buses and the host context.
  tresult PLUGIN_API terminate() override;

  // ---- IAudioProcessor and IComponent (main thread) ----

  // Accepts a legal channel pair and one input bus (two with a side chain); replaces buses whose
  // channel count differs. Every channel is disconnected until the next block. Null arrays count
  // as none.
  tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                        SpeakerArrangement* outputs, int32 numOuts) override;
  tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
  // Sample rate (Hz, finite and positive), block size (frames, positive) and sample size; resets
  // the plug-in and clears the bypass. kResultFalse and nothing changed for a set-up out of range;
  // kOutOfMemory and nothing changed when the buffers for the block size cannot be made.
  tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  tresult PLUGIN_API setActive(TBool state) override;
  uint32 PLUGIN_API getLatencySamples() override;  // frames
  uint32 PLUGIN_API getTailSamples() override;     // frames

  // One block, all of it under the instance mutex: the host's transport, the last point of each
  // parameter queue, the note events, then the audio in the sample size set up. Never more than
  // the set-up block size is rendered: a longer block, a block before setupProcessing, one of no
  // frames and one in another sample size are not rendered at all, and their note events go with
  // them (OnUnplayedBlock). Every host output buffer a block does not render
  // (all of such a block's, an inactive bus's, channels past the plug-in's) gets silence in the
  // block's sample size and its silence flag; an input channel the block does not bring reads
  // silence. Always kResultOk. Audio thread; allocates nothing.
  tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;

  // ---- IEditController (main thread; the plug-in parameter calls hold the instance mutex) ----

  // 'bpas': 1 when bypassed; parameter i: its value normalised; anything else 0.
  ParamValue PLUGIN_API getParamNormalized(ParamID tag) override;
  // Stores a plug-in parameter's value only (the processor applies host changes per block):
  // limited to 0..1; a value that is not finite is refused (kResultFalse).
  tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
  // The plain value limited to the range, normalised with the parameter's shape; the value
  // unchanged for an identifier that is no plug-in parameter.
  ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) override;
  // The parameter's display text for a normalised value (limited to 0..1; not finite:
  // kResultFalse), at most 31 characters. For 'prst' the number of the program the value
  // chooses in a block; kResultFalse for a value that chooses none (1).
  tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                           String128 string) override;

  // For 'prst' the text is a program number n, a whole number from 0 to the number of presets
  // - 1 with blanks around it allowed: n / presets, which a block's 'prst' change turns back into
  // program n; any other text is refused (kResultFalse). Other
  // identifiers: the published parameter's reading.
  tresult PLUGIN_API getParamValueByString(ParamID tag, Steinberg::TChar* string,
                                           ParamValue& valueNormalized) override;

  // The editor's view for "editor" (exactly), null for any other name. The view holds a
  // reference to this object for as long as it lives.
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  // ---- IUnitInfo (main thread) ----

  // The root unit and one unit per parameter group, numbered from 1 in order of first use.
  int32 PLUGIN_API getUnitCount() override;
  tresult PLUGIN_API getUnitInfo(int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
  // 0, although getProgramListInfo(0) describes the 'prst' list: hosts read the list through
  // the 'prst' parameter.
  int32 PLUGIN_API getProgramListCount() override { return 0; }
  tresult PLUGIN_API getProgramListInfo(int32 listIndex,
                                        Steinberg::Vst::ProgramListInfo& info) override;
  // The host preset's name for list 'prst' ("" out of range).
  tresult PLUGIN_API getProgramName(Steinberg::Vst::ProgramListID listId, int32 programIndex,
                                    String128 name) override;
  tresult PLUGIN_API getProgramInfo(Steinberg::Vst::ProgramListID, int32, Steinberg::Vst::CString,
                                    String128) override;
  tresult PLUGIN_API hasProgramPitchNames(Steinberg::Vst::ProgramListID, int32) override;
  tresult PLUGIN_API getProgramPitchName(Steinberg::Vst::ProgramListID, int32, Steinberg::int16,
                                         String128) override;
  Steinberg::Vst::UnitID PLUGIN_API getSelectedUnit() override { return 0; }
  tresult PLUGIN_API selectUnit(Steinberg::Vst::UnitID) override;
  tresult PLUGIN_API getUnitByBus(Steinberg::Vst::MediaType, Steinberg::Vst::BusDirection, int32,
                                  int32, Steinberg::Vst::UnitID&) override;
  tresult PLUGIN_API setUnitProgramData(int32, int32, Steinberg::IBStream*) override;

  // ---- IPlugBase host operations ----

  // Gestures and edits told to the host's component handler (nothing without one). Main thread.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalized) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  void InformHostOfProgramChange() override {}
  // Whether the stored set-up asks for offline processing. Audio thread.
  bool IsRenderingOffline() override;
  // The host's transport from the last block that brought one; all zero until then. Audio
  // thread, under the mutex held by the block.
  int GetSamplePos() override;
  double GetTempo() override;  // beats per minute
  void GetTimeSig(int* numerator, int* denominator) override;
  void GetTime(ITimeInfo* timeInfo) override;
  // Editor resizing and the host's context menu go through the view whose attach opened the
  // editor's window, else the first open view; without one nothing happens. Main thread.
  void ResizeGraphics(int width, int height) override;
  void PopupHostContextMenuForParam(int paramIdx, int x, int y) override;
  // Stores the latency and tells the host it changed. Main thread.
  void SetLatency(int frames) override;
  bool SendMidiMsg(IMidiMsg*) override { return false; }  // nothing is sent to the host

  // ---- read access for diagnostics and tests ----

  int GetSideChainChannels() const { return SideChainChannels; }
  bool GetSideChainActive() const { return SideChainActive; }
  const Steinberg::Vst::ProcessContext& GetLastProcessContext() const { return LastContext; }
  int GetOpenViewCount() const { return OpenViews.GetSize(); }

  // A view forgets itself when it is destroyed. Main thread.
  void ForgetView(IPlugVST3View* view);

 protected:
  // The controller state stream: the state chunk, then the bypass flag as a 32-bit integer, all
  // little-endian. Main thread, under the instance mutex. getState answers kResultFalse when the
  // chunk could not be made or the stream took less than all of it. setState changes nothing and
  // answers kResultFalse when the stream does not hold the whole chunk; else it applies every
  // finite 8-byte value (keeping the current value of the others) and redraws the editor's
  // controls, and answers kResultOk only when the bypass flag arrived too (else the bypass stays
  // as it was).
  tresult getControllerState(Steinberg::IBStream* stream) override;
  tresult setControllerState(Steinberg::IBStream* stream) override;
  // The component's state calls write and read the same stream: some hosts keep only the
  // component's state, others restore both, which applies the same state twice.
  tresult getProcessorState(Steinberg::IBStream* stream) override;
  tresult setProcessorState(Steinberg::IBStream* stream) override;

  int SideChainChannels;
  bool SideChainActive = false;
  Steinberg::Vst::ProcessContext LastContext;
  WDL_TypedBuf<IPlugVST3View*> OpenViews;  // not owned: each view holds a reference to this object

 private:
  // initialize's steps, under the instance mutex.
  void IdentifyHost(FUnknown* context);
  void PublishBuses();
  void PublishParameters();
  // The plug-in parameter of a host identifier, or null.
  IParam* PlugParam(ParamID tag) const;
  // The preset a 'prst' value (0..1) chooses: preset p takes the values from p / presets up to
  // (p + 1) / presets, each boundary allowing for a host's rounding, so 1 chooses none (-1), as a
  // plug-in without presets. Mutex held.
  int PresetOfValue(ParamValue normalized) const;
  // The 'prst' value of preset idx: p / presets, the parameter's step p, as hosts that round to
  // the parameter's steps compute it. Mutex held.
  ParamValue ValueOfPreset(int idx) const;
  // The view the host shows the editor in: the one holding the editor's window, else the first
  // open view; null without views.
  IPlugVST3View* HostView();
  // process's steps.
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
  void ApplyParameterChange(ParamID tag, ParamValue value);
  // Note events as MIDI messages, each offset held within the block's first eventFrames frames.
  void DeliverNoteEvents(Steinberg::Vst::IEventList* events, int eventFrames);
  void ConnectInputs(const Steinberg::Vst::ProcessData& data, bool doubles);
  // The first nFrames (at most BlockSize) of every disconnected input's scratch buffer: zero.
  void SilenceDisconnectedInputs(int nFrames);
  void ConnectOutputs(const Steinberg::Vst::ProcessData& data, bool doubles);
  void RenderBlock(int nFrames, bool doubles);
};

// Builds the plug-in object for the factory's create function; null when it could not be made.
// Defined by the entry glue the module compiles with the instrument. Main thread (any thread the
// host creates instances on).
IPlugVST3* MakePlug();

// The Audio Unit front-end: the plug-in object as an Audio Unit host sees it. Every component
// call of the host arrives at IPlugAUEntry (through the bundle's exported entry point), which
// creates and destroys the object and routes properties, parameters, rendering and MIDI to it.
#pragma once

#include <AudioToolbox/AudioToolbox.h>
#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>

#include "AUCallbackList.h"
#include "AUPropertyReply.h"
#include "IPlugBase.h"
#include "WDL_HeapBuf.h"
#include "WDL_PtrList.h"
#include "WDL_String.h"

class IPlugAU : public IPlugBase {
 public:
  // One Audio Unit bus and the plug-in channels it covers.
  struct BusChannels {
    bool Connected = false;
    int HostChannels = -1;  // -1 until the host sets a stream format; 0 after a refused one
    int PlugChannels = 0;
    int FirstPlugChannel = 0;
  };

  // Where an input bus gets its audio.
  enum EAUInputType : int {
    eNotConnected = 0,
    eDirectFastProc = 1,
    eDirectNoFastProc = 2,
    eRenderCallback = 3,
  };

  // One input bus's source: an upstream unit (with or without its fast render function) or the
  // host's render callback. All zero means none.
  struct InputSource {
    void* SourceObject = nullptr;  // the upstream unit's instance storage
    AudioUnit SourceUnit = nullptr;
    UInt32 SourceBus = 0;
    AudioUnitRenderProc SourceRenderProc = nullptr;
    AURenderCallbackStruct RenderCallback = {nullptr, nullptr};
    EAUInputType Kind = eNotConnected;
  };

  // A ramp the host scheduled for a parameter, waiting for the block it ends in.
  struct PendingRamp {
    bool Pending;
    SInt64 EndOffset;  // frames from the start of the next block to the ramp's end
    AudioUnitParameterValue EndValue;
  };

  // One host property listener.
  struct PropertyWatcher {
    AudioUnitPropertyID PropertyId;
    AudioUnitPropertyListenerProc Proc;
    void* UserData;
  };

  // The instance data of the view component: which view, and the plug-in of the unit it was
  // asked to show (not owned; null until the create call).
  struct CarbonViewRecord {
    ComponentInstance ViewInstance = nullptr;
    AudioUnit EditedUnit = nullptr;  // the unit of the create call
    IPlugAU* Plug = nullptr;
    bool OpenedEditor = false;  // the create call opened an editor that the close must close
  };

  // The host's musical-time callbacks: the first four fields of its HostCallbackInfo.
  struct HostTimeCallbackSet {
    void* HostUserData = nullptr;
    HostCallback_GetBeatAndTempo BeatAndTempoProc = nullptr;
    HostCallback_GetMusicalTimeLocation MusicalTimeLocationProc = nullptr;
    HostCallback_GetTransportState TransportStateProc = nullptr;
  };

  static constexpr int kValueTextSize = 32;
  // The lowest sample rate the unit takes, in Hz. Hosts run at 8 kHz and up; far below, the
  // engine's filters stop working (its 30 Hz high-pass needs more than 60 Hz, and a rate near 0
  // is divided by) and it renders no numbers.
  static constexpr double kLowestSampleRate = 1000.0;
  // Room of the buffer list that pulls one input bus (plug-in layouts stay far below it).
  static constexpr int kMaxPullChannels = 128;

  // All but info and sideChainChannels go to IPlugBase unchanged. Builds the buses and sizes the
  // scratch buffers for 1024 frames. Main thread, under the entry glue's creation lock.
  IPlugAU(IPlugInstanceInfo info, int nParams, const char* channelIOStr, int nPresets,
          const char* effectName, const char* productName, const char* makerName, int version,
          int uniqueID, int makerID, int latency, bool doesMidi, bool doesChunks, bool isInstrument,
          int sideChainChannels);
  ~IPlugAU() override;

  // The component selector dispatcher; plug is the instance storage (null only for open).
  // Any thread: the host's main thread or its audio thread.
  static ComponentResult IPlugAUEntry(ComponentParameters* params, void* plug);
  // The view component's dispatcher; storage is the view record. Main thread.
  static ComponentResult IPlugAUCarbonViewEntry(ComponentParameters* params, void* view);

  // Fast-dispatch functions the host may call instead of the selectors. Any thread.
  static OSStatus RenderProc(void* plug, AudioUnitRenderActionFlags* flags,
                             const AudioTimeStamp* timeStamp, UInt32 outputBusIdx, UInt32 nFrames,
                             AudioBufferList* bufferList);
  static OSStatus GetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* value);
  static OSStatus SetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value,
                               UInt32 bufferOffset);
  // The fast-dispatch function of selector (render 14, get parameter 6, set parameter 7) into
  // *proc (a function pointer's storage) when proc is given; 8 into *size. Any thread.
  static ComponentResult GetProc(AudioUnitElement selector, UInt32* size, void* proc);

  // ---- IPlugBase host operations ----

  // Host notifications of editor gestures and changes (AU events). Main thread.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalized) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  // Tells the present-preset listeners. Main thread.
  void InformHostOfProgramChange() override;
  bool IsRenderingOffline() override { return IsOfflineRendering; }  // audio thread
  // A value set by any road but its own ramp's end drops the parameter's kept ramp: the later
  // value wins over what the host scheduled before it. Any thread, mutex held.
  void OnParamValueSet(int paramIdx) override;
  // Musical time from the host's callbacks. Audio thread, mutex held by the render.
  int GetSamplePos() override;
  double GetTempo() override;  // beats per minute; 120 until the host reports one
  void GetTimeSig(int* numerator, int* denominator) override;
  void GetTime(ITimeInfo* timeInfo) override;
  // Identifies the host from the host application's bundle on the first call. Main thread.
  EHost GetHost() override;
  void HostSpecificInit() override;                       // main thread, from open
  void ResizeGraphics(int width, int height) override;    // main thread
  void SetLatency(int frames) override;                   // main thread; frames
  bool SendMidiMsg(IMidiMsg*) override { return false; }  // an AU sends no MIDI to its host
  // Sizes the float scratch buffers and the plug-in's buffers for frames. Main thread.
  void SetBlockSize(int frames) override;

  // ---- bookkeeping shared by the selectors (instance mutex held) ----

  // Forgets every bus's connection and host format and every input source.
  void ClearConnections();
  // Whether the host's channel counts on both sides make a legal layout (unset sides match any).
  bool CheckLegalIO();
  // Calls every listener of propertyId with (user data, instance, id, scope, element).
  void InformListeners(AudioUnitPropertyID propertyId, AudioUnitScope scope,
                       AudioUnitElement element);
  // Derives every input source's kind and the plug-in's input channel connections.
  void AssessInputConnections();
  // Whether nChannels on bus busIdx of scope keeps the layout legal; before Initialize only the
  // side being set is checked.
  bool CheckLegalIO(AudioUnitScope scope, int busIdx, int nChannels);
  // Sum of the set host channel counts over the buses but excludedIdx; -1 when none is set.
  static int NHostChannelsConnected(const WDL_PtrList<BusChannels>* buses, int excludedIdx);
  // Global and output scope: output bus busIdx; input scope: input bus busIdx; else null.
  BusChannels* GetBus(AudioUnitScope scope, AudioUnitElement busIdx);
  // The layout tag of a mono or stereo bus; the unknown tag for other counts.
  static AudioChannelLayoutTag GetTagForNumChannels(int nChannels);
  // Number of layout tags of a scope's element (0 or 1), the tag into tags[0] when given.
  int GetChannelLayoutTags(AudioUnitScope scope, AudioUnitElement element,
                           AudioChannelLayoutTag* tags);

  // ---- read access for diagnostics and tests ----

  ComponentInstance GetSelfInstance() const { return SelfInstance; }
  bool GetIsInitialized() const { return IsInitialized; }
  const char* GetBundleID() const { return BundleID.Get(); }
  const char* GetViewFactoryClassName() const { return ViewFactoryClassName.Get(); }
  int GetInputBusCount() const { return InputBusTable.GetSize(); }
  int GetOutputBusCount() const { return OutputBusTable.GetSize(); }
  const BusChannels* GetInputBus(int idx) const { return InputBusTable.Get(idx); }
  const BusChannels* GetOutputBus(int idx) const { return OutputBusTable.Get(idx); }
  int GetPropertyWatcherCount() const { return PropertyWatchers.LiveCount(); }
  int GetRenderObserverCount() const { return RenderObservers.LiveCount(); }

 protected:
  // Property calls (main thread, mutex held). info: data is null and only size and writable
  // are answered.
  ComponentResult GetProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                              AudioUnitElement element, UInt32* size, Boolean* writable,
                              void* data);
  ComponentResult SetProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                              AudioUnitElement element, UInt32* size, const void* data);
  // The set itself, without telling the listeners; SetProperty tells them when it succeeded.
  ComponentResult ApplyProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                AudioUnitElement element, UInt32* size, const void* data);

  // Set operations of the connection properties; the caller has checked the scope and element.
  // Main thread, mutex held.
  ComponentResult SetBusStreamFormat(AudioUnitScope scope, AudioUnitElement element,
                                     const AudioStreamBasicDescription& format);
  ComponentResult MakeConnection(const AudioUnitConnection& connection);
  void SetInputRenderCallback(AudioUnitElement element, const AURenderCallbackStruct& callback);

  WDL_String BundleID;
  WDL_String ViewFactoryClassName;
  char ValueTextBuffer[kValueTextSize] = {};
  ComponentInstance SelfInstance = nullptr;
  bool IsInitialized = false;
  bool IsOfflineRendering = false;
  double PrevRenderSampleTime = -1.0;
  UInt32 PrevRenderPulledFrames = 0;  // frames the inputs were pulled for at that sample time
  double HostTempo = 120.0;
  HostTimeCallbackSet HostTimeCallbacks;
  WDL_TypedBuf<float> FloatInputScratch;   // input channels x block size samples
  WDL_TypedBuf<float> FloatOutputScratch;  // output channels x block size samples
  AUCallbackList<AURenderCallbackStruct> RenderObservers;
  WDL_PtrList<BusChannels> InputBusTable;
  WDL_PtrList<BusChannels> OutputBusTable;
  WDL_PtrList<InputSource> InputSources;
  AUCallbackList<PropertyWatcher> PropertyWatchers;
  WDL_TypedBuf<PendingRamp> PendingRamps;  // one per parameter, sized by the constructor
  // The name the current-preset property hands out without a reference; released on close.
  CFStringRef KeptPresetName = nullptr;
  // The present preset when it is one of the host's own ({-1, name}): its name, reported and
  // saved until a factory preset is chosen or a state restored; null otherwise. Released on close.
  CFStringRef HostPresetName = nullptr;

 private:
  // Selector handlers (dispatch and lifecycle).
  static ComponentResult DoOpen(ComponentParameters* params);
  static ComponentResult DoClose(IPlugAU* plug);
  static ComponentResult CanDo(SInt16 selector);
  ComponentResult DispatchLocked(ComponentParameters* params);
  ComponentResult DispatchMusicDevice(ComponentParameters* params);
  ComponentResult DoInitialize();
  ComponentResult DoUninitialize();
  ComponentResult DoScheduleParameters(const AudioUnitParameterEvent* events, UInt32 count);
  // Keeps a ramp's end value for the block the ramp ends in; the ramp's status as a set's.
  OSStatus ScheduleRamp(const AudioUnitParameterEvent& event);
  // Sets every kept ramp's end value that falls within the coming block of nFrames; the others
  // move nFrames closer. Audio thread, mutex held.
  void ApplyEndingRamps(UInt32 nFrames);
  // Forgets every kept ramp: a reset or an uninitialise ends the automation under way. Any
  // thread, mutex held.
  void DropPendingRamps();
  // noErr when the address names a parameter: the global scope, element 0 and a known id;
  // kAudioUnitErr_InvalidProperty for another scope, kAudioUnitErr_InvalidElement otherwise.
  OSStatus ParamAddressStatus(AudioUnitParameterID paramID, AudioUnitScope scope,
                              AudioUnitElement element) const;

  // Listener and notification lists.
  void AddPropertyWatcher(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                          void* userData);
  void RemovePropertyWatcher(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc);
  void RemovePropertyWatcher(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                             void* userData);
  void AddRenderObserver(AURenderCallback proc, void* refCon);
  void RemoveRenderObserver(AURenderCallback proc, void* refCon);
  // Calls the render observers of the first slotCount slots with actionFlag. Audio thread.
  void NotifyRenderObservers(int slotCount, AudioUnitRenderActionFlags actionFlag,
                             const AudioTimeStamp* timeStamp, UInt32 outputBusIdx, UInt32 nFrames,
                             AudioBufferList* bufferList);

  // MusicDevice calls. Audio thread.
  ComponentResult DoMIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset);
  ComponentResult DoSysEx(const UInt8* data, UInt32 length);
  ComponentResult DoStartNote(NoteInstanceID* noteIdOut, UInt32 offset,
                              const MusicDeviceNoteParams* noteParams);
  ComponentResult DoStopNote(NoteInstanceID noteId, UInt32 offset);

  // Rendering. Audio thread, mutex held. Render lets the slice's MIDI go when RenderSlice, which
  // checks the call and renders it, refuses it.
  OSStatus Render(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                  UInt32 outputBusIdx, UInt32 nFrames, AudioBufferList* bufferList);
  OSStatus RenderSlice(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                       UInt32 outputBusIdx, UInt32 nFrames, AudioBufferList* bufferList);
  OSStatus PullInputs(const AudioTimeStamp* timeStamp, UInt32 nFrames);
  OSStatus PullInputBus(int busIdx, const AudioTimeStamp* timeStamp, UInt32 nFrames);
  // Whether every buffer of the list that the bus writes holds nFrames samples.
  bool OutputBuffersHold(const BusChannels* bus, UInt32 nFrames,
                         const AudioBufferList* bufferList) const;
  void AttachOutputBus(BusChannels* bus, UInt32 nFrames, AudioBufferList* bufferList);
  int LastConnectedOutputBus() const;
  float* InputScratchOf(int plugChannel, UInt32 nFrames) const;
  float* OutputScratchOf(int plugChannel, UInt32 nFrames) const;

  // Property rows by role (main thread, mutex held); each answers as GetProperty does.
  ComponentResult GetFormatProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                    AudioUnitElement element, AUPropertyReply& reply);
  ComponentResult GetParameterProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                       AudioUnitElement element, AUPropertyReply& reply);
  ComponentResult GetDescriptionProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                         AudioUnitElement element, AUPropertyReply& reply);
  ComponentResult SetFormatProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                    AudioUnitElement element, const UInt32* size, const void* data);
  ComponentResult GetParameterList(AudioUnitScope scope, AUPropertyReply& reply);
  ComponentResult GetParameterValueStrings(AudioUnitScope scope, AudioUnitElement element,
                                           AUPropertyReply& reply);
  ComponentResult GetParameterStringFromValue(AUPropertyReply& reply);
  ComponentResult GetParameterIDName(AUPropertyReply& reply);
  ComponentResult GetParameterClumpName(AUPropertyReply& reply);
  ComponentResult GetParameterValueFromString(AUPropertyReply& reply);
  // The host's description of parameter idx; the names it holds are new strings. Main thread.
  void FillParameterInfo(int idx, AudioUnitParameterInfo* info);
  // The 1-based clump of a group name, appending it to ParamGroups when new.
  UInt32 ClumpOfGroup(const char* group);
  ComponentResult GetElementName(AudioUnitScope scope, AudioUnitElement element,
                                 AUPropertyReply& reply);
  ComponentResult GetCocoaUI(AUPropertyReply& reply);
  // The current preset's name as a string the unit keeps (KeptPresetName). Main thread.
  CFStringRef CurrentPresetNameKept();
  // The present preset (properties 28 and 36): a factory preset by number, or a host preset by
  // name with a negative number. Main thread, mutex held.
  ComponentResult SetPresentPreset(const AUPreset& preset);
  void ForgetHostPresetName();
  ComponentResult SetHostIdentifier(const AUHostVersionIdentifier& identifier);
  // The class-info dictionary: a new one into *out (the host owns it), or the settings restored
  // from one. Main thread, mutex held.
  ComponentResult GetState(const void** out);
  ComponentResult SetState(const void* classInfo);
  // A new array of the presets' records (number and name) for the host.
  ComponentResult GetFactoryPresets(AUPropertyReply& reply);
  ComponentResult SetHostCallbacks(const UInt32* size, const void* data);

  void BuildInputBuses(int sideChainChannels);
  void BuildOutputBuses();
};

// The stream format the front-end reports for a bus: linear PCM, 32-bit float, packed, and
// non-interleaved unless interleaved is set. Any thread.
void MakeDefaultASBD(AudioStreamBasicDescription* description, double sampleRate, int nChannels,
                     bool interleaved);
// The name of an input source kind, "NotConnected" for unknown values; for diagnostics.
const char* AUInputTypeStr(int kind);

// Builds the plug-in object for the open selector; null when it could not be made. Defined by the
// entry glue the bundle compiles with the instrument. Main thread.
IPlugAU* MakePlug();

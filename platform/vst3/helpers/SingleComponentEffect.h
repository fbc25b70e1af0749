// One object that is processor and controller at once: the edit controller with the component's
// four bus lists and the stored processing set-up. Main thread, but process() on the audio
// thread.
#pragma once

#include "Buses.h"
#include "EditController.h"
#include "vst3_component.h"

namespace Steinberg {
namespace Vst {

// IComponent whose state calls lead to setProcessorState and getProcessorState (see
// EditControllerStateCalls).
class ComponentStateCalls : public IComponent {
 public:
  tresult PLUGIN_API setState(IBStream* state) final { return setProcessorState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return getProcessorState(state); }

 protected:
  virtual tresult setProcessorState(IBStream* state) = 0;
  virtual tresult getProcessorState(IBStream* state) = 0;
};

class SingleComponentEffect : public EditController,
                              public ComponentStateCalls,
                              public IAudioProcessor {
 public:
  SingleComponentEffect();
  VST3_OBJECT_METHODS(SingleComponentEffect, EditController)
  VST3_REFCOUNT_METHODS(EditController)
  // FUnknown (as the IAudioProcessor), IPluginBase, IComponent, IAudioProcessor,
  // IEditController and IEditController2; nothing else.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;

  tresult PLUGIN_API initialize(FUnknown* context) override;
  // Drops the parameters and every bus, then the controller's terminate.
  tresult PLUGIN_API terminate() override;

  // ---- IComponent ----
  tresult PLUGIN_API getControllerClassId(TUID) override { return kNotImplemented; }
  tresult PLUGIN_API setIoMode(IoMode) override { return kNotImplemented; }
  int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
  // kInvalidArgument for a list or index that does not exist.
  tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index,
                                BusInfo& bus) override;
  tresult PLUGIN_API getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
  tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index,
                                 TBool state) override;
  tresult PLUGIN_API setActive(TBool) override { return kResultOk; }

  // ---- IAudioProcessor ----
  tresult PLUGIN_API setBusArrangements(SpeakerArrangement*, int32, SpeakerArrangement*,
                                        int32) override {
    return kResultFalse;
  }
  tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index,
                                       SpeakerArrangement& arr) override;
  tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 PLUGIN_API getLatencySamples() override { return 0; }
  tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
  tresult PLUGIN_API setProcessing(TBool) override { return kNotImplemented; }
  tresult PLUGIN_API process(ProcessData&) override { return kNotImplemented; }
  uint32 PLUGIN_API getTailSamples() override { return 0; }

  // ---- buses (added ones take the list's reference; null when memory runs out) ----
  AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                          int32 flags = BusInfo::kDefaultActive);
  AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                           int32 flags = BusInfo::kDefaultActive);
  EventBus* addEventInput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                          int32 flags = BusInfo::kDefaultActive);
  EventBus* addEventOutput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                           int32 flags = BusInfo::kDefaultActive);
  void removeAudioBusses();
  void removeEventBusses();
  void removeAllBusses();
  // The list of a type and direction, or null.
  BusList* getBusList(MediaType type, BusDirection dir);
  const ProcessSetup& getProcessSetup() const { return processSetup; }

 protected:
  tresult setProcessorState(IBStream*) override { return kNotImplemented; }
  tresult getProcessorState(IBStream*) override { return kNotImplemented; }

  BusList audioInputs{kAudio, kInput};
  BusList audioOutputs{kAudio, kOutput};
  BusList eventInputs{kEvent, kInput};
  BusList eventOutputs{kEvent, kOutput};
  ProcessSetup processSetup;
};

}  // namespace Vst
}  // namespace Steinberg

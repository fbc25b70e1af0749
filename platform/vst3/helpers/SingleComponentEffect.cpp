/*
 * Makes one object answer the host as component, audio processor and edit controller. Bus queries
 * and activation all pass through getBusList, which picks one of the four lists, so an unknown
 * type or direction is turned away in one place. The add methods fill those lists, and terminate
 * empties them along with the parameters before the controller's own shutdown. Sample size support
 * is decided in canProcessSampleSize, which setupProcessing consults before it stores a set-up.
 */
#include "SingleComponentEffect.h"

#include <new>

namespace Steinberg {
namespace Vst {

// These values hold until setupProcessing accepts a set-up: blocks of up to 1024 samples at 44100
// Hz.
SingleComponentEffect::SingleComponentEffect()
    : processSetup{kRealtime, kSample32, 1024, 44100.0} {}

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID _iid, void** obj) {
  if (!obj || !_iid) return kInvalidArgument;
  // One identity: FUnknown is always the same pointer, the one the factory hands out.
  if (iidEqual(_iid, FUnknown::iid) || iidEqual(_iid, IAudioProcessor::iid)) {
    return answer(static_cast<IAudioProcessor*>(this), obj);
  }
  // IPluginBase is a base of both IComponent and IEditController, so a direct cast would be
  // ambiguous; the component's side is the one given out.
  if (iidEqual(_iid, IPluginBase::iid) || iidEqual(_iid, IComponent::iid)) {
    return answer(static_cast<IComponent*>(this), obj);
  }
  // The pointer handed out decides which state calls are reached: setState through this one leads
  // to setControllerState, through the IComponent one to setProcessorState.
  if (iidEqual(_iid, IEditController::iid)) return answer(static_cast<IEditController*>(this), obj);
  if (iidEqual(_iid, IEditController2::iid)) {
    return answer(static_cast<IEditController2*>(this), obj);
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context) {
  return EditController::initialize(context);
}

tresult PLUGIN_API SingleComponentEffect::terminate() {
  // After this, bus and parameter pointers obtained earlier are valid only where the caller holds
  // its own reference.
  parameters.removeAll();
  removeAllBusses();
  return EditController::terminate();
}

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir) {
  if (type == kAudio)
    return dir == kInput ? &audioInputs : (dir == kOutput ? &audioOutputs : nullptr);
  if (type == kEvent)
    return dir == kInput ? &eventInputs : (dir == kOutput ? &eventOutputs : nullptr);
  return nullptr;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir) {
  const BusList* list = getBusList(type, dir);
  return list ? list->size() : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index,
                                                     BusInfo& info) {
  const BusList* list = getBusList(type, dir);
  const Bus* bus = list ? list->at(index) : nullptr;
  // A missing list and an index without a bus end in the same answer, and info is left untouched.
  if (!bus) return kInvalidArgument;
  // The buses are built without their media type and direction, so these are filled in here and
  // the bus adds the rest.
  info.mediaType = type;
  info.direction = dir;
  return bus->getInfo(info) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index,
                                                      TBool state) {
  const BusList* list = getBusList(type, dir);
  Bus* bus = list ? list->at(index) : nullptr;
  if (!bus) return kInvalidArgument;
  bus->setActive(state);
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index,
                                                            SpeakerArrangement& arr) {
  const BusList* list = getBusList(kAudio, dir);
  const Bus* bus = list ? list->at(index) : nullptr;
  if (!bus) return kInvalidArgument;
  // The class-name test guards the static_cast below: a bus of another class gets kResultFalse
  // instead of being read as an AudioBus.
  if (!bus->isTypeOf("AudioBus")) return kResultFalse;
  arr = static_cast<const AudioBus*>(bus)->getArrangement();
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize) {
  return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& setup) {
  // The call is virtual, so a subclass that accepts another sample size in canProcessSampleSize
  // has it accepted here too. A refused set-up leaves the stored one as it was.
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk) return kResultFalse;
  processSetup = setup;
  return kResultOk;
}

namespace {

template <class B, class... Args>
B* AppendBus(BusList& list, Args... args) {
  // The nothrow new yields null when memory runs out, and append receives that null. The cast back
  // to B relies on append returning the object it was given.
  return static_cast<B*>(list.append(new (std::nothrow) B(args...)));
}

}  // namespace

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arr,
                                               BusType busType, int32 flags) {
  // The bus constructor takes arr last, unlike this method's own order.
  return AppendBus<AudioBus>(audioInputs, name, busType, flags, arr);
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr,
                                                BusType busType, int32 flags) {
  return AppendBus<AudioBus>(audioOutputs, name, busType, flags, arr);
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType busType,
                                               int32 flags) {
  // Here channels, flags and the bus type are all passed by position as plain numbers, so keep to
  // the constructor's order: name, type, flags, channels.
  return AppendBus<EventBus>(eventInputs, name, busType, flags, channels);
}

EventBus* SingleComponentEffect::addEventOutput(const TChar* name, int32 channels, BusType busType,
                                                int32 flags) {
  return AppendBus<EventBus>(eventOutputs, name, busType, flags, channels);
}

void SingleComponentEffect::removeAudioBusses() {
  audioInputs.clear();
  audioOutputs.clear();
}

void SingleComponentEffect::removeEventBusses() {
  eventInputs.clear();
  eventOutputs.clear();
}

void SingleComponentEffect::removeAllBusses() {
  removeAudioBusses();
  removeEventBusses();
}

}  // namespace Vst
}  // namespace Steinberg

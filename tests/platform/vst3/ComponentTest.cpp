// The component and controller bases: the host context, peers, the component handler, the
// single-component object's interfaces and buses, and the separate state calls of its two sides.
#include <gtest/gtest.h>

#include <atomic>

#include "SingleComponentEffect.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// A host object that counts the references it is given.
class CountedContext : public FUnknown {
 public:
  // Answers only for the base interface, and a successful query hands out a reference that the
  // caller must release.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override {
    if (iidEqual(_iid, FUnknown::iid)) {
      addRef();
      *obj = this;
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return ++count; }
  // Reaching zero deletes nothing, so the object can live on the stack and still be inspected
  // after its last release.
  uint32 PLUGIN_API release() override { return --count; }
  // Starts at zero, not at one as a heap object would, so it equals the number of references held
  // by the code under test.
  std::atomic<int> count{0};
};

class CountedHandler : public IComponentHandler {
 public:
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return ++count; }
  uint32 PLUGIN_API release() override { return --count; }
  // Accepts parameter 1 only, so a result of kResultOk shows that the call was forwarded, and
  // parameter 2 shows that a refusal is passed back.
  tresult PLUGIN_API beginEdit(ParamID id) override { return id == 1 ? kResultOk : kResultFalse; }
  tresult PLUGIN_API performEdit(ParamID, ParamValue) override { return kResultOk; }
  tresult PLUGIN_API endEdit(ParamID) override { return kResultOk; }
  tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
  std::atomic<int> count{0};
};

// Answers the two sides' state calls differently, to show which one a call reaches.
class TwoSidedEffect : public SingleComponentEffect {
 protected:
  // The four results are all different, and the stream is never read, so the tests can pass null
  // and tell from the number alone which override ran.
  tresult setControllerState(IBStream*) override { return 101; }
  tresult getControllerState(IBStream*) override { return 102; }
  tresult setProcessorState(IBStream*) override { return 201; }
  tresult getProcessorState(IBStream*) override { return 202; }
};

// Asks for an interface and gives the obtained reference straight back, so the object's count is
// unchanged either way. On refusal it also expects the output pointer to be null.
bool Answers(FUnknown* object, const TUID iid) {
  void* obj = nullptr;
  const tresult result = object->queryInterface(iid, &obj);
  if (result != kResultOk) {
    EXPECT_EQ(obj, nullptr);
    return false;
  }
  // The cast from void relies on the returned pointer being an interface whose first base is
  // FUnknown.
  static_cast<FUnknown*>(obj)->release();
  return true;
}

TEST(ComponentBase, KeepsTheFirstContextUntilTerminate) {
  ComponentBase component;
  CountedContext first, second;
  EXPECT_EQ(component.initialize(&first), kResultOk);
  EXPECT_EQ(first.count, 1);
  // A second initialize is refused before any reference is taken, so the second context's count
  // stays 0 and the first context remains in place.
  EXPECT_EQ(component.initialize(&second), kResultFalse);
  EXPECT_EQ(second.count, 0);
  EXPECT_EQ(component.getHostContext(), &first);
  EXPECT_EQ(component.terminate(), kResultOk);
  EXPECT_EQ(first.count, 0);
  EXPECT_FALSE(component.isInitialized());
  // A null context still counts as initialised.
  EXPECT_EQ(component.initialize(nullptr), kResultOk);
  // Being initialised is therefore separate from having a context: a null context pointer does not
  // mean that the component is free.
  EXPECT_EQ(component.initialize(&second), kResultFalse);
  EXPECT_EQ(second.count, 0);
  EXPECT_EQ(component.terminate(), kResultOk);
  EXPECT_EQ(component.initialize(&second), kResultOk);
  // The contexts are declared after the component and so are destroyed before it. Terminating here
  // keeps it from holding a reference to a dead object.
  component.terminate();
  EXPECT_EQ(second.count, 0);
}

TEST(ComponentBase, OnePeerAtATime) {
  auto* component = new ComponentBase;
  auto* peer = new ComponentBase;
  EXPECT_EQ(component->connect(nullptr), kInvalidArgument);
  EXPECT_EQ(component->connect(peer), kResultOk);
  // One reference from creation and one held by the connection.
  EXPECT_EQ(peer->getRefCount(), 2);
  EXPECT_EQ(component->connect(peer), kResultFalse);
  // Disconnecting anything but the current peer is refused.
  EXPECT_EQ(component->disconnect(component), kResultFalse);
  EXPECT_EQ(component->notify(nullptr), kResultFalse);
  // terminate disconnects the peer.
  EXPECT_EQ(component->terminate(), kResultOk);
  EXPECT_EQ(component->getPeer(), nullptr);
  EXPECT_EQ(peer->getRefCount(), 1);
  // The cast picks one base, since the component inherits FUnknown through more than one interface
  // and a plain conversion would be ambiguous.
  EXPECT_TRUE(Answers(static_cast<IPluginBase*>(component), IConnectionPoint::iid));
  EXPECT_TRUE(Answers(static_cast<IPluginBase*>(component), IPluginBase::iid));
  EXPECT_FALSE(Answers(static_cast<IPluginBase*>(component), IComponent::iid));
  peer->release();
  // A result of 0 confirms that the queries above left no reference behind. The component is gone
  // after this call.
  EXPECT_EQ(static_cast<IConnectionPoint*>(component)->release(), 0u);
}

TEST(EditController, ComponentHandlerAndEdits) {
  EditController controller;
  EXPECT_EQ(controller.beginEdit(1), kResultFalse);  // no handler
  CountedHandler handler;
  EXPECT_EQ(controller.setComponentHandler(&handler), kResultOk);
  EXPECT_EQ(controller.setComponentHandler(&handler), kResultOk);
  // Setting the same handler twice must not count it twice, or the single release in terminate
  // would leave one reference over.
  EXPECT_EQ(handler.count, 1);
  EXPECT_EQ(controller.beginEdit(1), kResultOk);
  EXPECT_EQ(controller.beginEdit(2), kResultFalse);  // the handler's own answer
  EXPECT_EQ(controller.performEdit(1, 0.5), kResultOk);
  EXPECT_EQ(controller.endEdit(1), kResultOk);
  // Drops the handler while it is still alive. It is declared after the controller, so it would be
  // destroyed first.
  controller.terminate();
  EXPECT_EQ(handler.count, 0);
  EXPECT_EQ(controller.getComponentHandler(), nullptr);
}

TEST(EditController, AnswersOverItsParameters) {
  class Controller : public EditController {
   public:
    Controller() {
      // Identifier 6 covers 0 to 1000 with a default of 120, so the normalised start value is 120
      // / 1000 = 0.12.
      parameters.addParameter(new RangeParameter(u"Tempo", 6, nullptr, 0, 1000, 120));
    }
  };
  Controller controller;
  EXPECT_EQ(controller.getParameterCount(), 1);
  EXPECT_DOUBLE_EQ(controller.getParamNormalized(6), 0.12);
  EXPECT_EQ(controller.setParamNormalized(6, 0.5), kResultOk);
  EXPECT_DOUBLE_EQ(controller.getParamNormalized(6), 0.5);
  // Identifier 7 does not exist. Setting it and asking for its text fail, reading it gives 0, and
  // converting a plain value hands that value back unchanged.
  EXPECT_EQ(controller.setParamNormalized(7, 0.5), kResultFalse);
  EXPECT_EQ(controller.getParamNormalized(7), 0.0);
  EXPECT_DOUBLE_EQ(controller.normalizedParamToPlain(6, 0.25), 250.0);
  EXPECT_DOUBLE_EQ(controller.plainParamToNormalized(6, 250.0), 0.25);
  EXPECT_EQ(controller.plainParamToNormalized(7, 250.0), 250.0);
  String128 text = {};
  EXPECT_EQ(controller.getParamStringByValue(6, 0.5, text), kResultOk);
  // The plain value is 0.5 * 1000 = 500, written with four decimals by default.
  EXPECT_EQ(std::u16string(text), u"500.0000");
  EXPECT_EQ(controller.getParamStringByValue(7, 0.5, text), kResultFalse);
  EXPECT_EQ(controller.createView("editor"), nullptr);
  EXPECT_EQ(controller.setComponentState(nullptr), kNotImplemented);
  IEditController* edit = &controller;
  EXPECT_EQ(edit->setState(nullptr), kNotImplemented);
  EXPECT_EQ(edit->getState(nullptr), kNotImplemented);
  controller.terminate();
  // Terminate empties the parameter list as well, so the controller has to be filled again before
  // further use.
  EXPECT_EQ(controller.getParameterCount(), 0);
}

TEST(SingleComponentEffect, AnswersTheProcessorAndControllerInterfaces) {
  auto* effect = new SingleComponentEffect;
  FUnknown* unknown = static_cast<IAudioProcessor*>(effect);
  for (const TUID* iid : {&FUnknown::iid, &IPluginBase::iid, &IComponent::iid,
                          &IAudioProcessor::iid, &IEditController::iid, &IEditController2::iid}) {
    EXPECT_TRUE(Answers(unknown, *iid));
  }
  // Connection points are refused here, although the component base tested above answers for them.
  EXPECT_FALSE(Answers(unknown, IConnectionPoint::iid));
  EXPECT_FALSE(Answers(unknown, IUnitInfo::iid));
  EXPECT_FALSE(Answers(unknown, IPluginFactory::iid));
  void* obj = nullptr;
  EXPECT_EQ(unknown->queryInterface(IComponent::iid, nullptr), kInvalidArgument);
  EXPECT_EQ(unknown->queryInterface(nullptr, &obj), kInvalidArgument);
  // Back at one reference: each successful query added one that the helper released, and the
  // refused queries added none.
  EXPECT_EQ(effect->getRefCount(), 1);
  EXPECT_EQ(unknown->release(), 0u);
}

// Both interfaces declare setState and getState with the same signatures, so the interface pointer
// used for the call decides which side answers.
TEST(SingleComponentEffect, EachSideAnswersItsOwnStateCalls) {
  auto* effect = new TwoSidedEffect;
  IComponent* component = effect;
  IEditController* controller = effect;
  EXPECT_EQ(component->setState(nullptr), 201);
  EXPECT_EQ(component->getState(nullptr), 202);
  EXPECT_EQ(controller->setState(nullptr), 101);
  EXPECT_EQ(controller->getState(nullptr), 102);
  // The same through the interfaces a host obtains.
  void* obj = nullptr;
  ASSERT_EQ(static_cast<IAudioProcessor*>(effect)->queryInterface(IComponent::iid, &obj),
            kResultOk);
  // The void pointer must be cast to exactly the interface that was asked for. The bases sit at
  // different addresses in the object, so another cast would call through the wrong table.
  EXPECT_EQ(static_cast<IComponent*>(obj)->getState(nullptr), 202);
  static_cast<IComponent*>(obj)->release();
  ASSERT_EQ(static_cast<IAudioProcessor*>(effect)->queryInterface(IEditController::iid, &obj),
            kResultOk);
  EXPECT_EQ(static_cast<IEditController*>(obj)->getState(nullptr), 102);
  static_cast<IEditController*>(obj)->release();
  component->release();
}

TEST(SingleComponentEffect, BusesAndTheirCalls) {
  SingleComponentEffect effect;
  EXPECT_NE(effect.addAudioInput(u"In", SpeakerArr::kStereo), nullptr);
  EXPECT_NE(effect.addAudioOutput(u"Out", SpeakerArr::kMono), nullptr);
  EXPECT_NE(effect.addEventInput(u"MIDI", 1), nullptr);
  EXPECT_EQ(effect.getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(effect.getBusCount(kEvent, kInput), 1);
  EXPECT_EQ(effect.getBusCount(kEvent, kOutput), 0);
  // An unknown media type counts as having no buses instead of raising an error.
  EXPECT_EQ(effect.getBusCount(5, kInput), 0);
  BusInfo info = {};
  EXPECT_EQ(effect.getBusInfo(kAudio, kOutput, 0, info), kResultOk);
  EXPECT_EQ(info.channelCount, 1);
  EXPECT_EQ(info.direction, kOutput);
  // Valid indices run from 0 to the bus count minus 1, so with one output both 1 and -1 are
  // refused, as is an unknown direction.
  EXPECT_EQ(effect.getBusInfo(kAudio, kOutput, 1, info), kInvalidArgument);
  EXPECT_EQ(effect.getBusInfo(kAudio, kOutput, -1, info), kInvalidArgument);
  EXPECT_EQ(effect.getBusInfo(kAudio, 9, 0, info), kInvalidArgument);
  SpeakerArrangement arr = 0;
  EXPECT_EQ(effect.getBusArrangement(kInput, 0, arr), kResultOk);
  EXPECT_EQ(arr, SpeakerArr::kStereo);
  // Event buses have no arrangement, and the audio lists hold audio buses only.
  EXPECT_EQ(effect.getBusArrangement(kInput, 1, arr), kInvalidArgument);
  EXPECT_EQ(effect.activateBus(kEvent, kInput, 0, 1), kResultOk);
  EXPECT_TRUE(effect.getBusList(kEvent, kInput)->at(0)->isActive());
  // The default processor takes 32-bit samples only.
  ProcessSetup setup = {kRealtime, kSample64, 256, 48000};
  EXPECT_EQ(effect.setupProcessing(setup), kResultFalse);
  setup.symbolicSampleSize = kSample32;
  EXPECT_EQ(effect.setupProcessing(setup), kResultOk);
  // The accepted setup is kept and can be read back.
  EXPECT_EQ(effect.getProcessSetup().maxSamplesPerBlock, 256);
  // Terminate removes the buses, so the counts fall from 1 to 0.
  effect.terminate();
  EXPECT_EQ(effect.getBusCount(kAudio, kInput), 0);
  EXPECT_EQ(effect.getBusCount(kEvent, kInput), 0);
}

}  // namespace

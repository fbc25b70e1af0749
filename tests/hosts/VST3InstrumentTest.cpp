// The instrument through the VST3 interfaces, as a host sets it up: its interfaces, initialize
// with the host's context, terminate and a new initialize, buses and arrangements, processing
// set-up, units and the program list, and every reference given back.
#include <cmath>
#include <limits>

#include "VST3ModuleFixture.h"
#include "vst3_view.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::Narrow;
using vst3_host::Query;
using vst3_host::Ref;
using vst3_test::VantorelInstanceTest;

// Interfaces hosts ask plug-ins for that this one does not offer, beside the declared ones.
const TUID kMidiMappingIID = VST3_INLINE_UID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
// Each of these identifiers is listed in the first test as one the plug-in must refuse, from
// whichever interface it is asked.
const TUID kProcessContextRequirementsIID =
    VST3_INLINE_UID(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
const TUID kNoteExpressionControllerIID =
    VST3_INLINE_UID(0xB7F8F859, 0x41234872, 0x91169581, 0x4F3721A3);
const TUID kKeyswitchControllerIID =
    VST3_INLINE_UID(0x1F2F76D3, 0xBFFB4B96, 0xB99527A5, 0x5EBCCEF4);

// Asks 17 identifiers from three interface pointers, 51 queries in all. Answers must not depend on
// the pointer asked, and the instance is not yet initialised, so queryInterface has to work before
// initialize.
TEST_F(VantorelInstanceTest, AnswersItsInterfacesAndRefusesOthers) {
  const struct {
    // TUID is an array type, so a row refers to its identifier instead of copying it. The
    // identifiers named below have static storage and outlive the table.
    const TUID& iid;
    bool answered;
    const char* name;
  } cases[] = {
      {FUnknown::iid, true, "FUnknown"},
      {IPluginBase::iid, true, "IPluginBase"},
      {IComponent::iid, true, "IComponent"},
      {IAudioProcessor::iid, true, "IAudioProcessor"},
      {IEditController::iid, true, "IEditController"},
      {IEditController2::iid, true, "IEditController2"},
      {IUnitInfo::iid, true, "IUnitInfo"},
      {IConnectionPoint::iid, false, "IConnectionPoint"},
      {IPlugView::iid, false, "IPlugView"},
      {IPluginFactory::iid, false, "IPluginFactory"},
      {IHostApplication::iid, false, "IHostApplication"},
      {IComponentHandler::iid, false, "IComponentHandler"},
      {IBStream::iid, false, "IBStream"},
      {kMidiMappingIID, false, "IMidiMapping"},
      {kProcessContextRequirementsIID, false, "IProcessContextRequirements"},
      {kNoteExpressionControllerIID, false, "INoteExpressionController"},
      {kKeyswitchControllerIID, false, "IKeyswitchController"},
  };
  // This query adds a reference that is held through the loop as the yardstick and given back
  // after it.
  void* identity = nullptr;
  ASSERT_EQ(component->queryInterface(FUnknown::iid, &identity), kResultOk);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The interfaces have separate FUnknown bases, so these three pointers may differ in address
    // although they belong to one object. Only the pointer returned for FUnknown::iid is fit for
    // comparing identity.
    for (FUnknown* from :
         {static_cast<FUnknown*>(component.get()), static_cast<FUnknown*>(controller.get()),
          static_cast<FUnknown*>(units.get())}) {
      // Starts out non-null, so that a refusal passes only if the plug-in itself writes nullptr. A
      // caller that looks at the pointer and not at the result relies on that.
      void* obj = reinterpret_cast<void*>(1);
      const tresult result = from->queryInterface(c.iid, &obj);
      if (!c.answered) {
        EXPECT_EQ(result, kNoInterface);
        EXPECT_EQ(obj, nullptr);
        continue;
      }
      ASSERT_EQ(result, kResultOk);
      ASSERT_NE(obj, nullptr);
      // Every interface leads back to the one object.
      void* same = nullptr;
      ASSERT_EQ(static_cast<FUnknown*>(obj)->queryInterface(FUnknown::iid, &same), kResultOk);
      EXPECT_EQ(same, identity);
      // Both successful queries added a reference. Keeping either one would leave the count above
      // 0 when TearDown drops the component.
      static_cast<FUnknown*>(same)->release();
      static_cast<FUnknown*>(obj)->release();
    }
  }
  // Balances the query made before the loop, leaving the four references that the fixture holds.
  static_cast<FUnknown*>(identity)->release();
}

TEST_F(VantorelInstanceTest, OneReferenceCountForEveryInterface) {
  // The host holds four references: the component and the three queried interfaces.
  EXPECT_EQ(component->addRef(), 5u);
  EXPECT_EQ(units->addRef(), 6u);
  // References added through one interface are dropped through others: 4, 5, 6, 5 and back to 4.
  // The test has to end where it began, because the fixture's own references then go one by one
  // down to the 0 that TearDown expects.
  EXPECT_EQ(controller->release(), 5u);
  EXPECT_EQ(processor->release(), 4u);
}

// Leaves out Initialize on purpose: the fixture hands over an instance that is created but not
// started, which is the state checked here.
TEST_F(VantorelInstanceTest, NothingIsPublishedBeforeInitialize) {
  EXPECT_EQ(controller->getParameterCount(), 0);
  EXPECT_EQ(component->getBusCount(kAudio, kInput), 0);
  EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
  // The plug-in's own parameters already answer.
  EXPECT_DOUBLE_EQ(controller->getParamNormalized(1), 0.75);
}

TEST_F(VantorelInstanceTest, InitializeKeepsTheContextUntilTerminate) {
  Initialize();
  // One initialize asks for the host's name once. The plug-in then keeps a single reference to the
  // context, so whatever else it took while starting has been given back.
  EXPECT_EQ(host.NameRequests(), 1);
  EXPECT_EQ(host.References(), 1);
  EXPECT_EQ(controller->getParameterCount(), 24);
  // terminate undoes initialize but does not free the object: the context is released and the
  // parameters and buses are withdrawn, while the interfaces stay usable for another start.
  EXPECT_EQ(component->terminate(), kResultOk);
  EXPECT_EQ(host.References(), 0);
  EXPECT_EQ(controller->getParameterCount(), 0);
  EXPECT_EQ(component->getBusCount(kAudio, kOutput), 0);
  // A new start publishes the same again.
  Initialize();
  EXPECT_EQ(controller->getParameterCount(), 24);
  EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
  component->terminate();
  EXPECT_EQ(host.References(), 0);
}

TEST_F(VantorelInstanceTest, ASecondInitializePublishesNothingNew) {
  // Both rounds use the same instance, so the second one also covers an initialize that follows a
  // terminate.
  for (bool firstHadContext : {true, false}) {
    SCOPED_TRACE(firstHadContext ? "first with a context" : "first without a context");
    ASSERT_EQ(component->initialize(firstHadContext ? &host : nullptr), kResultOk);
    // Moves parameter 0 away from its preset value. Without this step, the 0.3 read further down
    // would not show that the refused calls restored anything.
    ASSERT_EQ(controller->setParamNormalized(0, 0.9), kResultOk);
    vst3_host::HostApplication second("REAPER");
    EXPECT_EQ(component->initialize(&second), kResultFalse);
    // Component and controller are one object, so initialize through the controller counts as a
    // repeated start too.
    EXPECT_EQ(controller->initialize(&second), kResultFalse);
    // Publishing again would add to these counts, giving 48 parameters in place of 24 and two
    // buses of a kind in place of one.
    EXPECT_EQ(controller->getParameterCount(), 24);
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(component->getBusCount(kEvent, kInput), 1);
    // The second context must not be adopted, not even when the first initialize came with none.
    // It is local to the round, and a kept pointer to it would outlive it.
    EXPECT_EQ(second.References(), 0);
    // Preset 0 was restored again.
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(0), 0.3);
    EXPECT_EQ(component->terminate(), kResultOk);
    EXPECT_EQ(host.References(), 0);
  }
}

TEST_F(VantorelInstanceTest, InitializeWithoutAHostApplication) {
  vst3_host::BareContext bare;
  ASSERT_EQ(component->initialize(&bare), kResultOk);
  EXPECT_EQ(controller->getParameterCount(), 24);
  // Has to run inside the test body: the context is a local that is gone by the time TearDown
  // releases the instance.
  component->terminate();
  EXPECT_EQ(bare.References(), 0);
}

// Returns the description of one bus. The failure check is EXPECT because ASSERT can only be used
// in functions that return void.
BusInfo BusOf(IComponent* component, MediaType type, BusDirection dir, int32 index) {
  BusInfo info;
  // Filled with a pattern and not with zeros, since kAudio, kInput and kMain are all 0: a field
  // the plug-in forgot to write would otherwise pass as correct.
  std::memset(&info, 0x55, sizeof(info));
  EXPECT_EQ(component->getBusInfo(type, dir, index, info), kResultOk);
  return info;
}

TEST_F(VantorelInstanceTest, BusesAndArrangements) {
  Initialize();
  ASSERT_EQ(component->getBusCount(kAudio, kInput), 1);
  ASSERT_EQ(component->getBusCount(kAudio, kOutput), 1);
  ASSERT_EQ(component->getBusCount(kEvent, kInput), 1);
  EXPECT_EQ(component->getBusCount(kEvent, kOutput), 0);
  const struct {
    MediaType type;
    BusDirection dir;
    const char* name;
    int32 channels;
  } buses[] = {{kAudio, kInput, "Main Input", 2},
               {kAudio, kOutput, "Output 1", 2},
               {kEvent, kInput, "MIDI Input", 1}};
  for (const auto& b : buses) {
    SCOPED_TRACE(b.name);
    const BusInfo info = BusOf(component.get(), b.type, b.dir, 0);
    EXPECT_EQ(info.mediaType, b.type);
    EXPECT_EQ(info.direction, b.dir);
    EXPECT_EQ(info.channelCount, b.channels);
    EXPECT_EQ(Narrow(info.name), b.name);
    EXPECT_EQ(info.busType, kMain);
    EXPECT_EQ(info.flags, BusInfo::kDefaultActive);
  }
  BusInfo info = {};
  // Three ways to miss: index 1 where one bus exists, index 0 where there is none, and a media
  // type one past the last.
  EXPECT_EQ(component->getBusInfo(kAudio, kInput, 1, info), kInvalidArgument);
  EXPECT_EQ(component->getBusInfo(kEvent, kOutput, 0, info), kInvalidArgument);
  EXPECT_EQ(component->getBusInfo(kNumMediaTypes, kInput, 0, info), kInvalidArgument);

  SpeakerArrangement arr = 0;
  ASSERT_EQ(processor->getBusArrangement(kInput, 0, arr), kResultOk);
  EXPECT_EQ(arr, SpeakerArr::kStereo);
  ASSERT_EQ(processor->getBusArrangement(kOutput, 0, arr), kResultOk);
  EXPECT_EQ(arr, SpeakerArr::kStereo);
  EXPECT_EQ(processor->getBusArrangement(kOutput, 1, arr), kInvalidArgument);

  SpeakerArrangement stereo = SpeakerArr::kStereo, mono = SpeakerArr::kMono;
  SpeakerArrangement two[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
  EXPECT_EQ(processor->setBusArrangements(&stereo, 1, &stereo, 1), kResultOk);
  // Only one stereo bus each way is accepted. Refused are another speaker layout, a surplus bus, a
  // count of 1 with a null array, and a missing output.
  EXPECT_EQ(processor->setBusArrangements(&mono, 1, &stereo, 1), kResultFalse);
  EXPECT_EQ(processor->setBusArrangements(two, 2, &stereo, 1), kResultFalse);
  EXPECT_EQ(processor->setBusArrangements(nullptr, 1, &stereo, 1), kResultFalse);
  EXPECT_EQ(processor->setBusArrangements(&stereo, 1, nullptr, 0), kResultFalse);
  // A refused request must leave the arrangement as it was.
  ASSERT_EQ(processor->getBusArrangement(kInput, 0, arr), kResultOk);
  EXPECT_EQ(arr, SpeakerArr::kStereo);

  EXPECT_EQ(component->activateBus(kAudio, kInput, 0, 1), kResultOk);
  EXPECT_EQ(component->activateBus(kAudio, kOutput, 0, 1), kResultOk);
  EXPECT_EQ(component->activateBus(kEvent, kInput, 0, 1), kResultOk);
  // Activation checks the bus as getBusInfo does: there is no event output, and index 2 lies
  // beyond the only audio input.
  EXPECT_EQ(component->activateBus(kEvent, kOutput, 0, 1), kInvalidArgument);
  EXPECT_EQ(component->activateBus(kAudio, kInput, 2, 1), kInvalidArgument);
  component->terminate();
}

TEST_F(VantorelInstanceTest, ProcessingSetUp) {
  Initialize();
  EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultOk);
  EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultOk);
  // kSample32 is 0 and kSample64 is 1, so 2 is the first value that names no sample size.
  EXPECT_EQ(processor->canProcessSampleSize(2), kResultFalse);
  // NaN compares false with everything, so a test such as "rate <= 0" does not catch it, and
  // infinity passes that test as well. Both need a refusal of their own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    ProcessSetup setup;
    tresult result;
  } cases[] = {
      {{kRealtime, kSample32, 512, 48000.0}, kResultOk},
      {{kOffline, kSample64, 4096, 96000.0}, kResultOk},
      {{kRealtime, 2, 512, 48000.0}, kResultFalse},
      {{kRealtime, kSample32, 0, 48000.0}, kResultFalse},
      {{kRealtime, kSample32, -512, 48000.0}, kResultFalse},
      {{kRealtime, kSample32, 512, 0.0}, kResultFalse},
      {{kRealtime, kSample32, 512, nan}, kResultFalse},
      {{kRealtime, kSample32, 512, std::numeric_limits<double>::infinity()}, kResultFalse}};
  // Copied per round because setupProcessing takes its argument by non-const reference and the
  // table is const.
  for (auto c : cases) {
    EXPECT_EQ(processor->setupProcessing(c.setup), c.result)
        << c.setup.symbolicSampleSize << " " << c.setup.maxSamplesPerBlock << " "
        << c.setup.sampleRate;
  }
  // Activation still succeeds after the six refused set-ups, which followed two accepted ones.
  EXPECT_EQ(component->setActive(1), kResultOk);
  EXPECT_EQ(processor->setProcessing(1), kNotImplemented);
  EXPECT_EQ(processor->setProcessing(0), kNotImplemented);
  EXPECT_EQ(component->setActive(0), kResultOk);
  EXPECT_EQ(processor->getLatencySamples(), 0u);
  EXPECT_EQ(processor->getTailSamples(), 0u);
  TUID cid = {};
  RoutingInfo in = {}, out = {};
  // The component answers for IEditController itself, so there is no separate controller class to
  // name.
  EXPECT_EQ(component->getControllerClassId(cid), kNotImplemented);
  EXPECT_EQ(component->setIoMode(kSimple), kNotImplemented);
  EXPECT_EQ(component->getRoutingInfo(in, out), kNotImplemented);
  EXPECT_EQ(component->setState(nullptr), kResultFalse);  // the state: VST3InstrumentProcessTest
  EXPECT_EQ(component->getState(nullptr), kResultFalse);
  component->terminate();
}

TEST_F(VantorelInstanceTest, UnitsAndTheProgramList) {
  Initialize();
  EXPECT_EQ(units->getUnitCount(), 1);
  UnitInfo unit;
  // The expected id is 0, so the structure is filled with a pattern first to prove that the field
  // is written.
  std::memset(&unit, 0x55, sizeof(unit));
  ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
  EXPECT_EQ(unit.id, 0);
  // In VST3, -1 stands for no parent here, and for no program list in programListId below.
  EXPECT_EQ(unit.parentUnitId, -1);
  EXPECT_EQ(Narrow(unit.name), "Root Unit");
  EXPECT_EQ(unit.programListId, -1);
  EXPECT_EQ(units->getUnitInfo(1, unit), kResultFalse);
  EXPECT_EQ(units->getProgramListCount(), 0);
  ProgramListInfo list;
  ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
  // The program calls below take this id and not the list's index. The allocation test sends its
  // preset change under the same number.
  EXPECT_EQ(list.id, 0x70727374);
  EXPECT_EQ(Narrow(list.name), "Factory Presets");
  EXPECT_EQ(list.programCount, 1);
  EXPECT_EQ(units->getProgramListInfo(1, list), kResultFalse);
  String128 name;
  ASSERT_EQ(units->getProgramName(0x70727374, 0, name), kResultOk);
  EXPECT_EQ(Narrow(name), "Init");
  // Program 1 is one past the only program, yet the call succeeds, whereas an unknown list id is
  // refused.
  ASSERT_EQ(units->getProgramName(0x70727374, 1, name), kResultOk);
  EXPECT_EQ(Narrow(name), "");
  EXPECT_EQ(units->getProgramName(1, 0, name), kResultFalse);
  EXPECT_EQ(units->getSelectedUnit(), 0);
  EXPECT_EQ(units->selectUnit(0), kNotImplemented);
  EXPECT_EQ(units->getProgramInfo(0x70727374, 0, "name", name), kNotImplemented);
  EXPECT_EQ(units->hasProgramPitchNames(0x70727374, 0), kNotImplemented);
  component->terminate();
}

TEST_F(VantorelInstanceTest, TheComponentHandlerIsHeldUntilReplacedOrTerminated) {
  Initialize();
  vst3_host::RecordingComponentHandler handler;
  // The handler's count follows the plug-in's hold: 1 once set, 0 after null replaces it, 1 when
  // set again, and 0 after terminate.
  ASSERT_EQ(controller->setComponentHandler(&handler), kResultOk);
  EXPECT_EQ(handler.References(), 1);
  ASSERT_EQ(controller->setComponentHandler(nullptr), kResultOk);
  EXPECT_EQ(handler.References(), 0);
  ASSERT_EQ(controller->setComponentHandler(&handler), kResultOk);
  // The handler is a local of this test, so the plug-in must let go of it here, before the body
  // ends.
  component->terminate();
  EXPECT_EQ(handler.References(), 0);
  // Setting parameters from the host tells the host nothing.
  EXPECT_TRUE(handler.Calls().empty());
}

TEST_F(VantorelInstanceTest, SecondaryControllerCalls) {
  // This extra reference ends with the test body, ahead of TearDown, so the final count still
  // reaches 0.
  Ref<IEditController2> controller2 = Query<IEditController2>(component.get());
  ASSERT_TRUE(controller2);
  EXPECT_EQ(controller2->setKnobMode(kLinearMode), kResultOk);
  // The argument 0 asks to open the help and not merely whether there is any. The answer is
  // kResultFalse either way for help and about box here, without initialize having run.
  EXPECT_EQ(controller2->openHelp(0), kResultFalse);
  EXPECT_EQ(controller2->openAboutBox(0), kResultFalse);
  EXPECT_EQ(controller->setComponentState(nullptr), kNotImplemented);
}

}  // namespace

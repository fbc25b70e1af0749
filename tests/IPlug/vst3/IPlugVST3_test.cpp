// The VST3 front-end's construction, identity and set-up: labels and connections, what
// initialize publishes for plug-ins of every shape, host identification, a second initialize,
// terminate, interfaces and reference counting.
#include <gtest/gtest.h>

#include <cstring>

#include "NChanDelayLine.h"
#include "RecordingVST3Plug.h"
#include "VST3TestHost.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::HostApplication;
using vst3_host::Narrow;
using vst3_host::Ref;

// Leaves initialize to the test, so that parameters can be changed, or the unpublished state read,
// before anything is published.
Ref<RecordingVST3Plug> Make(const RecordingVST3Plug::Config& config = {}) {
  return Ref<RecordingVST3Plug>(new RecordingVST3Plug(config));
}

// A failed getBusInfo is reported with its type, direction and index, and the test goes on with
// whatever info holds. Tests that depend on a bus being there assert getBusCount first.
BusInfo Bus(IComponent* component, MediaType type, BusDirection dir, int32 index) {
  BusInfo info = {};
  EXPECT_EQ(component->getBusInfo(type, dir, index, info), kResultOk) << type << dir << index;
  return info;
}

TEST(IPlugVST3Construction, ConnectsEveryChannelAndLabelsTheBuses) {
  auto plug = Make();
  EXPECT_EQ(plug->GetAPI(), kAPIVST3);
  for (int c = 0; c < 2; ++c) {
    EXPECT_TRUE(plug->IsInChannelConnected(c));
    EXPECT_TRUE(plug->IsOutChannelConnected(c));
  }
  // This has to stop the test on failure, because the next line dereferences the pointer; a
  // plug-in without inputs has no delay line at all.
  ASSERT_NE(plug->DelayLine(), nullptr);
  EXPECT_EQ(plug->DelayLine()->GetDelayFrames(), 0u);
  EXPECT_STREQ(plug->GetInputBusLabel(0), "Main Input");
  EXPECT_EQ(plug->InputBusLabelCount(), 1);
  EXPECT_STREQ(plug->GetOutputBusLabel(0), "Output 1");
  EXPECT_EQ(plug->OutputBusLabelCount(), 1);
  EXPECT_EQ(plug->GetSideChainChannels(), 0);
  EXPECT_FALSE(plug->GetSideChainActive());
  EXPECT_EQ(plug->GetTempo(), 0.0);  // no block has brought a context yet
  // Nothing is published before initialize.
  EXPECT_EQ(plug->getParameterCount(), 0);
  EXPECT_EQ(plug->getBusCount(kAudio, kInput), 0);
}

TEST(IPlugVST3Construction, LabelsOfOtherShapes) {
  RecordingVST3Plug::Config sixOut;
  // Six output channels give three labels, one for each pair, so index 2 is the last and reads
  // "Output 3".
  sixOut.channelIO = "0-6";
  auto instrument = Make(sixOut);
  EXPECT_STREQ(instrument->GetOutputBusLabel(0), "Output 1");
  EXPECT_STREQ(instrument->GetOutputBusLabel(2), "Output 3");
  EXPECT_EQ(instrument->OutputBusLabelCount(), 3);
  EXPECT_EQ(instrument->DelayLine(), nullptr);  // no inputs, no bypass delay

  RecordingVST3Plug::Config effect;
  effect.isInstrument = false;
  // Three inputs with one side-chain channel give a second input bus. As an effect, its output is
  // labelled plain "Output", without the number an instrument's carries.
  effect.channelIO = "3-2";
  effect.sideChainChannels = 1;
  effect.latency = 32;
  auto withSideChain = Make(effect);
  EXPECT_STREQ(withSideChain->GetInputBusLabel(1), "Aux Input");
  EXPECT_STREQ(withSideChain->GetOutputBusLabel(0), "Output");
  EXPECT_EQ(withSideChain->OutputBusLabelCount(), 1);
  // The bypass delay takes its length from the configured latency, so the dry signal would line up
  // with the processed one.
  EXPECT_EQ(withSideChain->DelayLine()->GetDelayFrames(), 32u);
}

TEST(IPlugVST3Initialize, PublishesTheInstrumentShape) {
  auto plug = Make();
  HostApplication host;
  ASSERT_EQ(plug->initialize(&host), kResultOk);

  ASSERT_EQ(plug->getBusCount(kAudio, kInput), 1);
  const BusInfo in = Bus(plug.get(), kAudio, kInput, 0);
  EXPECT_EQ(Narrow(in.name), "Main Input");
  EXPECT_EQ(in.channelCount, 2);
  EXPECT_EQ(in.busType, kMain);
  EXPECT_EQ(in.flags, BusInfo::kDefaultActive);
  EXPECT_EQ(in.mediaType, kAudio);
  EXPECT_EQ(in.direction, kInput);
  ASSERT_EQ(plug->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(Narrow(Bus(plug.get(), kAudio, kOutput, 0).name), "Output 1");
  ASSERT_EQ(plug->getBusCount(kEvent, kInput), 1);
  const BusInfo midi = Bus(plug.get(), kEvent, kInput, 0);
  EXPECT_EQ(Narrow(midi.name), "MIDI Input");
  EXPECT_EQ(midi.channelCount, 1);
  EXPECT_EQ(plug->getBusCount(kEvent, kOutput), 0);

  // 'prst' first, then the plug-in's parameters; an instrument has no bypass.
  ASSERT_EQ(plug->getParameterCount(), 5);
  ParameterInfo info = {};
  ASSERT_EQ(plug->getParameterInfo(0, info), kResultOk);
  EXPECT_EQ(info.id, kPresetParamID);
  EXPECT_EQ(Narrow(info.title), "Preset");
  EXPECT_EQ(info.stepCount, 1);
  // The comparison is for equality, so it also pins that the preset parameter is not marked as
  // automatable.
  EXPECT_EQ(info.flags, ParameterInfo::kIsProgramChange);
  EXPECT_EQ(info.unitId, kRootUnitId);
  EXPECT_EQ(info.defaultNormalizedValue, 0.0);
  EXPECT_EQ(plug->Published(kBypassParamID), nullptr);
  // The preset parameter takes index 0 and pushes the plug-in's own along by one, but their ids
  // stay their own indices: id 0 is found at index 1, id 3 at index 4.
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(plug->getParameterInfo(i + 1, info), kResultOk);
    EXPECT_EQ(info.id, static_cast<ParamID>(i));
    EXPECT_EQ(Narrow(info.title), "p" + std::to_string(i));
  }
  // Five parameters occupy indices 0 to 4, so 5 is the first one refused.
  EXPECT_EQ(plug->getParameterInfo(5, info), kResultFalse);
  EXPECT_EQ(plug->getParameterInfo(-1, info), kResultFalse);
  plug->terminate();
}

TEST(IPlugVST3Initialize, PublishesEveryParameterKindWithItsUnit) {
  RecordingVST3Plug::Config config;
  config.initParams = InitMixedParams;
  auto plug = Make(config);
  // This has to come before initialize, which publishes the flags. It is why the "Voices" row
  // expects flags of 0 while the other rows expect kCanAutomate.
  plug->GetParamAt(1)->SetAutomatable(false);
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  ASSERT_EQ(plug->getParameterCount(), 5);

  // One expected parameter. The position in the table is the parameter's id, and the published
  // index is one higher because the preset parameter comes first.
  struct Row {
    const char* title;
    const char* units;
    int32 stepCount;
    double defaultNormalized;
    UnitID unit;
    int32 flags;
    const char* listClass;  // the published object's class
  };
  const Row rows[] = {
      {"Gain", "dB", 0, 60.0 / 72.0, 1, ParameterInfo::kCanAutomate, "RangeParameter"},
      {"Voices", "", 0, 3.0 / 7.0, 2, 0, "RangeParameter"},
      {"Hold", "", 1, 0.0, 1, ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
       "StringListParameter"},
      {"Mode", "", 2, 0.0, kRootUnitId, ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
       "StringListParameter"},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].title);
    ParameterInfo info = {};
    ASSERT_EQ(plug->getParameterInfo(i + 1, info), kResultOk);
    EXPECT_EQ(info.id, static_cast<ParamID>(i));
    EXPECT_EQ(Narrow(info.title), rows[i].title);
    EXPECT_EQ(Narrow(info.units), rows[i].units);
    EXPECT_EQ(info.stepCount, rows[i].stepCount);
    // The defaults are quotients such as 60/72 = 0.8333..., which need not come out bit for bit
    // the same on both sides, hence the tolerance.
    EXPECT_NEAR(info.defaultNormalizedValue, rows[i].defaultNormalized, 1e-12);
    EXPECT_EQ(info.unitId, rows[i].unit);
    EXPECT_EQ(info.flags, rows[i].flags);
    // The class decides how a value is turned into text: parameters with the list flag must be
    // StringListParameter objects, and the others, with a step count of 0, RangeParameter objects.
    EXPECT_STREQ(plug->Published(i)->isA(), rows[i].listClass);
  }
  // Units number the groups from 1 in the order parameters first name them.
  EXPECT_EQ(plug->ParamGroupCount(), 2);
  // A list parameter's entries are the display texts of its values.
  String128 text = {};
  // The qualified name calls the base class's version without virtual dispatch, so the text comes
  // from the published list object. "Mode" has a step count of 2 and so three entries; 0.5 times 3
  // is 1.5, cut to entry 1, the middle one.
  ASSERT_EQ(plug->EditController::getParamStringByValue(3, 0.5, text), kResultOk);
  EXPECT_EQ(Narrow(text), "Mid");
  plug->terminate();
}

TEST(IPlugVST3Initialize, PublishesAnEffectWithBypassAndSideChain) {
  RecordingVST3Plug::Config config;
  config.isInstrument = false;
  config.doesMidi = false;
  config.channelIO = "4-2";
  config.sideChainChannels = 3;  // more than a side chain may have: two are kept
  config.nPresets = 0;
  auto plug = Make(config);
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  EXPECT_EQ(plug->GetSideChainChannels(), 2);
  ASSERT_EQ(plug->getBusCount(kAudio, kInput), 2);
  const BusInfo main = Bus(plug.get(), kAudio, kInput, 0);
  EXPECT_EQ(main.channelCount, 1);  // four inputs less the three the constructor was given
  const BusInfo aux = Bus(plug.get(), kAudio, kInput, 1);
  EXPECT_EQ(Narrow(aux.name), "Aux Input");
  EXPECT_EQ(aux.busType, kAux);
  // Unlike the main input, which carries kDefaultActive, the side chain starts inactive until the
  // host turns it on.
  EXPECT_EQ(aux.flags, 0u);
  EXPECT_EQ(aux.channelCount, 2);
  const BusInfo out = Bus(plug.get(), kAudio, kOutput, 0);
  EXPECT_EQ(Narrow(out.name), "Output");
  EXPECT_EQ(out.channelCount, 2);
  // With doesMidi off no event bus is published, where the default instrument has one.
  EXPECT_EQ(plug->getBusCount(kEvent, kInput), 0);

  // No presets: no 'prst'; an effect: 'bpas' first.
  ASSERT_EQ(plug->getParameterCount(), 5);
  ParameterInfo info = {};
  ASSERT_EQ(plug->getParameterInfo(0, info), kResultOk);
  EXPECT_EQ(info.id, kBypassParamID);
  EXPECT_EQ(Narrow(info.title), "Bypass");
  EXPECT_EQ(info.flags, 0x10009);
  EXPECT_EQ(info.stepCount, 1);
  String128 text = {};
  // Asks the published object itself, so the word comes from its own list of entries.
  plug->Published(kBypassParamID)->toString(1.0, text);
  EXPECT_EQ(Narrow(text), "on");
  plug->terminate();
}

TEST(IPlugVST3Initialize, IdentifiesTheHostByItsName) {
  // An empty name still counts as an answer from a host, so it gives kHostUnknown;
  // kHostUnidentified is kept for contexts that can't be asked for a name.
  const struct {
    const char* name;
    EHost host;
  } cases[] = {{"Cubase", kHostCubase},
               {"REAPER", kHostReaper},
               {"Steinberg VST3PluginTestHost", kHostVST3TestHost},
               {"Some Other Host", kHostUnknown},
               {"", kHostUnknown}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto plug = Make();
    // The host lives on the stack and is declared after the plug-in, so it is destroyed first. The
    // plug-in holds a reference to it until terminate, which must therefore run before the scope
    // ends.
    HostApplication host(c.name);
    ASSERT_EQ(plug->initialize(&host), kResultOk);
    EXPECT_EQ(plug->HostCode(), c.host);
    EXPECT_EQ(plug->HostVersionWord(), 0);
    EXPECT_EQ(host.NameRequests(), 1);
    // The context is kept (one reference) until terminate; the host interface is not.
    EXPECT_EQ(host.References(), 1);
    plug->terminate();
    // The count covers just the references others have taken, so it ends at 0 and not at 1.
    EXPECT_EQ(host.References(), 0);
  }
}

TEST(IPlugVST3Initialize, WithoutAHostApplicationTheHostStaysUnidentified) {
  auto plug = Make();
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  EXPECT_EQ(plug->HostCode(), kHostUnidentified);
  EXPECT_EQ(plug->getBusCount(kAudio, kOutput), 1);
  plug->terminate();

  // A context that is not null but offers no host application: everything is published as usual
  // and the host stays unidentified. The same plug-in is reused, which the terminate above makes
  // possible.
  vst3_host::BareContext bare;
  ASSERT_EQ(plug->initialize(&bare), kResultOk);
  EXPECT_EQ(plug->HostCode(), kHostUnidentified);
  EXPECT_EQ(plug->getParameterCount(), 5);
  plug->terminate();
  EXPECT_EQ(bare.References(), 0);
}

TEST(IPlugVST3Initialize, RestoresPresetZeroAndTellsThePlugInTheHostIsKnown) {
  auto plug = Make();
  plug->GetParamAt(2)->SetPlainValue(0.9);
  // Drops the events recorded so far, among them any from the line above, so that the counts below
  // belong to initialize alone.
  plug->ClearEvents();
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  EXPECT_EQ(plug->GetParamAt(2)->GetPlainValue(), 0.5);
  EXPECT_EQ(plug->EventsOf(RecordingVST3Plug::Call::kOnHostIdentified).size(), 1u);
  // Restoring the preset notifies the plug-in once for each of its four parameters, including
  // those whose value was not changed beforehand.
  EXPECT_EQ(plug->EventsOf(RecordingVST3Plug::Call::kOnParamChange).size(), 4u);
  plug->terminate();
}

// A second initialize, with or without a context the first time, publishes nothing new and
// answers kResultFalse; it still identifies the host and restores preset 0.
TEST(IPlugVST3Initialize, ASecondCallPublishesNothingNew) {
  for (bool firstHadContext : {true, false}) {
    SCOPED_TRACE(firstHadContext ? "first with a context" : "first without a context");
    auto plug = Make();
    HostApplication first("Cubase");
    ASSERT_EQ(plug->initialize(firstHadContext ? &first : nullptr), kResultOk);
    HostApplication second("REAPER");
    // A value other than the preset's 0.5 makes the restore visible, although this initialize
    // answers kResultFalse.
    plug->GetParamAt(1)->SetPlainValue(0.1);
    EXPECT_EQ(plug->initialize(&second), kResultFalse);
    EXPECT_EQ(plug->getParameterCount(), 5);
    EXPECT_EQ(plug->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(plug->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(plug->getBusCount(kEvent, kInput), 1);
    EXPECT_EQ(plug->getUnitCount(), 1);
    // The host code follows the latest call, while the context kept is still that of the first.
    EXPECT_EQ(plug->HostCode(), kHostReaper);
    EXPECT_EQ(plug->GetParamAt(1)->GetPlainValue(), 0.5);
    // The first context stays the one kept; the second is not held.
    EXPECT_EQ(plug->getHostContext(), firstHadContext ? &first : nullptr);
    EXPECT_EQ(second.References(), 0);
    plug->terminate();
    EXPECT_EQ(first.References(), 0);
  }
}

TEST(IPlugVST3Initialize, TerminateTakesThePublishedPartsBackAndAllowsANewStart) {
  RecordingVST3Plug::Config config;
  config.initParams = InitMixedParams;
  auto plug = Make(config);
  RecordingVST3Plug* raw = plug.get();
  ASSERT_EQ(raw->initialize(nullptr), kResultOk);
  // Moves the parameter off its default so that the value read after terminate can be told from a
  // fresh one.
  raw->setParamNormalized(0, 0.25);
  EXPECT_EQ(raw->terminate(), kResultOk);
  EXPECT_EQ(raw->getParameterCount(), 0);
  EXPECT_EQ(raw->getBusCount(kAudio, kInput), 0);
  EXPECT_EQ(raw->getBusCount(kEvent, kInput), 0);
  // The plug-in's own parameters and groups remain.
  EXPECT_DOUBLE_EQ(raw->getParamNormalized(0), 0.25);
  EXPECT_EQ(raw->ParamGroupCount(), 2);
  ASSERT_EQ(raw->initialize(nullptr), kResultOk);
  EXPECT_EQ(raw->getParameterCount(), 5);
  // The root and the two groups make 3; groups added again by the second initialize would have
  // given 5.
  EXPECT_EQ(raw->getUnitCount(), 3);  // the groups were not appended twice
  raw->terminate();
}

// Which interfaces are answered and refused is pinned through the module (tests/hosts); here the
// answers' bookkeeping.
TEST(IPlugVST3Identity, AnswersAddAReferenceAndRefusalsClearThePointer) {
  auto plug = Make();
  // The test compares against this starting count, so it does not depend on how many references
  // the holder itself has.
  const uint32 before = plug->RefCount();
  void* obj = nullptr;
  ASSERT_EQ(plug->queryInterface(IUnitInfo::iid, &obj), kResultOk);
  // With several base interfaces a pointer's address depends on the base it is cast to, so the
  // answer must be exactly the IUnitInfo part of the object.
  EXPECT_EQ(obj, static_cast<IUnitInfo*>(plug.get()));
  EXPECT_EQ(plug->RefCount(), before + 1);
  static_cast<IUnitInfo*>(obj)->release();
  // A pointer that is not null beforehand shows that a refusal writes null to it and doesn't
  // merely leave it alone.
  obj = reinterpret_cast<void*>(1);
  // Refused although the class does derive from IConnectionPoint, as the casts in the next test
  // show.
  EXPECT_EQ(plug->queryInterface(IConnectionPoint::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(plug->RefCount(), before);
  EXPECT_EQ(plug->queryInterface(FUnknown::iid, nullptr), kInvalidArgument);
  EXPECT_EQ(plug->queryInterface(nullptr, &obj), kInvalidArgument);
}

TEST(IPlugVST3Identity, EveryInterfaceSharesOneCountAndOneFUnknown) {
  // The counter is static and other tests destroy plug-ins too, so it is reset before use.
  RecordingVST3Plug::destroyedCount = 0;
  // A raw pointer with its first reference, so that the test alone decides when the last one goes.
  IPlugVST3* plug = new RecordingVST3Plug();
  // FUnknown is reached through several bases, so a direct conversion would be ambiguous; each
  // cast picks one path, and the six pointers may differ in address.
  FUnknown* interfaces[] = {
      static_cast<IComponent*>(plug),      static_cast<IAudioProcessor*>(plug),
      static_cast<IEditController*>(plug), static_cast<IEditController2*>(plug),
      static_cast<IUnitInfo*>(plug),       static_cast<IConnectionPoint*>(plug)};
  uint32 expected = 1;
  void* identity = nullptr;
  ASSERT_EQ(plug->queryInterface(FUnknown::iid, &identity), kResultOk);
  ++expected;
  EXPECT_EQ(identity, static_cast<IAudioProcessor*>(plug));
  for (FUnknown* unknown : interfaces) {
    // The count is 2 here, from the construction and the identity query, so the six calls answer 3
    // to 8 if they all share one counter.
    EXPECT_EQ(unknown->addRef(), ++expected);
    void* same = nullptr;
    ASSERT_EQ(unknown->queryInterface(FUnknown::iid, &same), kResultOk);
    EXPECT_EQ(same, identity);
    // Gives back the reference the query just took, which returns the count to the value before
    // it.
    EXPECT_EQ(static_cast<FUnknown*>(same)->release(), expected);
  }
  // Runs the count back from 8 to 2, leaving the identity query's reference and the first one.
  for (FUnknown* unknown : interfaces) EXPECT_EQ(unknown->release(), --expected);
  EXPECT_EQ(static_cast<FUnknown*>(identity)->release(), 1u);
  EXPECT_EQ(RecordingVST3Plug::destroyedCount, 0);
  // The last release goes through a secondary base and must still destroy the whole object; plug
  // must not be used after it.
  EXPECT_EQ(static_cast<IUnitInfo*>(plug)->release(), 0u);
  EXPECT_EQ(RecordingVST3Plug::destroyedCount, 1);
}

TEST(IPlugVST3Identity, ClassNames) {
  auto plug = Make();
  EXPECT_STREQ(plug->isA(), "IPlugVST3");
  EXPECT_TRUE(plug->isTypeOf("IPlugVST3", false));
  // With false as the second argument just the class's own name matches; left out, the base
  // classes are searched as well.
  EXPECT_FALSE(plug->isTypeOf("SingleComponentEffect", false));
  for (const char* base :
       {"IPlugVST3", "SingleComponentEffect", "EditController", "ComponentBase", "FObject"}) {
    EXPECT_TRUE(plug->isTypeOf(base)) << base;
  }
  EXPECT_FALSE(plug->isTypeOf("Parameter"));
  EXPECT_FALSE(plug->isTypeOf(nullptr));
}

}  // namespace

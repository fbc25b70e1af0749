// Construction, identity and the host's set-up of the VST3 front-end: initialize publishes the
// buses and the host-visible parameters, terminate takes them back.
#include "IPlugVST3.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "NChanDelayLine.h"
#include "UString.h"
#include "vst3_host.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int kBusLabelSize = 32;
constexpr int kHostNameSize = 128;
constexpr int kMaxSideChainChannels = 2;

// A VST3 text of at most 127 characters from an 8-bit one, one code unit per character.
struct WideText {
  // The units last only as long as this object. A temporary is enough for a call that uses the
  // text before returning; a pointer used by later statements needs a named WideText.
  explicit WideText(const char* text) { UString(units, 128).fromAscii(text); }
  String128 units;
};

}  // namespace

// PublishBuses relies on kEmpty being 0: a main input of no channels, or of 7 and more, tests
// false there and gets no bus.
SpeakerArrangement SpeakerArrangementForChannels(int nChannels) {
  switch (nChannels) {
    case 1:
      return SpeakerArr::kMono;
    case 2:
      return SpeakerArr::kStereo;
    case 3:
      return SpeakerArr::k30Music;
    case 4:
      return SpeakerArr::kBFormat1stOrder;
    case 5:
      return SpeakerArr::k50;
    case 6:
      return SpeakerArr::k51;
    default:
      return SpeakerArr::kEmpty;
  }
}

IPlugVST3::IPlugVST3(IPlugInstanceInfo, int nParams, const char* channelIOStr, int nPresets,
                     const char* effectName, const char* productName, const char* makerName,
                     int version, int uniqueID, int makerID, int latency, bool doesMidi,
                     bool doesChunks, bool isInstrument, int sideChainChannels)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, makerName, version,
                uniqueID, makerID, latency, doesMidi, doesChunks, isInstrument, kAPIVST3),
      SideChainChannels(sideChainChannels) {
  // Transport queries may come before the first block, so they must find zeros here.
  std::memset(&LastContext, 0, sizeof(LastContext));
  const int nIn = GetInChannelCount();
  const int nOut = GetOutChannelCount();
  SetInputChannelConnections(0, nIn, true);
  SetOutputChannelConnections(0, nOut, true);
  // Without inputs there is nothing to delay and LatencyDelay is left unset; a failed allocation
  // leaves it null, so users of it must test it first.
  if (nIn > 0) {
    LatencyDelay = new (std::nothrow) NChanDelayLine(nIn, nOut);
    if (LatencyDelay) LatencyDelay->SetDelay(Latency);
  }
  SetInputBusLabel(0, "Main Input");
  if (SideChainChannels) SetInputBusLabel(1, "Aux Input");
  if (GetIsInstrument()) {
    // One label per stereo pair, counted just as PublishBuses counts its buses: 4 outputs give
    // buses 0 and 1, 5 outputs give 0, 1 and 2. Change both loops together.
    for (int bus = 0; 2 * bus < nOut; ++bus) {
      char label[kBusLabelSize];
      std::snprintf(label, sizeof(label), "Output %i", bus + 1);
      SetOutputBusLabel(bus, label);
    }
  } else {
    SetOutputBusLabel(0, "Output");
  }
}

IPlugVST3::~IPlugVST3() { OpenViews.Resize(0); }

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID _iid, void** obj) {
  if (!obj || !_iid) return kInvalidArgument;
  if (iidEqual(_iid, IUnitInfo::iid)) return answer(static_cast<IUnitInfo*>(this), obj);
  return SingleComponentEffect::queryInterface(_iid, obj);
}

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context) {
  // A second call keeps what the first published: no bus or parameter appears twice.
  const tresult result = SingleComponentEffect::initialize(context);
  // Held until return, so identification, publishing and the preset restore are one step for other
  // threads that take the mutex.
  WDL_MutexLock lock(&InstanceMutex);
  IdentifyHost(context);
  // Only publishing depends on the result. A repeated call still identifies the host and goes back
  // to preset 0.
  if (result == kResultOk) {
    PublishBuses();
    PublishParameters();
  }
  OnHostIdentified();
  RestorePreset(0);
  return result;
}

tresult PLUGIN_API IPlugVST3::terminate() {
  OpenViews.Resize(0);
  return SingleComponentEffect::terminate();
}

void IPlugVST3::IdentifyHost(FUnknown* context) {
  // A null result, from a context without this interface, leaves the host unset.
  IPtr<IHostApplication> host = queryInterfaceOf<IHostApplication>(context);
  if (!host) return;
  // Zeroed first, because the result of getName is not checked: a call that writes nothing yields
  // an empty name.
  String128 name = {};
  host->getName(name);
  name[kHostNameSize - 1] = 0;  // a host that fills the whole field still ends it here
  char narrow[kHostNameSize];
  UString(name, kHostNameSize).toAscii(narrow, kHostNameSize);
  // IHostApplication offers a name but no version, hence the 0.
  SetHost(narrow, 0);
}

void IPlugVST3::PublishBuses() {
  const int nIn = GetInChannelCount();
  const int nOut = GetOutChannelCount();
  // The plug-in's input count includes the side chain: 4 inputs with 2 of them side chain make a
  // stereo main bus, 2 with 2 make none.
  const SpeakerArrangement mainIn = SpeakerArrangementForChannels(nIn - SideChainChannels);
  if (mainIn) addAudioInput(WideText(GetInputBusLabel(0)).units, mainIn);
  if (GetIsInstrument()) {
    for (int bus = 0; 2 * bus < nOut; ++bus) {
      addAudioOutput(WideText(GetOutputBusLabel(bus)).units, SpeakerArr::kStereo);
    }
  } else {
    addAudioOutput(WideText(GetOutputBusLabel(0)).units, SpeakerArrangementForChannels(nOut));
  }
  // Added after the main input, since bus order is index order: the main bus is 0 and this one 1,
  // as their labels are numbered.
  if (SideChainChannels) {
    // The limit is stored back into the member, so later readers see the published width.
    if (SideChainChannels > kMaxSideChainChannels) SideChainChannels = kMaxSideChainChannels;
    addAudioInput(WideText(GetInputBusLabel(1)).units,
                  SpeakerArrangementForChannels(SideChainChannels), kAux, 0);
  }
  if (GetDoesMIDI()) addEventInput(u"MIDI Input", 1);
}

void IPlugVST3::PublishParameters() {
  if (GetPresetCount() > 0) {
    // The step count is the number of presets, not one less. With 4 presets, programs 0 to 3 sit
    // at 0, 0.25, 0.5 and 0.75, and 1 chooses none.
    parameters.addParameter(new (std::nothrow)
                                Parameter(u"Preset", kPresetParamID, nullptr, 0.0, GetPresetCount(),
                                          ParameterInfo::kIsProgramChange, kRootUnitId));
  }
  if (!GetIsInstrument()) {
    auto* bypass = new (std::nothrow) StringListParameter(
        u"Bypass", kBypassParamID, nullptr,
        ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass,
        kRootUnitId);
    if (bypass) {
      // Position gives the meaning: the first text is value 0, the second value 1.
      bypass->appendString(u"off");
      bypass->appendString(u"on");
    }
    parameters.addParameter(bypass);
  }
  for (int i = 0; i < GetParamCount(); ++i) {
    const IParam* param = GetParamAt(i);
    const char* group = param->GetParamGroupForHost();
    // Units are numbered as groups first appear in this loop, so parameter order decides unit
    // identifiers. A null or empty group stays in the root unit.
    const UnitID unit = group && group[0] ? AddParamGroup(group) : kRootUnitId;
    const int32 flags = param->IsAutomatable() ? ParameterInfo::kCanAutomate : 0;
    const WideText title(param->GetNameForHost());
    const WideText units(param->GetLabelForHost());
    // Hosts save automation under this identifier, so moving a parameter to another index
    // redirects what existing projects recorded.
    const ParamID tag = static_cast<ParamID>(i);
    switch (param->GetValueKind()) {
      case IParam::kTypeDouble:
      case IParam::kTypeInt: {
        double minValue = 0.0, maxValue = 0.0;
        param->GetBounds(&minValue, &maxValue);
        // Bounds and default are plain values, not normalised ones. The 0 after the default is the
        // step count, meaning continuous, for integer parameters too.
        auto* range =
            new (std::nothrow) RangeParameter(title.units, tag, units.units, minValue, maxValue,
                                              param->GetDefaultValue(), 0, flags, unit);
        if (range) range->setPrecision(param->GetDisplayPrecision());
        parameters.addParameter(range);
        break;
      }
      case IParam::kTypeBool:
      case IParam::kTypeEnum: {
        auto* list = new (std::nothrow) StringListParameter(title.units, tag, units.units,
                                                            flags | ParameterInfo::kIsList, unit);
        if (list) {
          // Each text adds a step, its index being the plain value: 3 texts lie at 0, 0.5 and 1.
          for (int value = 0; value < param->GetNDisplayTexts(); ++value) {
            list->appendString(WideText(param->GetDisplayText(value)).units);
          }
        }
        parameters.addParameter(list);
        break;
      }
      // Not published, yet its index is used up: if parameter 2 is of this kind, the host sees
      // identifiers 0, 1 and 3. Its group has already been given a unit above.
      case IParam::kTypeNone:
        break;
    }
  }
}

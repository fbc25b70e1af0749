#include "Vantorel.h"

#include "IGraphics.h"

namespace {

constexpr int kEngineVectorSize = 1024;
constexpr double kParamStep = 0.00001;
constexpr int kUniqueID = MakeFourCC("Tvq3");
constexpr int kMakerID = MakeFourCC("Tavd");
constexpr int kVersion = 0x10002;
// The voice's parameters: MIDI plays them, a restore leaves them.
constexpr int kVoiceParams[] = {Vantorel::kVoice00_NoteGate, Vantorel::kVoice00_NoteNumber,
                                Vantorel::kVoice00_NoteRetrig, Vantorel::kVoice00_NoteVelocity};
constexpr int kNumVoiceParams = sizeof(kVoiceParams) / sizeof(kVoiceParams[0]);

}  // namespace

Vantorel::Vantorel(IPlugInstanceInfo instanceInfo)
    : VantorelFrontEnd(instanceInfo, kNumParams, "2-2", 1, "Vantorel", "", "TavoAudio", kVersion, kUniqueID,
                       kMakerID, 0, true, false, true, 0) {
  EngineState = gen_exported::create(GetSampleRate(), kEngineVectorSize);
  InitParamsFromEngine();
  StoredFactoryIndex = 0.0f;
  TAInitVoicesStructures();
  TACreateGUI();
  MakeDefaultPreset("Init", 1);
}

Vantorel::~Vantorel() { gen_exported::destroy(EngineState); }

// The host sees the engine's own names, ranges and defaults. A one-value engine range is widened
// by the parameter model to one step, so the host still gets a range.
void Vantorel::InitParamsFromEngine() {
  if (!EngineState) return;
  for (int i = 0; i < kNumParams; ++i) {
    const EngineParamEntry& entry = EngineState->Params[i];
    IParam* param = GetParamAt(i);
    param->InitDouble(entry.Name, entry.DefaultValue, entry.Minimum, entry.Maximum, kParamStep, entry.Units, "",
                      1.0);
    param->SetMetaParam(true);
  }
}

void Vantorel::Reset() {
  WDL_MutexLock lock(&InstanceMutex);
  if (EngineState) {
    EngineState->SampleRate = GetSampleRate();
    gen_exported::reset(EngineState);
  }
  // A reset returns the engine to its defaults: it gets every value again.
  for (int i = 0; i < kNumParams; ++i) gen_exported::setparameter(EngineState, i, PlainValue(i), nullptr);
  WriteParam(kPresetSelector, 0);
  MidiQueue.SetBlockCapacity(GetBlockSize());
  TAInitVoicesStructures();
}

void Vantorel::OnParamChange(int paramIdx) {
  WDL_MutexLock lock(&InstanceMutex);
  const IParam* param = GetParamAt(paramIdx);
  if (!param) return;
  gen_exported::setparameter(EngineState, paramIdx, param->GetPlainValue(), nullptr);
  // Hosts, restores and re-initialisation change these indices too: only the editor's arrows,
  // buttons and menu read or write preset files.
  if (ParamChangeFromGUI) RunPresetCommand(paramIdx);
}

// A note is an event, not a setting. The voice's values stay in the state chunk, whose layout
// saved projects and files rely on, but a restore leaves the voice as it is: a project saved
// while a key was down must not reopen with the note sounding and no key to release it.
int Vantorel::UnserializeState(ByteChunk* chunk, int startPos) {
  WDL_MutexLock lock(&InstanceMutex);
  double voice[kNumVoiceParams];
  for (int i = 0; i < kNumVoiceParams; ++i) voice[i] = PlainValue(kVoiceParams[i]);
  const int pos = VantorelFrontEnd::UnserializeState(chunk, startPos);
  for (int i = 0; i < kNumVoiceParams; ++i) WriteParam(kVoiceParams[i], voice[i]);
  return pos;
}

void Vantorel::RunPresetCommand(int paramIdx) {
  switch (paramIdx) {
    // The arrows are momentary: a press sends 1, the release 0, so a click steps once.
    case kPresetBackward:
      if (PlainValue(kPresetBackward) == 1.0) StepToFactoryItem(-1);
      break;
    case kPresetForward:
      if (PlainValue(kPresetForward) == 1.0) StepToFactoryItem(+1);
      break;
    // The file selectors toggle their value on every use: any value is a use.
    case kPresetLoad:
      TAPresetLoad();
      break;
    case kPresetSave:
      TAPresetSave();
      break;
    case kPresetSelector:
      TAInitVoicesStructures();
      LoadChosenFactoryItem();
      break;
    default:
      break;
  }
}

// The arrows step from where the last preset command ended, not from the selector, which is
// back at 0 after every command.
void Vantorel::StepToFactoryItem(int step) {
  TAInitVoicesStructures();
  WriteParam(kPresetSelector, StoredFactoryIndex);
  if (step < 0) {
    TAPresetBackward();
  } else {
    TAPresetForward();
  }
  LoadChosenFactoryItem();
}

void Vantorel::LoadChosenFactoryItem() {
  TAPresetAssignFactoryItem();
  TAPresetLoad();
  StoredFactoryIndex = static_cast<float>(PlainValue(kPresetSelector));
  WriteParam(kPresetSelector, 0);
}

void Vantorel::WriteParam(int paramIdx, double value) {
  gen_exported::setparameter(EngineState, paramIdx, value, nullptr);
  GetParamAt(paramIdx)->SetPlainValue(value);
}

// The entry glue of the Audio Unit bundle and of the VST3 module.
#define PLUG_CLASS_NAME Vantorel
#define PLUG_MFR "TavoAudio"
#define PLUG_URL_STR "https://www.tavoaudio.com"
#define PLUG_EMAIL_STR "contact@tavoaudio.com"
#define PLUG_NAME "Vantorel"
#define PLUG_VERSION_STR "1.0.2"
#define PLUG_VST3_SUBCATEGORIES "Instrument|Synth"
// "VANT", "OREL", then the maker and plug-in codes 'Tavd' and 'Tvq3'.
#define PLUG_VST3_CLASS_UID 0x56414E54, 0x4F52454C, kMakerID, kUniqueID
#define PLUG_ENTRY Vantorel_Entry
#define PLUG_VIEW_ENTRY Vantorel_ViewEntry
#define PLUG_BUNDLE_ID "com.tavoaudio.audiounit.Vantorel"
#define PLUG_VIEW_FACTORY_CLASS_NAME "Vantorel_View"
#include "IPlug_include_in_plug_src.h"

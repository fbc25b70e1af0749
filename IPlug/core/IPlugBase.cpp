// Construction, destruction, virtual defaults, identity and the editor of IPlugBase.
#include "IPlugBase.h"

#include <cstdio>
#include <cstring>

#include "IGraphics.h"
#include "Log.h"
#include "NChanDelayLine.h"

namespace {
// Fits the longest text GetVersionStr can make: "v-32768.255.255" takes 15 characters and a
// terminator.
constexpr int kVersionTextSize = 32;

// Hands a new item to an owning list. When the list cannot take it, the item is deleted here, so
// it never leaks, and the list stays shorter than the caller asked for.
template <class T>
void AddOwned(WDL_PtrList<T>& list, T* item) {
  if (!list.Add(item)) delete item;
}
}  // namespace

// For example, 0x00010A05 splits into major 1, minor 10 and bugfix 5.
void GetVersionParts(int version, int* major, int* minor, int* bugfix) {
  *major = version >> 16;
  *minor = (version & 0x0000FF00) >> 8;
  *bugfix = version & 0x000000FF;
}

// Two decimal digits each go to minor and bugfix: 0x00010A05 becomes 10000 + 1000 + 5 = 11005. The
// digits read back unambiguously only while both parts stay below 100.
int GetDecimalVersion(int version) {
  int major = 0, minor = 0, bugfix = 0;
  GetVersionParts(version, &major, &minor, &bugfix);
  return major * 10000 + minor * 100 + bugfix;
}

void GetVersionStr(int version, char* out) {
  int major = 0, minor = 0, bugfix = 0;
  GetVersionParts(version, &major, &minor, &bugfix);
  std::snprintf(out, kVersionTextSize, "v%d.%d.%d", major, minor, bugfix);
}

IPlugBase::IPlugBase(int nParams, const char* channelIOString, int nPresets, const char* effectName,
                     const char* productName, const char* makerName, int version, int uniqueID,
                     int makerID, int latency, bool doesMIDI, bool doesChunks, bool isInstrument,
                     EAPI api)
    : UniqueID(uniqueID),
      MakerID(makerID),
      Version(version),
      API(api),
      DoesChunks(doesChunks),
      IsInstrument(isInstrument),
      DoesMIDI(doesMIDI),
      Latency(latency) {
  Trace(__FUNCTION__, __LINE__, "%s:%s", effectName, CurrentTime());
  // An item that cannot be added is dropped, so later code must loop to GetParamCount() or
  // GetPresetCount() and not to the numbers passed in here.
  for (int i = 0; i < nParams; ++i) AddOwned(Params, new IParam);
  for (int i = 0; i < nPresets; ++i) AddOwned(Presets, new IPreset);
  CopyBounded(EffectName, effectName, kNameFieldSize);
  CopyBounded(ProductName, productName, kNameFieldSize);
  CopyBounded(MakerName, makerName, kNameFieldSize);
  ParseChannelIO(channelIOString);
}

// Records each space-separated "in-out" layout and builds enough channels for the widest one. The
// two maxima are taken independently: "1-2 2-1" gives two inputs and two outputs although no
// single layout has both. A null string skips the loop and builds no channels.
void IPlugBase::ParseChannelIO(const char* channelIOString) {
  int maxIn = 0, maxOut = 0;
  for (const char* segment = channelIOString; segment;) {
    int nIn = 0, nOut = 0;
    // Both counts start at 0 for each segment, so a number that cannot be read counts as 0 and
    // does not carry over from the previous layout.
    std::sscanf(segment, "%d-%d", &nIn, &nOut);
    AddOwned(ChannelIOPairs, new ChannelIO{nIn, nOut});
    if (nIn > maxIn) maxIn = nIn;
    if (nOut > maxOut) maxOut = nOut;
    segment = std::strchr(segment, ' ');
    if (segment) ++segment;
  }
  BuildChannels(maxIn, maxOut);
}

void IPlugBase::BuildChannels(int nIn, int nOut) {
  // The channel records point into these arrays, so they are sized once, here.
  if (!InputData.Resize(nIn)) nIn = 0;
  // Without its pointer array a side gets no channels at all, since every channel record needs a
  // slot to point to.
  if (!OutputData.Resize(nOut)) nOut = 0;
  for (int i = 0; i < nIn; ++i) {
    InChannel* channel = new InChannel;
    // The record keeps the address of the slot, not of a buffer, so a buffer pointer later written
    // through Source is what InputData[i] holds.
    channel->Source = InputData.Get() + i;
    *channel->Source = nullptr;
    AddOwned(InChannels, channel);
  }
  for (int i = 0; i < nOut; ++i) {
    OutChannel* channel = new OutChannel;
    channel->Dest = OutputData.Get() + i;
    *channel->Dest = nullptr;
    AddOwned(OutChannels, channel);
  }
}

// ParamGroups is not emptied with the others because it only refers to texts owned elsewhere.
IPlugBase::~IPlugBase() {
  delete Graphics;
  Graphics = nullptr;
  Params.Empty(true);
  Presets.Empty(true);
  InChannels.Empty(true);
  OutChannels.Empty(true);
  ChannelIOPairs.Empty(true);
  InputBusLabels.Empty(true);
  OutputBusLabels.Empty(true);
  delete LatencyDelay;
  LatencyDelay = nullptr;
}

void IPlugBase::Reset() { WDL_MutexLock lock(&InstanceMutex); }

// Callers already hold the instance mutex here, so this lock nests on the same thread and counts
// on the mutex being re-entrant.
void IPlugBase::OnParamChange(int) { WDL_MutexLock lock(&InstanceMutex); }

void IPlugBase::OnActivate(bool) { WDL_MutexLock lock(&InstanceMutex); }

void IPlugBase::ProcessMidiMsg(IMidiMsg* msg) { SendMidiMsg(msg); }

bool IPlugBase::SendMidiMsgs(WDL_TypedBuf<IMidiMsg>* msgs) {
  bool allSent = true;
  for (int i = 0; i < msgs->GetSize(); ++i) {
    // A message the host refused does not hold back the ones after it.
    if (!SendMidiMsg(msgs->Get() + i)) allSent = false;
  }
  return allSent;
}

bool IPlugBase::MidiNoteName(int, char* name) {
  name[0] = 0;
  return false;
}

int IPlugBase::GetEffectVersion(bool decimal) const {
  return decimal ? GetDecimalVersion(Version) : Version;
}

void IPlugBase::GetEffectVersionStr(char* out) const { GetVersionStr(Version, out); }

int IPlugBase::GetHostVersion(bool decimal) {
  GetHost();  // lets a front-end identify the host first
  return decimal ? GetDecimalVersion(HostVersion) : HostVersion;
}

void IPlugBase::GetHostVersionStr(char* out) {
  // Must come before HostVersion is read, because identifying the host may be what sets it through
  // SetHost.
  GetHost();
  GetVersionStr(HostVersion, out);
}

const char* IPlugBase::GetAPIString() {
  // Asks the virtual GetAPI, not the API field, so a front-end's override decides the text.
  switch (GetAPI()) {
    case kAPIVST2:
      return "VST2";
    case kAPIVST3:
      return "VST3";
    case kAPIAU:
      return "AU";
    case kAPIRTAS:
      return "RTAS";
    case kAPIAAX:
      return "AAX";
    case kAPISA:
      return "Standalone";
  }
  return "";
}

const char* IPlugBase::GetArchString() const { return sizeof(void*) == 8 ? "x64" : "x86"; }

void IPlugBase::SetHost(const char* name, int version) {
  Host = LookUpHost(name);
  HostVersion = version;
}

double IPlugBase::GetSamplesPerBeat() {
  const double tempo = GetTempo();
  // At 44100 Hz and 120 beats per minute this is 44100 * 60 / 120 = 22050 samples. A tempo of zero
  // or less answers 0 and avoids the division.
  return tempo > 0.0 ? SampleRate * 60.0 / tempo : 0.0;
}

bool IPlugBase::LegalIO(int nIn, int nOut) const {
  for (int i = 0; i < ChannelIOPairs.GetSize(); ++i) {
    const ChannelIO* pair = ChannelIOPairs.Get(i);
    // Both counts must match within one layout. With "1-1 2-2", (1, 2) is refused, while (-1, 2)
    // is accepted through the second pair.
    if ((nIn < 0 || pair->In == nIn) && (nOut < 0 || pair->Out == nOut)) return true;
  }
  return false;
}

void IPlugBase::LimitToStereoIO() {
  const int nIn = GetInChannelCount();
  const int nOut = GetOutChannelCount();
  // The second argument is a count, not an end index: six channels give start 2 and count 4, which
  // covers channels 2 to 5.
  if (nIn > 2) SetInputChannelConnections(2, nIn - 2, false);
  if (nOut > 2) SetOutputChannelConnections(2, nOut - 2, true);
}

void IPlugBase::AttachGraphics(IGraphics* graphics) {
  if (!graphics) return;
  // Held until the new editor is stored, so code that takes the same mutex cannot change a value
  // between the copying below and the switch of editors.
  WDL_MutexLock lock(&InstanceMutex);
  for (int i = 0; i < GetParamCount(); ++i) {
    // The controls get their values before PrepDraw runs and before Graphics refers to the new
    // editor.
    graphics->SetParameterFromPlug(i, GetParamAt(i)->GetNormalized(), true);
  }
  graphics->PrepDraw();
  // The plug-in owns its editor: a replaced one would otherwise leak.
  if (Graphics != graphics) delete Graphics;
  Graphics = graphics;
}

void IPlugBase::RedrawParamControls() {
  if (!Graphics) return;
  for (int i = 0; i < GetParamCount(); ++i) {
    // Sends the plain value with false, where AttachGraphics sends the normalised one with true;
    // value and flag must be changed together.
    Graphics->SetParameterFromPlug(i, GetParamAt(i)->GetPlainValue(), false);
  }
}

const char* IPlugBase::GetInputBusLabel(int idx) const {
  const WDL_String* label = InputBusLabels.Get(idx);
  return label ? label->Get() : nullptr;
}

const char* IPlugBase::GetOutputBusLabel(int idx) const {
  const WDL_String* label = OutputBusLabels.Get(idx);
  return label ? label->Get() : nullptr;
}

void IPlugBase::SetInputLabel(int idx, const char* label) {
  if (InChannel* channel = InChannels.Get(idx)) channel->Label.Set(label);
}

void IPlugBase::SetOutputLabel(int idx, const char* label) {
  if (OutChannel* channel = OutChannels.Get(idx)) channel->Label.Set(label);
}

namespace {
// Removes the label at idx and inserts a new copy of the text in its place. The list has no gaps,
// so an idx beyond the end appends: on an empty list, idx 1 lands at position 0. Labels therefore
// keep their intended positions only when set in ascending order from 0. If the insertion fails,
// the new string is freed and the old label is already gone.
void ReplaceBusLabel(WDL_PtrList<WDL_String>& labels, int idx, const char* label) {
  labels.Delete(idx, true);
  const int at = idx < labels.GetSize() ? idx : labels.GetSize();
  WDL_String* text = new WDL_String(label);
  if (!labels.Insert(at, text)) delete text;
}
}  // namespace

void IPlugBase::SetInputBusLabel(int idx, const char* label) {
  // A main and a side-chain input at most.
  if (idx == 0 || idx == 1) ReplaceBusLabel(InputBusLabels, idx, label);
}

void IPlugBase::SetOutputBusLabel(int idx, const char* label) {
  if (idx >= 0) ReplaceBusLabel(OutputBusLabels, idx, label);
}

// Compares the characters and not the pointers, because parameters of one group each carry their
// own copy of its name. With "Osc" and "Filter" listed, "Filter" answers 2 and a new "Amp" is
// appended and answers 3. Counting from 1 leaves 0 free to mean failure.
int IPlugBase::AddParamGroup(const char* group) {
  for (int i = 0; i < ParamGroups.GetSize(); ++i) {
    if (std::strcmp(ParamGroups.Get(i), group) == 0) return i + 1;
  }
  return ParamGroups.Add(group) ? ParamGroups.GetSize() : 0;
}

// Construction of the Audio Unit front-end: buses, input sources, scratch buffers, and the
// bookkeeping of connections and legal channel counts.
#include "IPlugAU.h"

#include <climits>
#include <cstring>

namespace {

// Hands item to the list, which then owns it; when the list cannot take it, item is deleted and
// null returned.
template <class T>
T* AddOwned(WDL_PtrList<T>& list, T* item) {
  if (list.Add(item)) return item;
  delete item;
  return nullptr;
}

IPlugAU::BusChannels* NewBus(int firstPlugChannel, int plugChannels) {
  auto* bus = new IPlugAU::BusChannels;
  bus->FirstPlugChannel = firstPlugChannel;
  bus->PlugChannels = plugChannels;
  return bus;
}

bool ResizeZeroed(WDL_TypedBuf<float>& buf, int count) {
  if (!buf.Resize(count)) return false;
  if (count > 0) std::memset(buf.Get(), 0, sizeof(float) * static_cast<size_t>(count));
  return true;
}

}  // namespace

IPlugAU::IPlugAU(IPlugInstanceInfo info, int nParams, const char* channelIOStr, int nPresets,
                 const char* effectName, const char* productName, const char* makerName,
                 int version, int uniqueID, int makerID, int latency, bool doesMidi,
                 bool doesChunks, bool isInstrument, int sideChainChannels)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, makerName, version,
                uniqueID, makerID, latency, doesMidi, doesChunks, isInstrument, kAPIAU),
      BundleID(info.BundleID),
      ViewFactoryClassName(info.ViewFactoryClassName) {
  // The buses and their sources must exist before the connections are assessed. No source is set
  // yet, so every input bus starts unconnected.
  BuildInputBuses(sideChainChannels);
  BuildOutputBuses();
  AssessInputConnections();
  SetBlockSize(1024);
  PendingRamps.Resize(GetParamCount());
  // PendingRamp has no default values, so the new slots are cleared before any block looks at
  // them.
  DropPendingRamps();
}

IPlugAU::~IPlugAU() {
  // The callback lists free their own records.
  InputBusTable.Empty(true);
  OutputBusTable.Empty(true);
  InputSources.Empty(true);
  // CFRelease does not accept null, hence the test.
  if (KeptPresetName) CFRelease(KeptPresetName);
  ForgetHostPresetName();
}

void IPlugAU::BuildInputBuses(int sideChainChannels) {
  const int nIn = GetInChannelCount();
  if (nIn <= 0) return;
  if (sideChainChannels > 0) {
    // The side chain takes the last input channels: with 4 inputs and 2 for the side chain, the
    // main bus covers channels 0 and 1 and the second bus 2 and 3.
    AddOwned(InputBusTable, NewBus(0, nIn - sideChainChannels));
    AddOwned(InputBusTable, NewBus(nIn - sideChainChannels, sideChainChannels));
    AddOwned(InputSources, new InputSource);
    AddOwned(InputSources, new InputSource);
    SetInputBusLabel(0, "main input");
  } else {
    AddOwned(InputBusTable, NewBus(0, nIn));
    AddOwned(InputSources, new InputSource);
    SetInputBusLabel(0, "input");
  }
  // Hosts that ask for the second bus's name get one even without a side chain.
  SetInputBusLabel(1, "aux input");
}

void IPlugAU::BuildOutputBuses() {
  const int nOut = GetOutChannelCount();
  if (!GetIsInstrument()) {
    AddOwned(OutputBusTable, NewBus(0, nOut));
    SetOutputBusLabel(0, "output");
    return;
  }
  // Instruments offer stereo pairs, the last bus taking what is left.
  const int nBuses = (nOut + 1) / 2;
  for (int i = 0; i < nBuses; ++i) {
    const int rest = nOut - 2 * i;
    // With 5 outputs there are 3 buses: rest is 5, 3 and 1, giving 2, 2 and 1 channels from
    // channels 0, 2 and 4.
    AddOwned(OutputBusTable, NewBus(2 * i, rest < 3 ? rest : 2));
    WDL_String label;
    label.SetFormatted(kValueTextSize, "output %i", i + 1);
    SetOutputBusLabel(i, label.Get());
  }
}

// Render converts BlockSize frames of every channel through these buffers, so both must hold the
// new size before it becomes the block size; when memory runs out the old size stays in force with
// its buffers whole.
void IPlugAU::SetBlockSize(int frames) {
  // The products are taken in 64 bits so that one too large for an int is caught below instead of
  // wrapping.
  const long long inSamples = static_cast<long long>(GetInChannelCount()) * frames;
  const long long outSamples = static_cast<long long>(GetOutChannelCount()) * frames;
  if (frames < 0 || inSamples > INT_MAX || outSamples > INT_MAX) return;
  if (!FloatInputScratch.Reserve(static_cast<int>(inSamples)) ||
      !FloatOutputScratch.Reserve(static_cast<int>(outSamples)))
    return;
  ResizeZeroed(FloatInputScratch, static_cast<int>(inSamples));
  ResizeZeroed(FloatOutputScratch, static_cast<int>(outSamples));
  IPlugBase::SetBlockSize(frames);
}

// Resets the bus and source tables alone; the plug-in's own input channel connections follow at
// the next AssessInputConnections.
void IPlugAU::ClearConnections() {
  for (int i = 0; i < InputBusTable.GetSize(); ++i) {
    BusChannels* bus = InputBusTable.Get(i);
    bus->Connected = false;
    bus->HostChannels = -1;
    if (InputSource* source = InputSources.Get(i)) *source = InputSource();
  }
  for (int i = 0; i < OutputBusTable.GetSize(); ++i) {
    BusChannels* bus = OutputBusTable.Get(i);
    bus->Connected = false;
    bus->HostChannels = -1;
  }
}

// A count of 0 is a set one, while -1 is not: counts of 2 and -1 sum to 2, a single 0 gives 0, and
// -1 alone gives -1. Passing -1 as excludedIdx leaves no bus out.
int IPlugAU::NHostChannelsConnected(const WDL_PtrList<BusChannels>* buses, int excludedIdx) {
  bool anySet = false;
  int sum = 0;
  for (int i = 0; i < buses->GetSize(); ++i) {
    const int channels = buses->Get(i)->HostChannels;
    if (i == excludedIdx || channels < 0) continue;
    anySet = true;
    sum += channels;
  }
  return anySet ? sum : -1;
}

bool IPlugAU::CheckLegalIO() {
  const int nIn = NHostChannelsConnected(&InputBusTable, -1);
  const int nOut = NHostChannelsConnected(&OutputBusTable, -1);
  // Both sides set to no channels passes without asking LegalIO. A side with nothing set goes on
  // to it as -1.
  if (nIn == 0 && nOut == 0) return true;
  return LegalIO(nIn, nOut);
}

void IPlugAU::AssessInputConnections() {
  // The selectors call this with the mutex already held, so the lock has to be recursive.
  WDL_MutexLock lock(&InstanceMutex);
  // All inputs start as unconnected; the loop then turns on just the channels that a connected bus
  // feeds.
  SetInputChannelConnections(0, GetInChannelCount(), false);
  for (int i = 0; i < InputBusTable.GetSize(); ++i) {
    BusChannels* bus = InputBusTable.Get(i);
    InputSource* source = InputSources.Get(i);
    if (!source) continue;
    // The order sets the preference: a fast render function, usable only with its instance object,
    // then the upstream unit, then the host's callback.
    if (source->SourceRenderProc && source->SourceObject) {
      source->Kind = eDirectFastProc;
    } else if (source->SourceUnit) {
      source->Kind = eDirectNoFastProc;
    } else if (source->RenderCallback.inputProc) {
      source->Kind = eRenderCallback;
    } else {
      source->Kind = eNotConnected;
    }
    if (source->Kind == eNotConnected) {
      // HostChannels is kept, so a stream format set before the connection is made still counts
      // once it is.
      bus->Connected = false;
      continue;
    }
    bus->Connected = true;
    // A source without a stream format is taken to fill the whole bus, and from here on that count
    // is a set one for CheckLegalIO.
    if (bus->HostChannels < 0) bus->HostChannels = bus->PlugChannels;
    const int unused = bus->PlugChannels - bus->HostChannels;
    SetInputChannelConnections(bus->FirstPlugChannel, bus->HostChannels, true);
    // A stereo bus starting at channel 2 with a mono host has channel 2 connected and channel 3
    // not. The clamp keeps the count from going negative when the host has more channels than the
    // bus.
    SetInputChannelConnections(bus->FirstPlugChannel + bus->HostChannels, unused > 0 ? unused : 0,
                               false);
  }
}

// The processor side of the VST3 front-end that the host sets up before processing: bus
// arrangements, sample size, processing set-up, activation, latency and tail.
#include <cmath>
#include <new>

#include "IPlugVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Puts a new main, default-active bus in place of bus 0 of list when its channel count differs
// from nChannels.
void ReplaceMainBusIfDifferent(BusList& list, const TChar* name, int nChannels) {
  const auto* bus = static_cast<const AudioBus*>(list.at(0));
  if (!bus || SpeakerArr::getChannelCount(bus->getArrangement()) == nChannels) return;
  list.replace(0, new (std::nothrow) AudioBus(name, kMain, BusInfo::kDefaultActive,
                                              SpeakerArrangementForChannels(nChannels)));
}

}  // namespace

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts) {
  if (!inputs || numIns < 0) numIns = 0;
  if (!outputs || numOuts < 0) numOuts = 0;
  // The next block connects what its buses carry.
  SetInputChannelConnections(0, GetInChannelCount(), false);
  SetOutputChannelConnections(0, GetOutChannelCount(), false);
  const int requestedIn = numIns > 0 ? SpeakerArr::getChannelCount(inputs[0]) : 0;
  const int requestedOut = numOuts > 0 ? SpeakerArr::getChannelCount(outputs[0]) : 0;
  if (!LegalIO(requestedIn, requestedOut)) return kResultFalse;
  ReplaceMainBusIfDifferent(audioInputs, u"Input", requestedIn);
  ReplaceMainBusIfDifferent(audioOutputs, u"Output", requestedOut);
  if (!SideChainChannels) return numIns == 1 ? kResultOk : kResultFalse;
  if (numIns != 2) return kResultFalse;
  const auto* sideChain = static_cast<const AudioBus*>(audioInputs.at(1));
  const int requestedSideChain = SpeakerArr::getChannelCount(inputs[1]);
  if (sideChain && SpeakerArr::getChannelCount(sideChain->getArrangement()) != requestedSideChain) {
    audioInputs.replace(
        1, new (std::nothrow) AudioBus(u"Sidechain Input", kAux, 0,
                                       SpeakerArrangementForChannels(requestedSideChain)));
  }
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize) {
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultOk
                                                                            : kResultFalse;
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup) {
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk) return kResultFalse;
  // A set-up the plug-in cannot run with would reach the engine's reset and every buffer.
  if (setup.maxSamplesPerBlock <= 0 || !std::isfinite(setup.sampleRate) ||
      setup.sampleRate <= 0.0) {
    return kResultFalse;
  }
  WDL_MutexLock lock(&InstanceMutex);
  // SetBlockSize keeps the size it had when the buffers cannot be made (more frames than a
  // buffer counts, or memory running out): then the whole set-up that was stays.
  SetBlockSize(setup.maxSamplesPerBlock);
  if (GetBlockSize() != setup.maxSamplesPerBlock) return kOutOfMemory;
  IsBypassed = false;
  SetSampleRate(setup.sampleRate);
  Reset();
  processSetup = setup;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setActive(TBool state) {
  OnActivate(state != 0);
  return kResultOk;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples() {
  return Latency > 0 ? static_cast<uint32>(Latency) : 0;
}

uint32 PLUGIN_API IPlugVST3::getTailSamples() { return TailSize; }

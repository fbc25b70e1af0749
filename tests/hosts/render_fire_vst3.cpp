// The main job through the VST3 deliverable: renders a held note of fire sound from the module
// as a VST3 host plays it, into a WAV file. Natively it loads the native build's module; in the
// windows build (run under wine) the real Vantorel.vst3. The host initialises the instrument,
// activates its buses, sets up 44100 Hz 32-bit processing in blocks of 1024 frames, sends a
// note-on event with the first block, renders three seconds, sends the note-off and renders two
// seconds of release. Fails when the note made no sound.
//
//   render_fire_vst3 WAV
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "VST3HostObjects.h"
#include "VST3TestHost.h"
#include "WavWriter.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr double kSampleRate = 44100.0;
constexpr int kBlockSize = 1024;
constexpr int kNote = 60;
constexpr float kVelocity = 100.f / 127.f;
// The instrument's class identifier, in the platform's byte order.
#if defined(_WIN32)
const char kClassID[] = "TNAVROLETavdTvq3";
#else
const char kClassID[] = "VANTORELTavdTvq3";
#endif

bool Check(tresult result, const char* what) {
  if (result != kResultOk) std::fprintf(stderr, "%s failed: %d\n", what, static_cast<int>(result));
  return result == kResultOk;
}

// Renders `seconds` in blocks, the events with the first block, appending interleaved stereo.
bool RenderSeconds(IAudioProcessor* processor, double seconds, vst3_host::EventList* events,
                   std::vector<float>& out) {
  long remaining = static_cast<long>(seconds * kSampleRate);
  bool first = true;
  while (remaining > 0) {
    const int n = static_cast<int>(remaining < kBlockSize ? remaining : kBlockSize);
    vst3_host::AudioBlock block(kSample32, n);
    if (first) block.data.inputEvents = events;
    first = false;
    if (!Check(processor->process(block.data), "process")) return false;
    for (int i = 0; i < n; ++i) {
      out.push_back(static_cast<float>(block.Out(0, i)));
      out.push_back(static_cast<float>(block.Out(1, i)));
    }
    remaining -= n;
  }
  return true;
}

bool RenderNote(vst3_host::Module& module, std::vector<float>& samples) {
  vst3_host::Ref<IPluginFactory> factory = module.GetPluginFactory();
  if (!factory) return false;
  void* obj = nullptr;
  if (!Check(
          factory->createInstance(kClassID, reinterpret_cast<const char*>(IComponent::iid), &obj),
          "createInstance")) {
    return false;
  }
  vst3_host::Ref<IComponent> component(static_cast<IComponent*>(obj));
  vst3_host::Ref<IAudioProcessor> processor = vst3_host::Query<IAudioProcessor>(component.get());
  vst3_host::HostApplication host;
  ProcessSetup setup = {kRealtime, kSample32, kBlockSize, kSampleRate};
  vst3_host::EventList on, off;
  on.AddNoteOn(0, kNote, kVelocity, 0);
  off.AddNoteOff(0, kNote, 0);
  const bool rendered =
      processor && Check(component->initialize(&host), "initialize") &&
      Check(component->activateBus(kAudio, kInput, 0, true), "activating the input") &&
      Check(component->activateBus(kAudio, kOutput, 0, true), "activating the output") &&
      Check(component->activateBus(kEvent, kInput, 0, true), "activating the events") &&
      Check(processor->setupProcessing(setup), "setupProcessing") &&
      Check(component->setActive(true), "setActive") &&
      RenderSeconds(processor.get(), 3.0, &on, samples) &&
      RenderSeconds(processor.get(), 2.0, &off, samples);
  component->setActive(false);
  component->terminate();
  return rendered;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WAV\n", argv[0]);
    return 2;
  }
  vst3_host::Module module(vst3_host::kVantorelModulePath);
  if (!module.IsLoaded() || !module.InitDll()) {
    std::fprintf(stderr, "could not load %s: %s\n", vst3_host::kVantorelModulePath,
                 module.Error().c_str());
    return 1;
  }
  std::vector<float> samples;
  const bool rendered = RenderNote(module, samples);
  module.ExitDll();
  if (!rendered) return 1;

  double peak = 0, sumSquares = 0;
  for (float s : samples) {
    peak = std::fmax(peak, std::fabs(s));
    sumSquares += static_cast<double>(s) * s;
  }
  const char* path = argv[1];
  if (!vantorel_hosts::WriteStereoFloatWav(path, static_cast<int>(kSampleRate), samples)) {
    std::fprintf(stderr, "could not write %s\n", path);
    return 1;
  }
  std::printf("wrote %s: %zu frames at %d Hz through %s, peak %.3f, rms %.4f\n", path,
              samples.size() / 2, static_cast<int>(kSampleRate), module.BinaryPath().c_str(), peak,
              std::sqrt(sumSquares / samples.size()));
  if (!(peak > 0.0)) {
    std::fprintf(stderr, "the note made no sound\n");
    return 1;
  }
  return 0;
}

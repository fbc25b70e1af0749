// The main job through the VST3 deliverable: loads the real module (natively the native build's
// shared library, in the windows build Vantorel.vst3 in its bundle folder) and renders a held
// note of fire sound from it as a VST3 host plays it, into a WAV file, optionally after loading
// a preset file through the editor's load button, and writes a picture of the editor's window.
// The native build's editor has no window: no preset and no picture there. In the windows build
// (run under wine, on a display for the editor) the view opens in a host window and the system's
// open dialog is answered with the file from a second thread, as a user would. The host
// initialises the instrument, opens the editor in a host window when asked to, activates its
// buses, sets up 44100 Hz 32-bit processing in blocks of 1024 frames, sends a note-on event with
// the first block, renders three seconds, sends the note-off and renders two seconds of release.
// Fails when the note made no sound.
//
//   render_fire_vst3 [--preset FILE] [--editor PNG] WAV
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "RenderOptions.h"
#include "VST3HostObjects.h"
#include "VST3TestHost.h"
#include "WavWriter.h"

#if defined(_WIN32)
#include "VST3EditorDriverWin.h"
#endif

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

// The options, with an output to write.
bool ParseOptions(int argc, char** argv, vantorel_hosts::RenderOptions* options) {
  return vantorel_hosts::ParseRenderOptions(argc, argv, options) && !options->wav.empty();
}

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

// What the user does in the editor before the host plays: load the preset, look at the window.
bool UseTheEditor(IEditController* controller, const vantorel_hosts::RenderOptions& options) {
  if (options.preset.empty() && options.editorPicture.empty()) return true;
#if defined(_WIN32)
  vantorel_hosts::VST3EditorWindow editor(controller);
  if (!editor.IsOpen()) {
    std::fprintf(stderr, "the editor's view opened no window\n");
    return false;
  }
  if (!options.preset.empty()) {
    if (!editor.LoadPreset(options.preset)) {
      std::fprintf(stderr, "could not load %s through the editor\n", options.preset.c_str());
      return false;
    }
    std::printf(
        "loaded %s through the editor's load button and the open dialog, which was modal and "
        "left the instrument to other threads; the parameters hold the file's values\n",
        options.preset.c_str());
  }
  if (!options.editorPicture.empty()) {
    if (!editor.WritePicture(options.editorPicture)) {
      std::fprintf(stderr, "could not write %s\n", options.editorPicture.c_str());
      return false;
    }
    std::printf("wrote %s: the editor as its window shows it\n", options.editorPicture.c_str());
  }
  return true;
#else
  (void)controller;
  std::fprintf(stderr, "the editor has a window in the windows build only\n");
  return false;
#endif
}

bool RenderNote(IPluginFactory* factory, const vantorel_hosts::RenderOptions& options,
                std::vector<float>& samples) {
  void* obj = nullptr;
  if (!Check(
          factory->createInstance(kClassID, reinterpret_cast<const char*>(IComponent::iid), &obj),
          "createInstance")) {
    return false;
  }
  vst3_host::Ref<IComponent> component(static_cast<IComponent*>(obj));
  vst3_host::Ref<IAudioProcessor> processor = vst3_host::Query<IAudioProcessor>(component.get());
  vst3_host::Ref<IEditController> controller = vst3_host::Query<IEditController>(component.get());
  vst3_host::HostApplication host;
  ProcessSetup setup = {kRealtime, kSample32, kBlockSize, kSampleRate};
  vst3_host::EventList on, off;
  on.AddNoteOn(0, kNote, kVelocity, 0);
  off.AddNoteOff(0, kNote, 0);
  const bool rendered =
      processor && controller && Check(component->initialize(&host), "initialize") &&
      UseTheEditor(controller.get(), options) &&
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
  vantorel_hosts::RenderOptions options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: %s [--preset FILE] [--editor PNG] WAV\n", argv[0]);
    return 2;
  }
  vst3_host::Module module(vst3_host::kVantorelModulePath);
  if (!module.IsLoaded() || !module.InitDll()) {
    std::fprintf(stderr, "could not load %s: %s\n", vst3_host::kVantorelModulePath,
                 module.Error().c_str());
    return 1;
  }
  const char* from = module.BinaryPath().c_str();
  vst3_host::Ref<IPluginFactory> factory = module.GetPluginFactory();
  std::vector<float> samples;
  const bool rendered = factory && RenderNote(factory.get(), options, samples);
  factory.reset();
  module.ExitDll();
  if (!rendered) return 1;

  double peak = 0, sumSquares = 0;
  for (float s : samples) {
    peak = std::fmax(peak, std::fabs(s));
    sumSquares += static_cast<double>(s) * s;
  }
  const char* path = options.wav.c_str();
  if (!vantorel_hosts::WriteStereoFloatWav(path, static_cast<int>(kSampleRate), samples)) {
    std::fprintf(stderr, "could not write %s\n", path);
    return 1;
  }
  std::printf("wrote %s: %zu frames at %d Hz through %s, peak %.3f, rms %.4f\n", path,
              samples.size() / 2, static_cast<int>(kSampleRate), from, peak,
              std::sqrt(sumSquares / samples.size()));
  if (!(peak > 0.0)) {
    std::fprintf(stderr, "the note made no sound\n");
    return 1;
  }
  return 0;
}

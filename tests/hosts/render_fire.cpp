// The main job: renders a held note of fire sound through the instrument's Audio Unit, as a host
// plays it, into a WAV file, optionally after loading a preset file through the editor's load
// button, and draws the editor's window into a PNG file. The test host opens the component's
// code linked into this program, sets a 44100 Hz stereo float format on both buses, initialises
// it, sends a note-on through the MIDI selector, pulls blocks with AudioUnitRender for three
// seconds, sends the note-off and pulls two more seconds of release.
//
//   render_fire [--preset FILE] [--editor PNG] [WAV]
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AUProperties.h"
#include "AUTestHost.h"
#include "EditorDriver.h"
#include "RenderOptions.h"
#include "WavWriter.h"

extern "C" ComponentResult Vantorel_Entry(ComponentParameters* params, void* plug);

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kBlockSize = 1024;
constexpr int kChannels = 2;
constexpr UInt32 kNoteOn = 0x90, kNoteOff = 0x80, kNote = 60, kVelocity = 100;

bool Check(OSStatus status, const char* what) {
  if (status != noErr) std::fprintf(stderr, "%s failed: %d\n", what, static_cast<int>(status));
  return status == noErr;
}

bool SetStereoFloatFormat(AudioUnit unit, AudioUnitScope scope) {
  return Check(au_host::SetValue(unit, kAudioUnitProperty_StreamFormat, scope, 0,
                                 au_host::FloatFormat(kChannels, kSampleRate)),
               "setting the stream format");
}

// Pulls the frames of `seconds` in blocks, appending interleaved stereo to out.
bool RenderSeconds(AudioUnit unit, double seconds, double* sampleTime, std::vector<float>& out) {
  au_host::AURenderBuffers buffers(kChannels, kBlockSize);
  long remaining = static_cast<long>(seconds * kSampleRate);
  while (remaining > 0) {
    const int n = static_cast<int>(remaining < kBlockSize ? remaining : kBlockSize);
    if (!Check(au_host::RenderBlock(unit, *sampleTime, n, &buffers), "AudioUnitRender")) {
      return false;
    }
    for (int i = 0; i < n; ++i) {
      out.push_back(buffers.Channel(0)[i]);
      out.push_back(buffers.Channel(1)[i]);
    }
    *sampleTime += n;
    remaining -= n;
  }
  return true;
}

bool RenderNote(AudioUnit unit, std::vector<float>& samples) {
  const UInt32 maxFrames = kBlockSize;
  double sampleTime = 0.0;
  return SetStereoFloatFormat(unit, kAudioUnitScope_Input) &&
         SetStereoFloatFormat(unit, kAudioUnitScope_Output) &&
         Check(AudioUnitSetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice,
                                    kAudioUnitScope_Global, 0, &maxFrames, sizeof(maxFrames)),
               "setting the block size") &&
         Check(AudioUnitInitialize(unit), "AudioUnitInitialize") &&
         Check(MusicDeviceMIDIEvent(unit, kNoteOn, kNote, kVelocity, 0), "the note-on") &&
         RenderSeconds(unit, 3.0, &sampleTime, samples) &&
         Check(MusicDeviceMIDIEvent(unit, kNoteOff, kNote, 0, 0), "the note-off") &&
         RenderSeconds(unit, 2.0, &sampleTime, samples) &&
         Check(AudioUnitUninitialize(unit), "AudioUnitUninitialize");
}

ComponentResult InProcessEntry(ComponentParameters* params, Handle storage) {
  return Vantorel_Entry(params, storage);
}

// The options, with an output to write.
bool ParseOptions(int argc, char** argv, vantorel_hosts::RenderOptions* options) {
  return vantorel_hosts::ParseRenderOptions(argc, argv, options) &&
         (!options->wav.empty() || !options->editorPicture.empty());
}

}  // namespace

int main(int argc, char** argv) {
  vantorel_hosts::RenderOptions options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: %s [--preset FILE] [--editor PNG] [WAV]\n", argv[0]);
    return 2;
  }
  au_host::AUComponent component(&InProcessEntry, au_host::VantorelDescription());
  if (!component.IsValid()) {
    std::fprintf(stderr, "could not register the component: %s\n", component.Error().c_str());
    return 1;
  }
  std::vector<float> samples;
  {
    au_host::AUInstance unit(component.Get());
    if (!Check(static_cast<OSStatus>(unit.OpenStatus()), "opening the component")) return 1;
    Vantorel* plug = vantorel_hosts::InstrumentOf(unit.Unit());
    if (!options.preset.empty()) {
      if (!vantorel_hosts::LoadPresetThroughEditor(plug, options.preset)) {
        std::fprintf(stderr, "the editor loaded nothing from %s\n", options.preset.c_str());
        return 1;
      }
      std::printf("loaded %s through the editor\n", options.preset.c_str());
    }
    if (!options.editorPicture.empty()) {
      if (!vantorel_hosts::WriteEditorPicture(plug, options.editorPicture)) {
        std::fprintf(stderr, "could not write %s\n", options.editorPicture.c_str());
        return 1;
      }
      std::printf("wrote %s: the editor as its window shows it\n", options.editorPicture.c_str());
    }
    if (options.wav.empty()) return 0;
    if (!RenderNote(unit.Unit(), samples)) return 1;
  }
  const char* path = options.wav.c_str();

  double peak = 0, sumSquares = 0;
  for (float s : samples) {
    peak = std::fmax(peak, std::fabs(s));
    sumSquares += static_cast<double>(s) * s;
  }
  if (!vantorel_hosts::WriteStereoFloatWav(path, static_cast<int>(kSampleRate), samples)) {
    std::fprintf(stderr, "could not write %s\n", path);
    return 1;
  }
  std::printf("wrote %s: %zu frames at %d Hz through the Audio Unit, peak %.3f, rms %.4f\n", path,
              samples.size() / 2, static_cast<int>(kSampleRate), peak,
              std::sqrt(sumSquares / samples.size()));
  return 0;
}

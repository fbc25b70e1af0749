// Renders a held note of fire sound through the instrument's Audio Unit, as a host plays it, into
// a WAV file: the test host loads the component, sets a 44100 Hz stereo float format on both
// buses, initialises it, sends a note-on through the MIDI selector, pulls blocks with
// AudioUnitRender for three seconds, sends the note-off and pulls two more seconds of release.
#include <cmath>
#include <cstdio>
#include <vector>

#include "AUProperties.h"
#include "AUTestHost.h"
#include "WavWriter.h"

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

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "fire.wav";
  au_host::AUComponent component(au_host::kVantorelComponentPath, au_host::kVantorelEntryName,
                                 au_host::VantorelDescription());
  if (!component.IsValid()) {
    std::fprintf(stderr, "could not load the component: %s\n", component.Error().c_str());
    return 1;
  }
  std::vector<float> samples;
  {
    au_host::AUInstance unit(component.Get());
    if (!Check(static_cast<OSStatus>(unit.OpenStatus()), "opening the component") ||
        !RenderNote(unit.Unit(), samples)) {
      return 1;
    }
  }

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

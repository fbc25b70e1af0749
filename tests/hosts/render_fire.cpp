// Renders a held note of fire sound through the engine, as the instrument drives it, into a WAV
// file: default sound controls, the gate open for three seconds, then two seconds of release.
#include <cmath>
#include <cstdio>
#include <vector>

#include "WavWriter.h"
#include "gen_exported.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBlockSize = 1024;
constexpr int kGateIndex = 16;

void RenderSeconds(CommonState* engine, double seconds, std::vector<float>& out) {
  std::vector<double> inL(kBlockSize, 0.0), inR(kBlockSize, 0.0), outL(kBlockSize), outR(kBlockSize);
  double* inputs[2] = {inL.data(), inR.data()};
  double* outputs[2] = {outL.data(), outR.data()};
  long remaining = static_cast<long>(seconds * kSampleRate);
  while (remaining > 0) {
    const long n = remaining < kBlockSize ? remaining : kBlockSize;
    gen_exported::perform(engine, inputs, 2, outputs, 2, n);
    for (long i = 0; i < n; ++i) {
      out.push_back(static_cast<float>(outL[i]));
      out.push_back(static_cast<float>(outR[i]));
    }
    remaining -= n;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "fire.wav";
  CommonState* engine = gen_exported::create(kSampleRate, kBlockSize);
  if (!engine) {
    std::fprintf(stderr, "could not create the engine\n");
    return 1;
  }
  std::vector<float> samples;
  gen_exported::setparameter(engine, kGateIndex, 1, nullptr);
  RenderSeconds(engine, 3.0, samples);
  gen_exported::setparameter(engine, kGateIndex, 0, nullptr);
  RenderSeconds(engine, 2.0, samples);
  gen_exported::destroy(engine);

  double peak = 0, sumSquares = 0;
  for (float s : samples) {
    peak = std::fmax(peak, std::fabs(s));
    sumSquares += static_cast<double>(s) * s;
  }
  if (!vantorel_hosts::WriteStereoFloatWav(path, kSampleRate, samples)) {
    std::fprintf(stderr, "could not write %s\n", path);
    return 1;
  }
  std::printf("wrote %s: %zu frames at %d Hz, peak %.3f, rms %.4f\n", path, samples.size() / 2, kSampleRate,
              peak, std::sqrt(sumSquares / samples.size()));
  return 0;
}

// Each blit mode, with and without source alpha and at a few weights, against memcpy of the same
// pixels: a blit of random pixels as large as the editor (500 by 500), its time and its multiple
// of the copy's.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "SideBySide.h"
#include "lice.h"

namespace {

constexpr int kSide = 500;

struct BlitCase {
  const char* name;
  int mode;
};

const BlitCase kModes[] = {
    {"copy", LICE_BLIT_MODE_COPY},   {"copy_alpha", LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA},
    {"add", LICE_BLIT_MODE_ADD},     {"add_alpha", LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA},
    {"dodge", LICE_BLIT_MODE_DODGE}, {"dodge_alpha", LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA},
};

// All three weights are exact in binary and differ within their first two decimals, which the
// benchmark names rely on.
const float kWeights[] = {1.0f, 0.5f, 0.25f};

void FillRandom(LICE_IBitmap* bm, unsigned seed) {
  std::mt19937 random(seed);
  for (int y = 0; y < bm->getHeight(); ++y) {
    // Rows are stepped by the row span, which can be larger than the width; the product is widened
    // first so that it can't overflow an int.
    LICE_pixel* row = bm->getBits() + static_cast<long long>(y) * bm->getRowSpan();
    for (int x = 0; x < bm->getWidth(); ++x) row[x] = static_cast<LICE_pixel>(random());
  }
}

void BlitAgainstMemcpy(benchmark::State& state, int mode, float weight) {
  LICE_MemBitmap src(kSide, kSide), dest(kSide, kSide);
  // Fixed seeds give the same pixels on every run, and different ones for source and destination.
  FillRandom(&src, 1);
  FillRandom(&dest, 2);
  // The destination isn't refilled between iterations, so the blending modes work on the result of
  // the previous blit.
  bench::TimeAgainstMemcpy(state, static_cast<size_t>(kSide) * kSide,
                           [&] { LICE_Blit(&dest, &src, 0, 0, 0, 0, kSide, kSide, weight, mode); });
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void RegisterBlits() {
  for (const BlitCase& c : kModes) {
    for (float weight : kWeights) {
      // Four characters keep two decimals: 0.25 prints as "0.250000" and becomes "0.25". A weight
      // of 0.125 would be cut to "0.12".
      const std::string name =
          std::string("Blit/") + c.name + "/weight_" + std::to_string(weight).substr(0, 4);
      // Copied so that the lambda, which runs long after this loop, holds its own value.
      const int mode = c.mode;
      benchmark::RegisterBenchmark(
          name.c_str(),
          [mode, weight](benchmark::State& state) { BlitAgainstMemcpy(state, mode, weight); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterBlits();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

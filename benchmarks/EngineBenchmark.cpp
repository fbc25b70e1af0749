// Cost of one engine block at 44100 Hz with 1024-frame blocks, steady sound and closed gate,
// reported as ns per sample and as the multiple of real time (how many times faster than the
// audio it renders).
#include <benchmark/benchmark.h>

#include <vector>

#include "gen_exported.h"

namespace {

constexpr double kSampleRate = 44100;
constexpr long kBlock = 1024;
constexpr int kGateIndex = 16;

void RenderBlocks(benchmark::State& state, double gate) {
  CommonState* engine = gen_exported::create(kSampleRate, kBlock);
  gen_exported::setparameter(engine, kGateIndex, gate, nullptr);
  std::vector<double> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
  double* inputs[2] = {inL.data(), inR.data()};
  double* outputs[2] = {outL.data(), outR.data()};
  for (int i = 0; i < 100; ++i) gen_exported::perform(engine, inputs, 2, outputs, 2, kBlock);  // past the attack

  for (auto _ : state) {
    gen_exported::perform(engine, inputs, 2, outputs, 2, kBlock);
    benchmark::DoNotOptimize(outL.data());
    benchmark::ClobberMemory();
  }
  // Invariant rates count per iteration and divide by the elapsed time; inverting one that counts
  // 1024e-9 per block gives nanoseconds per sample.
  state.counters["ns_per_sample"] = benchmark::Counter(
      kBlock * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["realtime_multiple"] =
      benchmark::Counter(kBlock / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
  gen_exported::destroy(engine);
}

void BM_PerformGateHeld(benchmark::State& state) { RenderBlocks(state, 1); }
void BM_PerformGateClosed(benchmark::State& state) { RenderBlocks(state, 0); }

BENCHMARK(BM_PerformGateHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformGateClosed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

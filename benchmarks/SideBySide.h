// Two pieces of work timed alternately within every iteration, so that both meet the same load of
// a shared machine: the iteration time is the measured work's, and a counter gives its ratio to
// the baseline's. Answers the measured work's total seconds. Register such benchmarks with
// UseManualTime().
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

template <class Measured, class Baseline>
double TimeAgainstBaseline(benchmark::State& state, const char* ratioName, Measured measured,
                           Baseline baseline) {
  using Clock = std::chrono::steady_clock;
  double measuredSeconds = 0, baselineSeconds = 0;
  bool baselineFirst = true;
  auto timed = [](auto&& work) {
    const Clock::time_point start = Clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  for (auto _ : state) {
    // Alternating the order leaves neither the advantage of caches the other has just filled.
    double seconds = 0;
    if (baselineFirst) {
      baselineSeconds += timed(baseline);
      seconds = timed(measured);
    } else {
      seconds = timed(measured);
      baselineSeconds += timed(baseline);
    }
    baselineFirst = !baselineFirst;
    measuredSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  if (baselineSeconds > 0) state.counters[ratioName] = measuredSeconds / baselineSeconds;
  return measuredSeconds;
}

// TimeAgainstBaseline with memcpy of `pixels` 32-bit pixels as the baseline, as counter x_memcpy:
// what drawing the same pixels costs beside only moving them.
template <class Measured>
double TimeAgainstMemcpy(benchmark::State& state, size_t pixels, Measured measured) {
  std::vector<std::uint32_t> from(pixels), to(pixels);
  return TimeAgainstBaseline(state, "x_memcpy", measured, [&] {
    std::memcpy(to.data(), from.data(), sizeof(std::uint32_t) * pixels);
    benchmark::DoNotOptimize(to.data());
  });
}

}  // namespace bench

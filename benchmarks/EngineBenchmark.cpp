// Cost of the engine's block loop: State::perform against the plain form of the same loop
// (PlainPerform.cpp), timed on the same scenes in one run, as nanoseconds per sample and as the
// multiple of real time (how many times faster than the audio it renders). After the runs a table
// gives the fast/plain ratio per scene, from the medians when the runs are repeated
// (--benchmark_repetitions; --benchmark_enable_random_interleaving alternates the two forms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PlainPerform.h"
#include "gen_exported.h"
#include "gen_state.h"

namespace {

using gen_exported::State;

constexpr int kGateIndex = 16;

struct Scene {
  double rate;
  int block;
  bool gateHeld;

  std::string Name() const {
    return std::to_string(static_cast<int>(rate)) + "Hz/" + std::to_string(block) + "/" +
           (gateHeld ? "held" : "closed");
  }
};

using BlockLoop = int (*)(State&, double**, double**, int);

int FastPerform(State& s, double** inputs, double** outputs, int n) {
  return s.perform(inputs, outputs, n);
}

struct Form {
  const char* name;
  BlockLoop loop;
};
const Form kForms[] = {{"plain", gen_exported::PlainPerform}, {"fast", FastPerform}};

struct Buffers {
  explicit Buffers(int n) : inL(n), inR(n), outL(n), outR(n) {}
  std::vector<double> inL, inR, outL, outR;
  double* inputs[2] = {inL.data(), inR.data()};
  double* outputs[2] = {outL.data(), outR.data()};
};

// Renders about `seconds` of sound in the scene's blocks (with the engine's own loop: both forms
// leave the same state).
void Settle(State& s, const Scene& scene, Buffers& io, double seconds) {
  for (double done = 0; done < seconds * scene.rate; done += scene.block)
    s.perform(io.inputs, io.outputs, scene.block);
}

void RenderScene(benchmark::State& state, Scene scene, BlockLoop loop) {
  CommonState* engine = gen_exported::create(scene.rate, scene.block);
  State& s = *static_cast<State*>(engine);
  Buffers io(scene.block);
  // The default fade time is 0.9 s: the attack is over after a second; a release from 1 returns
  // the envelope to idle after three fade times.
  gen_exported::setparameter(engine, kGateIndex, 1, nullptr);
  Settle(s, scene, io, 1.0);
  if (!scene.gateHeld) {
    gen_exported::setparameter(engine, kGateIndex, 0, nullptr);
    Settle(s, scene, io, 3.0);
  }

  for (auto _ : state) {
    loop(s, io.inputs, io.outputs, scene.block);
    benchmark::DoNotOptimize(io.outL.data());
    benchmark::ClobberMemory();
  }
  // Invariant rates count per iteration and divide by the elapsed time; inverting one that counts
  // block x 1e-9 per block gives nanoseconds per sample.
  state.counters["ns_per_sample"] =
      benchmark::Counter(scene.block * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
  state.counters["realtime_multiple"] =
      benchmark::Counter(scene.block / scene.rate, benchmark::Counter::kIsIterationInvariantRate);
  gen_exported::destroy(engine);
}

std::vector<Scene> Scenes() {
  std::vector<Scene> scenes;
  for (double rate : {44100.0, 96000.0, 192000.0})
    for (int block : {1, 16, 64, 512, 4096}) scenes.push_back({rate, block, true});
  scenes.push_back({44100, 1024, true});
  scenes.push_back({44100, 1024, false});
  scenes.push_back({44100, 64, false});
  return scenes;
}

// Passes every report to the console and keeps each benchmark's nanoseconds per sample: the
// median of its repetitions, or its single run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}  // no colours: the output often goes to a file

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const auto counter = run.counters.find("ns_per_sample");
      if ((single || median) && !run.error_occurred && counter != run.counters.end())
        nsPerSample_[run.run_name.function_name] = counter->second.value;
    }
  }

  void PrintRatios(const std::vector<Scene>& scenes) const {
    std::printf("\n%-22s %12s %12s %12s\n", "scene", "plain ns/s", "fast ns/s", "fast/plain");
    for (const Scene& scene : scenes) {
      const auto plain = nsPerSample_.find("Engine/" + scene.Name() + "/plain");
      const auto fast = nsPerSample_.find("Engine/" + scene.Name() + "/fast");
      if (plain == nsPerSample_.end() || fast == nsPerSample_.end()) continue;
      std::printf("%-22s %12.2f %12.2f %12.3f\n", scene.Name().c_str(), plain->second, fast->second,
                  fast->second / plain->second);
    }
  }

 private:
  std::map<std::string, double> nsPerSample_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Scene> scenes = Scenes();
  for (const Scene& scene : scenes)
    for (const Form& form : kForms)
      benchmark::RegisterBenchmark(("Engine/" + scene.Name() + "/" + form.name).c_str(),
                                   RenderScene, scene, form.loop)
          ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(scenes);
  benchmark::Shutdown();
  return 0;
}

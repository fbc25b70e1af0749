// A full redraw of the instrument's editor through the windowless back-end, at the scale this
// program is built for: every control marked dirty, then one timer tick draws them all. Timed
// against memcpy of the editor's whole surface, and as the share of its redraw timer's period.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "IGraphicsHeadless.h"
#include "SideBySide.h"
#include "Vantorel.h"
#include "VantorelEditorBackEnd.h"

namespace {

void FullRedraw(benchmark::State& state) {
  auto plug = std::make_unique<Vantorel>(IPlugInstanceInfo());
  auto* editor = static_cast<IGraphicsHeadless*>(plug->GetGraphics());
  editor->OpenWindow(nullptr);
  if (!editor->Tick()) {
    state.SkipWithError("the editor drew nothing");
    return;
  }
  const size_t pixels = static_cast<size_t>(editor->Width()) * editor->Height();
  const double seconds = bench::TimeAgainstMemcpy(state, pixels, [&] {
    editor->SetAllControlsDirty();
    editor->Tick();
    editor->ClearScreenUpdates();
  });
  if (state.iterations() > 0) {
    state.counters["frame_share"] =
        seconds / static_cast<double>(state.iterations()) * editor->FPS();
  }
  state.SetLabel(std::to_string(editor->Width()) + "x" + std::to_string(editor->Height()));
}

void RegisterRedraw() {
  const std::string name = "EditorRedraw/scale_" + std::to_string(kVantorelEditorScale);
  benchmark::RegisterBenchmark(name.c_str(), FullRedraw)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterRedraw();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

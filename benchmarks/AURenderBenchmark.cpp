// A held note through the instrument's Audio Unit, as a host pulls it with AudioUnitRender, against
// the engine alone rendering the same sound (the same 23 parameter values) into its own buffers.
// Both render 44100 Hz stereo in blocks of 64 and 512 frames, alternately; the counter is the Audio
// Unit's time as a multiple of the engine's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AUProperties.h"
#include "AUTestHost.h"
#include "SideBySide.h"
#include "Vantorel.h"
#include "gen_exported.h"

extern "C" ComponentResult Vantorel_Entry(ComponentParameters* params, void* plug);

namespace {

constexpr double kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr UInt32 kNoteOn = 0x90, kNote = 60, kVelocity = 100;
// About a second of sound before timing: past the note's attack.
constexpr int kWarmUpFrames = 44100;
// Frames per timed stretch, so that the clock's own cost stays small beside short blocks.
constexpr int kFramesPerStretch = 4096;

ComponentResult InProcessEntry(ComponentParameters* params, Handle storage) {
  return Vantorel_Entry(params, storage);
}

bool PrepareUnit(AudioUnit unit, UInt32 frames) {
  const AudioStreamBasicDescription format = au_host::FloatFormat(kChannels, kSampleRate);
  return au_host::SetValue(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0,
                           format) == noErr &&
         au_host::SetValue(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                           format) == noErr &&
         au_host::SetValue(unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global,
                           0, frames) == noErr &&
         AudioUnitInitialize(unit) == noErr &&
         MusicDeviceMIDIEvent(unit, kNoteOn, kNote, kVelocity, 0) == noErr;
}

// The engine alone, given every parameter value the instrument's engine holds.
class LoneEngine {
 public:
  LoneEngine(const CommonState* model, int frames)
      : Engine(gen_exported::create(kSampleRate, frames)),
        InL(frames),
        InR(frames),
        OutL(frames),
        OutR(frames) {
    for (int i = 0; i < gen_exported::num_params(); ++i) {
      double value = 0;
      gen_exported::getparameter(const_cast<CommonState*>(model), i, &value);
      gen_exported::setparameter(Engine, i, value, nullptr);
    }
  }
  ~LoneEngine() { gen_exported::destroy(Engine); }
  LoneEngine(const LoneEngine&) = delete;
  LoneEngine& operator=(const LoneEngine&) = delete;

  void Render() {
    double* inputs[2] = {InL.data(), InR.data()};
    double* outputs[2] = {OutL.data(), OutR.data()};
    gen_exported::perform(Engine, inputs, 2, outputs, 2, static_cast<long>(OutL.size()));
    benchmark::DoNotOptimize(OutL.data());
  }

 private:
  CommonState* Engine;
  std::vector<double> InL, InR, OutL, OutR;
};

void HeldNote(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  au_host::AUComponent component(&InProcessEntry, au_host::VantorelDescription());
  au_host::AUInstance unit(component.Get());
  if (!component.IsValid() || unit.OpenStatus() != noErr ||
      !PrepareUnit(unit.Unit(), static_cast<UInt32>(frames))) {
    state.SkipWithError("the Audio Unit did not open");
    return;
  }
  au_host::AURenderBuffers buffers(kChannels, frames);
  double sampleTime = 0;
  auto renderUnit = [&] {
    au_host::RenderBlock(unit.Unit(), sampleTime, frames, &buffers);
    sampleTime += frames;
  };
  renderUnit();  // the note-on reaches the engine
  const auto* plug =
      dynamic_cast<Vantorel*>(reinterpret_cast<IPlugAU*>(GetComponentInstanceStorage(unit.Unit())));
  LoneEngine engine(plug->GetEngineState(), frames);
  for (int done = 0; done < kWarmUpFrames; done += frames) {
    renderUnit();
    engine.Render();
  }

  const int blocks = std::max(1, kFramesPerStretch / frames);
  bench::TimeAgainstBaseline(
      state, "x_engine",
      [&] {
        for (int i = 0; i < blocks; ++i) renderUnit();
      },
      [&] {
        for (int i = 0; i < blocks; ++i) engine.Render();
      });
  state.SetItemsProcessed(state.iterations() * blocks * frames);
  AudioUnitUninitialize(unit.Unit());
}

BENCHMARK(HeldNote)->Arg(64)->Arg(512)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

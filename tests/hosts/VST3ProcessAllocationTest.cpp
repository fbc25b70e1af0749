// process allocates nothing: the instrument's module code, linked into this program, renders
// notes, parameter queues (the preset parameter too), process contexts, blocks of varying size,
// blocks without buses, an oversized block and a restored bypass, in both sample sizes, while
// every heap allocation of the program and every WDL container growth is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AllocationControl.h"
#include "HeapAllocationCounter.h"
#include "VST3HostObjects.h"
#include "VST3ModuleFixture.h"

extern "C" bool InitDll();
extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::AudioBlock;
using vst3_host::EventList;
using vst3_host::MemoryStream;
using vst3_host::ParameterChanges;
using vst3_host::ParamQueue;
using vst3_host::Query;
using vst3_host::Ref;

constexpr int kMaxFrames = 512;

TEST(VST3ProcessAllocation, ProcessingAllocatesNothing) {
  ASSERT_TRUE(InitDll());
  Ref<IPluginFactory> factory(GetPluginFactory());
  ASSERT_TRUE(factory);
  Ref<IComponent> component;
  {
    // The counters see the module's own allocations: creating an instance makes the instrument.
    ScopedHeapAllocationCounter heap;
    ScopedAllocationCounter containers;
    component = vst3_test::CreateInstance<IComponent>(factory.get());
    EXPECT_GT(heap.Count(), 0);
    EXPECT_GT(containers.Count(), 0);
  }
  ASSERT_TRUE(component);
  Ref<IAudioProcessor> processor = Query<IAudioProcessor>(component.get());
  Ref<IEditController> controller = Query<IEditController>(component.get());
  vst3_host::HostApplication host;
  ASSERT_EQ(component->initialize(&host), kResultOk);
  component->activateBus(kAudio, kOutput, 0, true);
  component->activateBus(kAudio, kInput, 0, true);
  component->activateBus(kEvent, kInput, 0, true);

  // Everything the host hands over is made before counting starts.
  EventList notes;
  notes.AddNoteOn(0, 60, 0.8f, 17);
  notes.AddNoteOn(5, 62, 0.8f, 18);  // another channel: queued nowhere
  EventList release;
  release.AddNoteOff(0, 60, 3);
  ParamQueue velocity(3, {{0, 0.2}, {90, 0.7}});
  ParamQueue preset(0x70727374, {{0, 0.5}});
  ParameterChanges changes;
  changes.Add(&velocity);
  ParameterChanges presetChange;
  presetChange.Add(&preset);
  ProcessContext context = {};
  context.tempo = 140.0;
  context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid;
  std::vector<std::unique_ptr<AudioBlock>> blocks;
  for (int32 sampleSize : {kSample32, kSample64}) {
    for (int frames : {kMaxFrames, 1, 333, kMaxFrames + 1}) {
      blocks.push_back(std::make_unique<AudioBlock>(sampleSize, frames));
      blocks.back()->data.processContext = &context;
    }
  }
  MemoryStream saved;
  ASSERT_EQ(controller->getState(&saved), kResultOk);
  std::string bypassedBytes = saved.Contents();
  bypassedBytes[184] = 1;

  double peak = 0.0;
  int heapAllocations = 0, containerGrowths = 0;
  for (int32 sampleSize : {kSample32, kSample64}) {
    ProcessSetup setup = {kRealtime, sampleSize, kMaxFrames, 44100.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);
    const size_t first = sampleSize == kSample32 ? 0 : 4;
    {
      ScopedHeapAllocationCounter heap;
      ScopedAllocationCounter containers;
      for (int round = 0; round < 12; ++round) {
        AudioBlock& block = *blocks[first + static_cast<size_t>(round % 3)];
        block.data.inputEvents = round == 0 ? &notes : (round == 10 ? &release : nullptr);
        block.data.inputParameterChanges =
            round == 2 ? &changes : (round == 5 ? &presetChange : nullptr);
        ASSERT_EQ(processor->process(block.data), kResultOk);
        peak = std::fmax(peak, block.Peak(0));
        ProcessData without = block.data;  // a block without buses
        without.numOutputs = 0;
        without.numInputs = 0;
        ASSERT_EQ(processor->process(without), kResultOk);
      }
      ASSERT_EQ(processor->process(blocks[first + 3]->data), kResultOk);  // too long: silence
      heapAllocations += heap.Count();
      containerGrowths += containers.Count();
    }
    MemoryStream bypassed(bypassedBytes);
    ASSERT_EQ(controller->setState(&bypassed), kResultOk);
    {
      ScopedHeapAllocationCounter heap;
      ScopedAllocationCounter containers;
      for (int round = 0; round < 4; ++round) {
        ASSERT_EQ(processor->process(blocks[first + static_cast<size_t>(round % 3)]->data),
                  kResultOk);
      }
      heapAllocations += heap.Count();
      containerGrowths += containers.Count();
    }
    component->setActive(false);
  }
  EXPECT_EQ(heapAllocations, 0);
  EXPECT_EQ(containerGrowths, 0);
  EXPECT_GT(peak, 0.0);  // the note sounded: the real render path ran
  component->terminate();
}

// A host that sends every note far past its block: each note acts within its own block, so the
// MIDI queue neither grows nor carries the notes from block to block, and no block allocates.
TEST(VST3ProcessAllocation, FarOffNotesNeitherWaitNorGrowTheQueue) {
  constexpr int kBlocks = 2000;
  constexpr int kNotesPerBlock = 64;
  constexpr int kBlockFrames = 64;
  ASSERT_TRUE(InitDll());
  Ref<IPluginFactory> factory(GetPluginFactory());
  ASSERT_TRUE(factory);
  Ref<IComponent> component = vst3_test::CreateInstance<IComponent>(factory.get());
  ASSERT_TRUE(component);
  Ref<IAudioProcessor> processor = Query<IAudioProcessor>(component.get());
  vst3_host::HostApplication host;
  ASSERT_EQ(component->initialize(&host), kResultOk);
  component->activateBus(kAudio, kOutput, 0, true);
  component->activateBus(kEvent, kInput, 0, true);
  ProcessSetup setup = {kRealtime, kSample32, kMaxFrames, 44100.0};
  ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
  ASSERT_EQ(component->setActive(true), kResultOk);
  EventList farNotes;
  for (int n = 0; n < kNotesPerBlock; ++n) farNotes.AddNoteOn(0, 40 + n, 0.8f, 1000000000);
  AudioBlock block(kSample32, kBlockFrames);
  block.data.inputEvents = &farNotes;

  double peak = 0.0;
  ScopedHeapAllocationCounter heap;
  ScopedAllocationCounter containers;
  for (int b = 0; b < kBlocks; ++b) {
    ASSERT_EQ(processor->process(block.data), kResultOk);
    peak = std::fmax(peak, block.Peak(0));
  }
  EXPECT_EQ(heap.Count(), 0);
  EXPECT_EQ(containers.Count(), 0);
  EXPECT_GT(peak, 0.0);  // the notes were played, not kept
  component->setActive(false);
  component->terminate();
}

// Blocks the instrument does not render still pass: the notes a host sends with them go with
// them, whatever the reason the block is not rendered, so that the MIDI queue never grows and no
// block allocates.
TEST(VST3ProcessAllocation, NotesOfUnrenderedBlocksDoNotPileUp) {
  constexpr int kBlocks = 200;
  constexpr int kNotesPerBlock = 64;
  ParamQueue bypassOn(0x62706173, {{0, 1.0}});  // 'bpas'
  ParameterChanges bypass;
  bypass.Add(&bypassOn);
  const struct {
    const char* what;
    bool setUp;
    int32 sampleSize;
    int frames;
    ParameterChanges* changes;
  } cases[] = {
      {"before any set-up", false, kSample32, 64, nullptr},
      {"in the other sample size", true, kSample64, 64, nullptr},
      {"longer than the set-up", true, kSample32, kMaxFrames + 1, nullptr},
      {"of no frames", true, kSample32, 0, nullptr},
      {"bypassed", true, kSample32, 64, &bypass},
  };
  EventList notes;
  for (int n = 0; n < kNotesPerBlock / 2; ++n) {
    notes.AddNoteOn(0, 40 + n, 0.8f, n);
    notes.AddNoteOff(0, 40 + n, n + 1);
  }
  ASSERT_TRUE(InitDll());
  Ref<IPluginFactory> factory(GetPluginFactory());
  ASSERT_TRUE(factory);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<IComponent> component = vst3_test::CreateInstance<IComponent>(factory.get());
    ASSERT_TRUE(component);
    Ref<IAudioProcessor> processor = Query<IAudioProcessor>(component.get());
    vst3_host::HostApplication host;
    ASSERT_EQ(component->initialize(&host), kResultOk);
    component->activateBus(kAudio, kOutput, 0, true);
    component->activateBus(kEvent, kInput, 0, true);
    if (c.setUp) {
      ProcessSetup setup = {kRealtime, kSample32, kMaxFrames, 44100.0};
      ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
      ASSERT_EQ(component->setActive(true), kResultOk);
    }
    AudioBlock block(c.sampleSize, c.frames);
    block.data.inputEvents = &notes;
    block.data.inputParameterChanges = c.changes;
    {
      ScopedHeapAllocationCounter heap;
      ScopedAllocationCounter containers;
      for (int b = 0; b < kBlocks; ++b) ASSERT_EQ(processor->process(block.data), kResultOk);
      EXPECT_EQ(heap.Count(), 0);
      EXPECT_EQ(containers.Count(), 0);
    }
    if (c.setUp) component->setActive(false);
    component->terminate();
  }
}

}  // namespace

// The instrument's module used from several host threads at once, as hosts that scan and load
// modules on worker threads use it: each player thread gets the factory, creates an instance
// (and lets the factory go), plays a note through a few blocks, opens and closes the instance's
// editor view and lets everything go, over and over, while scanner threads get the factory, read
// its class and release it. The factory is the one object all of them share; its last release
// may come from any thread while another is asking for it.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "VST3HostObjects.h"
#include "VST3ModuleFixture.h"
#include "vst3_view.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::AudioBlock;
using vst3_host::EventList;
using vst3_host::Query;
using vst3_host::Ref;
using vst3_test::Vantorel;

constexpr int kPlayers = 3;
constexpr int kScanners = 4;
constexpr auto kRunFor = std::chrono::seconds(3);
constexpr int kMaxFrames = 256;
constexpr int kBlocks = 6;

// What the threads saw; each round that went wrong counts once.
struct Tally {
  std::atomic<int> rounds{0};
  std::atomic<int> failures{0};
  std::atomic<int> silentRounds{0};
};

// The editor view opened over a host window and closed again. The Windows editor's window
// belongs to the host's one UI thread, so there the view is only made, measured and let go.
bool OpenAndCloseView(IEditController* controller) {
  IPlugView* view = controller->createView("editor");
  if (!view) return false;
  ViewRect size = {};
  bool ok = view->getSize(&size) == kResultOk && size.right > 0 && size.bottom > 0;
#if !defined(_WIN32)
  int parent = 0;
  ok = ok && view->attached(&parent, kPlatformTypeHWND) == kResultOk;
  ok = view->removed() == kResultOk && ok;
#endif
  view->release();
  return ok;
}

// One player's round: an instance from the factory it asked for, a note over a few blocks, its
// view, and every reference given back (the instance must go with the last one).
bool PlayOneRound(Tally& tally) {
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  if (!factory) return false;
  Ref<IComponent> component = vst3_test::CreateInstance<IComponent>(factory.get());
  // As many hosts do, the factory goes once the instance is made: the instance does not need it.
  factory.reset();
  if (!component) return false;
  Ref<IAudioProcessor> processor = Query<IAudioProcessor>(component.get());
  Ref<IEditController> controller = Query<IEditController>(component.get());
  if (!processor || !controller) return false;
  vst3_host::HostApplication host;
  if (component->initialize(&host) != kResultOk) return false;
  component->activateBus(kAudio, kOutput, 0, true);
  component->activateBus(kAudio, kInput, 0, true);
  component->activateBus(kEvent, kInput, 0, true);
  ProcessSetup setup = {kRealtime, kSample32, kMaxFrames, 44100.0};
  bool ok =
      processor->setupProcessing(setup) == kResultOk && component->setActive(true) == kResultOk;
  EventList note;
  note.AddNoteOn(0, 60, 1.0f, 0);
  double peak = 0.0;
  for (int b = 0; ok && b < kBlocks; ++b) {
    AudioBlock block(kSample32, kMaxFrames);
    if (b == 0) block.data.inputEvents = &note;
    ok = processor->process(block.data) == kResultOk;
    if (block.Peak(0) > peak) peak = block.Peak(0);
  }
  if (peak <= 0.0) ++tally.silentRounds;
  ok = OpenAndCloseView(controller.get()) && ok;
  component->setActive(false);
  component->terminate();
  processor.reset();
  controller.reset();
  return component.reset() == 0 && ok;
}

// A scanner's look at the module: the factory, its one class, and the factory given back.
bool ScanOnce() {
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  if (!factory) return false;
  PClassInfo info;
  return factory->countClasses() == 1 && factory->getClassInfo(0, &info) == kResultOk;
}

TEST(VST3HostThreads, PlayersAndScannersShareTheModule) {
  ASSERT_TRUE(Vantorel().IsLoaded()) << Vantorel().Error();
  const auto until = std::chrono::steady_clock::now() + kRunFor;
  Tally players, scanners;
  std::vector<std::thread> threads;
  for (int t = 0; t < kPlayers; ++t) {
    threads.emplace_back([&] {
      do {
        ++players.rounds;
        if (!PlayOneRound(players)) ++players.failures;
      } while (std::chrono::steady_clock::now() < until);
    });
  }
  for (int t = 0; t < kScanners; ++t) {
    threads.emplace_back([&] {
      do {
        ++scanners.rounds;
        if (!ScanOnce()) ++scanners.failures;
      } while (std::chrono::steady_clock::now() < until);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_GE(players.rounds.load(), kPlayers);
  EXPECT_EQ(players.failures.load(), 0);
  EXPECT_EQ(players.silentRounds.load(), 0);
  EXPECT_EQ(scanners.failures.load(), 0);
  // Everything was given back: the next factory asked for is a fresh one, with only our reference.
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->addRef(), 2u);
  EXPECT_EQ(factory->release(), 1u);
}

}  // namespace

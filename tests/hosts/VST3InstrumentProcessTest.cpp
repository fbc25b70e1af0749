// The instrument processing through the VST3 interfaces as a host drives it: notes in both
// sample sizes, parameter queues, blocks larger than the set-up, the 188-byte state stream and
// its bypass flag, the editor view, and gestures from the editor reaching the host.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "VST3HostObjects.h"
#include "VST3ModuleFixture.h"
#include "vst3_view.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::AudioBlock;
using vst3_host::EventList;
using vst3_host::MemoryStream;
using vst3_host::ParameterChanges;
using vst3_host::ParamQueue;
using vst3_host::Ref;

constexpr int kMaxFrames = 512;
constexpr ParamID kMainVolume = 1;   // AmpMainVolume
constexpr ParamID kJetVelocity = 3;  // FuelJetVelocity
constexpr ParamID kTempo = 6;        // HostTempoBpm
constexpr ParamID kNoteGate = 16;    // Voice00_NoteGate
constexpr int kStateBytes = 23 * 8 + 4;

class VantorelProcessTest : public vst3_test::VantorelInstanceTest {
 protected:
  void Start(int32 sampleSize) {
    Initialize();
    ASSERT_EQ(component->activateBus(kAudio, kOutput, 0, true), kResultOk);
    ASSERT_EQ(component->activateBus(kAudio, kInput, 0, true), kResultOk);
    ASSERT_EQ(component->activateBus(kEvent, kInput, 0, true), kResultOk);
    ProcessSetup setup = {kRealtime, sampleSize, kMaxFrames, 44100.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);
  }
  void TearDown() override {
    if (component) {
      component->setActive(false);
      component->terminate();
    }
    VantorelInstanceTest::TearDown();
  }
  // Peak over nBlocks blocks of varying size; the events go with the first.
  double RenderPeak(int32 sampleSize, int nBlocks, EventList* events = nullptr) {
    double peak = 0.0;
    for (int b = 0; b < nBlocks; ++b) {
      AudioBlock block(sampleSize, b % 3 == 0 ? kMaxFrames : 100 + b);
      if (b == 0) block.data.inputEvents = events;
      EXPECT_EQ(processor->process(block.data), kResultOk);
      for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < block.Frames(); ++s) {
          EXPECT_TRUE(std::isfinite(block.Out(c, s)));
          peak = std::fmax(peak, std::fabs(block.Out(c, s)));
        }
      }
    }
    return peak;
  }
};

TEST_F(VantorelProcessTest, ANoteSoundsInBothSampleSizes) {
  for (int32 sampleSize : {kSample32, kSample64}) {
    SCOPED_TRACE(sampleSize);
    Start(sampleSize);
    EventList on;
    on.AddNoteOn(0, 60, 1.0f, 0);
    const double peak = RenderPeak(sampleSize, 80, &on);
    const double volume = controller->getParamNormalized(kMainVolume);
    EXPECT_GT(peak, 0.01 * volume);
    EXPECT_LE(peak, 1.0);
    component->setActive(false);
    component->terminate();
  }
}

TEST_F(VantorelProcessTest, TheLastPointOfAQueueSetsTheParameter) {
  Start(kSample32);
  ParamQueue queue(kJetVelocity, {{0, 0.2}, {100, 0.8}});
  ParamQueue tempo(kTempo, {{0, 0.4}});
  ParameterChanges changes;
  changes.Add(&queue);
  changes.Add(&tempo);
  AudioBlock block(kSample32, 256);
  block.data.inputParameterChanges = &changes;
  ASSERT_EQ(processor->process(block.data), kResultOk);
  EXPECT_DOUBLE_EQ(controller->getParamNormalized(kJetVelocity), 0.8);
}

TEST_F(VantorelProcessTest, ABlockLargerThanTheSetUpIsSilent) {
  Start(kSample32);
  EventList on;
  on.AddNoteOn(0, 60, 1.0f, 0);
  ASSERT_GT(RenderPeak(kSample32, 40, &on), 0.0);
  AudioBlock tooLong(kSample32, kMaxFrames + 1);
  EXPECT_EQ(processor->process(tooLong.data), kResultOk);
  EXPECT_EQ(tooLong.Peak(0), 0.0);
  EXPECT_EQ(tooLong.Peak(1), 0.0);
}

TEST_F(VantorelProcessTest, StateStreamOf188BytesRoundTrips) {
  Initialize();
  ASSERT_EQ(controller->setParamNormalized(kJetVelocity, 0.3), kResultOk);
  MemoryStream saved;
  ASSERT_EQ(controller->getState(&saved), kResultOk);
  ASSERT_EQ(saved.Contents().size(), static_cast<size_t>(kStateBytes));
  double tempo = 0.0;
  std::memcpy(&tempo, saved.Contents().data() + 48, 8);
  EXPECT_EQ(tempo, 120.0);
  EXPECT_EQ(saved.Contents().substr(184), std::string(4, '\0'));  // not bypassed

  ASSERT_EQ(controller->setParamNormalized(kJetVelocity, 0.9), kResultOk);
  MemoryStream restore(saved.Contents());
  EXPECT_EQ(controller->setState(&restore), kResultOk);
  EXPECT_NEAR(controller->getParamNormalized(kJetVelocity), 0.3, 1e-12);
  MemoryStream again;
  ASSERT_EQ(controller->getState(&again), kResultOk);
  EXPECT_EQ(again.Contents(), saved.Contents());

  // The chunk without its bypass flag restores the parameters and answers false.
  ASSERT_EQ(controller->setParamNormalized(kJetVelocity, 0.9), kResultOk);
  MemoryStream chunkOnly(saved.Contents().substr(0, 184));
  EXPECT_EQ(controller->setState(&chunkOnly), kResultFalse);
  EXPECT_NEAR(controller->getParamNormalized(kJetVelocity), 0.3, 1e-12);

  MemoryStream full;
  full.writeLimit = 100;
  EXPECT_EQ(controller->getState(&full), kResultFalse);
}

// A state saved while a key was down: restoring it leaves the voice silent until MIDI plays.
TEST_F(VantorelProcessTest, AStateSavedDuringANoteRestoresSilent) {
  Start(kSample32);
  EventList on;
  on.AddNoteOn(0, 60, 1.0f, 0);
  ASSERT_GT(RenderPeak(kSample32, 80, &on), 0.001);
  MemoryStream saved;
  ASSERT_EQ(controller->getState(&saved), kResultOk);
  EventList off;
  off.AddNoteOff(0, 60, 0);
  RenderPeak(kSample32, 300, &off);  // the release plays out
  ASSERT_EQ(RenderPeak(kSample32, 4), 0.0);

  MemoryStream restore(saved.Contents());
  ASSERT_EQ(controller->setState(&restore), kResultOk);
  EXPECT_EQ(RenderPeak(kSample32, 80), 0.0);
  EXPECT_EQ(controller->getParamNormalized(kNoteGate), 0.0);
}

TEST_F(VantorelProcessTest, ARestoredBypassCopiesInputToOutput) {
  Start(kSample32);
  MemoryStream saved;
  ASSERT_EQ(controller->getState(&saved), kResultOk);
  std::string bytes = saved.Contents();
  bytes[184] = 1;
  MemoryStream bypassed(bytes);
  ASSERT_EQ(controller->setState(&bypassed), kResultOk);
  AudioBlock block(kSample32, 64);
  block.FillInputs([](int c, int s) { return (c + 1) * 0.01 * (s % 7); });
  ASSERT_EQ(processor->process(block.data), kResultOk);
  for (int c = 0; c < 2; ++c) {
    for (int s = 0; s < 64; ++s) {
      EXPECT_FLOAT_EQ(block.Out(c, s), static_cast<float>((c + 1) * 0.01 * (s % 7))) << c << s;
    }
  }
}

TEST_F(VantorelProcessTest, TheEditorView) {
  Initialize();
  EXPECT_EQ(controller->createView("Editor"), nullptr);
  EXPECT_EQ(controller->createView(nullptr), nullptr);
  IPlugView* view = controller->createView("editor");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultOk);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeNSView), kResultFalse);
  ViewRect size = {};
  ASSERT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.right, 500 * VANTOREL_VST3_EDITOR_SCALE);
  EXPECT_EQ(size.bottom, 480 * VANTOREL_VST3_EDITOR_SCALE);
  int parent = 0;
#if defined(_WIN32)
  // The Windows editor opens a real window, which needs a real parent (and a display: the
  // window tests open the view in a host window).
  EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultFalse);
#else
  EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultOk);
#endif
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(view->removed(), kResultOk);
  // The view holds the instrument: the host's references go first.
  component->terminate();
  units.reset();
  processor.reset();
  controller.reset();
  EXPECT_EQ(component.reset(), 1u);
  EXPECT_EQ(view->release(), 0u);
}

}  // namespace

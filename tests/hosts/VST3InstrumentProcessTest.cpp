// The instrument processing through the VST3 interfaces as a host drives it: notes in both
// sample sizes, parameter queues, blocks larger than the set-up, the 188-byte state stream and
// its bypass flag, the editor view, and gestures from the editor reaching the host.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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
// 23 parameters of 8 bytes take bytes 0 to 183, and the 4-byte bypass flag follows at 184, which
// gives 188. The literal offsets 48 and 184 in the tests depend on this layout.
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
  // Bypasses the instrument as a host's project does: its own state with the bypass flag set.
  void RestoreBypassed() {
    MemoryStream saved;
    ASSERT_EQ(controller->getState(&saved), kResultOk);
    std::string bytes = saved.Contents();
    bytes[184] = 1;
    MemoryStream bypassed(bytes);
    ASSERT_EQ(controller->setState(&bypassed), kResultOk);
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
    // The threshold scales with the volume parameter, so a quieter preset does not need a new
    // constant.
    EXPECT_GT(peak, 0.01 * volume);
    EXPECT_LE(peak, 1.0);
    // The next pass calls Initialize on the same instance, and a second initialize without a
    // terminate answers kResultFalse.
    component->setActive(false);
    component->terminate();
  }
}

// An offset past its block names no frame a host could mean: the event is taken as falling on
// the block's last frame, so it acts within its own block, after the block's other events.
TEST_F(VantorelProcessTest, FarOffNotesActAtTheEndOfTheirBlock) {
  constexpr int kFar = 1000000000;
  constexpr int kBlockFrames = 64;
  const struct {
    const char* name;
    std::vector<std::pair<bool, int>> notes;  // note on (else off) and offset, in list order
    double gate;                              // after the block
  } cases[] = {
      {"a far note on", {{true, kFar}}, 1.0},
      {"a far note on listed before a near note off", {{true, kFar}, {false, 10}}, 1.0},
      {"a far note off after a near note on", {{true, 0}, {false, kFar}}, 0.0},
      {"a far note off listed before a near note on", {{false, kFar}, {true, 10}}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(kSample32);
    EventList notes;
    for (const auto& [on, offset] : c.notes) {
      if (on) {
        notes.AddNoteOn(0, 60, 1.0f, offset);
      } else {
        notes.AddNoteOff(0, 60, offset);
      }
    }
    AudioBlock block(kSample32, kBlockFrames);
    block.data.inputEvents = &notes;
    ASSERT_EQ(processor->process(block.data), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(kNoteGate), c.gate);
    if (c.gate > 0.0) {
      EXPECT_GT(RenderPeak(kSample32, 20), 0.0);  // and the note sounds
    }
    component->setActive(false);
    component->terminate();
  }
}

// A block the instrument does not render lets its notes go with it: a note that starts in it is
// dropped (it could not sound when the host meant it, and would start late), while a release in
// it still ends its note and a note held over it sounds on. A block of no frames takes no time:
// its notes start at the next block's first frame, as they would had they come with it. Each
// scenario across each kind of block that is not rendered; the blocks after it are rendered (and
// not bypassed).
TEST_F(VantorelProcessTest, NotesAcrossABlockThatIsNotRendered) {
  constexpr ParamID kBypass = 0x62706173;  // 'bpas'
  constexpr ParamID kNoteNumber = 17;      // Voice00_NoteNumber
  ParamQueue bypassOn(kBypass, {{0, 1.0}});
  ParamQueue bypassOff(kBypass, {{0, 0.0}});
  ParameterChanges bypass, unbypass;
  bypass.Add(&bypassOn);
  unbypass.Add(&bypassOff);
  const struct {
    const char* what;
    int32 sampleSize;
    int frames;
    ParameterChanges* changes;
    bool takesNoTime;  // its events act at the next block's first frame, none dropped
  } blocks[] = {
      {"in the other sample size", kSample64, 256, nullptr, false},
      {"longer than the set-up", kSample32, kMaxFrames + 1, nullptr, false},
      {"of no frames", kSample32, 0, nullptr, true},
      {"bypassed", kSample32, 256, &bypass, false},
  };
  struct After {
    double gate;   // after the block
    int sounding;  // the note then playing; -1: none
  };
  const struct {
    const char* what;
    int held;                                 // note held before the block; -1: none
    std::vector<std::pair<bool, int>> notes;  // in the block: note on (else off) and pitch
    After dropped;                            // after a block whose note-ons are dropped
    After kept;                               // after a block of no frames
  } scenarios[] = {
      {"a release", 60, {{false, 60}}, {0.0, -1}, {0.0, -1}},
      {"a start", -1, {{true, 62}}, {0.0, -1}, {1.0, 62}},
      {"a start over a held note", 60, {{true, 64}}, {1.0, 60}, {1.0, 64}},
      {"a start and its release", 60, {{true, 64}, {false, 64}}, {1.0, 60}, {1.0, 60}},
      {"a held note", 60, {}, {1.0, 60}, {1.0, 60}},
  };
  for (const auto& b : blocks) {
    for (const auto& sc : scenarios) {
      SCOPED_TRACE(std::string(b.what) + ": " + sc.what);
      Start(kSample32);
      if (sc.held >= 0) {
        EventList on;
        on.AddNoteOn(0, sc.held, 1.0f, 0);
        ASSERT_GT(RenderPeak(kSample32, 4, &on), 0.0);
      }
      EventList notes;
      for (const auto& [on, pitch] : sc.notes) {
        if (on) {
          notes.AddNoteOn(0, pitch, 1.0f, 0);
        } else {
          notes.AddNoteOff(0, pitch, 0);
        }
      }
      AudioBlock unrendered(b.sampleSize, b.frames);
      unrendered.data.inputEvents = &notes;
      unrendered.data.inputParameterChanges = b.changes;
      ASSERT_EQ(processor->process(unrendered.data), kResultOk);
      AudioBlock next(kSample32, kMaxFrames);
      next.data.inputParameterChanges = &unbypass;
      ASSERT_EQ(processor->process(next.data), kResultOk);
      const double peak = RenderPeak(kSample32, 20);
      const After& expected = b.takesNoTime ? sc.kept : sc.dropped;
      EXPECT_EQ(controller->getParamNormalized(kNoteGate), expected.gate);
      if (expected.sounding >= 0) {
        EXPECT_GT(peak, 0.0);
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(kNoteNumber),
                         controller->plainParamToNormalized(kNoteNumber, expected.sounding));
      } else if (sc.held < 0) {
        EXPECT_EQ(peak, 0.0);  // nothing ever sounded
      }
      component->setActive(false);
      component->terminate();
    }
  }
}

TEST_F(VantorelProcessTest, TheLastPointOfAQueueSetsTheParameter) {
  Start(kSample32);
  // Both points lie within the block of 256 frames. The value at offset 100 is the one that
  // remains after process.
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
  // The note has to sound first, otherwise the silence below could come from an idle instrument.
  ASSERT_GT(RenderPeak(kSample32, 40, &on), 0.0);
  // 513 frames against a set-up of 512: process still answers kResultOk but gives zeros on both
  // channels.
  AudioBlock tooLong(kSample32, kMaxFrames + 1);
  EXPECT_EQ(processor->process(tooLong.data), kResultOk);
  EXPECT_EQ(tooLong.Peak(0), 0.0);
  EXPECT_EQ(tooLong.Peak(1), 0.0);
}

// A maximum block size whose buffers cannot be made is refused; the instrument plays on in the
// blocks of the set-up that was.
TEST_F(VantorelProcessTest, AHugeSetUpIsRefusedAndANoteSoundsAtTheOldOne) {
  Start(kSample32);
  ProcessSetup huge = {kRealtime, kSample32, 0x7FFFFFFF, 44100.0};
  EXPECT_NE(processor->setupProcessing(huge), kResultOk);
  EventList on;
  on.AddNoteOn(0, 60, 1.0f, 0);
  EXPECT_GT(RenderPeak(kSample32, 80, &on), 0.01 * controller->getParamNormalized(kMainVolume));
}

TEST_F(VantorelProcessTest, StateStreamOf188BytesRoundTrips) {
  Initialize();
  ASSERT_EQ(controller->setParamNormalized(kJetVelocity, 0.3), kResultOk);
  MemoryStream saved;
  ASSERT_EQ(controller->getState(&saved), kResultOk);
  ASSERT_EQ(saved.Contents().size(), static_cast<size_t>(kStateBytes));
  double tempo = 0.0;
  // Offset 48 is 6 * 8, the slot of kTempo. The stream holds the tempo as 120 BPM and not as a
  // normalized value.
  std::memcpy(&tempo, saved.Contents().data() + 48, 8);
  EXPECT_EQ(tempo, 120.0);
  EXPECT_EQ(saved.Contents().substr(184), std::string(4, '\0'));  // not bypassed

  // Moves the parameter away from the saved 0.3, so that finding 0.3 again proves the restore.
  ASSERT_EQ(controller->setParamNormalized(kJetVelocity, 0.9), kResultOk);
  MemoryStream restore(saved.Contents());
  EXPECT_EQ(controller->setState(&restore), kResultOk);
  EXPECT_NEAR(controller->getParamNormalized(kJetVelocity), 0.3, 1e-12);
  MemoryStream again;
  ASSERT_EQ(controller->getState(&again), kResultOk);
  EXPECT_EQ(again.Contents(), saved.Contents());

  // The chunk without its bypass flag restores the parameters and answers false.
  ASSERT_EQ(controller->setParamNormalized(kJetVelocity, 0.9), kResultOk);
  // Cutting at 184 keeps all the doubles. A caller must not take kResultFalse to mean that nothing
  // was restored.
  MemoryStream chunkOnly(saved.Contents().substr(0, 184));
  EXPECT_EQ(controller->setState(&chunkOnly), kResultFalse);
  EXPECT_NEAR(controller->getParamNormalized(kJetVelocity), 0.3, 1e-12);

  MemoryStream full;
  // The stream gives out before the 188 bytes are written, and getState has to report that.
  full.writeLimit = 100;
  EXPECT_EQ(controller->getState(&full), kResultFalse);
}

// A host that keeps only the component's state: a second instance restored from it alone has
// every parameter of the first. Restoring the controller's state as well (hosts that call both)
// leaves the same values, and a stream cut inside the parameters changes nothing.
TEST_F(VantorelProcessTest, AHostThatKeepsOnlyTheComponentStateRestoresEveryParameter) {
  Initialize();
  constexpr int kParams = 23;
  for (ParamID id = 0; id < kParams; ++id) {
    if (id >= 16 && id <= 19) continue;  // the voice's four, which notes set, keep their defaults
    ASSERT_EQ(controller->setParamNormalized(id, 0.05 + 0.04 * id), kResultOk) << id;
  }
  MemoryStream saved;
  ASSERT_EQ(component->getState(&saved), kResultOk);
  ASSERT_EQ(saved.Contents().size(), static_cast<size_t>(kStateBytes));

  Ref<IComponent> reopened = vst3_test::CreateInstance<IComponent>(factory.get());
  ASSERT_TRUE(reopened);
  Ref<IEditController> reopenedController = vst3_host::Query<IEditController>(reopened.get());
  ASSERT_TRUE(reopenedController);
  vst3_host::HostApplication secondHost;
  ASSERT_EQ(reopened->initialize(&secondHost), kResultOk);
  auto expectEveryParameterRestored = [&] {
    for (ParamID id = 0; id < kParams; ++id) {
      EXPECT_NEAR(reopenedController->getParamNormalized(id), controller->getParamNormalized(id),
                  1e-12)
          << id;
    }
  };
  MemoryStream componentState(saved.Contents());
  EXPECT_EQ(reopened->setState(&componentState), kResultOk);
  expectEveryParameterRestored();
  MemoryStream controllerState(saved.Contents());
  EXPECT_EQ(reopenedController->setState(&controllerState), kResultOk);
  expectEveryParameterRestored();
  MemoryStream again;
  ASSERT_EQ(reopened->getState(&again), kResultOk);
  EXPECT_EQ(again.Contents(), saved.Contents());

  // A stream cut inside the parameters, through either call, changes nothing, not even the
  // values it holds whole.
  ASSERT_EQ(reopenedController->setParamNormalized(kJetVelocity, 0.9), kResultOk);
  for (int call = 0; call < 2; ++call) {
    MemoryStream cut(saved.Contents().substr(0, 100));
    EXPECT_EQ(call == 0 ? reopened->setState(&cut) : reopenedController->setState(&cut),
              kResultFalse);
    EXPECT_DOUBLE_EQ(reopenedController->getParamNormalized(kJetVelocity), 0.9);
    EXPECT_NEAR(reopenedController->getParamNormalized(kMainVolume),
                controller->getParamNormalized(kMainVolume), 1e-12);
  }
  reopened->terminate();
  reopenedController.reset();
  EXPECT_EQ(reopened.reset(), 0u);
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
  RestoreBypassed();
  AudioBlock block(kSample32, 64);
  block.FillInputs([](int c, int s) { return (c + 1) * 0.01 * (s % 7); });
  ASSERT_EQ(processor->process(block.data), kResultOk);
  for (int c = 0; c < 2; ++c) {
    for (int s = 0; s < 64; ++s) {
      EXPECT_FLOAT_EQ(block.Out(c, s), static_cast<float>((c + 1) * 0.01 * (s % 7))) << c << s;
    }
  }
}

// Every frame of both output channels silent, and the flags saying so.
void ExpectSilentWithFlags(const AudioBlock& block) {
  for (int c = 0; c < 2; ++c) {
    for (int s = 0; s < block.Frames(); ++s) ASSERT_EQ(block.Out(c, s), 0.0) << c << " " << s;
  }
  EXPECT_EQ(block.data.outputs[0].silenceFlags, 0x3u);
}

// Blocks the instrument does not render leave the host nothing stale to play: before any set-up,
// in the other sample size than the one set up, and on an output bus never activated.
TEST_F(VantorelProcessTest, WhatItDoesNotRenderIsSilentWithItsFlags) {
  Initialize();
  ASSERT_EQ(component->activateBus(kAudio, kOutput, 0, true), kResultOk);
  ASSERT_EQ(component->activateBus(kEvent, kInput, 0, true), kResultOk);
  for (int32 sampleSize : {kSample32, kSample64}) {
    SCOPED_TRACE(testing::Message() << "before any set-up, sample size " << sampleSize);
    AudioBlock block(sampleSize, 256);
    ASSERT_EQ(processor->process(block.data), kResultOk);
    ExpectSilentWithFlags(block);
  }
  ProcessSetup setup = {kRealtime, kSample32, kMaxFrames, 44100.0};
  ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
  ASSERT_EQ(component->setActive(true), kResultOk);
  EventList on;
  on.AddNoteOn(0, 60, 1.0f, 0);
  ASSERT_GT(RenderPeak(kSample32, 40, &on), 0.0);
  {
    SCOPED_TRACE("64-bit buffers after a 32-bit set-up");
    AudioBlock block(kSample64, 256);
    ASSERT_EQ(processor->process(block.data), kResultOk);
    ExpectSilentWithFlags(block);
  }
  {
    SCOPED_TRACE("the output bus deactivated");
    ASSERT_EQ(component->activateBus(kAudio, kOutput, 0, false), kResultOk);
    AudioBlock block(kSample32, 256);
    ASSERT_EQ(processor->process(block.data), kResultOk);
    ExpectSilentWithFlags(block);
  }
}

// After blocks that brought 0.7, the host leaves input channel 0 null: the bypass plays silence
// there.
TEST_F(VantorelProcessTest, ABypassedNullInputGivesSilenceAfterBlocksOfSevenTenths) {
  Start(kSample32);
  RestoreBypassed();
  for (int round = 0; round < 3; ++round) {
    AudioBlock block(kSample32, 64);
    block.FillInputs([](int, int) { return 0.7; });
    ASSERT_EQ(processor->process(block.data), kResultOk);
    EXPECT_FLOAT_EQ(block.Out(0, 10), 0.7f);
  }
  AudioBlock block(kSample32, 64);
  block.FillInputs([](int, int) { return 0.7; });
  block.data.inputs->channelBuffers32[0] = nullptr;
  ASSERT_EQ(processor->process(block.data), kResultOk);
  for (int s = 0; s < 64; ++s) {
    EXPECT_EQ(block.Out(0, s), 0.0) << s;
    EXPECT_FLOAT_EQ(block.Out(1, s), 0.7f) << s;
  }
}

TEST_F(VantorelProcessTest, TheEditorView) {
  Initialize();
  EXPECT_EQ(controller->createView("Editor"), nullptr);
  EXPECT_EQ(controller->createView(nullptr), nullptr);
  // createView hands over one reference, which the last line of this test releases.
  IPlugView* view = controller->createView("editor");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultOk);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeNSView), kResultFalse);
  ViewRect size = {};
  ASSERT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.right, 500 * VANTOREL_VST3_EDITOR_SCALE);
  EXPECT_EQ(size.bottom, 480 * VANTOREL_VST3_EDITOR_SCALE);
  // The address of a local integer stands in for a window handle.
  int parent = 0;
#if defined(_WIN32)
  // The Windows editor opens a real window, which needs a real parent (and a display: the
  // window tests open the view in a host window).
  EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultFalse);
#else
  EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultOk);
#endif
  // removed must answer kResultOk when called twice, and on Windows even though attached was
  // refused.
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(view->removed(), kResultOk);
  // The view holds the instrument: the host's references go first.
  component->terminate();
  // With the other references gone, resetting component leaves the count at 1, the view's own.
  // Releasing the view then frees the instrument too, and TearDown finds component empty.
  units.reset();
  processor.reset();
  controller.reset();
  EXPECT_EQ(component.reset(), 1u);
  EXPECT_EQ(view->release(), 0u);
}

}  // namespace

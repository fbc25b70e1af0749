// The instrument object: identity, parameters from the engine's table, reset, parameter changes
// and the missing-engine case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "ByteChunk.h"
#include "InstrumentFixture.h"
#include "RecordingGraphics.h"
#include "gen_state.h"

using namespace instrument_test;

namespace {

// Drives the instrument as a host, an editor and a MIDI source would, then compares what its
// parameters hold with what the engine holds. Tests that need neither recorded host calls nor an
// editor build a bare Vantorel; the others mostly take the fixture's instance. Notes are sent
// first and a block rendered after, before the voice's values are read. The cast to the generated
// state needs an instance whose engine exists, so the test without an engine must not use it.
const gen_exported::State& EngineInternals(const Vantorel& plug) {
  return *static_cast<const gen_exported::State*>(plug.GetEngineState());
}

TEST(Vantorel, IdentityAsHostsSeeIt) {
  Vantorel plug{IPlugInstanceInfo()};
  EXPECT_STREQ(plug.GetEffectName(), "Vantorel");
  EXPECT_STREQ(plug.GetProductName(), "");
  EXPECT_STREQ(plug.GetMakerName(), "TavoAudio");
  EXPECT_EQ(plug.GetVersion(), 0x10002);
  // The four characters are packed with the first in the top byte: 0x54 is 'T' and 0x33 is '3'.
  EXPECT_EQ(plug.GetUniqueID(), 0x54767133);  // 'Tvq3'
  EXPECT_EQ(plug.GetMakerID(), 0x54617664);   // 'Tavd'
  EXPECT_EQ(plug.GetLatency(), 0);
  EXPECT_TRUE(plug.GetDoesMIDI());
  EXPECT_FALSE(plug.GetDoesChunks());
  EXPECT_TRUE(plug.GetIsInstrument());
  EXPECT_EQ(plug.GetInChannelCount(), 2);
  EXPECT_EQ(plug.GetOutChannelCount(), 2);
  EXPECT_EQ(plug.GetPresetCount(), 1);
  // These are the values before a host has set a rate or block size, and the engine must start
  // with the same rate.
  EXPECT_EQ(plug.GetSampleRate(), 44100);
  EXPECT_EQ(plug.GetEngineState()->SampleRate, 44100);
  EXPECT_EQ(plug.GetEngineState()->VectorSize, 1024);
}

TEST(Vantorel, ParametersComeFromTheEngineTable) {
  Vantorel plug{IPlugInstanceInfo()};
  // Stops the test on a mismatch, since the loop indexes both tables up to 22.
  ASSERT_EQ(plug.GetParamCount(), 23);
  const CommonState* engine = plug.GetEngineState();
  for (int i = 0; i < 23; ++i) {
    const IParam* param = plug.GetParamAt(i);
    const EngineParamEntry& entry = engine->Params[i];
    SCOPED_TRACE(entry.Name);
    EXPECT_STREQ(param->GetNameForHost(), entry.Name);
    EXPECT_EQ(param->GetDefaultValue(), entry.DefaultValue);
    EXPECT_EQ(param->GetPlainValue(), entry.DefaultValue);
    EXPECT_EQ(param->GetStepSize(), 0.00001);
    EXPECT_EQ(param->GetShapeExponent(), 1.0);
    EXPECT_TRUE(param->IsMetaParam());
    EXPECT_STREQ(param->GetLabelForHost(), "");
    double minimum, maximum;
    param->GetBounds(&minimum, &maximum);
    // The lower bound is passed on unchanged and only the upper one may move: an engine range of 1
    // to 1 reaches the host as 1 to 1.00001.
    EXPECT_EQ(minimum, entry.Minimum);
    // One-value engine ranges are widened to one step for the host.
    EXPECT_EQ(maximum, entry.Maximum > entry.Minimum + 0.00001 ? entry.Maximum : entry.Minimum + 0.00001);
  }
}

TEST(Vantorel, AFreshInstanceIsSilentAtItsDefaultsWithTheInitPreset) {
  Vantorel plug{IPlugInstanceInfo()};
  EXPECT_EQ(Plain(plug, Vantorel::kPresetSelector), 0);
  EXPECT_EQ(plug.GetStoredFactoryIndex(), 0.0f);
  EXPECT_EQ(Plain(plug, Vantorel::kVoice00_NoteGate), 0);
  EXPECT_EQ(Engine(plug, Vantorel::kVoice00_NoteGate), 0);
  EXPECT_STREQ(plug.GetPresetName(0), "Init");

  ByteChunk defaults;
  ASSERT_TRUE(plug.SerializeParams(&defaults));
  // 23 parameters as 8-byte doubles in index order, with nothing before or between them: 23 * 8 =
  // 184.
  ASSERT_EQ(defaults.GetSize(), 184);
  for (int i = 0; i < 23; ++i) {
    double value;
    // Copied out because the chunk is a plain byte buffer, which need not be aligned for a double.
    std::memcpy(&value, defaults.GetData() + 8 * i, 8);
    EXPECT_EQ(value, plug.GetEngineState()->Params[i].DefaultValue) << i;
  }
  // Moves the volume off its default first, so that the 0.75 found afterwards in both places shows
  // that the preset was really applied.
  plug.SetParameterFromGUI(Vantorel::kAmpMainVolume, 0.2);
  ASSERT_TRUE(plug.RestorePreset(0));
  EXPECT_EQ(Plain(plug, Vantorel::kAmpMainVolume), 0.75);
  EXPECT_EQ(Engine(plug, Vantorel::kAmpMainVolume), 0.75);
}

TEST(Vantorel, ResetPassesEveryValueAgainAtTheNewRate) {
  auto plug = MakeInstrument();
  for (int i : {0, 1, 2, 3, 4, 14, 15}) {
    // Gives multiples of 1/8, which doubles hold exactly: index 0 gets 0.125, 1 gets 0.25, 4 gets
    // 0.625, and 14 starts again at 0.125.
    plug->GetParamAt(i)->SetPlainValue(0.125 * (i % 7 + 1));
    plug->OnParamChange(i);
  }
  plug->GetParamAt(Vantorel::kPresetSelector)->SetPlainValue(5);
  plug->OnParamChange(Vantorel::kPresetSelector);
  NoteOn(*plug, 60, 100);
  RenderBlock(*plug, 64);
  // The gate has to be open before the reset, or finding it closed afterwards would prove nothing.
  ASSERT_EQ(Engine(*plug, Vantorel::kVoice00_NoteGate), 1);
  const float storedIndex = plug->GetStoredFactoryIndex();

  // Rate and block size are set first because Reset is what carries them to the engine and the
  // MIDI queue.
  plug->SetSampleRate(48000);
  plug->SetBlockSize(333);
  plug->Reset();
  EXPECT_EQ(EngineInternals(*plug).CurrentRate, 48000);
  EXPECT_EQ(plug->GetEngineState()->SampleRate, 48000);
  for (int i = 0; i < 23; ++i) EXPECT_EQ(Engine(*plug, i), Plain(*plug, i)) << i;
  // Ordinary values survive the reset, whereas the selector, set to 5 above, and the voice return
  // to 0 and the held key is forgotten.
  EXPECT_EQ(Plain(*plug, Vantorel::kAmpMainVolume), 0.25);
  EXPECT_EQ(Plain(*plug, Vantorel::kPresetSelector), 0);
  EXPECT_EQ(Plain(*plug, Vantorel::kVoice00_NoteGate), 0);
  EXPECT_EQ(plug->GetStackDepth(), 0);
  EXPECT_FALSE(plug->IsKeyHeld(60));
  EXPECT_EQ(plug->GetStoredFactoryIndex(), storedIndex);
  EXPECT_EQ(plug->GetMidiQueue().GetCapacity(), 512) << "sized for blocks of 333 frames";
}

TEST(Vantorel, ResetBeforeAnyBlockSizeStillQueuesMidi) {
  Vantorel plug{IPlugInstanceInfo()};
  plug.Reset();
  NoteOn(plug, 60, 100);
  RenderBlock(plug, 16);
  EXPECT_EQ(Engine(plug, Vantorel::kVoice00_NoteGate), 1);
}

TEST(Vantorel, UnflaggedChangesOfEveryIndexOnlyReachTheEngine) {
  auto plug = MakeInstrument();
  struct Case {
    int index;
    double value, engine;
  };
  // Each case gives the value set on the parameter and the one expected in the engine. They differ
  // only for the last, where 1.00001 must arrive as 1.
  const Case cases[] = {
      {Vantorel::kPresetBackward, 1, 1}, {Vantorel::kPresetForward, 1, 1}, {Vantorel::kPresetLoad, 1, 1},
      {Vantorel::kPresetSave, 1, 1},     {Vantorel::kPresetSelector, 3, 3}, {Vantorel::kHostTempoBpm, 90, 90},
      {Vantorel::kFuelJetType, 0.7, 0.7}, {Vantorel::kMidiChannelInput, 1.00001, 1},
  };
  for (const Case& c : cases) {
    plug->GetParamAt(c.index)->SetPlainValue(c.value);
    // Called with the index alone, so a 1 on a preset button is passed on as a number and does not
    // act as a press.
    plug->OnParamChange(c.index);
    EXPECT_EQ(Engine(*plug, c.index), c.engine) << c.index;
  }
  EXPECT_EQ(plug->GetStoredFactoryIndex(), 0.0f) << "no preset command ran";
  EXPECT_EQ(Plain(*plug, Vantorel::kPresetSelector), 3) << "and the selector was not returned to 0";
  EXPECT_TRUE(plug->EventsOf(RecordingPlug::Call::kInformHostOfParamChange).empty());
}

// The voice's four values are MIDI's: the state's own are read past, and the voice keeps what it
// had in both the parameter and the engine.
TEST(Vantorel, RestoringAStatePassesEveryValueButTheVoiceToTheEngine) {
  auto source = MakeInstrument();
  for (int i = 0; i < 23; ++i) {
    double lo, hi;
    source->GetParamAt(i)->GetBounds(&lo, &hi);
    // Places each value 37% of the way through its host range, so 0 to 1 gives 0.37.
    source->GetParamAt(i)->SetPlainValue(lo + (hi - lo) * 0.37);
  }
  ByteChunk chunk;
  ASSERT_TRUE(source->SerializeState(&chunk));
  auto target = MakeInstrument();
  // The target plays a note before the restore so that its voice holds values of its own to keep.
  NoteOn(*target, 72, 90);
  RenderBlock(*target, 16);
  const int voice[] = {Vantorel::kVoice00_NoteGate, Vantorel::kVoice00_NoteNumber,
                       Vantorel::kVoice00_NoteRetrig, Vantorel::kVoice00_NoteVelocity};
  std::vector<double> kept;
  for (int i : voice) kept.push_back(Plain(*target, i));
  // The result is the position after the last value read: 23 doubles from offset 0 end at 184.
  EXPECT_EQ(target->UnserializeState(&chunk, 0), 184);
  for (int i = 0; i < 23; ++i) {
    double clamped = Plain(*source, i);
    const EngineParamEntry& entry = target->GetEngineState()->Params[i];
    // Host ranges can be wider than the engine's. For an engine range of 0 to 0 the host's is 0 to
    // 0.00001, the source holds 0.0000037, and the engine must end at 0.
    clamped = clamped < entry.Minimum ? entry.Minimum : (clamped > entry.Maximum ? entry.Maximum : clamped);
    const int* inVoice = std::find(std::begin(voice), std::end(voice), i);
    if (inVoice != std::end(voice)) {
      // The two lists run in parallel, so the position found in voice also selects the kept value.
      clamped = kept[inVoice - std::begin(voice)];
      EXPECT_EQ(Plain(*target, i), clamped) << entry.Name;
    }
    EXPECT_EQ(Engine(*target, i), clamped) << entry.Name;
  }
  // The kept voice is the note played.
  EXPECT_EQ(kept[0], 1);
  EXPECT_EQ(kept[1], 72);
  EXPECT_EQ(kept[3], 90);
  EXPECT_EQ(target->GetStoredFactoryIndex(), 0.0f);
}

TEST(Vantorel, EditorChangesReachTheEngineAndTheHost) {
  auto plug = MakeInstrument();
  plug->SetParameterFromGUI(Vantorel::kFuelMassSpread, 0.9);
  EXPECT_EQ(Engine(*plug, Vantorel::kFuelMassSpread), 0.9);
  // One edit must inform the host exactly once, unlike the unflagged changes above, which must not
  // inform it at all.
  ASSERT_EQ(plug->EventsOf(RecordingPlug::Call::kInformHostOfParamChange).size(), 1u);
}

// The engine's allocations fail: the instrument still builds, takes changes and renders silence.
TEST(Vantorel, WithoutAnEngineStateBlocksAreSilent) {
  // The hook ignores the requested size and refuses every allocation made through it.
  genlib_set_allocation_failure_hook([](long) { return true; });
  auto plug = std::make_unique<Vantorel>(IPlugInstanceInfo());
  // Removed straight after construction, so that engines built later can allocate again.
  genlib_set_allocation_failure_hook(nullptr);
  // Confirms that the hook took effect; with a working engine the rest would not exercise this
  // case.
  ASSERT_EQ(plug->GetEngineState(), nullptr);
  plug->SetBlockSize(256);
  plug->Reset();
  // From here each call takes a path that normally ends in the engine, so getting through them
  // without a crash is part of the check.
  plug->SetParameterFromGUI(Vantorel::kAmpMainVolume, 1);
  NoteOn(*plug, 60, 127);
  Controller(*plug, 7, 127);
  Block out = RenderBlock(*plug, 256);
  for (size_t i = 0; i < out.left.size(); ++i) {
    ASSERT_EQ(out.left[i], 0.0);
    ASSERT_EQ(out.right[i], 0.0);
  }
}

}  // namespace

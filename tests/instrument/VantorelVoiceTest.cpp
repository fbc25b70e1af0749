// MIDI to the engine's voice: scripted event sequences, controllers, offsets and the block bridge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "InstrumentFixture.h"
#include "RecordingGraphics.h"
#include "gen_state.h"

using namespace instrument_test;

namespace {

// Value after k retrigger steps from 0, in the voice's single precision.
double RetrigAfter(int steps) {
  // The sum has to build up in float, because callers compare the result with EXPECT_EQ. A double
  // sum or steps * 0.01 would differ in the last bits.
  float value = 0.0f;
  for (int i = 0; i < steps; ++i) {
    value = value + 0.01f;
    // The limit is tested after the addition, so 99 steps end near 0.99 and the 100th, near 1.0,
    // becomes exactly 0. RetrigAfter(101) is therefore one step again, 0.01f.
    if (value > 0.99f) value = 0.0f;
  }
  return static_cast<double>(value);
}

// State after a script's last block. The four doubles are compared exactly, with the parameter and
// with the engine's copy; depth is the number of stacked notes. A script in which no note is
// handled expects 0, 64, 64, 0, so 64 is the starting note and velocity.
struct Expected {
  double gate, note, velocity, retrig;
  int depth;
};

// One table row. play has to render at least one block itself, since events only wait in the queue
// until a block handles them.
struct Script {
  const char* name;
  std::function<void(Vantorel&)> play;  // sends events and renders blocks
  Expected expected;
};

// Renders one block of the size the scripts' instrument is made with, so events at offsets below
// 256 are handled in it and later ones stay queued.
void Play256(Vantorel& plug) { RenderBlock(plug, 256); }

// Keys 0 to 100 pressed in order: the 101st replaces the top of the full stack, so key 99 is held
// but no longer stacked.
constexpr int kUnstackedKey = 99;
// Velocity is note + 1, which keeps key 0 from being sent with velocity 0, a note off. It also
// tells the keys apart: key 100 has velocity 101.
void PressAHundredAndOneKeys(Vantorel& plug) {
  for (int note = 0; note <= 100; ++note) NoteOn(plug, note, 1 + note);
}
// Releases every key but 99 in rising order, so the sounding key 100 goes last and the stack is
// then empty while key 99 is still down.
void ReleaseStackedKeys(Vantorel& plug) {
  for (int note = 0; note <= 100; ++note)
    if (note != kUnstackedKey) NoteOff(plug, note);
}

// Each row's retrigger count follows from its events. A note on is one step, and so is releasing
// the sounding note when an older one takes over: 60 on, 64 on, 64 off gives 3. Releasing a note
// that is not sounding, or the last one, adds none. Controller 123 and Reset start the count
// again, so those rows expect a single step although two notes were played.
const Script kScripts[] = {
    {"basic note", [](Vantorel& p) { NoteOn(p, 60, 100); Play256(p); }, {1, 60, 100, RetrigAfter(1), 1}},
    {"channel 2 is ignored", [](Vantorel& p) { NoteOn(p, 60, 100, 0, 1); Play256(p); }, {0, 64, 64, 0, 0}},
    {"last note priority, release the sounding note",
     [](Vantorel& p) { NoteOn(p, 60, 100); NoteOn(p, 64, 90); NoteOff(p, 64); Play256(p); },
     {1, 60, 100, RetrigAfter(3), 1}},
    {"release the last note",
     [](Vantorel& p) { NoteOn(p, 60, 100); NoteOn(p, 64, 90); NoteOff(p, 64); NoteOff(p, 60); Play256(p); },
     {0, 60, 100, RetrigAfter(3), 0}},
    {"release a note that is not sounding",
     [](Vantorel& p) { NoteOn(p, 60, 100); NoteOn(p, 64, 90); NoteOff(p, 60); Play256(p); },
     {1, 64, 90, RetrigAfter(2), 1}},
    {"note number 0 is a note",
     [](Vantorel& p) { NoteOn(p, 60, 100); NoteOn(p, 0, 50); NoteOff(p, 0); Play256(p); },
     {1, 60, 100, RetrigAfter(3), 1}},
    {"sustain holds the gate",
     [](Vantorel& p) { Controller(p, 64, 127); NoteOn(p, 60, 100); NoteOff(p, 60); Play256(p); },
     {1, 60, 100, RetrigAfter(1), 0}},
    {"sustain released",
     [](Vantorel& p) { Controller(p, 64, 127); NoteOn(p, 60, 100); NoteOff(p, 60); Controller(p, 64, 0); Play256(p); },
     {0, 60, 100, RetrigAfter(1), 0}},
    {"sustain only at exactly 127",
     [](Vantorel& p) { Controller(p, 64, 100); NoteOn(p, 60, 100); NoteOff(p, 60); Play256(p); },
     {0, 60, 100, RetrigAfter(1), 0}},
    {"pedal up while a key is held",
     [](Vantorel& p) { Controller(p, 64, 127); NoteOn(p, 60, 100); Controller(p, 64, 0); Play256(p); },
     {1, 60, 100, RetrigAfter(1), 1}},
    {"pedal at 1 does not release",
     [](Vantorel& p) { Controller(p, 64, 127); NoteOn(p, 60, 100); NoteOff(p, 60); Controller(p, 64, 1); Play256(p); },
     {1, 60, 100, RetrigAfter(1), 0}},
    {"velocity 0 is a note off",
     [](Vantorel& p) { NoteOn(p, 60, 100); NoteOn(p, 60, 0); Play256(p); }, {0, 60, 100, RetrigAfter(1), 0}},
    {"controller 123 mid-block, later events still handled",
     [](Vantorel& p) { NoteOn(p, 60, 100, 0); Controller(p, 123, 0, 10); NoteOn(p, 64, 80, 20); Play256(p); },
     {1, 64, 80, RetrigAfter(1), 1}},
    {"controller 8 is ignored", [](Vantorel& p) { Controller(p, 8, 99); Play256(p); }, {0, 64, 64, 0, 0}},
    {"negative offsets count as 0",
     [](Vantorel& p) { NoteOn(p, 64, 90, 5); NoteOn(p, 60, 100, -20); Play256(p); }, {1, 64, 90, RetrigAfter(2), 2}},
    {"offset beyond the block waits for the next",
     [](Vantorel& p) { NoteOn(p, 60, 100, 300); Play256(p); }, {0, 64, 64, 0, 0}},
    {"... and is handled there",
     [](Vantorel& p) { NoteOn(p, 60, 100, 300); Play256(p); Play256(p); }, {1, 60, 100, RetrigAfter(1), 1}},
    {"a stray note off leaves the sounding note",
     [](Vantorel& p) { NoteOn(p, 64, 90); NoteOff(p, 60); Play256(p); }, {1, 64, 90, RetrigAfter(1), 1}},
    {"full stack: the unstacked key released last closes the gate",
     [](Vantorel& p) { PressAHundredAndOneKeys(p); ReleaseStackedKeys(p); NoteOff(p, kUnstackedKey); Play256(p); },
     {0, kUnstackedKey, 0, RetrigAfter(101), 0}},
    {"full stack: the unstacked key released first leaves the sounding note",
     [](Vantorel& p) { PressAHundredAndOneKeys(p); NoteOff(p, kUnstackedKey); Play256(p); },
     {1, 100, 101, RetrigAfter(101), 100}},
    {"full stack, pedal down: the gate stays open after the last key",
     [](Vantorel& p) {
       // With the pedal down, releasing every key must leave the gate at 1 with an empty stack.
       // The note and velocity then read 0, and the count stays at 101 because none of these
       // releases is a step.
       Controller(p, 64, 127);
       PressAHundredAndOneKeys(p);
       ReleaseStackedKeys(p);
       NoteOff(p, kUnstackedKey);
       Play256(p);
     },
     {1, 0, 0, RetrigAfter(101), 0}},
    {"a key held across a reset is forgotten",
     [](Vantorel& p) { NoteOn(p, 60, 100); Play256(p); p.Reset(); NoteOn(p, 64, 90); NoteOff(p, 60); Play256(p); },
     {1, 64, 90, RetrigAfter(1), 1}},
    {"note numbers above 127 are ignored",
     [](Vantorel& p) { NoteOn(p, 64, 90); Send(p, 0x90, 200, 100); Send(p, 0x80, 255, 0); Play256(p); },
     {1, 64, 90, RetrigAfter(1), 1}},
    {"other message kinds are consumed without effect",
     [](Vantorel& p) { Send(p, 0xE0, 0, 64); Send(p, 0xC0, 5, 0); Send(p, 0xA0, 60, 10); Play256(p); },
     {0, 64, 64, 0, 0}},
    {"mono/poly not exactly 0: notes ignored, controllers act",
     [](Vantorel& p) {
       // The smallest departure from 0 is enough to leave the mode in which notes are played, so
       // the gate, note, velocity and stack keep their starting values.
       p.GetParamAt(Vantorel::kVoiceModeMonoPoly)->SetPlainValue(0.00001);
       NoteOn(p, 60, 100);
       Controller(p, 7, 0);
       Play256(p);
     },
     {0, 64, 64, 0, 0}},
    {"retrigger switch not exactly 1: no steps",
     [](Vantorel& p) {
       // With the switch at exactly 1 these events would make three steps: two presses and the
       // return to 60. The expected 0 shows that 1.00001 does not count as on, while the note
       // handling itself is unchanged.
       p.GetParamAt(Vantorel::kVoiceRetrigOffOn)->SetPlainValue(1.00001);
       NoteOn(p, 60, 100);
       NoteOn(p, 62, 100);
       NoteOff(p, 62);
       Play256(p);
     },
     {1, 60, 100, 0, 1}},
};

// Runs each script on an instrument of its own, so held keys, pedal and retrigger count cannot
// leak from one row into the next.
TEST(Voice, ScriptedEventSequences) {
  for (const Script& script : kScripts) {
    SCOPED_TRACE(script.name);
    auto plug = MakeInstrument(44100, 256);
    script.play(*plug);
    const Expected& e = script.expected;
    // Pairs each parameter index with its expected value, so one loop can check the parameter and
    // the engine for all four.
    const struct {
      int index;
      double value;
    } values[] = {{Vantorel::kVoice00_NoteGate, e.gate},
                  {Vantorel::kVoice00_NoteNumber, e.note},
                  {Vantorel::kVoice00_NoteVelocity, e.velocity},
                  {Vantorel::kVoice00_NoteRetrig, e.retrig}};
    for (const auto& v : values) {
      // Both sides are read because the voice's values have to reach the plug-in's parameter as
      // well as the engine's own copy.
      EXPECT_EQ(Plain(*plug, v.index), v.value) << "parameter " << v.index;
      EXPECT_EQ(Engine(*plug, v.index), v.value) << "engine " << v.index;
    }
    EXPECT_EQ(plug->GetStackDepth(), e.depth);
    // Notes change these parameters from inside the plug-in. Reporting that to the host would look
    // like the user moving a control, so no such call may be recorded.
    EXPECT_TRUE(plug->EventsOf(RecordingPlug::Call::kInformHostOfParamChange).empty()) << "the host is not told";
  }
}

// A NaN equals no number, so a channel left as NaN could match no message. Loading has to replace
// it with channel 1 in the parameter and in the engine.
TEST(Voice, AStateThatSetsTheChannelToNaNKeepsChannelOnePlaying) {
  auto plug = MakeInstrument(44100, 256);
  ByteChunk chunk;
  ASSERT_TRUE(plug->SerializeState(&chunk));
  const double nan = std::nan("");
  // The state holds one raw 8-byte double per parameter in index order, so the channel's value
  // starts at 8 times its index. memcpy overwrites just those bytes and leaves the rest of the
  // state valid.
  std::memcpy(chunk.GetData() + 8 * Vantorel::kMidiChannelInput, &nan, sizeof nan);
  // The return value is the position after the last byte read. Being equal to the size means the
  // whole state was accepted despite the NaN.
  ASSERT_EQ(plug->UnserializeState(&chunk, 0), chunk.GetSize());
  EXPECT_EQ(Plain(*plug, Vantorel::kMidiChannelInput), 1);
  EXPECT_EQ(Engine(*plug, Vantorel::kMidiChannelInput), 1);
  NoteOn(*plug, 60, 100);
  RenderBlock(*plug, 256);
  EXPECT_EQ(Plain(*plug, Vantorel::kVoice00_NoteGate), 1);
}

// Removes a note from the middle of the stack and checks that the ones above move down. Key 0 is
// chosen because empty positions also read 0, so the stack has to go by its depth and not by the
// note value.
TEST(Voice, ReleasingANoteLeavesOnlyTheOthersStacked) {
  auto plug = MakeInstrument(44100, 256);
  NoteOn(*plug, 60, 100);
  NoteOn(*plug, 0, 50);
  NoteOn(*plug, 72, 30);
  NoteOff(*plug, 0);
  RenderBlock(*plug, 256);
  ASSERT_EQ(plug->GetStackDepth(), 2);
  EXPECT_EQ(plug->GetStackedNote(1), 60);
  // Positions count from 1. Key 72 was at 3 and moves to 2 with its own velocity, 30; position 3
  // then reads as empty.
  EXPECT_EQ(plug->GetStackedNote(2), 72);
  EXPECT_EQ(plug->GetStackedVelocity(2), 30);
  EXPECT_EQ(plug->GetStackedNote(3), 0);
  EXPECT_EQ(Plain(*plug, Vantorel::kVoice00_NoteNumber), 72);
}

// Key i lands at position i + 1 until the stack is full. Position 99 thus keeps key 98, while
// position 100 first holds key 99 and then key 100 with velocity 101.
TEST(Voice, TheStackHoldsAtMostAHundredNotes) {
  auto plug = MakeInstrument(44100, 1024);
  for (int i = 0; i < 101; ++i) NoteOn(*plug, i, 1 + i);
  RenderBlock(*plug, 1024);
  EXPECT_EQ(plug->GetStackDepth(), 100);
  EXPECT_EQ(plug->GetStackedNote(99), 98);
  EXPECT_EQ(plug->GetStackedNote(100), 100) << "the 101st note replaced the 100th";
  EXPECT_EQ(plug->GetStackedVelocity(100), 101);
}

TEST(Voice, TheHundredthRetriggerStepReturnsToZero) {
  auto plug = MakeInstrument(44100, 1024);
  // The same key is pressed again and again: a repeated note on still counts as a step even though
  // the key is already held.
  for (int i = 0; i < 99; ++i) NoteOn(*plug, 60, 100);
  RenderBlock(*plug, 1024);
  // Only near 0.99, because 99 float additions of 0.01f collect rounding error. After the next
  // step the value is exactly 0, so that check needs no tolerance.
  EXPECT_NEAR(Plain(*plug, Vantorel::kVoice00_NoteRetrig), 0.99, 1e-5);
  NoteOn(*plug, 60, 100);
  RenderBlock(*plug, 1024);
  EXPECT_EQ(Plain(*plug, Vantorel::kVoice00_NoteRetrig), 0);
}

TEST(Voice, ControllersOneToSevenMoveTheSoundControls) {
  // The order is the mapping: controller n moves controls[n - 1], so controller 1 is the first
  // entry and controller 7 the last.
  const int controls[] = {Vantorel::kSystemEnergyAmt, Vantorel::kAmpFadeInOut, Vantorel::kFuelJetType,
                          Vantorel::kFuelJetVelocity, Vantorel::kFuelMassSpread, Vantorel::kSoundfieldAmt,
                          Vantorel::kAmpMainVolume};
  auto plug = MakeInstrument(44100, 256);
  auto* editor = new RecordingGraphics(plug.get());
  plug->AttachGraphics(editor);
  // Drops whatever attaching the editor recorded, so the updates examined below come from the
  // controllers.
  editor->ClearUpdates();
  for (int controller = 1; controller <= 7; ++controller) {
    // The two ends and a middle value: 127 gives 1, 64 gives about 0.504 and 0 gives 0. The
    // division is by 127, not 128, so that the top value reaches exactly 1.
    for (int value : {127, 64, 0}) {
      SCOPED_TRACE(testing::Message() << "controller " << controller << " value " << value);
      Controller(*plug, controller, value);
      RenderBlock(*plug, 256);
      const int k = controls[controller - 1];
      EXPECT_EQ(Plain(*plug, k), value / 127.0);
      EXPECT_EQ(Engine(*plug, k), value / 127.0);
      // Stops here if nothing was recorded, since back() on an empty list is undefined.
      ASSERT_FALSE(editor->Updates().empty());
      EXPECT_EQ(editor->Updates().back().paramIdx, k);
      EXPECT_EQ(editor->Updates().back().value, value / 127.0);
      EXPECT_TRUE(editor->Updates().back().normalized);
    }
  }
  // Controller moves reach the parameter, the engine and the editor, but must be neither announced
  // nor sent to the host as parameter changes.
  EXPECT_TRUE(plug->EventsOf(RecordingPlug::Call::kInformHostOfParamChange).empty());
  EXPECT_TRUE(plug->EventsOf(RecordingPlug::Call::kBeginInformHostOfParamChange).empty());
}

// No editor is attached here, so the controller path must still reach the engine when there is no
// window to update.
TEST(Voice, ControllersWorkWithoutAnEditor) {
  auto plug = MakeInstrument(44100, 256);
  Controller(*plug, 7, 127);
  RenderBlock(*plug, 256);
  EXPECT_EQ(Engine(*plug, Vantorel::kAmpMainVolume), 1.0);
}

// Offsets count from the start of a block. An event that is not yet due keeps its place in time by
// losing the block's length: 300 - 256 = 44.
TEST(Voice, AnOffsetBeyondTheBlockMovesToTheNextBlocksOffset) {
  auto plug = MakeInstrument(44100, 256);
  NoteOn(*plug, 60, 100, 300);
  RenderBlock(*plug, 256);
  ASSERT_EQ(plug->GetMidiQueue().GetSize(), 1);
  // The cast is needed because First() cannot be called through the const reference; the event is
  // only read.
  EXPECT_EQ(const_cast<IMidiQueue&>(plug->GetMidiQueue()).First()->Offset, 44);
}

// The tempos cover a value passed through, one above and one below the range, and both ends: 2000
// becomes 1000, -5 becomes 0, while 0 and 1000 stay. Changing the tempo before each block shows
// that it is read anew every time.
TEST(Voice, HostTempoIsLimitedAndFedBeforeEveryBlock) {
  auto plug = MakeInstrument(44100, 64);
  for (double tempo : {133.5, 2000.0, -5.0, 0.0, 1000.0}) {
    plug->tempo = tempo;
    RenderBlock(*plug, 64);
    const double limited = tempo < 0 ? 0 : (tempo > 1000 ? 1000 : tempo);
    EXPECT_EQ(Plain(*plug, Vantorel::kHostTempoBpm), limited) << tempo;
    EXPECT_EQ(Engine(*plug, Vantorel::kHostTempoBpm), limited) << tempo;
  }
}

// Events are handled before the block is rendered, so a note at offset 700 sounds from sample 0.
// The envelope therefore counts all 1024 samples, about 0.0258; starting at the offset would give
// 324 samples, about 0.0082.
TEST(Voice, AHeldNoteSoundsFromTheFirstSampleOfItsBlock) {
  auto plug = MakeInstrument(44100, 1024);
  // A reference into the live engine state, so the checks after RenderBlock see the values that
  // block left behind.
  const auto& engine = *static_cast<const gen_exported::State*>(plug->GetEngineState());
  NoteOn(*plug, 60, 100, 700);
  RenderBlock(*plug, 1024);
  // Attack from 0 with the default fade (T = 0.9 s): 1024 steps of 1 / (0.9 s x 44100 Hz).
  EXPECT_EQ(engine.EnvStage, gen_exported::kEnvAttack);
  EXPECT_NEAR(engine.EnvCounter, 1024 / (0.9 * 44100), 1e-9);
  double peak = 0;
  // With the first block this makes 41 x 1024 = 41984 samples, more than the 39690 of the 0.9 s
  // attack, so the peak includes the fully opened note.
  for (int i = 0; i < 40; ++i) {
    instrument_test::Block b = RenderBlock(*plug, 1024);
    for (double v : b.left) peak = std::fmax(peak, std::fabs(v));
  }
  EXPECT_GT(peak, 0.01) << "about a second of held note is audible";
  EXPECT_LE(peak, 0.75);
}

// A block without samples still passes the tempo on but leaves the queue alone. The note must
// survive both the empty and the negative block and open the gate in the first block that has
// samples.
TEST(Voice, ZeroAndNegativeBlocksStillFeedTheTempo) {
  auto plug = MakeInstrument(44100, 64);
  plug->tempo = 99;
  NoteOn(*plug, 60, 100);
  RenderBlock(*plug, 0);
  EXPECT_EQ(Engine(*plug, Vantorel::kHostTempoBpm), 99);
  EXPECT_EQ(plug->GetMidiQueue().GetSize(), 1) << "nothing handled in an empty block";
  RenderBlock(*plug, -3);
  RenderBlock(*plug, 8);
  EXPECT_EQ(Engine(*plug, Vantorel::kVoice00_NoteGate), 1);
}

}  // namespace

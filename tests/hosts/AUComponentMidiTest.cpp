// MIDI and notes through the MusicDevice selectors reach the instrument's voice and its sound.
#include <functional>
#include <string>
#include <vector>

#include "AUComponentFixture.h"
#include "AUProperties.h"

namespace {

using au_test::Param;
using au_test::RenderPeak;
using au_test::VantorelUnitTest;

// Notes go in through the MIDI event call or the start and stop note calls, and the tests read
// back the voice's parameters and the rendered peak. Events wait in a queue, so a block has to be
// rendered before the parameters show them. Each test gets a newly opened unit that the fixture
// initialises and resets, and sampleTime carries the timeline on from one render to the next.
constexpr AudioUnitParameterID kNoteGate = 16;    // Voice00_NoteGate
constexpr AudioUnitParameterID kNoteNumber = 17;  // Voice00_NoteNumber
constexpr AudioUnitParameterID kVelocity = 19;    // Voice00_NoteVelocity
constexpr int kFrames = 512;

class VantorelMidiTest : public VantorelUnitTest {
 protected:
  void SetUp() override {
    VantorelUnitTest::SetUp();
    ASSERT_EQ(AudioUnitInitialize(Unit()), noErr);
    ASSERT_EQ(AudioUnitReset(Unit(), kAudioUnitScope_Global, 0), noErr);
  }
  double sampleTime = 0.0;
};

TEST_F(VantorelMidiTest, SilentWithoutANote) {
  EXPECT_EQ(RenderPeak(Unit(), 4, kFrames, &sampleTime), 0.0f);
  EXPECT_EQ(Param(Unit(), kNoteGate), 0.0f);
}

TEST_F(VantorelMidiTest, NoteOnThroughTheMidiSelectorOpensTheGateAndSounds) {
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 100, 0), noErr);
  // Queued for the next block: nothing moves before it is rendered.
  EXPECT_EQ(Param(Unit(), kNoteGate), 0.0f);
  EXPECT_GT(RenderPeak(Unit(), 4, kFrames, &sampleTime), 0.0f);
  EXPECT_EQ(Param(Unit(), kNoteGate), 1.0f);
  EXPECT_EQ(Param(Unit(), kNoteNumber), 60.0f);
  EXPECT_EQ(Param(Unit(), kVelocity), 100.0f);

  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x80, 60, 0, 0), noErr);
  // One block is enough to deliver the note-off. Its peak is ignored, because the gate closing
  // does not mean the sound has already ended.
  RenderPeak(Unit(), 1, kFrames, &sampleTime);
  EXPECT_EQ(Param(Unit(), kNoteGate), 0.0f);
}

TEST_F(VantorelMidiTest, ArgumentsAreMaskedToTheirLowByte) {
  // 0x190 is a note-on of channel 1 once masked; 0x13C is note 60; 0x164 velocity 100.
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x190, 0x13C, 0x164, 0), noErr);
  RenderPeak(Unit(), 1, kFrames, &sampleTime);
  EXPECT_EQ(Param(Unit(), kNoteGate), 1.0f);
  EXPECT_EQ(Param(Unit(), kNoteNumber), 60.0f);
  EXPECT_EQ(Param(Unit(), kVelocity), 100.0f);
}

TEST_F(VantorelMidiTest, OtherChannelsAreIgnored) {
  // The low four bits of the status byte hold the channel, so 0x91 is a note-on for channel 2
  // while 0x90 addresses channel 1.
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x91, 60, 100, 0), noErr);
  EXPECT_EQ(RenderPeak(Unit(), 2, kFrames, &sampleTime), 0.0f);
  EXPECT_EQ(Param(Unit(), kNoteGate), 0.0f);
}

TEST_F(VantorelMidiTest, StartAndStopNotePlayTheVoice) {
  // The leading 2 counts the arguments, pitch and velocity. Both are cut to whole numbers, 64.9 to
  // 64 and 90.5 to 90; rounding would have made the pitch 65. The returned id is the note number,
  // and it is what the stop call below needs.
  MusicDeviceNoteParams note = {2, 64.9f, 90.5f, {{0, 0.0f}}};
  NoteInstanceID id = 0;
  ASSERT_EQ(MusicDeviceStartNote(Unit(), kMusicNoteEvent_Unused, 0, &id, 0, &note), noErr);
  EXPECT_EQ(id, 64u);
  EXPECT_GT(RenderPeak(Unit(), 4, kFrames, &sampleTime), 0.0f);
  EXPECT_EQ(Param(Unit(), kNoteGate), 1.0f);
  EXPECT_EQ(Param(Unit(), kNoteNumber), 64.0f);
  EXPECT_EQ(Param(Unit(), kVelocity), 90.0f);
  ASSERT_EQ(MusicDeviceStopNote(Unit(), 0, id, 0), noErr);
  RenderPeak(Unit(), 1, kFrames, &sampleTime);
  EXPECT_EQ(Param(Unit(), kNoteGate), 0.0f);
}

// An offset past the largest slice the host can render names no frame a host could mean: the
// event is taken as falling on that slice's last frame, so it acts within one slice, after the
// slice's other events.
TEST_F(VantorelMidiTest, FarOffNotesActAtTheEndOfTheLargestSlice) {
  constexpr UInt32 kFar = 1000000000;
  constexpr int kSliceFrames = 256;
  ASSERT_EQ(AudioUnitUninitialize(Unit()), noErr);
  ASSERT_EQ(au_host::SetValue<UInt32>(Unit(), kAudioUnitProperty_MaximumFramesPerSlice,
                                      kAudioUnitScope_Global, 0, kSliceFrames),
            noErr);
  ASSERT_EQ(AudioUnitInitialize(Unit()), noErr);
  struct Note {
    bool on;
    UInt32 offset;
    bool bySelector;  // the MIDI selector, else the start and stop note calls
  };
  const struct {
    const char* name;
    std::vector<Note> notes;
    float gate;  // after the slice
  } cases[] = {
      {"a far note on", {{true, kFar, true}}, 1.0f},
      {"a far started note", {{true, kFar, false}}, 1.0f},
      {"a far note on sent before a near note off", {{true, kFar, true}, {false, 10, true}}, 1.0f},
      {"a far note off after a near note on", {{true, 0, true}, {false, kFar, true}}, 0.0f},
      {"a far stopped note", {{true, 0, false}, {false, kFar, false}}, 0.0f},
      {"a far note off sent before a near note on", {{false, kFar, true}, {true, 10, true}}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(AudioUnitReset(Unit(), kAudioUnitScope_Global, 0), noErr);
    for (const Note& note : c.notes) {
      if (note.bySelector) {
        ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), note.on ? 0x90 : 0x80, 60, 100, note.offset), noErr);
      } else if (note.on) {
        MusicDeviceNoteParams params = {2, 60.0f, 100.0f, {{0, 0.0f}}};
        NoteInstanceID id = 0;
        ASSERT_EQ(
            MusicDeviceStartNote(Unit(), kMusicNoteEvent_Unused, 0, &id, note.offset, &params),
            noErr);
      } else {
        ASSERT_EQ(MusicDeviceStopNote(Unit(), 0, 60, note.offset), noErr);
      }
    }
    RenderPeak(Unit(), 1, kSliceFrames, &sampleTime);
    EXPECT_EQ(Param(Unit(), kNoteGate), c.gate);
    if (c.gate > 0.0f) {
      EXPECT_GT(RenderPeak(Unit(), 20, kSliceFrames, &sampleTime), 0.0f);  // and the note sounds
    }
  }
}

// A render the unit refuses lets the MIDI sent for its slice go with it: a note that starts in it
// is dropped (it could not sound when the host meant it, and would start late), while a release in
// it still ends its note and a note held over it sounds on. Each scenario across two refusals; the
// slices after it are rendered. (A bypass set through its property resets the voice.)
TEST_F(VantorelMidiTest, NotesAcrossASliceThatIsNotPlayed) {
  UInt32 largest = 0;
  ASSERT_EQ(au_host::GetValue(Unit(), kAudioUnitProperty_MaximumFramesPerSlice,
                              kAudioUnitScope_Global, 0, &largest),
            noErr);
  const int tooMany = static_cast<int>(largest) + 1;
  au_host::AURenderBuffers mono(1, kFrames);
  au_host::AURenderBuffers stereo(2, tooMany);
  const struct {
    const char* what;
    OSStatus status;
    std::function<OSStatus()> render;
  } slices[] = {
      {"too few buffers", kAudio_ParamError,
       [&] { return au_host::RenderBlock(Unit(), sampleTime, kFrames, &mono); }},
      {"more frames than the largest slice", kAudioUnitErr_InvalidPropertyValue,
       [&] { return au_host::RenderBlock(Unit(), sampleTime, tooMany, &stereo); }},
  };
  const struct {
    const char* what;
    int held;                                 // note held before the slice; -1: none
    std::vector<std::pair<bool, int>> notes;  // sent for it: note on (else off) and pitch
    float gate;                               // after it
    int sounding;                             // the note then playing; -1: none
  } scenarios[] = {
      {"a release", 60, {{false, 60}}, 0.0f, -1},
      {"a start", -1, {{true, 62}}, 0.0f, -1},
      {"a start over a held note", 60, {{true, 64}}, 1.0f, 60},
      {"a start and its release", 60, {{true, 64}, {false, 64}}, 1.0f, 60},
      {"a held note", 60, {}, 1.0f, 60},
  };
  for (const auto& slice : slices) {
    for (const auto& sc : scenarios) {
      SCOPED_TRACE(std::string(slice.what) + ": " + sc.what);
      ASSERT_EQ(AudioUnitReset(Unit(), kAudioUnitScope_Global, 0), noErr);
      RenderPeak(Unit(), 1, kFrames, &sampleTime);
      ASSERT_EQ(Param(Unit(), kNoteGate), 0.0f);
      if (sc.held >= 0) {
        ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, static_cast<UInt32>(sc.held), 100, 0), noErr);
        ASSERT_GT(RenderPeak(Unit(), 4, kFrames, &sampleTime), 0.0f);
      }
      for (const auto& [on, pitch] : sc.notes) {
        ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), on ? 0x90 : 0x80, static_cast<UInt32>(pitch),
                                       on ? 100 : 0, 0),
                  noErr);
      }
      EXPECT_EQ(slice.render(), slice.status);
      sampleTime += kFrames;
      const float peak = RenderPeak(Unit(), 20, kFrames, &sampleTime);
      EXPECT_EQ(Param(Unit(), kNoteGate), sc.gate);
      if (sc.sounding >= 0) {
        EXPECT_GT(peak, 0.0f);
        EXPECT_EQ(Param(Unit(), kNoteNumber), static_cast<float>(sc.sounding));
      } else if (sc.held < 0) {
        EXPECT_EQ(peak, 0.0f);  // nothing ever sounded
      }
    }
  }
}

// A render call for an output bus the unit does not have is refused, but it is no slice of the
// unit: the MIDI sent for the slice waits for the call that renders it.
TEST_F(VantorelMidiTest, ACallForABusTheUnitLacksKeepsTheSlicesMidi) {
  au_host::AURenderBuffers stereo(2, kFrames);
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 100, 0), noErr);
  EXPECT_EQ(au_host::RenderBlock(Unit(), sampleTime, kFrames, &stereo, 1),
            kAudioUnitErr_InvalidPropertyValue);
  EXPECT_GT(RenderPeak(Unit(), 4, kFrames, &sampleTime), 0.0f);
  EXPECT_EQ(Param(Unit(), kNoteGate), 1.0f);
}

}  // namespace

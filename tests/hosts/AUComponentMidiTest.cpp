// MIDI and notes through the MusicDevice selectors reach the instrument's voice and its sound.
#include "AUComponentFixture.h"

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

}  // namespace

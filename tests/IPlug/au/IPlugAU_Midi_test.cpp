// The MusicDevice selectors over a recording plug-in: raw MIDI, system-exclusive messages, and
// notes by number.
#include <cmath>
#include <limits>

#include "AUPlugFixture.h"

namespace {

using au_plug_test::AUPlugTest;

// Each argument carries bits above the low byte: 0x12390 becomes 0x90 and 0x13C becomes 0x3C.
// 0x2FF becomes 0xFF, so the data byte is not cut to the 7 bits of MIDI data.
TEST_F(AUPlugTest, MidiEventKeepsTheLowByteOfEachArgument) {
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x12390, 0x13C, 0x2FF, 17), noErr);
  ASSERT_EQ(plug->MidiMessages().size(), 1u);
  const IMidiMsg& msg = plug->MidiMessages()[0];
  EXPECT_EQ(msg.Status, 0x90);
  EXPECT_EQ(msg.Data1, 0x3C);
  EXPECT_EQ(msg.Data2, 0xFF);
  EXPECT_EQ(msg.Offset, 17);
}

// The data pointer itself is compared, not the contents, so the plug-in must receive the host's
// own buffer. The call has no offset argument, and the message reports 0.
TEST_F(AUPlugTest, SysExHandsOverTheHostsBytes) {
  const UInt8 data[] = {0xF0, 0x7E, 0x01, 0xF7};
  ASSERT_EQ(MusicDeviceSysEx(Unit(), data, 4), noErr);
  ASSERT_EQ(plug->SysExMessages().size(), 1u);
  EXPECT_EQ(plug->SysExMessages()[0].Data, data);
  EXPECT_EQ(plug->SysExMessages()[0].Size, 4);
  EXPECT_EQ(plug->SysExMessages()[0].Offset, 0);
}

TEST_F(AUPlugTest, PrepareAndReleaseInstrumentDoNothing) {
  EXPECT_EQ(MusicDevicePrepareInstrument(Unit(), 5), noErr);
  EXPECT_EQ(MusicDeviceReleaseInstrument(Unit(), 5), noErr);
  EXPECT_TRUE(plug->Events().empty());
}

// When delivered is false, the last two fields are not looked at and stand at 0.
struct StartNoteCase {
  float pitch;
  float velocity;
  bool delivered;
  int note;
  int deliveredVelocity;
};

class StartNoteTest : public AUPlugTest, public ::testing::WithParamInterface<StartNoteCase> {};

TEST_P(StartNoteTest, DeliversANoteOnOfChannelOne) {
  const StartNoteCase& c = GetParam();
  MusicDeviceNoteParams params = {2, c.pitch, c.velocity, {{0, 0.0f}}};
  // A marker no MIDI note can have. A dropped note returns noErr but leaves the id as it was, so a
  // host sees no error for it.
  NoteInstanceID id = 9999;
  ASSERT_EQ(MusicDeviceStartNote(Unit(), 1, 2, &id, 33, &params), noErr);
  if (!c.delivered) {
    EXPECT_TRUE(plug->MidiMessages().empty());
    EXPECT_EQ(id, 9999u);
    return;
  }
  ASSERT_EQ(plug->MidiMessages().size(), 1u);
  IMidiMsg msg = plug->MidiMessages()[0];
  EXPECT_EQ(msg.StatusMsg(), IMidiMsg::kNoteOn);
  EXPECT_EQ(msg.Channel(), 0);
  EXPECT_EQ(msg.NoteNumber(), c.note);
  EXPECT_EQ(msg.Velocity(), c.deliveredVelocity);
  EXPECT_EQ(msg.Offset, 33);
  // The id given out is the truncated note number, the same number StopNote takes to end the note.
  EXPECT_EQ(id, static_cast<NoteInstanceID>(c.note));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Pitch is truncated, so 127.9 still plays as 127 while 128 is dropped. Finite velocities are
// limited instead: 300 gives 127 and -5 gives 0. Anything not finite drops the note, even a
// velocity of minus infinity, which is not limited to 0.
INSTANTIATE_TEST_SUITE_P(
    Notes, StartNoteTest,
    ::testing::Values(
        StartNoteCase{60.7f, 100.2f, true, 60, 100}, StartNoteCase{0.0f, 1.0f, true, 0, 1},
        StartNoteCase{127.9f, 127.0f, true, 127, 127}, StartNoteCase{64.0f, 300.0f, true, 64, 127},
        StartNoteCase{64.0f, -5.0f, true, 64, 0}, StartNoteCase{128.0f, 100.0f, false, 0, 0},
        StartNoteCase{-1.0f, 100.0f, false, 0, 0}, StartNoteCase{1.0e9f, 100.0f, false, 0, 0},
        StartNoteCase{kNaN, 100.0f, false, 0, 0}, StartNoteCase{kInf, 100.0f, false, 0, 0},
        StartNoteCase{60.0f, kNaN, false, 0, 0}, StartNoteCase{60.0f, -kInf, false, 0, 0}));

// Each pointer is left out in turn while the other is valid, so both need their own check, and no
// note may go out before it.
TEST_F(AUPlugTest, StartNoteWithoutItsPointersAnswersAnError) {
  MusicDeviceNoteParams params = {2, 60.0f, 100.0f, {{0, 0.0f}}};
  NoteInstanceID id = 0;
  EXPECT_EQ(MusicDeviceStartNote(Unit(), 0, 0, nullptr, 0, &params), paramErr);
  EXPECT_EQ(MusicDeviceStartNote(Unit(), 0, 0, &id, 0, nullptr), paramErr);
  EXPECT_TRUE(plug->MidiMessages().empty());
}

// Instrument group 4 has no influence on the channel, which stays 0. Note 128 is dropped with
// noErr, leaving one message.
TEST_F(AUPlugTest, StopNoteDeliversANoteOffOfChannelOne) {
  ASSERT_EQ(MusicDeviceStopNote(Unit(), 4, 60, 12), noErr);
  ASSERT_EQ(MusicDeviceStopNote(Unit(), 4, 128, 12), noErr);  // no MIDI note: dropped
  ASSERT_EQ(plug->MidiMessages().size(), 1u);
  IMidiMsg msg = plug->MidiMessages()[0];
  EXPECT_EQ(msg.StatusMsg(), IMidiMsg::kNoteOff);
  EXPECT_EQ(msg.Channel(), 0);
  EXPECT_EQ(msg.NoteNumber(), 60);
  EXPECT_EQ(msg.Offset, 12);
}

}  // namespace

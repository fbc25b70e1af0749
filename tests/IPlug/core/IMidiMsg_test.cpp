/*
 * Checks how short MIDI messages are packed into a status byte and two data bytes, and how they
 * are read back. Makers build the bytes from musical values and limit what is out of range;
 * accessors look at the kind in the status byte first and answer a marker value when the message
 * is of another kind. The remaining cases cover the texts for kinds and for system exclusive data,
 * and the clearing of both message types.
 */
#include "IMidiMsg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Sets the bytes directly, so that statuses such as 0x40 or 0xF8 can be tested without going
// through a maker.
IMidiMsg Raw(unsigned char status, unsigned char data1 = 0, unsigned char data2 = 0) {
  IMidiMsg msg;
  msg.Status = status;
  msg.Data1 = data1;
  msg.Data2 = data2;
  return msg;
}
}  // namespace

TEST(IMidiMsg, Makers) {
  IMidiMsg msg;
  msg.MakeNoteOnMsg(60, 100, 17, 3);
  // The high four bits hold the kind, 9 for note on, and the low four the channel, 3.
  EXPECT_EQ(msg.Status, 0x93);
  EXPECT_EQ(msg.Data1, 60);
  EXPECT_EQ(msg.Data2, 100);
  EXPECT_EQ(msg.Offset, 17);
  EXPECT_EQ(msg.Channel(), 3);
  // The same object is reused, so the velocity of 100 from the note on has to be replaced by 0.
  msg.MakeNoteOffMsg(61, 5, 0);
  EXPECT_EQ(msg.Status, 0x80);
  EXPECT_EQ(msg.Data1, 61);
  EXPECT_EQ(msg.Data2, 0);
  EXPECT_EQ(msg.Offset, 5);
  msg.Clear();
  EXPECT_EQ(msg.Status, 0);
  EXPECT_EQ(msg.Offset, 0);
}

TEST(IMidiMsg, PitchWheelCodes) {
  struct Case {
    double value;
    int code;
  };
  // The code is (value + 1) * 8192, limited to 0..16383. For 0.5 that is 1.5 * 8192 = 12288; 1.0
  // would give 16384, one more than 14 bits hold. NaN lands on the centre.
  const Case cases[] = {
      {1.0, 16383},
      {-1.0, 0},
      {0.0, 8192},
      {0.5, 12288},
      {2.0, 16383},
      {-2.0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 8192},
      {1e300, 16383},
      {-1e300, 0},
  };
  for (const Case& c : cases) {
    IMidiMsg msg;
    // A leftover offset, which the maker has to reset to 0 when it is given none.
    msg.Offset = 9;
    msg.MakePitchWheelMsg(c.value, 2);
    EXPECT_EQ(msg.Status, 0xE2);
    // Data1 carries the low seven bits and Data2 the high seven: 12288 is 96 * 128 + 0.
    EXPECT_EQ(msg.Data1 + 128 * msg.Data2, c.code) << c.value;
    EXPECT_EQ(msg.Offset, 0);
  }
  IMidiMsg msg;
  msg.MakePitchWheelMsg(0.0, 0);
  EXPECT_EQ(msg.Data1, 0);
  EXPECT_EQ(msg.Data2, 64);
  EXPECT_DOUBLE_EQ(msg.PitchWheel(), 0.0);
  msg.MakePitchWheelMsg(-1.0, 0);
  EXPECT_DOUBLE_EQ(msg.PitchWheel(), -1.0);
}

TEST(IMidiMsg, ControlChangeValuesAreLimited) {
  struct Case {
    double value;
    int data2;
  };
  // The value is scaled by 127 and cut, not rounded: 0.5 gives 63.5 and then 63. Without the limit
  // 2.1 would give 266, which a byte would store as 10.
  const Case cases[] = {
      {0.0, 0},
      {1.0, 127},
      {0.5, 63},
      {1.5, 127},
      {-0.5, 0},
      {2.1, 127},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    IMidiMsg msg;
    msg.MakeControlChangeMsg(IMidiMsg::kChannelVolume, c.value, 1);
    EXPECT_EQ(msg.Status, 0xB1);
    EXPECT_EQ(msg.Data1, 7);
    EXPECT_EQ(msg.Data2, c.data2) << c.value;
  }
}

TEST(IMidiMsg, AccessorsByKind) {
  struct Case {
    unsigned char status;
    IMidiMsg::EStatusMsg kind;
    int note, velocity, polyTouch, channelTouch, program;
  };
  // The data bytes are 40 and 50 in each row, and -1 marks a field the kind does not have. Poly
  // aftertouch takes its pressure from the second byte, channel aftertouch and program change take
  // theirs from the first.
  const Case cases[] = {
      {0x80, IMidiMsg::kNoteOff, 40, 50, -1, -1, -1},
      {0x95, IMidiMsg::kNoteOn, 40, 50, -1, -1, -1},
      {0xA0, IMidiMsg::kPolyAftertouch, 40, -1, 50, -1, -1},
      {0xB0, IMidiMsg::kControlChange, -1, -1, -1, -1, -1},
      {0xC0, IMidiMsg::kProgramChange, -1, -1, -1, -1, 40},
      {0xD0, IMidiMsg::kChannelAftertouch, -1, -1, -1, 40, -1},
      {0xE0, IMidiMsg::kPitchWheel, -1, -1, -1, -1, -1},
      {0xF8, IMidiMsg::kNone, -1, -1, -1, -1, -1},
      {0x40, IMidiMsg::kNone, -1, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const IMidiMsg msg = Raw(c.status, 40, 50);
    EXPECT_EQ(msg.StatusMsg(), c.kind) << int(c.status);
    EXPECT_EQ(msg.NoteNumber(), c.note) << int(c.status);
    EXPECT_EQ(msg.Velocity(), c.velocity) << int(c.status);
    EXPECT_EQ(msg.PolyAfterTouch(), c.polyTouch) << int(c.status);
    EXPECT_EQ(msg.ChannelAfterTouch(), c.channelTouch) << int(c.status);
    EXPECT_EQ(msg.Program(), c.program) << int(c.status);
    // Unlike the accessors above, this one does not look at the kind and answers the first data
    // byte for all these statuses.
    EXPECT_EQ(msg.ControlChangeIdx(), 40);
  }
  // Another kind answers 0.0, which is also the wheel's centre, so a caller has to check the kind
  // to tell them apart.
  EXPECT_EQ(Raw(0x90, 60, 100).PitchWheel(), 0.0);
}

TEST(IMidiMsg, ControlChangeReadsOnlyItsController) {
  EXPECT_DOUBLE_EQ(Raw(0xB0, 7, 127).ControlChange(IMidiMsg::kChannelVolume), 1.0);
  EXPECT_DOUBLE_EQ(Raw(0xB0, 1, 0).ControlChange(IMidiMsg::kModWheel), 0.0);
  // -1.0 lies outside the 0..1 range of real values and marks a different controller or kind.
  EXPECT_EQ(Raw(0xB0, 7, 127).ControlChange(IMidiMsg::kModWheel), -1.0);
  EXPECT_EQ(Raw(0x90, 7, 127).ControlChange(IMidiMsg::kChannelVolume), -1.0);
}

TEST(StatusMsgStr, Names) {
  // Indexed by kind, which matches the high four bits of the status: 8 is "noteoff".
  const char* expected[] = {
      "none",          "unknown",           "unknown",    "unknown", "unknown",    "unknown",
      "unknown",       "unknown",           "noteoff",    "noteon",  "aftertouch", "controlchange",
      "programchange", "channelaftertouch", "pitchwheel", "unknown"};
  for (int kind = 0; kind < 16; ++kind) {
    EXPECT_STREQ(StatusMsgStr(static_cast<IMidiMsg::EStatusMsg>(kind)), expected[kind]) << kind;
  }
  EXPECT_STREQ(StatusMsgStr(static_cast<IMidiMsg::EStatusMsg>(-3)), "unknown");
}

TEST(SysExStr, FitsTheRoomGiven) {
  const unsigned char data[] = {0xF0, 0x7E, 0x7F, 0x09};
  struct Case {
    int maxLen;
    int size;
    const char* expected;
  };
  // n bytes need 3n characters: two digits each, n - 1 spaces and the terminator. Four bytes
  // therefore fit in 12 but not in 11, where a whole byte is left out, not half of one.
  const Case cases[] = {
      {7, 4, "F0 7E"},     {64, 4, "F0 7E 7F 09"}, {12, 4, "F0 7E 7F 09"},
      {11, 4, "F0 7E 7F"}, {3, 4, "F0"},           {2, 4, ""},
      {64, 0, ""},
  };
  for (const Case& c : cases) {
    char text[64];
    // No zero byte is there beforehand, so the terminator has to come from SysExStr.
    std::memset(text, 'x', sizeof(text));
    EXPECT_EQ(SysExStr(text, c.maxLen, data, c.size), text);
    EXPECT_STREQ(text, c.expected) << c.maxLen;
    EXPECT_LT(static_cast<int>(strlen(text)), c.maxLen);
  }
  char text[8] = "x";
  SysExStr(text, 8, nullptr, 4);
  EXPECT_STREQ(text, "");
}

TEST(ISysEx, Clear) {
  const unsigned char byte = 1;
  ISysEx sysex;
  sysex.Offset = 3;
  sysex.Size = 1;
  // Data points at a local variable, so Clear may forget the pointer but must not free it.
  sysex.Data = &byte;
  sysex.Clear();
  EXPECT_EQ(sysex.Offset, 0);
  EXPECT_EQ(sysex.Size, 0);
  EXPECT_EQ(sysex.Data, nullptr);
}

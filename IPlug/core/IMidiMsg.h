// Short MIDI channel messages stamped with their sample offset in the block, and system-exclusive
// messages handed over for the duration of one call.
#pragma once

// One MIDI channel message.
struct IMidiMsg {
  // Message kind, the high nibble of the status byte.
  enum EStatusMsg : int {
    kNone = 0,
    kNoteOff = 8,
    kNoteOn = 9,
    kPolyAftertouch = 10,
    kControlChange = 11,
    kProgramChange = 12,
    kChannelAftertouch = 13,
    kPitchWheel = 14,
  };
  // Controller numbers; any controller number 0..127 may be passed in this type.
  enum EControlChangeMsg : int {
    kModWheel = 1,
    kBreathController = 2,
    kFootController = 4,
    kPortamentoTime = 5,
    kChannelVolume = 7,
    kSustainOnOff = 64,
    kAllNotesOff = 123,
  };

  int Offset = 0;            // sample offset from the start of the block it arrived with
  unsigned char Status = 0;  // kind in the high nibble, channel 0..15 in the low one
  unsigned char Data1 = 0;   // note number, controller number or program
  unsigned char Data2 = 0;   // velocity, controller value or pressure

  // Makers; each clears the message first. Any thread.
  void MakeNoteOnMsg(int noteNumber, int velocity, int offset, int channel = 0);
  void MakeNoteOffMsg(int noteNumber, int offset, int channel = 0);
  // value -1..1 of the bend range.
  void MakePitchWheelMsg(double value, int channel = 0);
  // value 0..1 of the controller range; values outside are limited to it.
  void MakeControlChangeMsg(EControlChangeMsg controller, double value, int channel = 0);
  void Clear();

  // Accessors; -1 (or -1.0 / 0.0 where stated) when the message is of another kind.
  int Channel() const;
  EStatusMsg StatusMsg() const;
  int NoteNumber() const;
  int Velocity() const;
  int PolyAfterTouch() const;
  int ChannelAfterTouch() const;
  int Program() const;
  double PitchWheel() const;  // 0.0 for other kinds
  int ControlChangeIdx() const;
  double ControlChange(EControlChangeMsg controller) const;  // 0..1, -1.0 for other messages
  // Diagnostics hook; writes nothing.
  void LogMsg() {}
};

// Fixed debug name of a message kind; "unknown" for values without one. Any thread.
const char* StatusMsgStr(IMidiMsg::EStatusMsg kind);

// One system-exclusive message; Data is not owned and valid only during the call handing it over.
struct ISysEx {
  int Offset = 0;
  int Size = 0;
  const unsigned char* Data = nullptr;

  void Clear();
  // Diagnostics hook; writes nothing.
  void LogMsg() {}
};

// Hex dump "F0 7E ..." of as many bytes as fit maxLen characters (terminator included) into
// text; returns text. Any thread.
char* SysExStr(char* text, int maxLen, const unsigned char* data, int size);

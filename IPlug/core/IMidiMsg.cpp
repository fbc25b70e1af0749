#include "IMidiMsg.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kPitchWheelCentre = 8192;
constexpr int kPitchWheelMax = 16383;

int HighNibble(unsigned char status) { return status >> 4; }
}  // namespace

void IMidiMsg::MakeNoteOnMsg(int noteNumber, int velocity, int offset, int channel) {
  Clear();
  Status = static_cast<unsigned char>(0x90 | channel);
  Data1 = static_cast<unsigned char>(noteNumber);
  Data2 = static_cast<unsigned char>(velocity);
  Offset = offset;
}

void IMidiMsg::MakeNoteOffMsg(int noteNumber, int offset, int channel) {
  Clear();
  Status = static_cast<unsigned char>(0x80 | channel);
  Data1 = static_cast<unsigned char>(noteNumber);
  Offset = offset;
}

void IMidiMsg::MakePitchWheelMsg(double value, int channel) {
  Clear();
  Status = static_cast<unsigned char>(0xE0 | channel);
  // Truncate in double so that NaN (taken as no bend) and huge values never reach an int cast.
  const double scaled = std::isnan(value) ? 0.0 : std::trunc(value * kPitchWheelCentre);
  int code = 0;
  if (scaled >= -kPitchWheelCentre) {
    code = scaled + kPitchWheelCentre < kPitchWheelMax
               ? static_cast<int>(scaled) + kPitchWheelCentre
               : kPitchWheelMax;
  }
  Data1 = static_cast<unsigned char>(code & 0x7F);
  Data2 = static_cast<unsigned char>((code >> 7) & 0x7F);
}

void IMidiMsg::MakeControlChangeMsg(EControlChangeMsg controller, double value, int channel) {
  Clear();
  Status = static_cast<unsigned char>(0xB0 | channel);
  Data1 = static_cast<unsigned char>(controller);
  // Outside 0..1 the truncated byte would wrap into an unrelated controller value.
  if (!(value > 0.0)) value = 0.0;
  if (value > 1.0) value = 1.0;
  Data2 = static_cast<unsigned char>(static_cast<int>(value * 127.0));
}

void IMidiMsg::Clear() {
  Offset = 0;
  Status = Data1 = Data2 = 0;
}

int IMidiMsg::Channel() const { return Status & 0x0F; }

IMidiMsg::EStatusMsg IMidiMsg::StatusMsg() const {
  // Data bytes and system messages (0xF0 and up) are no channel message.
  if (Status < 0x80 || Status >= 0xF0) return kNone;
  return static_cast<EStatusMsg>(HighNibble(Status));
}

int IMidiMsg::NoteNumber() const {
  const EStatusMsg kind = StatusMsg();
  return kind == kNoteOff || kind == kNoteOn || kind == kPolyAftertouch ? Data1 : -1;
}

int IMidiMsg::Velocity() const {
  const EStatusMsg kind = StatusMsg();
  return kind == kNoteOff || kind == kNoteOn ? Data2 : -1;
}

int IMidiMsg::PolyAfterTouch() const { return HighNibble(Status) == 0xA ? Data2 : -1; }

int IMidiMsg::ChannelAfterTouch() const { return HighNibble(Status) == 0xD ? Data1 : -1; }

int IMidiMsg::Program() const { return HighNibble(Status) == 0xC ? Data1 : -1; }

double IMidiMsg::PitchWheel() const {
  if (HighNibble(Status) != 0xE) return 0.0;
  return static_cast<double>(Data1 + 128 * Data2 - kPitchWheelCentre) / kPitchWheelCentre;
}

int IMidiMsg::ControlChangeIdx() const { return Data1; }

double IMidiMsg::ControlChange(EControlChangeMsg controller) const {
  if (HighNibble(Status) == 0xB && Data1 == controller) return Data2 / 127.0;
  return -1.0;
}

const char* StatusMsgStr(IMidiMsg::EStatusMsg kind) {
  switch (kind) {
    case IMidiMsg::kNone:
      return "none";
    case IMidiMsg::kNoteOff:
      return "noteoff";
    case IMidiMsg::kNoteOn:
      return "noteon";
    case IMidiMsg::kPolyAftertouch:
      return "aftertouch";
    case IMidiMsg::kControlChange:
      return "controlchange";
    case IMidiMsg::kProgramChange:
      return "programchange";
    case IMidiMsg::kChannelAftertouch:
      return "channelaftertouch";
    case IMidiMsg::kPitchWheel:
      return "pitchwheel";
  }
  return "unknown";
}

void ISysEx::Clear() {
  Offset = Size = 0;
  Data = nullptr;
}

char* SysExStr(char* text, int maxLen, const unsigned char* data, int size) {
  if (maxLen <= 0) return text;
  text[0] = 0;
  if (!data || size <= 0) return text;
  const int count = maxLen / 3 < size ? maxLen / 3 : size;
  char* end = text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) *end++ = ' ';
    std::snprintf(end, 3, "%02X", data[i]);
    end += 2;
  }
  *end = 0;
  return text;
}

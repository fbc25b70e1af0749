// The MusicDevice selectors: raw MIDI, system-exclusive messages, and notes started and stopped
// by number, all handed to the plug-in as IMidiMsg records. Audio thread, mutex held.
#include <cmath>

#include "IPlugAU.h"

namespace {

constexpr int kLastMidiValue = 127;

bool IsMidiNote(double note) { return note > -1.0 && note < kLastMidiValue + 1.0; }

// A velocity truncated and limited to the MIDI range.
int MidiVelocity(double velocity) {
  if (velocity <= 0.0) return 0;
  if (velocity >= kLastMidiValue) return kLastMidiValue;
  return static_cast<int>(velocity);
}

// An offset as the frame it names in the slices to come, held to the last frame of the largest
// slice the host can render (maxFrames): a host means no later frame, and a message further off
// would wait in the queue for ever, its offset shrinking only by each slice's length.
int FrameWithinSlice(UInt32 offset, int maxFrames) {
  const UInt32 lastFrame = maxFrames > 1 ? static_cast<UInt32>(maxFrames - 1) : 0;
  return static_cast<int>(offset < lastFrame ? offset : lastFrame);
}

}  // namespace

ComponentResult IPlugAU::DoMIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset) {
  IMidiMsg msg;
  msg.Offset = FrameWithinSlice(offset, GetBlockSize());
  msg.Status = static_cast<unsigned char>(status & 0xFF);
  msg.Data1 = static_cast<unsigned char>(data1 & 0xFF);
  msg.Data2 = static_cast<unsigned char>(data2 & 0xFF);
  ProcessMidiMsg(&msg);
  return noErr;
}

ComponentResult IPlugAU::DoSysEx(const UInt8* data, UInt32 length) {
  ISysEx sysex;
  sysex.Offset = 0;
  sysex.Size = static_cast<int>(length);
  sysex.Data = data;
  ProcessSysEx(&sysex);
  return noErr;
}

ComponentResult IPlugAU::DoStartNote(NoteInstanceID* noteIdOut, UInt32 offset,
                                     const MusicDeviceNoteParams* noteParams) {
  if (!noteIdOut || !noteParams) return paramErr;
  const double pitch = noteParams->mPitch;
  const double velocity = noteParams->mVelocity;
  // A note the MIDI range cannot carry is dropped rather than wrapped into another note.
  if (!std::isfinite(pitch) || !std::isfinite(velocity) || !IsMidiNote(pitch)) return noErr;
  const int note = static_cast<int>(pitch);
  *noteIdOut = static_cast<NoteInstanceID>(note);
  IMidiMsg msg;
  msg.MakeNoteOnMsg(note, MidiVelocity(velocity), FrameWithinSlice(offset, GetBlockSize()), 0);
  ProcessMidiMsg(&msg);
  return noErr;
}

ComponentResult IPlugAU::DoStopNote(NoteInstanceID noteId, UInt32 offset) {
  if (noteId > static_cast<NoteInstanceID>(kLastMidiValue)) return noErr;
  IMidiMsg msg;
  msg.MakeNoteOffMsg(static_cast<int>(noteId), FrameWithinSlice(offset, GetBlockSize()), 0);
  ProcessMidiMsg(&msg);
  return noErr;
}

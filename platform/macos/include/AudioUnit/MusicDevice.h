// Music devices (instruments): MIDI and note calls of a unit.
#ifndef VANTOREL_MACOS_MUSICDEVICE_H
#define VANTOREL_MACOS_MUSICDEVICE_H

#include <AudioUnit/AUComponent.h>
#include <stddef.h>

typedef AudioComponentInstance MusicDeviceComponent;
typedef UInt32 MusicDeviceInstrumentID;
typedef UInt32 MusicDeviceGroupID;
typedef UInt32 NoteInstanceID;

enum {
  kMusicDeviceRange = 0x0100,
  kMusicDeviceMIDIEventSelect = 0x0101,
  kMusicDeviceSysExSelect = 0x0102,
  kMusicDevicePrepareInstrumentSelect = 0x0103,
  kMusicDeviceReleaseInstrumentSelect = 0x0104,
  kMusicDeviceStartNoteSelect = 0x0105,
  kMusicDeviceStopNoteSelect = 0x0106
};

enum : UInt32 {
  kMusicNoteEvent_UseGroupInstrument = 0xFFFFFFFFu,
  kMusicNoteEvent_Unused = 0xFFFFFFFFu
};

// One extra control value of a note.
struct NoteParamsControlValue {
  AudioUnitParameterID mID;
  AudioUnitParameterValue mValue;
};
typedef struct NoteParamsControlValue NoteParamsControlValue;

// A note's pitch (MIDI note number, fractional allowed), velocity (0 to 127) and argCount - 2
// control values.
struct MusicDeviceNoteParams {
  UInt32 argCount;
  Float32 mPitch;
  Float32 mVelocity;
  NoteParamsControlValue mControls[1];
};
typedef struct MusicDeviceNoteParams MusicDeviceNoteParams;

// The same without control values (argCount 2).
struct MusicDeviceStdNoteParams {
  UInt32 argCount;
  Float32 mPitch;
  Float32 mVelocity;
};
typedef struct MusicDeviceStdNoteParams MusicDeviceStdNoteParams;

#if defined(__x86_64__)
static_assert(sizeof(NoteParamsControlValue) == 8, "NoteParamsControlValue size");
static_assert(sizeof(MusicDeviceNoteParams) == 20, "MusicDeviceNoteParams size");
static_assert(sizeof(MusicDeviceStdNoteParams) == 12, "MusicDeviceStdNoteParams size");
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Each call dispatches to the unit's entry and answers its status; any thread (hosts send MIDI
// from their audio thread). Offsets are sample frames into the next render.
OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent inUnit, UInt32 inStatus, UInt32 inData1,
                              UInt32 inData2, UInt32 inOffsetSampleFrame);
OSStatus MusicDeviceSysEx(MusicDeviceComponent inUnit, const UInt8* inData, UInt32 inLength);
OSStatus MusicDevicePrepareInstrument(MusicDeviceComponent inUnit,
                                      MusicDeviceInstrumentID inInstrument);
OSStatus MusicDeviceReleaseInstrument(MusicDeviceComponent inUnit,
                                      MusicDeviceInstrumentID inInstrument);
OSStatus MusicDeviceStartNote(MusicDeviceComponent inUnit, MusicDeviceInstrumentID inInstrument,
                              MusicDeviceGroupID inGroupID, NoteInstanceID* outNoteInstanceID,
                              UInt32 inOffsetSampleFrame, const MusicDeviceNoteParams* inParams);
OSStatus MusicDeviceStopNote(MusicDeviceComponent inUnit, MusicDeviceGroupID inGroupID,
                             NoteInstanceID inNoteInstanceID, UInt32 inOffsetSampleFrame);

#ifdef __cplusplus
}
#endif

#endif

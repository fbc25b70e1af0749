// What the host hands a processor with each block besides audio: the parameter changes (one
// queue of points per parameter) and the event list (notes and other events).
#pragma once

#include <cstddef>

#include "vst3_controller.h"

namespace Steinberg {
namespace Vst {

// The points of one parameter's changes within one block, in sample-offset order. Audio thread.
class IParamValueQueue : public FUnknown {
 public:
  virtual ParamID PLUGIN_API getParameterId() = 0;
  virtual int32 PLUGIN_API getPointCount() = 0;
  virtual tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
  virtual tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;

  static const TUID iid;
};

// One block's parameter changes: a queue per changed parameter. Audio thread.
class IParameterChanges : public FUnknown {
 public:
  virtual int32 PLUGIN_API getParameterCount() = 0;
  virtual IParamValueQueue* PLUGIN_API getParameterData(int32 index) = 0;
  virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) = 0;

  static const TUID iid;
};

struct NoteOnEvent {
  int16 channel;   // 0 to 15
  int16 pitch;     // 0 to 127
  float tuning;    // cents
  float velocity;  // 0 to 1
  int32 length;
  int32 noteId;
};
static_assert(sizeof(NoteOnEvent) == 20, "NoteOnEvent layout");

struct NoteOffEvent {
  int16 channel;
  int16 pitch;
  float velocity;
  int32 noteId;
  float tuning;
};
static_assert(sizeof(NoteOffEvent) == 16, "NoteOffEvent layout");

struct DataEvent {
  uint32 size;
  uint32 type;
  const uint8* bytes;
};

// The largest member of the event union, a text attached to a note.
struct NoteExpressionTextEvent {
  uint32 typeId;
  int32 noteId;
  uint32 textLen;
  const TChar* text;
};

// One event of a block. Only the note events are declared in full; the union keeps the size of
// every other kind.
struct Event {
  enum EventFlags : uint16 { kIsLive = 1 << 0 };
  enum EventTypes : uint16 {
    kNoteOnEvent = 0,
    kNoteOffEvent = 1,
    kDataEvent = 2,
    kPolyPressureEvent = 3,
    kNoteExpressionValueEvent = 4,
    kNoteExpressionTextEvent = 5,
    kChordEvent = 6,
    kScaleEvent = 7,
  };

  int32 busIndex;
  int32 sampleOffset;
  TQuarterNotes ppqPosition;
  uint16 flags;
  uint16 type;
  union {
    NoteOnEvent noteOn;
    NoteOffEvent noteOff;
    DataEvent data;
    NoteExpressionTextEvent noteExpressionText;
  };
};
static_assert(offsetof(Event, sampleOffset) == 4 && offsetof(Event, ppqPosition) == 8 &&
                  offsetof(Event, flags) == 16 && offsetof(Event, type) == 18 &&
                  offsetof(Event, noteOn) == 24,
              "Event layout");
static_assert(sizeof(void*) != 8 || sizeof(Event) == 48, "Event layout");

// One block's events, in sample-offset order. Audio thread.
class IEventList : public FUnknown {
 public:
  virtual int32 PLUGIN_API getEventCount() = 0;
  virtual tresult PLUGIN_API getEvent(int32 index, Event& e) = 0;
  virtual tresult PLUGIN_API addEvent(Event& e) = 0;

  static const TUID iid;
};

}  // namespace Vst
}  // namespace Steinberg

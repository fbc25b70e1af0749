// The buses a component publishes: audio buses with a speaker arrangement, event buses with a
// channel count, and the per-type and per-direction lists that own them. Buses start inactive;
// the host activates the ones it uses. Main thread.
#pragma once

#include <vector>

#include "FObject.h"
#include "vst3_component.h"

namespace Steinberg {
namespace Vst {

class Bus : public FObject {
 public:
  // name is copied (null counts as empty); flags are BusInfo::BusFlags.
  Bus(const TChar* name, BusType busType, int32 flags);
  VST3_OBJECT_METHODS(Bus, FObject)

  bool isActive() const { return Active; }
  void setActive(TBool state) { Active = state != 0; }
  const TChar* getName() const { return Name; }
  BusType getBusType() const { return Type; }
  int32 getFlags() const { return Flags; }
  // Fills name, bus type and flags (and, in the derived buses, the channel count).
  virtual bool getInfo(BusInfo& info) const;

 private:
  String128 Name;
  BusType Type;
  int32 Flags;
  bool Active = false;
};

class AudioBus : public Bus {
 public:
  AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr);
  VST3_OBJECT_METHODS(AudioBus, Bus)

  SpeakerArrangement getArrangement() const { return Arrangement; }
  void setArrangement(SpeakerArrangement arr) { Arrangement = arr; }
  // The channel count is the arrangement's number of speakers.
  bool getInfo(BusInfo& info) const override;

 private:
  SpeakerArrangement Arrangement;
};

class EventBus : public Bus {
 public:
  EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount);
  VST3_OBJECT_METHODS(EventBus, Bus)

  bool getInfo(BusInfo& info) const override;

 private:
  int32 ChannelCount;
};

// The buses of one media type and direction, in order.
class BusList {
 public:
  BusList(MediaType type, BusDirection direction) : Type(type), Direction(direction) {}

  MediaType getType() const { return Type; }
  BusDirection getDirection() const { return Direction; }
  int32 size() const { return static_cast<int32>(Buses.size()); }
  // Bus index, or null outside the list.
  Bus* at(int32 index) const;
  // Takes over the caller's reference; null (and the bus released) when memory runs out.
  Bus* append(Bus* bus);
  // Puts bus (taking over the caller's reference) in the place of bus index; null when index is
  // outside the list.
  Bus* replace(int32 index, Bus* bus);
  void clear() { Buses.clear(); }

 private:
  MediaType Type;
  BusDirection Direction;
  std::vector<IPtr<Bus>> Buses;
};

}  // namespace Vst
}  // namespace Steinberg

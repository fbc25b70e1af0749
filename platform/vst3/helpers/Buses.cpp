/*
 * Describes audio and event buses to the host and keeps them in owning lists. A derived getInfo
 * sets the channel count and leaves the shared fields to Bus::getInfo, which does not touch that
 * count. The pointers a BusList returns are borrowed.
 */
#include "Buses.h"

#include "UString.h"

namespace Steinberg {
namespace Vst {

Bus::Bus(const TChar* name, BusType busType, int32 flags) : Type(busType), Flags(flags) {
  UString(Name, 128).assign(name);
}

bool Bus::getInfo(BusInfo& info) const {
  UString(info.name, 128).assign(Name);
  info.busType = Type;
  info.flags = static_cast<uint32>(Flags);
  return true;
}

AudioBus::AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr)
    : Bus(name, busType, flags), Arrangement(arr) {}

bool AudioBus::getInfo(BusInfo& info) const {
  info.channelCount = SpeakerArr::getChannelCount(Arrangement);
  return Bus::getInfo(info);
}

EventBus::EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount)
    : Bus(name, busType, flags), ChannelCount(channelCount) {}

bool EventBus::getInfo(BusInfo& info) const {
  info.channelCount = ChannelCount;
  return Bus::getInfo(info);
}

Bus* BusList::at(int32 index) const {
  if (index < 0 || index >= size()) return nullptr;
  return Buses[index].get();
}

Bus* BusList::append(Bus* bus) {
  // Adopting before the checks means every exit gives up the caller's reference; on success the
  // list's own copy keeps the bus alive.
  IPtr<Bus> held = IPtr<Bus>::adopt(bus);
  if (!bus) return nullptr;
  try {
    Buses.push_back(held);
  } catch (...) {
    return nullptr;
  }
  return bus;
}

Bus* BusList::replace(int32 index, Bus* bus) {
  // With a bad index the list stays unchanged and held releases the bus.
  IPtr<Bus> held = IPtr<Bus>::adopt(bus);
  if (!bus || index < 0 || index >= size()) return nullptr;
  Buses[index] = held;
  return bus;
}

}  // namespace Vst
}  // namespace Steinberg

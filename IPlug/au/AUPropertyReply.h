// How the front-end answers the host's property calls within the sizes the host states: an info
// call learns the value's size and whether it is writable; a get call receives the value only
// when its buffer holds all of it; a set call's value is read only when the host passed all of
// it. A host that states too small a size gets kAudioUnitErr_InvalidPropertyValue and nothing is
// written; a get call without a buffer is answered as the info call. Main thread, under the
// instance mutex.
#pragma once

#include <AudioUnit/AudioUnit.h>

#include <cstring>

class AUPropertyReply {
 public:
  // data null: the info call. size and writable must be valid pointers.
  AUPropertyReply(UInt32* size, Boolean* writable, void* data)
      : Size(size), Writable(writable), Data(data) {}

  bool IsInfo() const { return Data == nullptr; }

  // Info call: answers valueSize and writability. Get call: noErr when the host's buffer holds
  // valueSize bytes, else kAudioUnitErr_InvalidPropertyValue. Call before creating a value.
  ComponentResult Reserve(UInt32 valueSize, bool writable) {
    if (IsInfo()) {
      *Size = valueSize;
      *Writable = writable;
      return noErr;
    }
    if (*Size < valueSize) return kAudioUnitErr_InvalidPropertyValue;
    Room = valueSize;
    return noErr;
  }

  // Get call, after Reserve: writes count bytes (at most what was reserved) and their size.
  void WriteBytes(const void* bytes, UInt32 count) {
    if (count > Room) count = Room;
    std::memcpy(Data, bytes, count);
    *Size = count;
  }
  template <class T>
  void Write(const T& value) {
    WriteBytes(&value, sizeof(T));
  }
  // Writes element index of an array of T (within what was reserved); the size is not changed.
  template <class T>
  void WriteElement(UInt32 index, const T& value) {
    if ((index + 1) * sizeof(T) > Room) return;
    std::memcpy(static_cast<unsigned char*>(Data) + index * sizeof(T), &value, sizeof(T));
  }
  // Sets the answered size alone (values of size 0, or written element by element).
  void SetSize(UInt32 size) { *Size = size; }

  // Get call, after Reserve(sizeof(T)): the record the host passed in (in-out properties).
  template <class T>
  T ReadRecord() const {
    T record;
    std::memcpy(&record, Data, sizeof(T));
    return record;
  }

  // Reserve and Write in one, for plain values.
  template <class T>
  ComponentResult Answer(const T& value, bool writable = false) {
    if (const ComponentResult status = Reserve(sizeof(T), writable)) return status;
    if (!IsInfo()) Write(value);
    return noErr;
  }

 private:
  UInt32* Size;
  Boolean* Writable;
  void* Data;
  UInt32 Room = 0;
};

// A set call's value: false when the host passed no data or fewer than sizeof(T) bytes.
template <class T>
bool ReadPropertyValue(const void* data, const UInt32* size, T* value) {
  if (!data || !size || *size < sizeof(T)) return false;
  std::memcpy(value, data, sizeof(T));
  return true;
}

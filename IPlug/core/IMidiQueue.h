// Queue of MIDI messages kept in sample-offset order (arrival order among equal offsets), drained
// from the front during a block and compacted once per block. Used under the instance mutex; it
// takes no lock of its own.
#pragma once

#include "IMidiMsg.h"
#include "WDL_HeapBuf.h"

class IMidiQueue {
 public:
  // Room for 1024 messages and a growth step of 1024 (no room when that memory is missing).
  IMidiQueue();
  IMidiQueue(const IMidiQueue&) = delete;
  IMidiQueue& operator=(const IMidiQueue&) = delete;

  // Stores a copy of msg after every queued message with an equal or smaller offset; a message
  // that finds no room and no memory is dropped. Allocates only when the queue is full with
  // nothing consumed. Audio thread.
  void Add(const IMidiMsg* msg);
  bool IsEmpty() const { return FirstIndex == EndIndex; }
  // The earliest queued message; only while not empty. Audio thread.
  IMidiMsg* First() { return Messages.Get() + FirstIndex; }
  // Consumes the earliest message. Audio thread.
  void DropFirst() { ++FirstIndex; }
  // After a block of nFrames: reclaims consumed entries and makes the offsets of the rest count
  // from the next block. Allocates nothing. Audio thread.
  void EndBlock(int nFrames);
  // Sizes the queue and its growth step for blocks of blockSize frames (rounded up to a multiple
  // of 512 messages, never below the queued count). Main thread, from Reset.
  void SetBlockCapacity(int blockSize);

  // Number of entries the storage holds. Any thread.
  int GetCapacity() const { return Capacity; }
  // Growth step in messages.
  int GetGrowStep() const { return GrowStep; }
  // Number of messages queued and not yet consumed.
  int GetSize() const { return EndIndex - FirstIndex; }

 private:
  void Compact();
  bool Reallocate(int capacity);
  bool GrowCapacity();

  WDL_TypedBuf<IMidiMsg> Messages;
  int Capacity = 0;
  int GrowStep = 0;
  int FirstIndex = 0;
  int EndIndex = 0;
};

#include "IMidiQueue.h"

#include <cstring>

namespace {
constexpr int kInitialCapacity = 1024;
constexpr int kCapacityGranule = 512;

// count rounded up to a multiple of the granule; sizes of 0 and below (a reset before the host
// gave a block size) get one granule, since a growth step of 0 would drop every message.
int RoundUpToGranule(int count) {
  if (count <= 0) return kCapacityGranule;
  return (count + kCapacityGranule - 1) / kCapacityGranule * kCapacityGranule;
}
}  // namespace

IMidiQueue::IMidiQueue() : GrowStep(kInitialCapacity) { Reallocate(kInitialCapacity); }

bool IMidiQueue::Reallocate(int capacity) {
  if (!Messages.Resize(capacity)) return false;
  Capacity = capacity;
  return true;
}

void IMidiQueue::Compact() {
  if (FirstIndex == 0) return;
  const int count = EndIndex - FirstIndex;
  if (count > 0) {
    std::memmove(Messages.Get(), Messages.Get() + FirstIndex, sizeof(IMidiMsg) * count);
  }
  FirstIndex = 0;
  EndIndex = count;
}

bool IMidiQueue::GrowCapacity() {
  if (GrowStep <= 0) return false;
  return Reallocate((Capacity / GrowStep + 1) * GrowStep);
}

void IMidiQueue::Add(const IMidiMsg* msg) {
  if (EndIndex >= Capacity) {
    // Reclaiming consumed entries is preferred to growing.
    if (FirstIndex > 0) {
      Compact();
    } else if (!GrowCapacity()) {
      return;
    }
  }
  IMidiMsg* messages = Messages.Get();
  int insertAt = EndIndex;
  if (EndIndex > FirstIndex && msg->Offset < messages[EndIndex - 1].Offset) {
    insertAt = FirstIndex;
    for (int i = EndIndex - 2; i >= FirstIndex; --i) {
      if (messages[i].Offset <= msg->Offset) {
        insertAt = i + 1;
        break;
      }
    }
    std::memmove(messages + insertAt + 1, messages + insertAt,
                 sizeof(IMidiMsg) * (EndIndex - insertAt));
  }
  messages[insertAt] = *msg;
  ++EndIndex;
}

void IMidiQueue::EndBlock(int nFrames) {
  Compact();
  IMidiMsg* messages = Messages.Get();
  for (int i = 0; i < EndIndex; ++i) messages[i].Offset -= nFrames;
}

void IMidiQueue::SetBlockCapacity(int blockSize) {
  Compact();
  GrowStep = RoundUpToGranule(blockSize);
  const int queued = EndIndex;
  const int wanted = queued > GrowStep ? RoundUpToGranule(queued) : GrowStep;
  if (wanted != Capacity) Reallocate(wanted);
}

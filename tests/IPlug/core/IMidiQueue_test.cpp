/*
 * Checks a queue that hands out MIDI messages in the order of their sample offsets. Add inserts by
 * offset, First and DropFirst consume from the front, and EndBlock discards what was consumed and
 * moves the remaining offsets into the next block. Consumed messages keep their place in the array
 * until it is compacted, which is why several cases drop messages before adding or resizing.
 * Capacity grows by a step derived from the block size, and the last cases check running out of
 * memory and a steady state without allocations.
 */
#include "IMidiQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "AllocationControl.h"

namespace {
IMidiMsg NoteAt(int offset, int note = 60) {
  IMidiMsg msg;
  msg.MakeNoteOnMsg(note, 100, offset);
  return msg;
}

void AddNotes(IMidiQueue& queue, int count, int offset = 0) {
  for (int i = 0; i < count; ++i) {
    // The note wraps at 128 to stay within a MIDI data byte.
    const IMidiMsg msg = NoteAt(offset, i % 128);
    queue.Add(&msg);
  }
}

struct Queued {
  int offset;
  int note;
  bool operator==(const Queued& other) const {
    return offset == other.offset && note == other.note;
  }
};

// Empties the queue as it reads, so a check of its size has to come before this call.
std::vector<Queued> Drain(IMidiQueue& queue) {
  std::vector<Queued> drained;
  while (!queue.IsEmpty()) {
    drained.push_back({queue.First()->Offset, queue.First()->NoteNumber()});
    queue.DropFirst();
  }
  return drained;
}
}  // namespace

TEST(IMidiQueue, StartsWithRoomFor1024) {
  IMidiQueue queue;
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(queue.GetCapacity(), 1024);
  EXPECT_EQ(queue.GetGrowStep(), 1024);
}

TEST(IMidiQueue, KeepsOffsetOrderAndArrivalOrderAmongEquals) {
  struct Case {
    std::vector<Queued> added;
    std::vector<Queued> expected;
  };
  // In the first row notes 1 and 3 share offset 5 and keep their order of arrival, while notes 4
  // and 2 move in front of them. Negative offsets sort like any other number.
  const Case cases[] = {
      {{{5, 1}, {3, 2}, {5, 3}, {0, 4}}, {{0, 4}, {3, 2}, {5, 1}, {5, 3}}},
      {{{1, 1}, {1, 2}, {1, 3}}, {{1, 1}, {1, 2}, {1, 3}}},
      {{{9, 1}, {8, 2}, {7, 3}}, {{7, 3}, {8, 2}, {9, 1}}},
      {{{2, 1}, {-4, 2}, {2, 3}, {0, 4}}, {{-4, 2}, {0, 4}, {2, 1}, {2, 3}}},
  };
  for (const Case& c : cases) {
    IMidiQueue queue;
    for (const Queued& q : c.added) {
      const IMidiMsg msg = NoteAt(q.offset, q.note);
      queue.Add(&msg);
    }
    EXPECT_EQ(Drain(queue), c.expected);
  }
}

TEST(IMidiQueue, InsertsOnlyAmongUnconsumedMessages) {
  IMidiQueue queue;
  AddNotes(queue, 1, 10);
  const IMidiMsg later = NoteAt(20, 2);
  queue.Add(&later);
  queue.DropFirst();  // offset 10 consumed, still in the array
  const IMidiMsg early = NoteAt(5, 3);
  // Offset 5 is lower than the consumed 10. The search for its place must stop at the read
  // position, or the message would land in front of it and not be delivered.
  queue.Add(&early);
  EXPECT_EQ(Drain(queue), (std::vector<Queued>{{5, 3}, {20, 2}}));
}

TEST(IMidiQueue, EndBlockCompactsAndShiftsOffsets) {
  IMidiQueue queue;
  const IMidiMsg a = NoteAt(100, 1), b = NoteAt(256, 2), c = NoteAt(300, 3);
  queue.Add(&a);
  queue.Add(&b);
  queue.Add(&c);
  queue.DropFirst();
  // 256 - 256 = 0 and 300 - 256 = 44.
  queue.EndBlock(256);
  EXPECT_EQ(queue.GetSize(), 2);
  EXPECT_EQ(Drain(queue), (std::vector<Queued>{{0, 2}, {44, 3}}));
}

TEST(IMidiQueue, FullQueueCompactsBeforeGrowing) {
  IMidiQueue queue;
  AddNotes(queue, 1024);
  queue.DropFirst();
  queue.DropFirst();
  // The array is full but two of its places are consumed. Reclaiming them makes room without
  // growing: 1022 + 1 = 1023 messages.
  AddNotes(queue, 1, 5);
  EXPECT_EQ(queue.GetCapacity(), 1024);
  EXPECT_EQ(queue.GetSize(), 1023);
}

TEST(IMidiQueue, GrowsByTheStepWhenNothingWasConsumed) {
  IMidiQueue queue;
  // One message more than the array holds, with no consumed place to reclaim: 1024 + 1024 = 2048.
  AddNotes(queue, 1025);
  EXPECT_EQ(queue.GetCapacity(), 2048);
  EXPECT_EQ(queue.GetSize(), 1025);
}

TEST(IMidiQueue, SetBlockCapacityTable) {
  struct Case {
    int queued;
    int blockSize;
    int growStep;
    int capacity;
  };
  // The step is the block size rounded up to a multiple of 512, at least 512, so 513 gives 1024.
  // The capacity is the larger of that step and the queued count rounded up the same way: 1500
  // messages need 1536 even with a step of 1024.
  const Case cases[] = {
      {0, 100, 512, 512}, {10, 1024, 1024, 1024}, {1500, 1024, 1024, 1536}, {0, 513, 1024, 1024},
      {0, 0, 512, 512},   {0, -7, 512, 512},      {600, 512, 512, 1024},    {0, 4096, 4096, 4096},
  };
  for (const Case& c : cases) {
    IMidiQueue queue;
    AddNotes(queue, c.queued);
    queue.SetBlockCapacity(c.blockSize);
    EXPECT_EQ(queue.GetGrowStep(), c.growStep) << c.blockSize;
    EXPECT_EQ(queue.GetCapacity(), c.capacity) << c.blockSize;
    EXPECT_EQ(queue.GetSize(), c.queued);
  }
}

TEST(IMidiQueue, SetBlockCapacityDropsConsumedAndKeepsQueued) {
  IMidiQueue queue;
  const IMidiMsg a = NoteAt(1, 1), b = NoteAt(2, 2);
  queue.Add(&a);
  queue.Add(&b);
  queue.DropFirst();
  queue.SetBlockCapacity(64);
  EXPECT_EQ(Drain(queue), (std::vector<Queued>{{2, 2}}));
}

TEST(IMidiQueue, ZeroBlockSizeStillGrows) {
  // A reset before the host set a block size must not leave a queue that drops everything.
  IMidiQueue queue;
  queue.SetBlockCapacity(0);
  // One more than the 512 places that a block size of 0 gives, so a step of 0 would lose the last
  // message.
  AddNotes(queue, 513);
  EXPECT_EQ(queue.GetSize(), 513);
  EXPECT_EQ(queue.GetCapacity(), 1024);
}

TEST(IMidiQueue, DropsWhenMemoryRunsOut) {
  IMidiQueue queue;
  AddNotes(queue, 1024);
  {
    ScopedAllocationFailure failing;
    // The queue is full and nothing was consumed, so this message can find room only through an
    // allocation.
    AddNotes(queue, 1, 7);
    queue.SetBlockCapacity(4096);
  }
  EXPECT_EQ(queue.GetSize(), 1024);
  EXPECT_EQ(queue.GetCapacity(), 1024);
  // The new step is kept although the resize failed, so later growth will use it.
  EXPECT_EQ(queue.GetGrowStep(), 4096);
  // The message that found no room was dropped, not stored past the end.
  queue.DropFirst();
  // A stored message with offset 7 would sort behind the zeros and be the last one seen here.
  int lastOffset = -1;
  while (!queue.IsEmpty()) {
    lastOffset = queue.First()->Offset;
    queue.DropFirst();
  }
  EXPECT_EQ(lastOffset, 0);
}

TEST(IMidiQueue, SteadyStateAllocatesNothing) {
  IMidiQueue queue;
  // Gives room for 512 before counting starts, enough for the 300 messages of a block.
  queue.SetBlockCapacity(256);
  ScopedAllocationCounter counter;
  for (int block = 0; block < 20; ++block) {
    for (int i = 0; i < 300; ++i) {
      // Scatters the offsets so that inserts land in the middle: i = 6 gives 222, and i = 7 gives
      // 259 - 256 = 3.
      const IMidiMsg msg = NoteAt((i * 37) % 256, i % 128);
      queue.Add(&msg);
    }
    // Consumes sample by sample, as a processing loop would, so the queue is empty when EndBlock
    // runs.
    for (int s = 0; s < 256; ++s) {
      while (!queue.IsEmpty() && queue.First()->Offset <= s) queue.DropFirst();
    }
    queue.EndBlock(256);
  }
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_TRUE(queue.IsEmpty());
}

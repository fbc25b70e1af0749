/*
 * Checks that ModalUnlock releases a recursively held mutex completely, for depths 0 to 3, and
 * restores the same depth when its scope ends.
 */
#include "ModalUnlock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Probes from a second thread, because a thread already holding the mutex could take it again.
bool TakenElsewhere(WDL_Mutex& mutex) {
  bool taken = false;
  std::thread other([&] {
    taken = mutex.TryLock();
    if (taken) mutex.Unlock();
  });
  other.join();
  return taken;
}

}  // namespace

TEST(ModalUnlock, GivesUpEveryLevelAndTakesThemBack) {
  for (int depth = 0; depth <= 3; ++depth) {
    WDL_Mutex mutex;
    for (int i = 0; i < depth; ++i) mutex.Lock();
    {
      ModalUnlock unlock(&mutex);
      EXPECT_EQ(mutex.HeldDepth(), 0) << depth;
      EXPECT_TRUE(TakenElsewhere(mutex)) << depth;
    }
    EXPECT_EQ(mutex.HeldDepth(), depth);
    EXPECT_EQ(TakenElsewhere(mutex), depth == 0);
    for (int i = 0; i < depth; ++i) mutex.Unlock();
  }
  ModalUnlock none(nullptr);
}

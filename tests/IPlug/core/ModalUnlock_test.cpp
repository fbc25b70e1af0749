/*
 * Checks that a scoped ModalUnlock releases every level a thread holds on a recursive mutex and
 * restores the same depth afterwards, and that a null mutex is accepted.
 */
#include "ModalUnlock.h"

#include <gtest/gtest.h>

#include "MutexProbe.h"

TEST(ModalUnlock, GivesUpEveryLevelAndTakesThemBack) {
  for (int depth = 0; depth <= 3; ++depth) {
    WDL_Mutex mutex;
    for (int i = 0; i < depth; ++i) mutex.Lock();
    {
      ModalUnlock unlock(&mutex);
      EXPECT_EQ(mutex.HeldDepth(), 0) << depth;
      EXPECT_TRUE(TakenByAnotherThread(mutex)) << depth;
    }
    EXPECT_EQ(mutex.HeldDepth(), depth);
    EXPECT_EQ(TakenByAnotherThread(mutex), depth == 0);
    for (int i = 0; i < depth; ++i) mutex.Unlock();
  }
  ModalUnlock none(nullptr);
}

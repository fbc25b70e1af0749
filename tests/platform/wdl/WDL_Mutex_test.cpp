/*
 * Checks a recursive mutex from two sides: what its holder can do, and whether a second thread
 * could take it at that moment. The same thread cannot test the latter, because its own attempt
 * would succeed.
 */
#include "WDL_Mutex.h"

#include <gtest/gtest.h>

#include <thread>

#include "MutexProbe.h"

TEST(WDL_Mutex, IsRecursiveForItsHolder) {
  WDL_Mutex mutex;
  mutex.Lock();
  mutex.Lock();
  EXPECT_TRUE(mutex.TryLock());
  mutex.Unlock();
  mutex.Unlock();
  // Three locks and two unlocks leave one, so the mutex is still held.
  EXPECT_FALSE(TakenByAnotherThread(mutex));
  mutex.Unlock();
  EXPECT_TRUE(TakenByAnotherThread(mutex));
}

TEST(WDL_Mutex, ScopedLockHoldsUntilItsEnd) {
  WDL_Mutex mutex;
  {
    WDL_MutexLock outer(&mutex);
    WDL_MutexLock inner(&mutex);
    EXPECT_FALSE(TakenByAnotherThread(mutex));
  }
  EXPECT_TRUE(TakenByAnotherThread(mutex));
  WDL_MutexLock none(nullptr);
}

TEST(WDL_Mutex, KnowsHowDeeplyThisThreadHoldsIt) {
  WDL_Mutex mutex;
  EXPECT_EQ(mutex.HeldDepth(), 0);
  mutex.Lock();
  mutex.Lock();
  ASSERT_TRUE(mutex.TryLock());
  EXPECT_EQ(mutex.HeldDepth(), 3);
  int seenElsewhere = -1;
  // The depth belongs to the asking thread: this one sees 0 while the main thread holds 3.
  std::thread other([&] { seenElsewhere = mutex.HeldDepth(); });
  other.join();
  EXPECT_EQ(seenElsewhere, 0);
  for (int i = 0; i < 3; ++i) mutex.Unlock();
  EXPECT_EQ(mutex.HeldDepth(), 0);
  std::thread holder([&] {
    WDL_MutexLock lock(&mutex);
    seenElsewhere = mutex.HeldDepth();
  });
  holder.join();
  EXPECT_EQ(seenElsewhere, 1);
  EXPECT_EQ(mutex.HeldDepth(), 0);
}

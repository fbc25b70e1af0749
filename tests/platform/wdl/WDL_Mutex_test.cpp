#include "WDL_Mutex.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
bool TryLockFromOtherThread(WDL_Mutex& mutex) {
  bool taken = false;
  std::thread other([&] {
    taken = mutex.TryLock();
    if (taken) mutex.Unlock();
  });
  other.join();
  return taken;
}
}  // namespace

TEST(WDL_Mutex, IsRecursiveForItsHolder) {
  WDL_Mutex mutex;
  mutex.Lock();
  mutex.Lock();
  EXPECT_TRUE(mutex.TryLock());
  mutex.Unlock();
  mutex.Unlock();
  EXPECT_FALSE(TryLockFromOtherThread(mutex));
  mutex.Unlock();
  EXPECT_TRUE(TryLockFromOtherThread(mutex));
}

TEST(WDL_Mutex, ScopedLockHoldsUntilItsEnd) {
  WDL_Mutex mutex;
  {
    WDL_MutexLock outer(&mutex);
    WDL_MutexLock inner(&mutex);
    EXPECT_FALSE(TryLockFromOtherThread(mutex));
  }
  EXPECT_TRUE(TryLockFromOtherThread(mutex));
  WDL_MutexLock none(nullptr);
}

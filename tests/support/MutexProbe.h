// Whether another thread could take a mutex right now: what tests see of who holds it.
#pragma once

#include <thread>

#include "WDL_Mutex.h"

inline bool TakenByAnotherThread(WDL_Mutex& mutex) {
  bool taken = false;
  std::thread other([&] {
    taken = mutex.TryLock();
    if (taken) mutex.Unlock();
  });
  other.join();
  return taken;
}

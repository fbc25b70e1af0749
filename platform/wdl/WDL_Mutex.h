// Recursive mutex: the thread that holds it may lock it again, so locked operations can call
// each other. WDL_MutexLock holds one for the lifetime of a scope.
#pragma once

#include <mutex>

class WDL_Mutex {
 public:
  WDL_Mutex() = default;
  WDL_Mutex(const WDL_Mutex&) = delete;
  WDL_Mutex& operator=(const WDL_Mutex&) = delete;

  // Blocks until this thread holds the mutex (again). Any thread.
  void Lock();
  // Releases one level of this thread's hold. Any thread that holds it.
  void Unlock();
  // Takes the mutex when no other thread holds it; false otherwise. Any thread.
  bool TryLock();

 private:
  std::recursive_mutex m_mutex;
};

// Holds a mutex from construction to destruction; a null mutex is ignored.
class WDL_MutexLock {
 public:
  explicit WDL_MutexLock(WDL_Mutex* mutex) : m_mutex(mutex) {
    if (m_mutex) m_mutex->Lock();
  }
  ~WDL_MutexLock() {
    if (m_mutex) m_mutex->Unlock();
  }
  WDL_MutexLock(const WDL_MutexLock&) = delete;
  WDL_MutexLock& operator=(const WDL_MutexLock&) = delete;

 private:
  WDL_Mutex* m_mutex;
};

// Recursive mutex: the thread that holds it may lock it again, so locked operations can call
// each other. WDL_MutexLock holds one for the lifetime of a scope.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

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
  // How many levels this thread holds; 0 when it holds none. Lets an operation that must wait
  // for the user give the mutex up entirely and take it back as deep as it was. Any thread.
  int HeldDepth() const;

 private:
  void Acquired();

  std::recursive_mutex m_mutex;
  // Written only by the holder; m_depth is read only by a thread that m_owner names.
  std::atomic<std::thread::id> m_owner{};
  int m_depth = 0;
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

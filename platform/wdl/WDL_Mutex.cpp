/*
 * Adds an owner id and a depth to a recursive mutex, both changed only while it is held, so a
 * thread can ask about its own hold.
 */
#include "WDL_Mutex.h"

void WDL_Mutex::Acquired() {
  if (m_depth++ == 0) m_owner.store(std::this_thread::get_id());
}

void WDL_Mutex::Lock() {
  m_mutex.lock();
  Acquired();
}

void WDL_Mutex::Unlock() {
  // The owner is cleared before the mutex is released; afterwards the store could wipe out the
  // next holder's id.
  if (--m_depth == 0) m_owner.store(std::thread::id());
  m_mutex.unlock();
}

bool WDL_Mutex::TryLock() {
  if (!m_mutex.try_lock()) return false;
  Acquired();
  return true;
}

int WDL_Mutex::HeldDepth() const {
  return m_owner.load() == std::this_thread::get_id() ? m_depth : 0;
}

#include "WDL_Mutex.h"

void WDL_Mutex::Lock() { m_mutex.lock(); }

void WDL_Mutex::Unlock() { m_mutex.unlock(); }

bool WDL_Mutex::TryLock() { return m_mutex.try_lock(); }

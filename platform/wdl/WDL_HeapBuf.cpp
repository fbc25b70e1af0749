/*
 * Keeps capacity apart from size: Resize asks Reserve for room and records the new size only once
 * that succeeded.
 */
#include "WDL_HeapBuf.h"

#include "WDL_Alloc.h"

WDL_HeapBuf::~WDL_HeapBuf() { WDL_Free(m_data); }

bool WDL_HeapBuf::Reserve(int newSize) {
  if (newSize < 0) return false;
  if (newSize <= m_capacity) return true;
  // Grow by half again so that byte-by-byte appends stay linear overall.
  long long wanted = static_cast<long long>(m_capacity) + m_capacity / 2;
  // From capacity 100, a request for 101 gets 150 bytes, while a request for 400 gets exactly 400.
  if (wanted < newSize) wanted = newSize;
  if (wanted > 0x7fffffff) wanted = newSize;
  void* grown = WDL_Realloc(m_data, static_cast<std::size_t>(wanted));
  // The spare half may be what did not fit, so the exact size is tried before giving up; m_data is
  // still valid here.
  if (!grown && wanted != newSize) {
    wanted = newSize;
    grown = WDL_Realloc(m_data, static_cast<std::size_t>(wanted));
  }
  if (!grown) return false;
  m_data = static_cast<char*>(grown);
  m_capacity = static_cast<int>(wanted);
  return true;
}

bool WDL_HeapBuf::Resize(int newSize) {
  if (!Reserve(newSize)) return false;
  m_size = newSize;
  return true;
}

/*
 * Sends container growth through a replaceable function held in one atomic pointer, with
 * std::realloc used while that pointer is null.
 */
#include "WDL_Alloc.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<WDL_ReallocFunc> g_reallocFunc{nullptr};
}  // namespace

void WDL_SetReallocFunc(WDL_ReallocFunc func) { g_reallocFunc.store(func); }

void* WDL_Realloc(void* ptr, std::size_t bytes) {
  WDL_ReallocFunc func = g_reallocFunc.load(std::memory_order_relaxed);
  return func ? func(ptr, bytes) : std::realloc(ptr, bytes);
}

// Does not consult the installed function, so a replacement has to return blocks that std::free
// accepts.
void WDL_Free(void* ptr) { std::free(ptr); }

// Memory for the WDL containers. Every container grows through WDL_Realloc, which answers null
// instead of throwing, so that growth can report failure to its caller. Tests replace the function
// to simulate memory running out or to count allocations on real-time paths.
#pragma once

#include <cstddef>

// Signature of the allocation function: realloc semantics, null when memory is exhausted.
using WDL_ReallocFunc = void* (*)(void* ptr, std::size_t bytes);

// Installs the allocation function; null restores the C library's realloc. Main thread, only
// while no container is growing on another thread.
void WDL_SetReallocFunc(WDL_ReallocFunc func);

// Grows or shrinks a block (realloc semantics); null on failure, the old block then stays valid.
// Any thread.
void* WDL_Realloc(void* ptr, std::size_t bytes);

// Frees a block obtained from WDL_Realloc; null is ignored. Any thread.
void WDL_Free(void* ptr);

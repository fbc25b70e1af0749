// Counts the heap allocations of the whole test program while a counter is alive: operator new
// in every replaceable form, and malloc, calloc and realloc called from code linked into the
// program (the test's link wraps them). The program that uses it links HeapAllocationCounter.cpp
// itself and the wrapping options (see tests/hosts/CMakeLists.txt). One counter at a time.
#pragma once

class ScopedHeapAllocationCounter {
 public:
  ScopedHeapAllocationCounter();
  ~ScopedHeapAllocationCounter();
  ScopedHeapAllocationCounter(const ScopedHeapAllocationCounter&) = delete;
  ScopedHeapAllocationCounter& operator=(const ScopedHeapAllocationCounter&) = delete;

  // Allocations since construction, from any thread.
  int Count() const;
};

// Makes the engine runtime's allocations fail for the lifetime of the object.
#pragma once

#include "genlib.h"

namespace engine_test {

class AllocationFailure {
 public:
  // Refuses every allocation of at least minimumSize bytes.
  explicit AllocationFailure(long minimumSize) {
    sMinimum = minimumSize;
    sRefused = 0;
    genlib_set_allocation_failure_hook([](long size) {
      const bool refuse = size >= sMinimum;
      if (refuse) ++sRefused;
      return refuse;
    });
  }
  ~AllocationFailure() { genlib_set_allocation_failure_hook(nullptr); }
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;

  int Refused() const { return sRefused; }

 private:
  static inline long sMinimum = 0;
  static inline int sRefused = 0;
};

}  // namespace engine_test

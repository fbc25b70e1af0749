// The instrument's component with its code linked into the test program (rather than loaded from
// Vantorel.so), for tests that must reach inside the process: its allocations, its editor.
// Registered once, on first use, and kept for the program's life. Main thread.
#pragma once

#include "AUTestHost.h"

extern "C" ComponentResult Vantorel_Entry(ComponentParameters* params, void* plug);

namespace au_test {

inline ComponentResult InProcessEntry(ComponentParameters* params, Handle storage) {
  return Vantorel_Entry(params, storage);
}

inline au_host::AUComponent& InProcessVantorel() {
  static auto* component =
      new au_host::AUComponent(&InProcessEntry, au_host::VantorelDescription());
  return *component;
}

}  // namespace au_test

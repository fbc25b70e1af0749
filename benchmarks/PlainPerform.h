// The engine's block loop in its plain form, for the tests and benchmarks of State::perform.
#pragma once

#include "gen_state.h"

namespace gen_exported {

// Renders one block exactly as State::perform does, one sample at a time in the order of the
// sound's definition: the reference the engine's faster loop is checked and timed against.
int PlainPerform(State& s, double** inputs, double** outputs, int n);

}  // namespace gen_exported

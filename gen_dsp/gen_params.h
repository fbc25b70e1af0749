// The engine's parameter table: names, ranges, defaults and where each value is stored.
#pragma once

#include "gen_state.h"

namespace gen_exported {

constexpr int kNumParams = 23;

struct ParamRow {
  const char* Name;
  double Minimum;
  double Maximum;
  double DefaultValue;  // the value a reset stores
  double State::*Slot;
};

// In index order, which is also the order of the names.
extern const ParamRow kParamTable[kNumParams];

}  // namespace gen_exported

/*
 * Wraps the engine's State in free functions that take a CommonState pointer. Creation builds the
 * state in raw memory, resets it and then attaches a table of parameter names, ranges and
 * defaults. The parameter functions check their index against that table's size before touching
 * it, while rendering goes straight to State::perform. A state made here must end in destroy,
 * which releases the table and the state together.
 */
#include "gen_exported.h"

#include <new>

#include "gen_params.h"
#include "gen_state.h"
#include "genlib.h"
#include "genlib_ops.h"

namespace gen_exported {
namespace {

// These arrays are shared by all states, which only point to them, so destroying a state leaves
// them alone.
const char* gen_kernel_innames[] = {"in1", "in2"};
const char* gen_kernel_outnames[] = {"audio_out_1", "audio_out_2"};
constexpr int gen_kernel_numins = 2;
constexpr int gen_kernel_numouts = 2;

State* AsState(CommonState* state) { return static_cast<State*>(state); }

// The null test comes first because the count is read from the state itself.
bool IsValidIndex(CommonState* state, long index) {
  return state && index >= 0 && index < state->NumParams;
}

// Takes the defaults from the values currently stored, so it has to run straight after a reset,
// before any parameter is set.
void FillTable(State& state, EngineParamEntry* table) {
  for (int i = 0; i < kNumParams; ++i) {
    EngineParamEntry& entry = table[i];
    entry.DefaultValue = state.StoredValue(i);
    entry.Reference = nullptr;
    entry.IsReference = 0;
    entry.HasRange = 1;
    entry.OutputMinimum = 0;
    entry.OutputMaximum = 1;
    entry.Minimum = kParamTable[i].Minimum;
    entry.Maximum = kParamTable[i].Maximum;
    entry.Name = kParamTable[i].Name;
    entry.Units = "";
    entry.Kind = 0;
    entry.Reserved = 0;
  }
}

// The state was built by placement new, so its destructor is called by hand before the memory goes
// back to sysmem. The parameter table isn't freed here.
void DestroyState(State* state) {
  state->~State();
  sysmem_freeptr(state);
}

}  // namespace

int num_inputs() { return gen_kernel_numins; }
int num_outputs() { return gen_kernel_numouts; }
int num_params() { return kNumParams; }

CommonState* create(double sampleRate, long vectorSize) {
  void* memory = sysmem_newptr(sizeof(State));
  if (!memory) return nullptr;
  State* state = new (memory) State();
  state->reset(sampleRate, static_cast<int>(vectorSize));
  state->InputNames = gen_kernel_innames;
  state->OutputNames = gen_kernel_outnames;
  state->NumInputs = gen_kernel_numins;
  state->NumOutputs = gen_kernel_numouts;
  // Kept in the header because a later reset reads the rate and block size from there.
  state->SampleRate = sampleRate;
  state->VectorSize = static_cast<int>(vectorSize);
  auto* table =
      static_cast<EngineParamEntry*>(sysmem_newptr(sizeof(EngineParamEntry) * kNumParams));
  // The table isn't attached yet, so only the state needs undoing.
  if (!table) {
    DestroyState(state);
    return nullptr;
  }
  FillTable(*state, table);
  state->NumParams = kNumParams;
  state->Params = table;
  return state;
}

void destroy(CommonState* state) {
  if (!state) return;
  // The table goes first, while the state that holds its pointer still exists.
  sysmem_freeptr(state->Params);
  DestroyState(AsState(state));
}

void reset(CommonState* state) {
  if (state) AsState(state)->reset(state->SampleRate, state->VectorSize);
}

int perform(CommonState* state, double** inputs, long numInputs, double** outputs, long numOutputs,
            long frameCount) {
  // A null state returns 0, the same as a successful block, and leaves the output buffers
  // untouched.
  if (!state) return 0;
  // Too few channels counts like a missing channel pointer.
  double** checkedInputs = numInputs < gen_kernel_numins ? nullptr : inputs;
  double** checkedOutputs = numOutputs < gen_kernel_numouts ? nullptr : outputs;
  return AsState(state)->perform(checkedInputs, checkedOutputs, static_cast<int>(frameCount));
}

void setparameter(CommonState* state, long index, double value, void*) {
  if (!IsValidIndex(state, index)) return;
  // The limits come from the state's own table: a value above Maximum is stored as Maximum,
  // without any error to the caller.
  const EngineParamEntry& entry = state->Params[index];
  // A NaN passes both tests and is stored unchanged; the signal path guards against it.
  AsState(state)->StoredValue(static_cast<int>(index)) = clamp(value, entry.Minimum, entry.Maximum);
}

// With a bad index or a null state, *value keeps what it held, so callers should initialise it
// first.
void getparameter(CommonState* state, long index, double* value) {
  if (IsValidIndex(state, index)) *value = AsState(state)->StoredValue(static_cast<int>(index));
}

const char* getparametername(CommonState* state, long index) {
  return IsValidIndex(state, index) ? state->Params[index].Name : nullptr;
}

// 0.0 also stands for a bad index, so it can't be told apart from a real minimum of 0.
double getparametermin(CommonState* state, long index) {
  return IsValidIndex(state, index) ? state->Params[index].Minimum : 0.0;
}

double getparametermax(CommonState* state, long index) {
  return IsValidIndex(state, index) ? state->Params[index].Maximum : 0.0;
}

int getparameterhasminmax(CommonState* state, long index) {
  return IsValidIndex(state, index) ? state->Params[index].HasRange : 0;
}

const char* getparameterunits(CommonState* state, long index) {
  return IsValidIndex(state, index) ? state->Params[index].Units : nullptr;
}

size_t getstatesize(CommonState* state) { return genlib_getstatesize(state, getparameter); }

short getstate(CommonState* state, char* buffer) {
  return state ? genlib_getstate(state, buffer, getparameter) : 0;
}

// Passing setparameter as the callback puts restored values through the same index check and
// clamping as live changes.
short setstate(CommonState* state, const char* text) {
  return state ? genlib_setstate(state, text, setparameter) : 0;
}

}  // namespace gen_exported

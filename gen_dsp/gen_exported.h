// The sound engine's interface: free functions around one opaque state per plug-in instance.
// The engine takes no lock; the caller serialises every call on one state (any thread).
#pragma once

#include <cstddef>

// One row of the engine's parameter table.
struct EngineParamEntry {
  double DefaultValue;   // the value a freshly reset state holds
  void* Reference;       // unused: always null
  char IsReference;      // unused: always 0
  char HasRange;         // 1: the value is clamped to [Minimum, Maximum]
  double OutputMinimum;  // unused: always 0
  double OutputMaximum;  // unused: always 1
  double Minimum;
  double Maximum;
  const char* Name;   // also the parameter's host name and its key in the JSON state
  const char* Units;  // always ""
  int Kind;           // unused: always 0
  double Reserved;    // unused: always 0
};

// The public header of an engine state.
struct CommonState {
  double SampleRate;  // Hz; the next reset uses it, so write it before resetting at another rate
  int VectorSize;     // nominal block length, informative only
  int NumInputs;
  int NumOutputs;
  const char** InputNames;
  const char** OutputNames;
  int NumParams;
  EngineParamEntry* Params;  // NumParams rows, owned by the state
};

namespace gen_exported {

int num_inputs();
int num_outputs();
int num_params();

// Creates and resets a state at the sample rate; null when memory runs out.
CommonState* create(double sampleRate, long vectorSize);
void destroy(CommonState* state);
// Resets at the header's SampleRate; every stored parameter value returns to its default.
void reset(CommonState* state);
// Renders frameCount samples into outputs[0] (left) and outputs[1] (right); the inputs must be
// present and are not read. Returns 0, or 101 after a block with a missing channel (sticky
// until the next reset). Audio thread: allocates nothing.
int perform(CommonState* state, double** inputs, long numInputs, double** outputs, long numOutputs,
            long frameCount);

void setparameter(CommonState* state, long index, double value, void* reference);
void getparameter(CommonState* state, long index, double* value);
const char* getparametername(CommonState* state, long index);
double getparametermin(CommonState* state, long index);
double getparametermax(CommonState* state, long index);
int getparameterhasminmax(CommonState* state, long index);
const char* getparameterunits(CommonState* state, long index);

// JSON form of the parameter state (main thread; nothing in the plug-in calls these).
size_t getstatesize(CommonState* state);
short getstate(CommonState* state, char* buffer);
short setstate(CommonState* state, const char* text);

}  // namespace gen_exported

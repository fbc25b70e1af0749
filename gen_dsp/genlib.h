// The small runtime beneath the sound engine: memory blocks, named data buffers (the sample memory
// of the delay lines), console messages and the JSON form of the parameter state.
// Every function may be called from any thread; callers serialise access to one engine state.
#pragma once

#include <cstddef>

struct CommonState;

// Memory, sizes in bytes, from the C library's allocator.
void* sysmem_newptr(long size);
void* sysmem_newptrclear(long size);
void* sysmem_resizeptr(void* block, long size);
void* sysmem_resizeptrclear(void* block, long size);
long sysmem_ptrsize(void* block);
void sysmem_freeptr(void* block);
void sysmem_copyptr(const void* source, void* destination, long count);
void my_memcpy(void* destination, const void* source, long count);
void my_memset(void* block, int value, long count);
void set_zero64(double* samples, long count);

// Console messages, one line each.
void genlib_report_error(const char* text);
void genlib_report_message(const char* text);

// A tick count for seeding; constantly 0 in a plug-in.
unsigned long systime_ticks();

// A named data buffer: Frames x Channels interleaved samples, owned by whoever obtained it.
struct GenlibData {
  int Frames = 0;
  int Channels = 0;
  double* Samples = nullptr;
  double Cursor = 0.0;
};

// What genlib_data_getinfo reports of a buffer.
struct GenlibDataInfo {
  int Frames = 0;
  int Channels = 0;
  double* Samples = nullptr;
};

// Largest buffer a resize grants, in samples (256 MiB of doubles).
constexpr long kGenlibDataMaxSamples = 0x2000000;

void* genlib_obtain_reference_from_string(const char* name);
GenlibData* genlib_obtain_data_from_reference(void* reference);
int genlib_data_getinfo(GenlibData* data, GenlibDataInfo* info);
void genlib_data_resize(GenlibData* data, long frames, long channels);
long genlib_data_getcursor(GenlibData* data);
void genlib_data_setcursor(GenlibData* data, long position);
void genlib_data_release(GenlibData* data);
void genlib_data_setbuffer(void* anything);
void genlib_reset_complete(void* state);

// Buffer calls that a plug-in never makes: names refer to nothing shared.
void* genlib_obtain_buffer_from_reference(void* reference);
int genlib_buffer_edit_begin(void* buffer);
int genlib_buffer_edit_end(void* buffer, long invalidate);
int genlib_buffer_getinfo(void* buffer, void* info);
int genlib_buffer_perform_begin(void* buffer);
char* genlib_reference_getname(void* reference);
void genlib_buffer_dirty(void* buffer);
void genlib_buffer_perform_end(void* buffer);
double gen_msp_pow(double base, double exponent);

// JSON form of the parameter state: one member per parameter, in index order.
using genlib_value_reader = void (*)(CommonState* state, long index, double* value);
using genlib_value_writer = void (*)(CommonState* state, long index, double value, void* reference);

// The parameter state as built for serialisation: one (name, value) member per parameter.
struct GenlibJsonMember {
  const char* Name;
  double Value;
};
struct GenlibJsonObject {
  int NumMembers;
  GenlibJsonMember* Members;
};

// Builds the object into *result (null when memory runs out); genlib_json_free releases it.
void genlib_build_json(CommonState* state, GenlibJsonObject** result, genlib_value_reader reader);
void genlib_json_free(GenlibJsonObject* object);
size_t genlib_getstatesize(CommonState* state, genlib_value_reader reader);
short genlib_getstate(CommonState* state, char* buffer, genlib_value_reader reader);
short genlib_setstate(CommonState* state, const char* text, genlib_value_writer writer);

// Tests make allocations fail through this hook: when set and it answers true for a size,
// sysmem_newptr and sysmem_newptrclear return null instead of allocating.
using genlib_allocation_failure_hook = bool (*)(long size);
void genlib_set_allocation_failure_hook(genlib_allocation_failure_hook hook);

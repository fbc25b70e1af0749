/*
 * Supplies the memory, reporting and buffer calls the engine expects from its runtime. Allocations
 * put a size header before the pointer they return, and resizing, size queries and freeing step
 * back to it, so blocks must stay within this family of functions. The named-buffer calls are
 * stubs that do nothing or return null or 0.
 */
#include "genlib.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Each block carries its size in a header in front of it, so that the usable size is known on every
// platform without asking the C library for a non-standard extension.
namespace {

constexpr size_t kHeaderBytes = 16;  // keeps the block 16-byte aligned
genlib_allocation_failure_hook gFailureHook = nullptr;

// Without a hook nothing is refused; a nonzero answer from the hook makes the allocation return
// null.
bool AllocationRefused(long size) { return gFailureHook && gFailureHook(size); }

unsigned char* HeaderOf(void* block) { return static_cast<unsigned char*>(block) - kHeaderBytes; }

// The size is the byte count last requested, without the header.
long StoredSize(void* block) {
  long size;
  std::memcpy(&size, HeaderOf(block), sizeof size);
  return size;
}

// A null from malloc or realloc passes through, so callers need no check of their own before
// adding the offset.
void* WithHeader(void* raw, long size) {
  if (!raw) return nullptr;
  std::memcpy(raw, &size, sizeof size);
  return static_cast<unsigned char*>(raw) + kHeaderBytes;
}

// 100 bytes become 116, and 0 become 16, so an empty request still gets a real block with a
// header.
size_t RawBytes(long size) { return kHeaderBytes + static_cast<size_t>(size > 0 ? size : 0); }

}  // namespace

void genlib_set_allocation_failure_hook(genlib_allocation_failure_hook hook) {
  gFailureHook = hook;
}

void* sysmem_newptr(long size) {
  if (size < 0 || AllocationRefused(size)) return nullptr;
  return WithHeader(std::malloc(RawBytes(size)), size);
}

void* sysmem_newptrclear(long size) {
  void* block = sysmem_newptr(size);
  if (block && size > 0) std::memset(block, 0, static_cast<size_t>(size));
  return block;
}

// On failure the result is null but the old block stays valid and still belongs to the caller, so
// keep the old pointer until the result is checked. On success the old pointer must no longer be
// used.
void* sysmem_resizeptr(void* block, long size) {
  if (!block) return sysmem_newptr(size);
  if (size < 0 || AllocationRefused(size)) return nullptr;
  return WithHeader(std::realloc(HeaderOf(block), RawBytes(size)), size);
}

void* sysmem_resizeptrclear(void* block, long size) {
  // Read before resizing, which overwrites the header and may move the block. Growing from 100 to
  // 160 bytes clears the 60 bytes from offset 100; shrinking clears nothing.
  const long oldSize = block ? StoredSize(block) : 0;
  void* resized = sysmem_resizeptr(block, size);
  if (resized && size > oldSize)
    std::memset(static_cast<unsigned char*>(resized) + oldSize, 0,
                static_cast<size_t>(size - oldSize));
  return resized;
}

long sysmem_ptrsize(void* block) { return block ? StoredSize(block) : 0; }

void sysmem_freeptr(void* block) {
  // free needs the address malloc gave out, 16 bytes before the block.
  if (block) std::free(HeaderOf(block));
}

// Source comes first here, the reverse of memcpy; my_memcpy swaps the arguments to match.
void sysmem_copyptr(const void* source, void* destination, long count) {
  if (count < 1) return;
  const unsigned char* from = static_cast<const unsigned char*>(source);
  unsigned char* to = static_cast<unsigned char*>(destination);
  for (long i = 0; i < count; ++i) to[i] = from[i];
}

void my_memcpy(void* destination, const void* source, long count) {
  sysmem_copyptr(source, destination, count);
}

void my_memset(void* block, int value, long count) {
  if (count < 1) return;
  std::memset(block, value, static_cast<size_t>(count));
}

void set_zero64(double* samples, long count) {
  for (long i = 0; i < count; ++i) samples[i] = 0.0;
}

void genlib_report_error(const char* text) { std::fprintf(stderr, "%s\n", text); }

void genlib_report_message(const char* text) { std::fprintf(stdout, "%s\n", text); }

// With a constant 0, Noise::uniqueTickCount falls back to plain counting.
unsigned long systime_ticks() { return 0; }

double gen_msp_pow(double base, double exponent) { return std::pow(base, exponent); }

// In a plug-in names refer to nothing shared: every buffer belongs to the state that obtained it.
void* genlib_obtain_reference_from_string(const char*) { return nullptr; }
void* genlib_obtain_buffer_from_reference(void*) { return nullptr; }
int genlib_buffer_edit_begin(void*) { return 0; }
int genlib_buffer_edit_end(void*, long) { return 0; }
int genlib_buffer_getinfo(void*, void*) { return 0; }
int genlib_buffer_perform_begin(void*) { return 0; }
char* genlib_reference_getname(void*) { return nullptr; }
void genlib_buffer_dirty(void*) {}
void genlib_buffer_perform_end(void*) {}
void genlib_reset_complete(void*) {}

void genlib_data_setbuffer(void*) { genlib_report_error("not supported for export targets\n"); }

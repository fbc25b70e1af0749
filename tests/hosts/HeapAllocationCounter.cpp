/*
 * Replaces the program's allocation functions with ones that count and then pass the request on.
 * The link's wrapping sends malloc, calloc and realloc calls to the __wrap_ functions, and the
 * __real_ names reach the originals. All share one flag and one total, which a counter object
 * resets and switches on, then off when destroyed.
 */
#include "HeapAllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <new>

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* ptr, std::size_t size);
void free(void* ptr);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

void Note() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
}

// Calls __real_malloc because the wrapped malloc would count the same block twice. Size 0 becomes
// 1, since malloc(0) may return null, which operator new would report as a failure.
void* NewBlock(std::size_t size) {
  Note();
  return __real_malloc(size ? size : 1);
}

}  // namespace

extern "C" {

void* __wrap_malloc(std::size_t size) {
  Note();
  return __real_malloc(size);
}

void* __wrap_calloc(std::size_t count, std::size_t size) {
  Note();
  return __real_calloc(count, size);
}

// Each call counts as one, even when the block shrinks or stays in place.
void* __wrap_realloc(void* ptr, std::size_t size) {
  Note();
  return __real_realloc(ptr, size);
}

}  // extern "C"

void* operator new(std::size_t size) {
  if (void* block = NewBlock(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* block = NewBlock(size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NewBlock(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NewBlock(size); }
void operator delete(void* ptr) noexcept { free(ptr); }
void operator delete[](void* ptr) noexcept { free(ptr); }
void operator delete(void* ptr, std::size_t) noexcept { free(ptr); }
void operator delete[](void* ptr, std::size_t) noexcept { free(ptr); }
void operator delete(void* ptr, const std::nothrow_t&) noexcept { free(ptr); }
void operator delete[](void* ptr, const std::nothrow_t&) noexcept { free(ptr); }

ScopedHeapAllocationCounter::ScopedHeapAllocationCounter() {
  allocations = 0;
  counting = true;
}

ScopedHeapAllocationCounter::~ScopedHeapAllocationCounter() { counting = false; }

int ScopedHeapAllocationCounter::Count() const { return allocations; }

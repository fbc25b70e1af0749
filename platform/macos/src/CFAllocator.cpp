// Allocators: the system heap under its several names, and the null allocator that gives nothing.
#include <CoreFoundation/CFBase.h>

#include <cstdlib>

#include "CFObject.h"

struct __CFAllocator : cf_standin::Object {
  constexpr explicit __CFAllocator(bool allocates)
      : cf_standin::Object(cf_standin::kAllocatorTypeID), allocates_(allocates) {}
  std::string Describe() const override {
    return allocates_ ? "<CFAllocator heap>" : "<CFAllocator null>";
  }
  bool allocates_;
};

namespace {

__CFAllocator gSystemAllocator(true);
__CFAllocator gMallocAllocator(true);
__CFAllocator gNullAllocator(false);

}  // namespace

extern "C" {

const CFAllocatorRef kCFAllocatorDefault = nullptr;
const CFAllocatorRef kCFAllocatorSystemDefault = &gSystemAllocator;
const CFAllocatorRef kCFAllocatorMalloc = &gMallocAllocator;
const CFAllocatorRef kCFAllocatorNull = &gNullAllocator;

void* CFAllocatorAllocate(CFAllocatorRef allocator, CFIndex size, CFOptionFlags) {
  if (allocator == kCFAllocatorNull || size <= 0) return nullptr;
  return std::malloc(static_cast<std::size_t>(size));
}

void CFAllocatorDeallocate(CFAllocatorRef allocator, void* ptr) {
  if (allocator == kCFAllocatorNull) return;
  std::free(ptr);
}

CFAllocatorRef CFAllocatorGetDefault(void) { return kCFAllocatorSystemDefault; }

}  // extern "C"

namespace cf_standin {

Object* const* BuiltInAllocators(std::size_t* count) {
  static Object* const allocators[] = {&gSystemAllocator, &gMallocAllocator, &gNullAllocator};
  *count = sizeof(allocators) / sizeof(allocators[0]);
  return allocators;
}

}  // namespace cf_standin

// Allocators: the system heap under its several names, the null allocator that gives nothing, and
// allocators made from a caller's callbacks (so tests can watch what a record allocates and frees).
#include <CoreFoundation/CFBase.h>

#include <cstdlib>

#include "CFObject.h"

struct __CFAllocator : cf_standin::Object {
  constexpr explicit __CFAllocator(bool allocates)
      : cf_standin::Object(cf_standin::kAllocatorTypeID), allocates_(allocates) {}
  explicit __CFAllocator(const CFAllocatorContext& context)
      : cf_standin::Object(cf_standin::kAllocatorTypeID),
        allocates_(true),
        has_context_(true),
        context_(context) {}
  void Finalize() override {
    if (has_context_ && context_.release != nullptr) context_.release(context_.info);
  }
  std::string Describe() const override {
    if (has_context_) return "<CFAllocator custom>";
    return allocates_ ? "<CFAllocator heap>" : "<CFAllocator null>";
  }

  void* Allocate(CFIndex size, CFOptionFlags hint) const {
    if (!allocates_ || size <= 0) return nullptr;
    if (has_context_) return context_.allocate(size, hint, context_.info);
    return std::malloc(static_cast<std::size_t>(size));
  }
  void Deallocate(void* ptr) const {
    if (!allocates_ || ptr == nullptr) return;
    if (!has_context_) {
      std::free(ptr);
    } else if (context_.deallocate != nullptr) {
      context_.deallocate(ptr, context_.info);
    }
  }

  bool allocates_;
  bool has_context_ = false;
  CFAllocatorContext context_ = {};
};

namespace {

__CFAllocator gSystemAllocator(true);
__CFAllocator gMallocAllocator(true);
__CFAllocator gNullAllocator(false);

// The allocator behind a reference: null stands for the default; anything that is not a live
// allocator counts as the system heap, as the default would.
const __CFAllocator& Resolve(CFAllocatorRef allocator) {
  const __CFAllocator* found =
      cf_standin::As<__CFAllocator>(allocator, cf_standin::kAllocatorTypeID);
  return found != nullptr ? *found : gSystemAllocator;
}

}  // namespace

extern "C" {

const CFAllocatorRef kCFAllocatorDefault = nullptr;
const CFAllocatorRef kCFAllocatorSystemDefault = &gSystemAllocator;
const CFAllocatorRef kCFAllocatorMalloc = &gMallocAllocator;
const CFAllocatorRef kCFAllocatorNull = &gNullAllocator;

CFAllocatorRef CFAllocatorCreate(CFAllocatorRef allocator, CFAllocatorContext* context) {
  if (context == nullptr || context->allocate == nullptr) return nullptr;
  if (!cf_standin::CreationAllowed(allocator)) return nullptr;
  CFAllocatorContext copy = *context;
  if (copy.retain != nullptr) copy.info = const_cast<void*>(copy.retain(copy.info));
  return cf_standin::Adopt(new __CFAllocator(copy));
}

void* CFAllocatorAllocate(CFAllocatorRef allocator, CFIndex size, CFOptionFlags hint) {
  return Resolve(allocator).Allocate(size, hint);
}

void CFAllocatorDeallocate(CFAllocatorRef allocator, void* ptr) {
  Resolve(allocator).Deallocate(ptr);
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

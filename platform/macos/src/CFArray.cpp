// Arrays, retaining and releasing their values through their callbacks.
#include <CoreFoundation/CFArray.h>

#include <vector>

#include "CFObject.h"

// Keeps plain pointers in a vector and leaves their ownership to the callbacks copied in at
// creation. Values enter through Append, which retains them, and leave through removal or
// Finalize, which release them. The C functions resolve the reference to a live array first and
// then check indexes, so a bad reference or index gives zero, null or no effect.
struct __CFArray : cf_standin::Object {
  __CFArray(CFAllocatorRef array_allocator, const CFArrayCallBacks* array_callbacks)
      : cf_standin::Object(cf_standin::kArrayTypeID), allocator(array_allocator) {
    // Without callbacks the fields stay null: values are neither retained nor released, and
    // compare by address.
    if (array_callbacks != nullptr) callbacks = *array_callbacks;
  }
  void Finalize() override { RemoveAll(); }
  bool Equals(const cf_standin::Object& other) const override {
    // The cast is unchecked, so the other object must already be known to be an array.
    const auto& array = static_cast<const __CFArray&>(other);
    if (values.size() != array.values.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!ValuesEqual(values[i], array.values[i])) return false;
    }
    return true;
  }
  // Equal arrays have equal counts and so equal hashes, as hashing requires. Unequal arrays may
  // collide: any two arrays of three values both hash to 3.
  CFHashCode Hash() const override { return static_cast<CFHashCode>(values.size()); }
  std::string Describe() const override {
    return "<CFArray " + std::to_string(values.size()) + " values>";
  }

  // Identical pointers match without a callback. Otherwise this array's own callback decides, not
  // the other array's.
  bool ValuesEqual(const void* a, const void* b) const {
    return a == b || (callbacks.equal != nullptr && callbacks.equal(a, b));
  }
  void Append(const void* value) {
    // Stores what the retain callback returns, which may differ from the pointer passed in;
    // release later gets that stored pointer.
    values.push_back(callbacks.retain != nullptr ? callbacks.retain(allocator, value) : value);
  }
  void Release(const void* value) {
    if (callbacks.release != nullptr) callbacks.release(allocator, value);
  }
  void RemoveAll() {
    // Values are taken out first: a release callback may look at the array again.
    std::vector<const void*> removed;
    removed.swap(values);
    for (const void* value : removed) Release(value);
  }

  // Used only as an argument to the callbacks; the vector's storage comes from the C++ heap.
  CFAllocatorRef allocator;
  CFArrayCallBacks callbacks = {0, nullptr, nullptr, nullptr, nullptr};
  std::vector<const void*> values;
};

namespace {

__CFArray* AsArray(CFArrayRef ref) {
  return cf_standin::As<__CFArray>(ref, cf_standin::kArrayTypeID);
}

}  // namespace

extern "C" {

static const void* RetainObjectValue(CFAllocatorRef, const void* value) { return CFRetain(value); }
static void ReleaseObjectValue(CFAllocatorRef, const void* value) { CFRelease(value); }

const CFArrayCallBacks kCFTypeArrayCallBacks = {0, RetainObjectValue, ReleaseObjectValue,
                                                CFCopyDescription, CFEqual};

CFTypeID CFArrayGetTypeID(void) { return cf_standin::kArrayTypeID; }

CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks) {
  // A null values pointer is accepted when the count is 0, which makes an empty array.
  if (numValues < 0 || (values == nullptr && numValues > 0)) return nullptr;
  if (!cf_standin::CreationAllowed(allocator)) return nullptr;
  auto* array = new __CFArray(allocator, callBacks);
  for (CFIndex i = 0; i < numValues; ++i) array->Append(values[i]);
  return cf_standin::Adopt(array);
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                       const CFArrayCallBacks* callBacks) {
  if (capacity < 0 || !cf_standin::CreationAllowed(allocator)) return nullptr;
  auto* array = new __CFArray(allocator, callBacks);
  // Capacity is only a reservation: an array made with 4 still accepts a fifth value.
  array->values.reserve(static_cast<std::size_t>(capacity));
  return cf_standin::Adopt(array);
}

CFIndex CFArrayGetCount(CFArrayRef theArray) {
  const __CFArray* array = AsArray(theArray);
  return array == nullptr ? 0 : static_cast<CFIndex>(array->values.size());
}

const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx) {
  const __CFArray* array = AsArray(theArray);
  if (array == nullptr || idx < 0 || idx >= static_cast<CFIndex>(array->values.size())) {
    // Null can also be a stored value, so compare the index with the count to tell the two apart.
    return nullptr;
  }
  return array->values[static_cast<std::size_t>(idx)];
}

void CFArrayAppendValue(CFMutableArrayRef theArray, const void* value) {
  __CFArray* array = AsArray(theArray);
  if (array != nullptr) array->Append(value);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx) {
  __CFArray* array = AsArray(theArray);
  if (array == nullptr || idx < 0 || idx >= static_cast<CFIndex>(array->values.size())) return;
  const void* value = array->values[static_cast<std::size_t>(idx)];
  // Erased before the release, so a callback that looks at the array no longer finds the value.
  array->values.erase(array->values.begin() + idx);
  array->Release(value);
}

void CFArrayRemoveAllValues(CFMutableArrayRef theArray) {
  __CFArray* array = AsArray(theArray);
  if (array != nullptr) array->RemoveAll();
}

}  // extern "C"

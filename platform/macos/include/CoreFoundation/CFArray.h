// Ordered arrays of values; the callbacks decide how values are retained, released and compared.
#ifndef VANTOREL_MACOS_CFARRAY_H
#define VANTOREL_MACOS_CFARRAY_H

#include <CoreFoundation/CFBase.h>

typedef const struct __CFArray* CFArrayRef;
typedef struct __CFArray* CFMutableArrayRef;

typedef const void* (*CFArrayRetainCallBack)(CFAllocatorRef allocator, const void* value);
typedef void (*CFArrayReleaseCallBack)(CFAllocatorRef allocator, const void* value);
typedef CFStringRef (*CFArrayCopyDescriptionCallBack)(const void* value);
typedef Boolean (*CFArrayEqualCallBack)(const void* value1, const void* value2);

// How an array treats its values; null members mean: no retain, no release, pointer equality.
struct CFArrayCallBacks {
  CFIndex version;
  CFArrayRetainCallBack retain;
  CFArrayReleaseCallBack release;
  CFArrayCopyDescriptionCallBack copyDescription;
  CFArrayEqualCallBack equal;
};
typedef struct CFArrayCallBacks CFArrayCallBacks;

static_assert(sizeof(CFArrayCallBacks) == 40, "CFArrayCallBacks size");

#ifdef __cplusplus
extern "C" {
#endif

// Callbacks for arrays of Core Foundation objects (CFRetain, CFRelease, CFEqual).
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

CFTypeID CFArrayGetTypeID(void);
// A new array of `numValues` values, each retained through `callBacks` (null: not retained).
CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks);
// A new empty mutable array; `capacity` is a size hint.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                       const CFArrayCallBacks* callBacks);
// Number of values.
CFIndex CFArrayGetCount(CFArrayRef theArray);
// The value at `idx`, unowned; null outside the array.
const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx);
// Appends a value, retaining it through the array's callbacks.
void CFArrayAppendValue(CFMutableArrayRef theArray, const void* value);
// Removes the value at `idx` (nothing outside the array), releasing it.
void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx);
// Removes and releases every value.
void CFArrayRemoveAllValues(CFMutableArrayRef theArray);

#ifdef __cplusplus
}
#endif

#endif

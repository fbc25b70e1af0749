// Core Foundation base: the polymorphic object calls, allocators and the common scalar types.
// Every object is reference counted: Create and Copy calls return it with one reference owned by
// the caller, Get calls return it unowned. All calls are safe from any thread; none is meant for
// an audio thread (they allocate and take the object registry's lock).
#ifndef VANTOREL_MACOS_CFBASE_H
#define VANTOREL_MACOS_CFBASE_H

#include <MacTypes.h>

typedef const void* CFTypeRef;
typedef CFTypeRef CFPropertyListRef;  // a string, number, data, array or dictionary
typedef unsigned long CFTypeID;
typedef unsigned long CFOptionFlags;
typedef unsigned long CFHashCode;
typedef signed long CFIndex;
typedef double CFTimeInterval;  // seconds

typedef const struct __CFString* CFStringRef;
typedef struct __CFString* CFMutableStringRef;
typedef const struct __CFAllocator* CFAllocatorRef;

// A run of `length` items starting at `location`.
struct CFRange {
  CFIndex location;
  CFIndex length;
};
typedef struct CFRange CFRange;

inline CFRange CFRangeMake(CFIndex loc, CFIndex len) {
  CFRange range = {loc, len};
  return range;
}

typedef CFIndex CFComparisonResult;
enum { kCFCompareLessThan = -1, kCFCompareEqualTo = 0, kCFCompareGreaterThan = 1 };

enum { kCFNotFound = -1 };

static_assert(sizeof(CFIndex) == 8 && sizeof(CFRange) == 16, "CF scalar sizes");

#ifdef __cplusplus
extern "C" {
#endif

extern const CFAllocatorRef kCFAllocatorDefault;        // null: the current default allocator
extern const CFAllocatorRef kCFAllocatorSystemDefault;  // the system heap
extern const CFAllocatorRef kCFAllocatorMalloc;         // malloc and free
extern const CFAllocatorRef kCFAllocatorNull;  // allocates nothing; objects made with it fail

// What an allocator made with CFAllocatorCreate calls; `info` is handed back to every callback.
// The retain, release, description, reallocate and preferred-size members may be null.
typedef const void* (*CFAllocatorRetainCallBack)(const void* info);
typedef void (*CFAllocatorReleaseCallBack)(const void* info);
typedef CFStringRef (*CFAllocatorCopyDescriptionCallBack)(const void* info);
typedef void* (*CFAllocatorAllocateCallBack)(CFIndex allocSize, CFOptionFlags hint, void* info);
typedef void* (*CFAllocatorReallocateCallBack)(void* ptr, CFIndex newsize, CFOptionFlags hint,
                                               void* info);
typedef void (*CFAllocatorDeallocateCallBack)(void* ptr, void* info);
typedef CFIndex (*CFAllocatorPreferredSizeCallBack)(CFIndex size, CFOptionFlags hint, void* info);
struct CFAllocatorContext {
  CFIndex version;
  void* info;
  CFAllocatorRetainCallBack retain;
  CFAllocatorReleaseCallBack release;
  CFAllocatorCopyDescriptionCallBack copyDescription;
  CFAllocatorAllocateCallBack allocate;
  CFAllocatorReallocateCallBack reallocate;
  CFAllocatorDeallocateCallBack deallocate;
  CFAllocatorPreferredSizeCallBack preferredSize;
};
typedef struct CFAllocatorContext CFAllocatorContext;
static_assert(sizeof(CFAllocatorContext) == 72, "CFAllocatorContext size");

// A new allocator whose blocks come from `context`'s allocate and deallocate callbacks (the
// context is copied; its info is retained through its retain callback). `allocator` must be null
// or the default. Null without an allocate callback.
CFAllocatorRef CFAllocatorCreate(CFAllocatorRef allocator, CFAllocatorContext* context);
// Allocates `size` bytes with the allocator (null for size 0 or kCFAllocatorNull).
void* CFAllocatorAllocate(CFAllocatorRef allocator, CFIndex size, CFOptionFlags hint);
// Frees a block that CFAllocatorAllocate returned for the same allocator.
void CFAllocatorDeallocate(CFAllocatorRef allocator, void* ptr);
// The default allocator (the system heap).
CFAllocatorRef CFAllocatorGetDefault(void);

// Adds one reference and returns the object.
CFTypeRef CFRetain(CFTypeRef cf);
// Drops one reference; the last one frees the object and drops what it holds.
void CFRelease(CFTypeRef cf);
// Current reference count (a large constant for objects that are never freed).
CFIndex CFGetRetainCount(CFTypeRef cf);
// The object's type, comparable with the XGetTypeID() calls.
CFTypeID CFGetTypeID(CFTypeRef cf);
// Whether two objects are equal by value (same type and contents).
Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2);
// Hash consistent with CFEqual.
CFHashCode CFHash(CFTypeRef cf);
// A new string describing the object, for diagnostics.
CFStringRef CFCopyDescription(CFTypeRef cf);

#ifdef __cplusplus
}
#endif

#endif

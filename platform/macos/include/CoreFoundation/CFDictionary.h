// Dictionaries of key-value pairs; the callbacks decide how keys and values are retained and
// compared.
#ifndef VANTOREL_MACOS_CFDICTIONARY_H
#define VANTOREL_MACOS_CFDICTIONARY_H

#include <CoreFoundation/CFBase.h>

typedef const struct __CFDictionary* CFDictionaryRef;
typedef struct __CFDictionary* CFMutableDictionaryRef;

typedef const void* (*CFDictionaryRetainCallBack)(CFAllocatorRef allocator, const void* value);
typedef void (*CFDictionaryReleaseCallBack)(CFAllocatorRef allocator, const void* value);
typedef CFStringRef (*CFDictionaryCopyDescriptionCallBack)(const void* value);
typedef Boolean (*CFDictionaryEqualCallBack)(const void* value1, const void* value2);
typedef CFHashCode (*CFDictionaryHashCallBack)(const void* value);

// How a dictionary treats its keys; null members mean: no retain, no release, pointer equality.
struct CFDictionaryKeyCallBacks {
  CFIndex version;
  CFDictionaryRetainCallBack retain;
  CFDictionaryReleaseCallBack release;
  CFDictionaryCopyDescriptionCallBack copyDescription;
  CFDictionaryEqualCallBack equal;
  CFDictionaryHashCallBack hash;
};
typedef struct CFDictionaryKeyCallBacks CFDictionaryKeyCallBacks;

// How a dictionary treats its values.
struct CFDictionaryValueCallBacks {
  CFIndex version;
  CFDictionaryRetainCallBack retain;
  CFDictionaryReleaseCallBack release;
  CFDictionaryCopyDescriptionCallBack copyDescription;
  CFDictionaryEqualCallBack equal;
};
typedef struct CFDictionaryValueCallBacks CFDictionaryValueCallBacks;

static_assert(sizeof(CFDictionaryKeyCallBacks) == 48, "CFDictionaryKeyCallBacks size");
static_assert(sizeof(CFDictionaryValueCallBacks) == 40, "CFDictionaryValueCallBacks size");

#ifdef __cplusplus
extern "C" {
#endif

// Callbacks for keys and values that are Core Foundation objects (CFRetain, CFRelease, CFEqual).
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

CFTypeID CFDictionaryGetTypeID(void);
// A new dictionary of `numValues` pairs; a repeated key keeps its last value.
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);
// A new empty mutable dictionary; `capacity` is a size hint.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks);
// Number of pairs.
CFIndex CFDictionaryGetCount(CFDictionaryRef theDict);
// Whether a pair with this key exists.
Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void* key);
// The value of `key`, unowned; null when absent.
const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key);
// Whether `key` is present; writes its value to *value when value is not null.
Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef theDict, const void* key, const void** value);
// Copies the keys and values, in insertion order, into arrays of the dictionary's count.
void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys, const void** values);
// Adds the pair when the key is absent; otherwise nothing.
void CFDictionaryAddValue(CFMutableDictionaryRef theDict, const void* key, const void* value);
// Adds the pair, or replaces the value of an existing key (keeping that key).
void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value);
// Removes the pair of `key`, releasing key and value; nothing when absent.
void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void* key);

#ifdef __cplusplus
}
#endif

#endif

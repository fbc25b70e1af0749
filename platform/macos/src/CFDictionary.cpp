// Dictionaries: pairs kept in insertion order and found with the key callbacks' equality.
#include <CoreFoundation/CFDictionary.h>

#include <utility>
#include <vector>

#include "CFObject.h"

// Lookup is a linear scan, so no hash callback is called. Keys stay unique because both ways of
// inserting, Set and CFDictionaryAddValue, look the key up first.
struct __CFDictionary : cf_standin::Object {
  using Pair = std::pair<const void*, const void*>;

  __CFDictionary(CFAllocatorRef dictionary_allocator, const CFDictionaryKeyCallBacks* key_callbacks,
                 const CFDictionaryValueCallBacks* value_callbacks)
      : cf_standin::Object(cf_standin::kDictionaryTypeID), allocator(dictionary_allocator) {
    // The callback tables are copied, so the caller's structs need not outlive the call. A null
    // table leaves the all-null defaults: comparison by address and no reference counting.
    if (key_callbacks != nullptr) keys = *key_callbacks;
    if (value_callbacks != nullptr) values = *value_callbacks;
  }
  // The registry calls this without holding its lock, which matters because releasing the entries
  // can come back into CFRelease.
  void Finalize() override { RemoveAll(); }
  // Order does not matter: {a:1, b:2} equals {b:2, a:1}. With equal sizes and unique keys, finding
  // each pair of this dictionary in the other is enough. Keys are matched with the other
  // dictionary's callbacks, values with this one's.
  bool Equals(const cf_standin::Object& other) const override {
    const auto& dictionary = static_cast<const __CFDictionary&>(other);
    if (pairs.size() != dictionary.pairs.size()) return false;
    for (const Pair& pair : pairs) {
      const Pair* match = dictionary.Lookup(pair.first);
      if (match == nullptr) return false;
      const bool same = pair.second == match->second ||
                        (values.equal != nullptr && values.equal(pair.second, match->second));
      if (!same) return false;
    }
    return true;
  }
  // Only the count is used, so equal dictionaries hash alike whatever their order.
  CFHashCode Hash() const override { return static_cast<CFHashCode>(pairs.size()); }
  std::string Describe() const override {
    return "<CFDictionary " + std::to_string(pairs.size()) + " pairs>";
  }

  // The address is tested first, so an identical key, null included, matches without the callback.
  // The result points into the vector and is invalid once a pair is added or erased.
  const Pair* Lookup(const void* key) const {
    for (const Pair& pair : pairs) {
      if (pair.first == key || (keys.equal != nullptr && keys.equal(pair.first, key))) return &pair;
    }
    return nullptr;
  }
  Pair* Lookup(const void* key) {
    return const_cast<Pair*>(static_cast<const __CFDictionary*>(this)->Lookup(key));
  }
  // What the callback returns is what gets stored, so a retain callback may substitute a copy for
  // the key.
  const void* RetainKey(const void* key) {
    return keys.retain != nullptr ? keys.retain(allocator, key) : key;
  }
  const void* RetainValue(const void* value) {
    return values.retain != nullptr ? values.retain(allocator, value) : value;
  }
  void ReleasePair(const Pair& pair) {
    if (keys.release != nullptr) keys.release(allocator, pair.first);
    if (values.release != nullptr) values.release(allocator, pair.second);
  }
  // Does not check for an existing key; callers must have looked it up, or the dictionary would
  // hold two pairs for it.
  void Add(const void* key, const void* value) {
    pairs.emplace_back(RetainKey(key), RetainValue(value));
  }
  // When the key exists, the stored key stays and the one passed in is neither retained nor kept;
  // only the value changes.
  void Set(const void* key, const void* value) {
    Pair* existing = Lookup(key);
    if (existing == nullptr) {
      Add(key, value);
      return;
    }
    // The new value is retained before the old one goes, in case they are the same object.
    const void* old_value = existing->second;
    existing->second = RetainValue(value);
    if (values.release != nullptr) values.release(allocator, old_value);
  }
  void Remove(const void* key) {
    Pair* existing = Lookup(key);
    if (existing == nullptr) return;
    // Copied because erasing invalidates `existing`. The pair is released only after it has left
    // the vector, so a release callback that reads the dictionary no longer finds it.
    const Pair removed = *existing;
    // The pointer's distance from the start of the storage gives the index; erasing there keeps
    // the others in insertion order.
    pairs.erase(pairs.begin() + (existing - pairs.data()));
    ReleasePair(removed);
  }
  void RemoveAll() {
    std::vector<Pair> removed;
    // Swapping first leaves the dictionary empty before any callback runs, and the loop walks a
    // vector that no callback can change.
    removed.swap(pairs);
    for (const Pair& pair : removed) ReleasePair(pair);
  }

  // Handed to the retain and release callbacks; the pairs themselves are in ordinary vector
  // storage.
  CFAllocatorRef allocator;
  CFDictionaryKeyCallBacks keys = {0, nullptr, nullptr, nullptr, nullptr, nullptr};
  CFDictionaryValueCallBacks values = {0, nullptr, nullptr, nullptr, nullptr};
  std::vector<Pair> pairs;
};

namespace {

// Both creation calls make the same struct, so this one lookup serves the reading and the changing
// calls.
__CFDictionary* AsDictionary(CFDictionaryRef ref) {
  return cf_standin::As<__CFDictionary>(ref, cf_standin::kDictionaryTypeID);
}

}  // namespace

extern "C" {

// Adapts CFRetain to the callback signature; the allocator is not needed.
static const void* RetainObjectEntry(CFAllocatorRef, const void* value) { return CFRetain(value); }
static void ReleaseObjectEntry(CFAllocatorRef, const void* value) { CFRelease(value); }

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {
    0, RetainObjectEntry, ReleaseObjectEntry, CFCopyDescription, CFEqual, CFHash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {
    0, RetainObjectEntry, ReleaseObjectEntry, CFCopyDescription, CFEqual};

CFTypeID CFDictionaryGetTypeID(void) { return cf_standin::kDictionaryTypeID; }

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
  // Null arrays are allowed when there is nothing to read from them.
  if (numValues < 0 || (numValues > 0 && (keys == nullptr || values == nullptr))) return nullptr;
  if (!cf_standin::CreationAllowed(allocator)) return nullptr;
  auto* dictionary = new __CFDictionary(allocator, keyCallBacks, valueCallBacks);
  // Set, not Add, so a repeated key leaves one pair with the last value: keys {k, k} with values
  // {1, 2} give k:2.
  for (CFIndex i = 0; i < numValues; ++i) dictionary->Set(keys[i], values[i]);
  return cf_standin::Adopt(dictionary);
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
  if (capacity < 0 || !cf_standin::CreationAllowed(allocator)) return nullptr;
  auto* dictionary = new __CFDictionary(allocator, keyCallBacks, valueCallBacks);
  // Capacity is only a reservation; the dictionary can grow past it.
  dictionary->pairs.reserve(static_cast<std::size_t>(capacity));
  return cf_standin::Adopt(dictionary);
}

CFIndex CFDictionaryGetCount(CFDictionaryRef theDict) {
  const __CFDictionary* dictionary = AsDictionary(theDict);
  return dictionary == nullptr ? 0 : static_cast<CFIndex>(dictionary->pairs.size());
}

Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void* key) {
  const __CFDictionary* dictionary = AsDictionary(theDict);
  return dictionary != nullptr && dictionary->Lookup(key) != nullptr;
}

// Null means either a missing key or a stored null; CFDictionaryGetValueIfPresent tells them
// apart. The value is not retained for the caller.
const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key) {
  const void* value = nullptr;
  CFDictionaryGetValueIfPresent(theDict, key, &value);
  return value;
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef theDict, const void* key,
                                      const void** value) {
  const __CFDictionary* dictionary = AsDictionary(theDict);
  const __CFDictionary::Pair* pair = dictionary == nullptr ? nullptr : dictionary->Lookup(key);
  if (pair == nullptr) return false;
  // On a missing key the output is left untouched, which is why CFDictionaryGetValue sets its
  // variable to null beforehand.
  if (value != nullptr) *value = pair->second;
  return true;
}

// Each non-null array must have room for CFDictionaryGetCount entries. Entry i of both arrays
// comes from the same pair, and nothing is retained.
void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys, const void** values) {
  const __CFDictionary* dictionary = AsDictionary(theDict);
  if (dictionary == nullptr) return;
  for (std::size_t i = 0; i < dictionary->pairs.size(); ++i) {
    if (keys != nullptr) keys[i] = dictionary->pairs[i].first;
    if (values != nullptr) values[i] = dictionary->pairs[i].second;
  }
}

void CFDictionaryAddValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
  __CFDictionary* dictionary = AsDictionary(theDict);
  // An existing key keeps its old value, unlike in CFDictionarySetValue.
  if (dictionary != nullptr && dictionary->Lookup(key) == nullptr) dictionary->Add(key, value);
}

void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
  __CFDictionary* dictionary = AsDictionary(theDict);
  if (dictionary != nullptr) dictionary->Set(key, value);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void* key) {
  __CFDictionary* dictionary = AsDictionary(theDict);
  if (dictionary != nullptr) dictionary->Remove(key);
}

}  // extern "C"

#include "CFObject.h"

#include <MacStandIn/CFLiveObjects.h>

#include <cstdio>
#include <deque>
#include <mutex>
#include <unordered_set>

namespace cf_standin {
namespace {

// Freed objects keep their memory for a while so that a late release of one cannot reach a new
// object at the same address; beyond this many, the oldest are returned to the heap.
constexpr std::size_t kGraveyardCapacity = 4096;

}  // namespace

// Stays outside the unnamed namespace because Object names cf_standin::Registry as a friend, which
// gives it access to retain_count_.
class Registry {
 public:
  static Registry& Get() {
    static Registry* registry = new Registry;  // never destroyed: objects outlive static teardown
    return *registry;
  }

  Registry() {
    std::size_t count = 0;
    Object* const* allocators = BuiltInAllocators(&count);
    // Registered up front so that retaining or releasing a built-in allocator is valid and has no
    // effect.
    for (std::size_t i = 0; i < count; ++i) immortal_.insert(allocators[i]);
  }

  // Each refusal uses up one forced failure: after ForceFailures(2), two calls return false and
  // the third true.
  bool CreationAllowed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (forced_failures_ <= 0) return true;
    --forced_failures_;
    return false;
  }
  void ForceFailures(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces what remained instead of adding to it; zero ends the failures.
    forced_failures_ = count;
  }
  void Adopt(Object* object) {
    std::lock_guard<std::mutex> lock(mutex_);
    live_.insert(object);
  }
  void MakeImmortal(Object* object) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Keeps an object in one set only, since membership of the live set is what makes its count
    // matter.
    live_.erase(object);
    immortal_.insert(object);
  }
  Object* Find(CFTypeRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    return FindLocked(ref);
  }
  void Retain(CFTypeRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    Object* object = FindLocked(ref);
    if (object == nullptr) {
      // Null lands here too, as it is in neither set.
      ++invalid_retains_;
    } else if (live_.count(object) != 0) {
      ++object->retain_count_;
    }
  }
  void Release(CFTypeRef ref) {
    Object* dying = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Object* object = FindLocked(ref);
      if (object == nullptr) {
        ++over_releases_;
        return;
      }
      // The order of the tests matters: an immortal object returns before its count is touched. A
      // live one with count 2 drops to 1 and returns; from 1 it goes on to be destroyed.
      if (live_.count(object) == 0 || --object->retain_count_ > 0) return;
      // Leaving the set under the same lock means one thread alone finalises the object, and a
      // further release is counted as an over-release.
      live_.erase(object);
      dying = object;
    }
    // Outside the lock: finalising releases the values a collection holds.
    dying->Finalize();
    Bury(dying);
  }
  CFIndex RetainCount(CFTypeRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    Object* object = FindLocked(ref);
    if (object == nullptr) return 0;
    return live_.count(object) != 0 ? object->retain_count_ : kImmortalRetainCount;
  }
  CFIndex LiveCount(bool all_types, CFTypeID type) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (all_types) return static_cast<CFIndex>(live_.size());
    CFIndex count = 0;
    for (const Object* object : live_) count += object->Type() == type ? 1 : 0;
    return count;
  }
  CFIndex OverReleases() {
    std::lock_guard<std::mutex> lock(mutex_);
    return over_releases_;
  }
  CFIndex InvalidRetains() {
    std::lock_guard<std::mutex> lock(mutex_);
    return invalid_retains_;
  }

 private:
  static constexpr CFIndex kImmortalRetainCount = 0x7FFFFFFF;

  // The mutex must already be held; it is not recursive, so members that hold it use this instead
  // of Find. Object has to sit at the start of each concrete struct, because a cast from void*
  // does not adjust the address.
  Object* FindLocked(CFTypeRef ref) {
    // Only addresses the registry handed out are converted back to objects.
    Object* object = static_cast<Object*>(const_cast<void*>(ref));
    if (live_.count(object) != 0 || immortal_.count(object) != 0) return object;
    return nullptr;
  }
  void Bury(Object* object) {
    Object* oldest = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      graveyard_.push_back(object);
      // The 4097th burial pushes out the oldest object. It is deleted after the lock is dropped,
      // and deleting null does nothing when there was room.
      if (graveyard_.size() > kGraveyardCapacity) {
        oldest = graveyard_.front();
        graveyard_.pop_front();
      }
    }
    delete oldest;
  }

  // Also guards the retain_count_ of the registered objects.
  std::mutex mutex_;
  std::unordered_set<const Object*> live_;
  std::unordered_set<const Object*> immortal_;
  std::deque<Object*> graveyard_;
  int forced_failures_ = 0;
  CFIndex over_releases_ = 0;
  CFIndex invalid_retains_ = 0;
};

std::string Object::Describe() const {
  char text[64];
  std::snprintf(text, sizeof(text), "<CFType %p [type %lu]>", static_cast<const void*>(this),
                static_cast<unsigned long>(type_));
  return text;
}

bool CreationAllowed(CFAllocatorRef allocator) {
  // kCFAllocatorNull is refused first, without using up a forced failure.
  return allocator != kCFAllocatorNull && Registry::Get().CreationAllowed();
}

void AdoptObject(Object* object) { Registry::Get().Adopt(object); }
void MakeImmortal(Object* object) { Registry::Get().MakeImmortal(object); }
Object* Find(CFTypeRef ref) { return ref == nullptr ? nullptr : Registry::Get().Find(ref); }

void RetainObject(CFTypeRef ref) { Registry::Get().Retain(ref); }
void ReleaseObject(CFTypeRef ref) { Registry::Get().Release(ref); }
CFIndex RetainCountOf(CFTypeRef ref) { return Registry::Get().RetainCount(ref); }

}  // namespace cf_standin

using cf_standin::Registry;

extern "C" {

CFIndex MacStandIn_CFLiveObjectCount(void) { return Registry::Get().LiveCount(true, 0); }
CFIndex MacStandIn_CFLiveObjectCountOfType(CFTypeID type) {
  return Registry::Get().LiveCount(false, type);
}
CFIndex MacStandIn_CFOverReleaseCount(void) { return Registry::Get().OverReleases(); }
CFIndex MacStandIn_CFInvalidRetainCount(void) { return Registry::Get().InvalidRetains(); }
void MacStandIn_CFFailNextCreations(int count) { Registry::Get().ForceFailures(count); }

}  // extern "C"

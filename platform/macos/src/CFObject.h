// Base of every Core Foundation stand-in object, and the registry that counts references and
// live objects. Objects are found through the registry before they are touched, so a release of
// a freed object is counted instead of corrupting memory.
#ifndef VANTOREL_MACOS_SRC_CFOBJECT_H
#define VANTOREL_MACOS_SRC_CFOBJECT_H

#include <CoreFoundation/CFBase.h>

#include <cstddef>
#include <string>

namespace cf_standin {

enum TypeID : CFTypeID {
  kAllocatorTypeID = 1,
  kStringTypeID,
  kNumberTypeID,
  kDataTypeID,
  kArrayTypeID,
  kDictionaryTypeID,
  kURLTypeID,
  kBundleTypeID,
  kColorSpaceTypeID,
  kDataProviderTypeID,
  kImageTypeID
};

class Object {
 public:
  constexpr explicit Object(CFTypeID type) : type_(type) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  CFTypeID Type() const { return type_; }
  // Drops what the object holds (values of a collection); runs once, when the last reference goes.
  virtual void Finalize() {}
  virtual bool Equals(const Object& other) const { return this == &other; }
  virtual CFHashCode Hash() const { return reinterpret_cast<CFHashCode>(this); }
  // UTF-8 text for CFCopyDescription and the %@ format.
  virtual std::string Describe() const;

 private:
  friend class Registry;
  CFTypeID type_;
  CFIndex retain_count_ = 1;
};

// Whether a new object may be made with `allocator`: false for kCFAllocatorNull and while forced
// failures remain.
bool CreationAllowed(CFAllocatorRef allocator);
// Takes a new object into the registry with one reference; returns it.
template <typename T>
T* Adopt(T* object);
void AdoptObject(Object* object);
// Marks an object that is never freed (constant strings, bundles); it never counts as live.
void MakeImmortal(Object* object);
// The object behind a reference when it is live or immortal; null otherwise.
Object* Find(CFTypeRef ref);

template <typename T>
T* Adopt(T* object) {
  AdoptObject(object);
  return object;
}

// Reference counting behind CFRetain, CFRelease and CFGetRetainCount.
void RetainObject(CFTypeRef ref);
void ReleaseObject(CFTypeRef ref);
CFIndex RetainCountOf(CFTypeRef ref);
// The allocator objects, which are immortal from the start.
Object* const* BuiltInAllocators(std::size_t* count);

// The object as its concrete type when it is one of `type`; null otherwise.
template <typename T>
T* As(CFTypeRef ref, CFTypeID type) {
  Object* object = Find(ref);
  if (object == nullptr || object->Type() != type) return nullptr;
  return static_cast<T*>(object);
}

}  // namespace cf_standin

#endif

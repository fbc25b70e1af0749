// The base of every reference-counted object of this layer: one reference count shared by all
// the interfaces an object implements, deletion with the last release, and class-name queries.
#pragma once

#include <atomic>
#include <cstring>

#include "vst3_base.h"

namespace Steinberg {

class FObject : public FUnknown {
 public:
  // Starts with one reference, the creator's.
  FObject() = default;
  virtual ~FObject() = default;
  FObject(const FObject&) = delete;
  FObject& operator=(const FObject&) = delete;

  // Answers FUnknown only. Any thread.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  // Deletes the object when the count reaches 0. Any thread.
  uint32 PLUGIN_API release() override;

  // The most derived class's name. Any thread.
  virtual const char* isA() const { return "FObject"; }
  // Whether the object is of class name (or, with askBaseClass, derives from it). Any thread.
  virtual bool isTypeOf(const char* name, bool askBaseClass = true) const;
  int32 getRefCount() const { return RefCount.load(); }

 protected:
  // Stores this object's interface I in *obj with a reference added.
  template <class I>
  tresult answer(I* self, void** obj) {
    addRef();
    *obj = self;
    return kResultOk;
  }

 private:
  std::atomic<int32> RefCount{1};
};

// The class-name queries of a class derived from Base.
#define VST3_OBJECT_METHODS(ClassName, Base)                                 \
  const char* isA() const override { return #ClassName; }                    \
  bool isTypeOf(const char* name, bool askBaseClass = true) const override { \
    if (name && std::strcmp(name, #ClassName) == 0) return true;             \
    return askBaseClass && Base::isTypeOf(name, true);                       \
  }

// Holds one reference to an object and releases it when replaced or destroyed.
template <class T>
class IPtr {
 public:
  IPtr() = default;
  // Adds a reference to object (which may be null).
  IPtr(T* object) : Object(object) {
    if (Object) Object->addRef();
  }
  IPtr(const IPtr& other) : IPtr(other.Object) {}
  IPtr(IPtr&& other) noexcept : Object(other.Object) { other.Object = nullptr; }
  ~IPtr() { reset(); }
  IPtr& operator=(const IPtr& other) {
    IPtr copy(other);
    swap(copy);
    return *this;
  }
  IPtr& operator=(IPtr&& other) noexcept {
    swap(other);
    return *this;
  }
  IPtr& operator=(T* object) { return *this = IPtr(object); }
  // Takes over a reference the caller already owns.
  static IPtr adopt(T* object) {
    IPtr ptr;
    ptr.Object = object;
    return ptr;
  }

  void reset() {
    if (Object) Object->release();
    Object = nullptr;
  }
  T* get() const { return Object; }
  T* operator->() const { return Object; }
  explicit operator bool() const { return Object != nullptr; }

 private:
  void swap(IPtr& other) noexcept {
    T* held = Object;
    Object = other.Object;
    other.Object = held;
  }

  T* Object = nullptr;
};

// Interface I of object with a reference the holder owns; empty when object does not offer it.
template <class I>
IPtr<I> queryInterfaceOf(FUnknown* object) {
  void* found = nullptr;
  if (!object || object->queryInterface(I::iid, &found) != kResultOk || !found) return IPtr<I>();
  return IPtr<I>::adopt(static_cast<I*>(found));
}

}  // namespace Steinberg

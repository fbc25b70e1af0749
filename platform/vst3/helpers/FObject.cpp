/*
 * Ends the chain of derived overrides: the interface lookup, reference count and class-name match
 * that subclasses fall back on.
 */
#include "FObject.h"

namespace Steinberg {

tresult PLUGIN_API FObject::queryInterface(const TUID _iid, void** obj) {
  if (!obj || !_iid) return kInvalidArgument;
  if (iidEqual(_iid, FUnknown::iid)) return answer(static_cast<FUnknown*>(this), obj);
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API FObject::addRef() { return static_cast<uint32>(++RefCount); }

uint32 PLUGIN_API FObject::release() {
  // Uses the decrement's own result, since a second read could see another thread's release.
  const int32 left = --RefCount;
  if (left == 0) delete this;
  return static_cast<uint32>(left);
}

bool FObject::isTypeOf(const char* name, bool) const {
  return name && std::strcmp(name, "FObject") == 0;
}

}  // namespace Steinberg

// The polymorphic object calls.
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>

#include "CFObject.h"

using cf_standin::Find;
using cf_standin::Object;

extern "C" {

// The same reference comes back even when the registry does not know it; that case is only counted
// as an invalid retain.
CFTypeRef CFRetain(CFTypeRef cf) {
  cf_standin::RetainObject(cf);
  return cf;
}

void CFRelease(CFTypeRef cf) { cf_standin::ReleaseObject(cf); }

CFIndex CFGetRetainCount(CFTypeRef cf) { return cf_standin::RetainCountOf(cf); }

CFTypeID CFGetTypeID(CFTypeRef cf) {
  const Object* object = Find(cf);
  return object == nullptr ? 0 : object->Type();
}

Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2) {
  // Two nulls compare unequal, while one non-null address equals itself without a lookup.
  if (cf1 == cf2) return cf1 != nullptr;
  const Object* a = Find(cf1);
  const Object* b = Find(cf2);
  // Equal types are a precondition of the Equals overrides, which cast the other object to their
  // own struct unchecked.
  if (a == nullptr || b == nullptr || a->Type() != b->Type()) return false;
  return a->Equals(*b);
}

CFHashCode CFHash(CFTypeRef cf) {
  const Object* object = Find(cf);
  return object == nullptr ? 0 : object->Hash();
}

CFStringRef CFCopyDescription(CFTypeRef cf) {
  const Object* object = Find(cf);
  if (object == nullptr) return nullptr;
  // The caller owns the new string and must release it.
  return CFStringCreateWithCString(kCFAllocatorDefault, object->Describe().c_str(),
                                   kCFStringEncodingUTF8);
}

}  // extern "C"

// Bundles known to the process, registered by the test hosts in place of the loader.
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <MacStandIn/Bundles.h>

#include <mutex>
#include <string>
#include <vector>

#include "CFStringObject.h"
#include "CFURLObject.h"

struct __CFBundle : cf_standin::Object {
  __CFBundle(CFStringRef bundle_identifier, std::string bundle_path)
      : cf_standin::Object(cf_standin::kBundleTypeID),
        identifier(bundle_identifier),
        path(std::move(bundle_path)) {}
  // Shows the path, since the identifier may be null.
  std::string Describe() const override { return "<CFBundle " + path + ">"; }

  CFStringRef identifier;  // constant string, or null
  std::string path;
};

namespace {

// The mutex guards the list, the main bundle and the path of each registered bundle, which a
// repeated registration can replace.
struct BundleTable {
  std::mutex mutex;
  std::vector<__CFBundle*> bundles;  // never freed: bundles live as long as the process
  __CFBundle* main = nullptr;
};

BundleTable& Table() {
  static BundleTable* table = new BundleTable;
  return *table;
}

}  // namespace

extern "C" {

// Registering an identifier again updates the path of the existing bundle, so references already
// handed out stay valid and see the new path. A null identifier matches nothing and makes a new
// bundle on each call.
CFBundleRef MacStandIn_RegisterBundle(const char* identifier, const char* path) {
  BundleTable& table = Table();
  CFStringRef id = identifier == nullptr ? nullptr : __CFStringMakeConstantString(identifier);
  std::lock_guard<std::mutex> lock(table.mutex);
  for (__CFBundle* bundle : table.bundles) {
    // Comparing pointers is enough because __CFStringMakeConstantString returns one object for
    // equal text.
    if (id != nullptr && bundle->identifier == id) {
      bundle->path = path == nullptr ? "" : path;
      return bundle;
    }
  }
  auto* bundle = new __CFBundle(id, path == nullptr ? "" : path);
  cf_standin::MakeImmortal(bundle);
  table.bundles.push_back(bundle);
  return bundle;
}

void MacStandIn_SetMainBundle(CFBundleRef bundle) {
  BundleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  // A null reference, or one that is not a bundle, clears the main bundle.
  table.main = cf_standin::As<__CFBundle>(bundle, cf_standin::kBundleTypeID);
}

CFTypeID CFBundleGetTypeID(void) { return cf_standin::kBundleTypeID; }

CFBundleRef CFBundleGetMainBundle(void) {
  BundleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.main;
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
  // CFStringCompare treats a non-string as empty text, so such a reference is turned away before
  // the search.
  if (cf_standin::AsString(bundleID) == nullptr) return nullptr;
  BundleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (__CFBundle* bundle : table.bundles) {
    // Without the null test, a bundle with no identifier would match an empty bundleID. Text is
    // compared here, not pointers, because the caller's string need not be a constant one.
    if (bundle->identifier != nullptr &&
        CFStringCompare(bundle->identifier, bundleID, 0) == kCFCompareEqualTo) {
      return bundle;
    }
  }
  return nullptr;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
  const __CFBundle* found = cf_standin::As<const __CFBundle>(bundle, cf_standin::kBundleTypeID);
  return found == nullptr ? nullptr : found->identifier;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
  const __CFBundle* found = cf_standin::As<const __CFBundle>(bundle, cf_standin::kBundleTypeID);
  if (found == nullptr) return nullptr;
  std::string path;
  {
    std::lock_guard<std::mutex> lock(Table().mutex);
    // The path is copied under the lock, as a registration on another thread may be replacing it;
    // the URL is then built with the lock released.
    path = found->path;
  }
  return cf_standin::NewFileURL(kCFAllocatorDefault, path, true);
}

}  // extern "C"

// Byte buffers.
#include <CoreFoundation/CFData.h>

#include <cstring>
#include <vector>

#include "CFObject.h"

struct __CFData : cf_standin::Object {
  __CFData(const UInt8* begin, CFIndex length)
      : cf_standin::Object(cf_standin::kDataTypeID), bytes(begin, begin + length) {}
  // The cast relies on the caller having matched the types first, as CFEqual does.
  bool Equals(const cf_standin::Object& other) const override {
    return bytes == static_cast<const __CFData&>(other).bytes;
  }
  // Equal buffers have equal sizes, so this agrees with Equals; different buffers of one length
  // share a hash.
  CFHashCode Hash() const override { return static_cast<CFHashCode>(bytes.size()); }
  std::string Describe() const override {
    return "<CFData " + std::to_string(bytes.size()) + " bytes>";
  }

  std::vector<UInt8> bytes;
};

namespace {

const __CFData* AsData(CFDataRef ref) {
  return cf_standin::As<const __CFData>(ref, cf_standin::kDataTypeID);
}

}  // namespace

extern "C" {

CFTypeID CFDataGetTypeID(void) { return cf_standin::kDataTypeID; }

// Null bytes are accepted only with length 0, which makes an empty buffer.
CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length) {
  if (length < 0 || (bytes == nullptr && length > 0)) return nullptr;
  if (!cf_standin::CreationAllowed(allocator)) return nullptr;
  // Gives the constructor a real address to form its empty range from when bytes is null.
  static const UInt8 kNoBytes = 0;
  return cf_standin::Adopt(new __CFData(bytes == nullptr ? &kNoBytes : bytes, length));
}

CFIndex CFDataGetLength(CFDataRef theData) {
  const __CFData* data = AsData(theData);
  return data == nullptr ? 0 : static_cast<CFIndex>(data->bytes.size());
}

// The pointer leads into the object's own storage, so the caller must keep a reference while using
// it. An empty buffer gives null.
const UInt8* CFDataGetBytePtr(CFDataRef theData) {
  const __CFData* data = AsData(theData);
  return data == nullptr || data->bytes.empty() ? nullptr : data->bytes.data();
}

void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer) {
  const __CFData* data = AsData(theData);
  if (data == nullptr || buffer == nullptr || range.location < 0 || range.length < 0 ||
      range.location + range.length > static_cast<CFIndex>(data->bytes.size())) {
    return;
  }
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (range.length > 0) std::memcpy(buffer, data->bytes.data() + range.location, range.length);
}

}  // extern "C"

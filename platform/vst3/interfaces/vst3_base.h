// The VST3 binary interface's base: fixed-width types, result codes, the calling convention,
// 16-byte interface identifiers and FUnknown, the root of every interface. Written from the
// published interface so that a module built from it talks to any VST3 host; the layouts below
// are what hosts compile against, so every size is checked.
//
// Rules every interface declared in this folder keeps, because hosts call through raw vtables:
// pure virtual methods only, in the published order, with PLUGIN_API; no data members, no
// virtual destructor and no overloads.
#pragma once

#include <cstring>

#if defined(_WIN32)
#define PLUGIN_API __stdcall
// Windows hosts compare identifiers in COM's GUID byte order.
#define VST3_COM_COMPATIBLE 1
#else
#define PLUGIN_API
#define VST3_COM_COMPATIBLE 0
#endif

namespace Steinberg {

typedef char int8;
typedef unsigned char uint8;
typedef short int16;
typedef unsigned short uint16;
typedef int int32;
typedef unsigned int uint32;
typedef long long int64;
typedef unsigned long long uint64;
typedef char char8;
typedef char16_t char16;
typedef char16 TChar;
typedef uint8 TBool;
typedef int32 tresult;
typedef const char8* FIDString;  // a zero-terminated 8-bit identifier, such as a view type
typedef int8 TUID[16];           // an interface or class identifier

static_assert(sizeof(int16) == 2 && sizeof(int32) == 4 && sizeof(int64) == 8, "fixed widths");
static_assert(sizeof(char16) == 2 && sizeof(TBool) == 1 && sizeof(TUID) == 16, "fixed widths");

// Result codes. On Windows they are COM's HRESULT values, elsewhere small integers.
#if VST3_COM_COMPATIBLE
enum : tresult {
  kNoInterface = static_cast<tresult>(0x80004002L),
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = static_cast<tresult>(0x80070057L),
  kNotImplemented = static_cast<tresult>(0x80004001L),
  kInternalError = static_cast<tresult>(0x80004005L),
  kNotInitialized = static_cast<tresult>(0x8000FFFFL),
  kOutOfMemory = static_cast<tresult>(0x8007000EL),
};
#else
enum : tresult {
  kNoInterface = -1,
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = 2,
  kNotImplemented = 3,
  kInternalError = 4,
  kNotInitialized = 5,
  kOutOfMemory = 6,
};
#endif

// The 16 bytes of the identifier written as four 32-bit words l1..l4 (the words of its usual
// text form). COM order stores l1 and the two halves of l2 little-endian; otherwise, and for l3
// and l4 always, bytes go most significant first.
#if VST3_COM_COMPATIBLE
#define VST3_INLINE_UID(l1, l2, l3, l4)                                                           \
  {                                                                                               \
    VST3_UID_BYTE(l1, 0), VST3_UID_BYTE(l1, 8), VST3_UID_BYTE(l1, 16), VST3_UID_BYTE(l1, 24),     \
        VST3_UID_BYTE(l2, 16), VST3_UID_BYTE(l2, 24), VST3_UID_BYTE(l2, 0), VST3_UID_BYTE(l2, 8), \
        VST3_UID_WORD_BE(l3), VST3_UID_WORD_BE(l4)                                                \
  }
#else
#define VST3_INLINE_UID(l1, l2, l3, l4) \
  { VST3_UID_WORD_BE(l1), VST3_UID_WORD_BE(l2), VST3_UID_WORD_BE(l3), VST3_UID_WORD_BE(l4) }
#endif
#define VST3_UID_BYTE(word, shift) \
  static_cast<::Steinberg::int8>((static_cast<::Steinberg::uint32>(word) >> (shift)) & 0xFF)
#define VST3_UID_WORD_BE(word) \
  VST3_UID_BYTE(word, 24), VST3_UID_BYTE(word, 16), VST3_UID_BYTE(word, 8), VST3_UID_BYTE(word, 0)

// Whether two identifiers are the same 16 bytes. Any thread.
inline bool iidEqual(const void* a, const void* b) { return std::memcmp(a, b, sizeof(TUID)) == 0; }

// The root interface: identity and reference counting. Every object a host receives starts with
// one reference that belongs to the receiver; release() deletes the object with its last one.
class FUnknown {
 public:
  // Stores in *obj the interface _iid of this object with a reference added, or null and
  // kNoInterface. Any thread.
  virtual tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) = 0;
  // Reference count after the change. Any thread.
  virtual uint32 PLUGIN_API addRef() = 0;
  virtual uint32 PLUGIN_API release() = 0;

  static const TUID iid;
};

}  // namespace Steinberg

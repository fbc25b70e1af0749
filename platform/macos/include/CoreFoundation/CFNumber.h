// Immutable numbers holding an integer or a floating-point value.
#ifndef VANTOREL_MACOS_CFNUMBER_H
#define VANTOREL_MACOS_CFNUMBER_H

#include <CoreFoundation/CFBase.h>

typedef const struct __CFNumber* CFNumberRef;

typedef CFIndex CFNumberType;
enum {
  kCFNumberSInt8Type = 1,
  kCFNumberSInt16Type = 2,
  kCFNumberSInt32Type = 3,
  kCFNumberSInt64Type = 4,
  kCFNumberFloat32Type = 5,
  kCFNumberFloat64Type = 6,
  kCFNumberCharType = 7,
  kCFNumberShortType = 8,
  kCFNumberIntType = 9,
  kCFNumberLongType = 10,
  kCFNumberLongLongType = 11,
  kCFNumberFloatType = 12,
  kCFNumberDoubleType = 13,
  kCFNumberCFIndexType = 14,
  kCFNumberNSIntegerType = 15,
  kCFNumberCGFloatType = 16,
  kCFNumberMaxType = 16
};

#ifdef __cplusplus
extern "C" {
#endif

CFTypeID CFNumberGetTypeID(void);
// A new number read from *valuePtr as `theType`; null for an unknown type or a null pointer.
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr);
// The fixed-width type the number keeps its value in.
CFNumberType CFNumberGetType(CFNumberRef number);
// Whether the value is floating point.
Boolean CFNumberIsFloatType(CFNumberRef number);
// Writes the value converted to `theType` into *valuePtr; false when the conversion lost
// information (a fraction, or a value out of range, which is then limited to the range).
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);

#ifdef __cplusplus
}
#endif

#endif

// Numbers: an integer kept as 64 bits or a floating-point value kept as a double, with the
// fixed-width type it was made as.
#include <CoreFoundation/CFNumber.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "CFObject.h"

namespace {

// The fixed-width type each creation type is kept as; 0 for an unknown type.
CFNumberType CanonicalType(CFNumberType type) {
  // Names of equal width share a result, so a number made as kCFNumberIntType later reports
  // kCFNumberSInt32Type. Long and CFIndex are taken as 64 bits.
  switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType:
      return kCFNumberSInt8Type;
    case kCFNumberSInt16Type:
    case kCFNumberShortType:
      return kCFNumberSInt16Type;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
      return kCFNumberSInt32Type;
    case kCFNumberSInt64Type:
    case kCFNumberLongType:
    case kCFNumberLongLongType:
    case kCFNumberCFIndexType:
    case kCFNumberNSIntegerType:
      return kCFNumberSInt64Type;
    case kCFNumberFloat32Type:
    case kCFNumberFloatType:
      return kCFNumberFloat32Type;
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
    case kCFNumberCGFloatType:
      return kCFNumberFloat64Type;
    default:
      return 0;
  }
}

// Expects a type that has been through CanonicalType; kCFNumberDoubleType itself would give false.
bool IsFloatType(CFNumberType canonical) {
  return canonical == kCFNumberFloat32Type || canonical == kCFNumberFloat64Type;
}

// Copying bytes avoids any demand on the alignment of the caller's pointer.
template <typename T>
T Load(const void* from) {
  T value;
  std::memcpy(&value, from, sizeof(T));
  return value;
}

template <typename T>
void Store(T value, void* to) {
  std::memcpy(to, &value, sizeof(T));
}

// An integer limited to the range of T; `exact` false when it had to be limited.
template <typename T>
T LimitInteger(int64_t value, bool* exact) {
  // The bounds are widened to 64 bits so that the comparison happens before anything is narrowed.
  const int64_t low = std::numeric_limits<T>::min();
  const int64_t high = std::numeric_limits<T>::max();
  *exact = value >= low && value <= high;
  // For int8_t, 300 becomes 127 and is inexact, while -5 passes unchanged.
  return static_cast<T>(value < low ? low : (value > high ? high : value));
}

// A double truncated towards zero and limited to the range of T; `exact` false when a fraction
// was dropped or the range reached.
template <typename T>
T LimitDouble(double value, bool* exact) {
  // NaN fails every ordered comparison, so it would slip through the range test below and reach a
  // cast that is undefined for it.
  if (std::isnan(value)) {
    *exact = false;
    return 0;
  }
  // Both bounds are powers of two, so they are exact as doubles.
  const double low = static_cast<double>(std::numeric_limits<T>::min());
  // The first value too large for T: 128 for int8_t. The maximum of int64_t has no exact double,
  // so testing against it directly would be off; its negated minimum, 2^63, is exact.
  const double beyond_high = -low;
  // Infinities are caught here too, so the cast at the end only sees values that fit.
  if (value < low || value >= beyond_high) {
    *exact = false;
    return value < low ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  }
  // 3.7 gives 3 and is inexact; -3.0 gives -3 and is exact.
  const double truncated = std::trunc(value);
  *exact = truncated == value;
  return static_cast<T>(truncated);
}

}  // namespace

// The type decides which of the two value fields counts; CFNumberCreate leaves the other at zero.
struct __CFNumber : cf_standin::Object {
  __CFNumber(CFNumberType canonical_type, int64_t integer_value, double float_value)
      : cf_standin::Object(cf_standin::kNumberTypeID),
        type(canonical_type),
        integer(integer_value),
        floating(float_value) {}

  bool Equals(const cf_standin::Object& other) const override {
    const auto& number = static_cast<const __CFNumber&>(other);
    // When either side is floating, both are compared as doubles, so integer 2 equals 2.0. Two
    // integers are compared as integers, whatever their widths, because a double cannot tell 2^53
    // from 2^53 + 1.
    if (IsFloatType(type) || IsFloatType(number.type)) return AsDouble() == number.AsDouble();
    return integer == number.integer;
  }
  CFHashCode Hash() const override {
    return IsFloatType(type) ? static_cast<CFHashCode>(std::hash<double>()(floating))
                             : static_cast<CFHashCode>(integer);
  }
  std::string Describe() const override {
    char text[64];
    if (IsFloatType(type)) {
      // Seventeen significant digits are enough to recover any double. A value made from the float
      // 0.1 shows as 0.10000000149011612.
      std::snprintf(text, sizeof(text), "%.17g", floating);
    } else {
      std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(integer));
    }
    return text;
  }
  double AsDouble() const { return IsFloatType(type) ? floating : static_cast<double>(integer); }

  // Already canonical, so it can go straight to IsFloatType.
  CFNumberType type;
  int64_t integer;
  double floating;
};

namespace {

const __CFNumber* AsNumber(CFNumberRef ref) {
  return cf_standin::As<const __CFNumber>(ref, cf_standin::kNumberTypeID);
}

// The limited value is written even when the result is false: a stored 300 read as int8_t writes
// 127 and returns false.
template <typename T>
bool StoreInteger(const __CFNumber& number, void* to) {
  bool exact = true;
  const T value = IsFloatType(number.type) ? LimitDouble<T>(number.floating, &exact)
                                           : LimitInteger<T>(number.integer, &exact);
  Store(value, to);
  return exact;
}

template <typename T>
bool StoreFloat(const __CFNumber& number, void* to) {
  const double source = number.AsDouble();
  const double largest = static_cast<double>(std::numeric_limits<T>::max());
  // The range is tested before narrowing, since casting a finite double beyond the range of float
  // is undefined. Infinities skip this branch and convert as they are.
  if (std::isfinite(source) && std::fabs(source) > largest) {
    Store(static_cast<T>(source < 0 ? -largest : largest), to);
    return false;
  }
  const T value = static_cast<T>(source);
  Store(value, to);
  // NaN never equals itself, so the comparison below would call it inexact.
  if (std::isnan(source)) return true;
  // Widening back shows whether narrowing lost anything: as float, 0.5 survives and the double 0.1
  // does not.
  if (IsFloatType(number.type)) return static_cast<double>(value) == number.floating;
  // An integer is exact when it comes back unchanged; large values do not fit the mantissa.
  const double back = static_cast<double>(value);
  bool exact = false;
  const int64_t round_trip = LimitDouble<int64_t>(back, &exact);
  // 16777217 read as float comes back as 16777216, so it is inexact. `exact` is needed as well:
  // the largest int64_t rounds up to 2^63, which LimitDouble limits back to the original number,
  // and only the flag shows the change.
  return exact && round_trip == number.integer;
}

}  // namespace

extern "C" {

CFTypeID CFNumberGetTypeID(void) { return cf_standin::kNumberTypeID; }

CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr) {
  const CFNumberType canonical = CanonicalType(theType);
  if (canonical == 0 || valuePtr == nullptr) return nullptr;
  int64_t integer = 0;
  double floating = 0.0;
  // Narrow integers are sign-extended into the 64-bit field, so a int8_t of -1 is kept as -1.
  switch (canonical) {
    case kCFNumberSInt8Type:
      integer = Load<int8_t>(valuePtr);
      break;
    case kCFNumberSInt16Type:
      integer = Load<int16_t>(valuePtr);
      break;
    case kCFNumberSInt32Type:
      integer = Load<int32_t>(valuePtr);
      break;
    case kCFNumberSInt64Type:
      integer = Load<int64_t>(valuePtr);
      break;
    case kCFNumberFloat32Type:
      floating = Load<float>(valuePtr);
      break;
    // Only kCFNumberFloat64Type is left, as 0 was rejected above.
    default:
      floating = Load<double>(valuePtr);
      break;
  }
  // Asked last because a forced failure is used up by asking; bad arguments must not consume one.
  if (!cf_standin::CreationAllowed(allocator)) return nullptr;
  return cf_standin::Adopt(new __CFNumber(canonical, integer, floating));
}

CFNumberType CFNumberGetType(CFNumberRef number) {
  const __CFNumber* found = AsNumber(number);
  return found == nullptr ? 0 : found->type;
}

Boolean CFNumberIsFloatType(CFNumberRef number) {
  const __CFNumber* found = AsNumber(number);
  return found != nullptr && IsFloatType(found->type);
}

// False has two meanings: bad arguments, with the buffer untouched, or an inexact conversion, with
// the nearest allowed value written. The buffer must be as wide as the requested type.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr) {
  const __CFNumber* found = AsNumber(number);
  const CFNumberType canonical = CanonicalType(theType);
  if (found == nullptr || canonical == 0 || valuePtr == nullptr) return false;
  switch (canonical) {
    case kCFNumberSInt8Type:
      return StoreInteger<int8_t>(*found, valuePtr);
    case kCFNumberSInt16Type:
      return StoreInteger<int16_t>(*found, valuePtr);
    case kCFNumberSInt32Type:
      return StoreInteger<int32_t>(*found, valuePtr);
    case kCFNumberSInt64Type:
      return StoreInteger<int64_t>(*found, valuePtr);
    case kCFNumberFloat32Type:
      return StoreFloat<float>(*found, valuePtr);
    default:
      return StoreFloat<double>(*found, valuePtr);
  }
}

}  // extern "C"

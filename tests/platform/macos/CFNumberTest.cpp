/*
 * Checks that numbers survive conversion between integer and floating types, with a flag that
 * tells whether the value came through exactly. MakeNumber writes a double into storage of the
 * requested type and creates the number from it; ReadNumber does the reverse and widens the result
 * to a double, so one table can hold cases of many types. Tests that need more precision than a
 * double has, or invalid arguments, call the CFNumber functions directly.
 */
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "CFTestSupport.h"

namespace {

class CFNumberTest : public CFBalancedTest {};

CFNumberRef MakeNumber(CFNumberType type, double value) {
  union {
    int8_t s8;
    int16_t s16;
    int32_t s32;
    int64_t s64;
    float f32;
    double f64;
  } storage;
  // Clears the whole union, because a narrow member sets just its own bytes and would leave the
  // rest undefined.
  std::memset(&storage, 0, sizeof(storage));
  switch (type) {
    case kCFNumberSInt8Type:
      // Converting a double to an integer type is defined only if the truncated value fits, so
      // callers must pass a value within the range of `type`.
      storage.s8 = static_cast<int8_t>(value);
      break;
    case kCFNumberSInt16Type:
      storage.s16 = static_cast<int16_t>(value);
      break;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
      storage.s32 = static_cast<int32_t>(value);
      break;
    case kCFNumberSInt64Type:
      storage.s64 = static_cast<int64_t>(value);
      break;
    case kCFNumberFloat32Type:
      storage.f32 = static_cast<float>(value);
      break;
    default:
      storage.f64 = value;
      break;
  }
  // All union members start at the same address, so one pointer serves whichever member was
  // written.
  return CFNumberCreate(kCFAllocatorDefault, type, &storage);
}

// The value read back as `type`, widened to a double, and whether the read was exact.
double ReadNumber(CFNumberRef number, CFNumberType type, bool* exact) {
  // Eight bytes hold the widest type read below. They start as zero, so a read that writes nothing
  // yields 0.
  unsigned char storage[8] = {};
  *exact = CFNumberGetValue(number, type, storage) != 0;
  // The argument only selects the type through decltype; its value is ignored. Copying with memcpy
  // avoids reading the byte array through a pointer of another type.
  auto read = [&storage](auto sample) {
    decltype(sample) value;
    std::memcpy(&value, storage, sizeof(value));
    return static_cast<double>(value);
  };
  switch (type) {
    case kCFNumberSInt8Type:
      return read(int8_t());
    case kCFNumberSInt16Type:
      return read(int16_t());
    case kCFNumberSInt32Type:
      return read(int32_t());
    case kCFNumberSInt64Type:
      return read(int64_t());
    case kCFNumberFloat32Type:
      return read(float());
    default:
      return read(double());
  }
}

TEST_F(CFNumberTest, ValuesConvertBetweenTypesAndReportLoss) {
  // Integers out of range clamp to the nearest limit, so 65538 read as 16 bits gives 32767, and
  // fractions are cut toward zero, so 1.5 gives 1. Both count as inexact. 9223372036854775808.0 is
  // 2^63, one above the largest 64-bit integer; it clamps to that limit, which rounds back to 2^63
  // when widened, so the flag is what shows the loss.
  const struct {
    CFNumberType made_as;
    double value;
    CFNumberType read_as;
    double expected;
    bool exact;
  } cases[] = {
      {kCFNumberSInt32Type, 65538, kCFNumberSInt32Type, 65538, true},
      {kCFNumberSInt32Type, 65538, kCFNumberSInt16Type, 32767, false},
      {kCFNumberSInt32Type, -65538, kCFNumberSInt16Type, -32768, false},
      {kCFNumberSInt32Type, 65538, kCFNumberFloat64Type, 65538, true},
      {kCFNumberIntType, 1416066355, kCFNumberSInt64Type, 1416066355, true},
      {kCFNumberFloat64Type, 1.5, kCFNumberSInt32Type, 1, false},
      {kCFNumberFloat64Type, -2.0, kCFNumberSInt32Type, -2, true},
      {kCFNumberFloat64Type, 1e300, kCFNumberFloat32Type, FLT_MAX, false},
      {kCFNumberFloat64Type, -1e20, kCFNumberSInt64Type, -9223372036854775808.0, false},
      {kCFNumberFloat64Type, 9223372036854775808.0, kCFNumberSInt64Type, 9223372036854775807.0,
       false},
      {kCFNumberFloat32Type, 0.5, kCFNumberFloat64Type, 0.5, true},
      {kCFNumberFloat64Type, 0.1, kCFNumberFloat32Type, static_cast<float>(0.1), false},
      {kCFNumberSInt64Type, 1152921504606846976.0, kCFNumberFloat64Type, 1152921504606846976.0,
       true},
      {kCFNumberSInt8Type, -5, kCFNumberDoubleType, -5, true},
  };
  for (const auto& entry : cases) {
    // Adds the case to any failure message, since all cases share the same expectations.
    SCOPED_TRACE(::testing::Message()
                 << entry.value << " as " << entry.made_as << " read as " << entry.read_as);
    CFNumberRef number = MakeNumber(entry.made_as, entry.value);
    ASSERT_NE(number, nullptr);
    bool exact = false;
    EXPECT_EQ(ReadNumber(number, entry.read_as, &exact), entry.expected);
    EXPECT_EQ(exact, entry.exact);
    CFRelease(number);
  }
}

TEST_F(CFNumberTest, LargeIntegersThatADoubleCannotHoldAreNotExactAsDoubles) {
  // 2^60 + 1 needs 61 significant bits and a double has 53, so the nearest double is off by one.
  // MakeNumber takes a double and would lose the 1, hence the direct call.
  const int64_t odd = (int64_t{1} << 60) + 1;
  CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &odd);
  double value = 0;
  EXPECT_FALSE(CFNumberGetValue(number, kCFNumberFloat64Type, &value));
  int64_t back = 0;
  EXPECT_TRUE(CFNumberGetValue(number, kCFNumberSInt64Type, &back));
  EXPECT_EQ(back, odd);
  CFRelease(number);
}

TEST_F(CFNumberTest, NotANumberHasNoIntegerValue) {
  CFNumberRef number = MakeNumber(kCFNumberFloat64Type, std::nan(""));
  // Starts as true so that the false expected below has to come from the read.
  bool exact = true;
  EXPECT_EQ(ReadNumber(number, kCFNumberSInt32Type, &exact), 0);
  EXPECT_FALSE(exact);
  // NaN is unequal even to itself, so isnan is needed instead of a comparison.
  EXPECT_TRUE(std::isnan(ReadNumber(number, kCFNumberFloat32Type, &exact)));
  CFRelease(number);
}

TEST_F(CFNumberTest, NumbersKeepTheFixedWidthTypeOfTheirCreationType) {
  // The named C types map to fixed widths: int to 32 bits, and long and CFIndex to 64, as on
  // 64-bit macOS.
  const struct {
    CFNumberType made_as;
    CFNumberType kept_as;
    bool is_float;
  } cases[] = {
      {kCFNumberIntType, kCFNumberSInt32Type, false},
      {kCFNumberCharType, kCFNumberSInt8Type, false},
      {kCFNumberLongType, kCFNumberSInt64Type, false},
      {kCFNumberCFIndexType, kCFNumberSInt64Type, false},
      {kCFNumberFloatType, kCFNumberFloat32Type, true},
      {kCFNumberDoubleType, kCFNumberFloat64Type, true},
  };
  for (const auto& entry : cases) {
    CFNumberRef number = MakeNumber(entry.made_as, 1);
    EXPECT_EQ(CFNumberGetType(number), entry.kept_as);
    // Comparing with 0 turns the returned Boolean into a bool that can be matched with the table.
    EXPECT_EQ(CFNumberIsFloatType(number) != 0, entry.is_float);
    CFRelease(number);
  }
}

TEST_F(CFNumberTest, UnknownTypesAndMissingValuesMakeNoNumber) {
  const SInt32 value = 3;
  // Zero and kCFNumberMaxType + 1 lie just outside the two ends of the valid type range.
  EXPECT_EQ(CFNumberCreate(kCFAllocatorDefault, 0, &value), nullptr);
  EXPECT_EQ(CFNumberCreate(kCFAllocatorDefault, kCFNumberMaxType + 1, &value), nullptr);
  EXPECT_EQ(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, nullptr), nullptr);
  CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value);
  SInt32 out = 0;
  // The number itself is valid here, so the failures come from the unknown type and then from the
  // null output pointer.
  EXPECT_FALSE(CFNumberGetValue(number, 99, &out));
  EXPECT_FALSE(CFNumberGetValue(number, kCFNumberSInt32Type, nullptr));
  CFRelease(number);
}

TEST_F(CFNumberTest, EqualityComparesValuesAcrossTypes) {
  CFNumberRef three = MakeNumber(kCFNumberSInt32Type, 3);
  CFNumberRef three_float = MakeNumber(kCFNumberFloat64Type, 3.0);
  CFNumberRef four = MakeNumber(kCFNumberSInt64Type, 4);
  // One is stored as an integer and the other as floating point, so equality must go by value and
  // not by stored type.
  EXPECT_TRUE(CFEqual(three, three_float));
  EXPECT_FALSE(CFEqual(three, four));
  CFRelease(three);
  CFRelease(three_float);
  CFRelease(four);
}

}  // namespace

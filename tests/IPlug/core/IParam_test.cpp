/*
 * Checks a plug-in parameter that holds a plain value within a range and converts it to and from
 * the normalised 0..1 scale of the host. An initialiser sets kind, range, step and texts; after
 * that, values enter through SetNormalized or SetPlainValue, which limit them to the range and
 * ignore NaN. The shape exponent bends the mapping between the two scales, and kinds other than
 * double are rounded to the step. The later cases cover the texts shown to the host, the table of
 * value texts and the cutting of long strings to their fields.
 */
#include "IParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A double parameter from min to max with the instrument's step.
void InitUnitDouble(IParam& param, double minValue = 0.0, double maxValue = 1.0,
                    double shape = 1.0) {
  // The default value stays 0.0 whatever range is passed, and the step makes the display texts
  // show five decimals.
  param.InitDouble("Volume", 0.0, minValue, maxValue, 0.00001, "", "", shape);
}

std::string Display(const IParam& param, double value, bool normalized = false,
                    bool withDisplayText = true) {
  char out[kParamTextSize];
  // Filled with 'x', so the text ends correctly only if the call writes its own terminator.
  std::memset(out, 'x', sizeof(out));
  param.GetDisplayForHost(value, normalized, out, withDisplayText);
  return out;
}
}  // namespace

TEST(IParam, DefaultConstruction) {
  IParam param;
  EXPECT_EQ(param.GetValueKind(), IParam::kTypeNone);
  EXPECT_EQ(param.GetPlainValue(), 0.0);
  // Start values that differ from the expected bounds, so both must really be written.
  double lo = -1, hi = -1;
  param.GetBounds(&lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 1.0);
  EXPECT_EQ(param.GetStepSize(), 1.0);
  EXPECT_EQ(param.GetShapeExponent(), 1.0);
  EXPECT_STREQ(param.GetNameForHost(), "");
  EXPECT_TRUE(param.IsAutomatable());
  EXPECT_FALSE(param.IsMetaParam());
  EXPECT_FALSE(param.IsDisplayNegated());
  // Every kind but double rounds to the step, the unset kind included.
  EXPECT_DOUBLE_EQ(param.GetNormalized(0.5), 0.5);
  // With a step of 1 over the range 0..1, 0.25 rounds down to 0, and 0.5 below rounds up to 1.
  param.SetNormalized(0.25);
  EXPECT_EQ(param.GetPlainValue(), 0.0);
  param.SetNormalized(0.5);
  EXPECT_EQ(param.GetPlainValue(), 1.0);
}

TEST(IParam, InitialisersWidenEmptyRanges) {
  IParam one, zero, integer, enumerated, single;
  // Where Min equals Max, Max moves up by one step, which keeps the range from being empty: by
  // 0.00001 here and by 1 for the int.
  one.InitDouble("a", 1.0, 1.0, 1.0, 0.00001);
  zero.InitDouble("b", 0.0, 0.0, 0.0, 0.00001);
  integer.InitInt("c", 5, 5, 5);
  // The last argument is the number of entries. One entry would give a range of 0..0, which is
  // widened to 0..1; four entries give 0..3 without widening.
  enumerated.InitEnum("d", 0, 1);
  single.InitEnum("e", 2, 4);
  double lo, hi;
  one.GetBounds(&lo, &hi);
  EXPECT_DOUBLE_EQ(hi, 1.0 + 0.00001);
  zero.GetBounds(&lo, &hi);
  EXPECT_DOUBLE_EQ(hi, 0.00001);
  integer.GetBounds(&lo, &hi);
  EXPECT_EQ(lo, 5.0);
  EXPECT_EQ(hi, 6.0);
  enumerated.GetBounds(&lo, &hi);
  EXPECT_EQ(hi, 1.0);
  single.GetBounds(&lo, &hi);
  EXPECT_EQ(hi, 3.0);
  EXPECT_EQ(single.GetPlainValue(), 2.0);
  EXPECT_EQ(single.GetDefaultValue(), 2.0);
}

TEST(IParam, FirstInitialiserDecidesTheKind) {
  IParam param;
  param.InitInt("n", 3, 0, 10);
  param.InitDouble("d", 0.5, 0.0, 1.0, 0.01, "dB", "Group");
  // The kind stays int while name, group, precision and step come from the second call.
  EXPECT_EQ(param.GetValueKind(), IParam::kTypeInt);
  EXPECT_STREQ(param.GetNameForHost(), "d");
  EXPECT_STREQ(param.GetParamGroupForHost(), "Group");
  EXPECT_EQ(param.GetDisplayPrecision(), 2);
  // Still rounded like an int, to the later initialiser's step.
  param.SetNormalized(0.504);
  // A double would keep 0.504, but the nearest multiple of 0.01 is 0.50. The tolerance allows for
  // 0.01 having no exact binary form.
  EXPECT_NEAR(param.GetPlainValue(), 0.5, 1e-12);
}

TEST(IParam, DisplayPrecisionFollowsTheStep) {
  struct Case {
    double step;
    int precision;
  };
  // The precision is the number of decimals needed to write the step: 0.25 needs two and 0.5 one.
  // It stops at six, so 0.0000001 gives 6 and not 7.
  const Case cases[] = {{1.0, 0},   {0.5, 1},    {0.1, 1},     {0.25, 2},      {0.01, 2},
                        {0.001, 3}, {0.0001, 4}, {0.00001, 5}, {0.0000001, 6}, {2.0, 0}};
  for (const Case& c : cases) {
    IParam param;
    param.InitDouble("p", 0.0, 0.0, 1.0, c.step);
    EXPECT_EQ(param.GetDisplayPrecision(), c.precision) << c.step;
  }
}

TEST(IParam, ShapeZeroKeepsTheShape) {
  IParam param;
  param.InitDouble("p", 0.0, 0.0, 1.0, 0.01, "", "", 2.0);
  // A shape of 0 means that the present one is kept, both here and in SetShape.
  param.InitDouble("p", 0.0, 0.0, 1.0, 0.01, "", "", 0.0);
  EXPECT_EQ(param.GetShapeExponent(), 2.0);
  param.SetShape(0.0);
  EXPECT_EQ(param.GetShapeExponent(), 2.0);
  param.SetShape(3.0);
  EXPECT_EQ(param.GetShapeExponent(), 3.0);
}

TEST(IParam, SetNormalizedTable) {
  struct Case {
    const char* what;
    IParam::EValueKind kind;
    double minValue, maxValue, shape, normalized, expected;
  };
  // Input is limited to 0..1 first, then shaped and spread over the range: 0.5 squared is 0.25,
  // and 20 + 0.25 * 20 = 25. Ints are rounded last: 0.34 * 10 = 3.4 gives 3, and 3.5 gives 4.
  const Case cases[] = {
      {"double above 1 is limited", IParam::kTypeDouble, 0, 1, 1, 1.2, 1.0},
      {"double below 0 is limited", IParam::kTypeDouble, 0, 1, 1, -0.2, 0.0},
      {"double far below 0", IParam::kTypeDouble, -10, 10, 1, -50.0, -10.0},
      {"shape 2 squares", IParam::kTypeDouble, 0, 1, 2, 0.5, 0.25},
      {"range offset", IParam::kTypeDouble, 20, 40, 1, 0.25, 25.0},
      {"int rounds down", IParam::kTypeInt, 0, 10, 1, 0.34, 3.0},
      {"int rounds half up", IParam::kTypeInt, 0, 10, 1, 0.35, 4.0},
      {"int upper end", IParam::kTypeInt, 0, 10, 1, 1.0, 10.0},
      {"int below 0 gives Min", IParam::kTypeInt, 2, 10, 1, -1.0, 2.0},
  };
  for (const Case& c : cases) {
    IParam param;
    if (c.kind == IParam::kTypeInt) {
      param.InitInt("p", 0, static_cast<int>(c.minValue), static_cast<int>(c.maxValue));
    } else {
      param.InitDouble("p", 0.0, c.minValue, c.maxValue, 0.00001, "", "", c.shape);
    }
    param.SetNormalized(c.normalized);
    EXPECT_NEAR(param.GetPlainValue(), c.expected, 1e-12) << c.what;
  }
}

TEST(IParam, SetNormalizedIgnoresNaN) {
  IParam param;
  InitUnitDouble(param);
  param.SetNormalized(0.75);
  // NaN compares false with both ends of a range, so a limit made of comparisons alone can let it
  // through. The 0.75 set before has to survive.
  param.SetNormalized(kNaN);
  EXPECT_EQ(param.GetPlainValue(), 0.75);
}

TEST(IParam, GetNormalizedTable) {
  struct Case {
    double minValue, maxValue, shape, plain, expected;
  };
  // The inverse of the mapping above: shape 2 takes the square root, so 0.25 gives 0.5, and 120 of
  // 1000 gives 0.12. Plain values outside the range answer 0 or 1.
  const Case cases[] = {
      {0, 1, 2, 0.25, 0.5}, {0, 1, 1, 0.3, 0.3},  {0, 1, 1, -5, 0.0},
      {0, 1, 1, 5, 1.0},    {-1, 1, 1, 0.0, 0.5}, {0, 1000, 1, 120, 0.12},
  };
  for (const Case& c : cases) {
    IParam param;
    param.InitDouble("p", 0.0, c.minValue, c.maxValue, 0.00001, "", "", c.shape);
    EXPECT_NEAR(param.GetNormalized(c.plain), c.expected, 1e-12);
  }
}

TEST(IParam, GetNormalizedOfAnEmptyRangeIsZero) {
  IParam param;
  // A zero step lets Max equal Min.
  param.InitDouble("p", 3.0, 3.0, 3.0, 0.0);
  // The width of the range is 0, and dividing by it would give NaN or infinity. The 7.0 below is
  // above the range and still answers 0.
  EXPECT_EQ(param.GetNormalized(), 0.0);
  EXPECT_EQ(param.GetNormalized(7.0), 0.0);
}

TEST(IParam, SetPlainValueLimitsToTheRange) {
  IParam param;
  InitUnitDouble(param);
  param.SetPlainValue(5.0);
  EXPECT_EQ(param.GetPlainValue(), 1.0);
  param.SetPlainValue(-5.0);
  EXPECT_EQ(param.GetPlainValue(), 0.0);
  param.SetPlainValue(0.4);
  // Compared exactly, since a double parameter stores a value inside its range as it was given.
  EXPECT_EQ(param.GetPlainValue(), 0.4);
}

TEST(IParam, SetPlainValueIgnoresNaN) {
  // A corrupt state or a host's set call must not store a value that no range holds.
  for (double nan : {kNaN, -kNaN}) {
    IParam param;
    InitUnitDouble(param);
    param.SetPlainValue(0.4);
    param.SetPlainValue(nan);
    EXPECT_EQ(param.GetPlainValue(), 0.4);
    EXPECT_EQ(param.GetNormalized(), 0.4);
  }
}

TEST(IParam, HostDisplayTexts) {
  IParam precise;
  InitUnitDouble(precise);
  IParam integer;
  integer.InitInt("n", 0, 0, 10);
  IParam toggle;
  toggle.InitBool("b", false);
  IParam shaped;
  // Half way on the normalised scale is 0.5 squared times 10, which is 2.5.
  InitUnitDouble(shaped, 0.0, 10.0, 2.0);

  EXPECT_EQ(Display(precise, 0.3), "0.30000");
  // Ints are cut towards zero for display, not rounded. -3.7 also lies outside 0..10, so the text
  // shows the value asked for and not a limited one.
  EXPECT_EQ(Display(integer, 3.7), "3");
  EXPECT_EQ(Display(integer, -3.7), "-3");
  EXPECT_EQ(Display(toggle, 0.0), "off");
  EXPECT_EQ(Display(toggle, 1.0), "on");
  // Without display texts the number appears in place of the word.
  EXPECT_EQ(Display(toggle, 1.0, false, false), "1");
  EXPECT_EQ(Display(toggle, 0.0, false, false), "0");
  // Normalised values are mapped through the shape without rounding.
  EXPECT_EQ(Display(shaped, 0.5, true), "2.50000");
  precise.SetDisplayNegated(true);
  EXPECT_EQ(Display(precise, 0.3), "-0.30000");
}

TEST(IParam, HostDisplayOfValuesWithoutAnIntForm) {
  IParam integer;
  integer.InitInt("n", 0, 0, 10);
  IParam precise;
  InitUnitDouble(precise);
  // Neither NaN nor 1e12 fits a 32-bit int, and converting such a double is undefined in C++, so
  // these texts must not come from an int conversion.
  EXPECT_EQ(Display(integer, kNaN), "nan");
  EXPECT_EQ(Display(integer, 1e12), "1000000000000");
  EXPECT_EQ(Display(precise, kNaN), "nan");
  // Texts longer than the field are cut and terminated.
  const std::string huge = Display(precise, 1e40);
  // 1e40 with five decimals needs 47 characters: 41 digits, the point and the decimals. What
  // remains is the front of the number.
  EXPECT_EQ(huge.size(), static_cast<size_t>(kParamTextSize - 1));
  EXPECT_EQ(huge.substr(0, 5), "10000");
}

TEST(IParam, DisplayTextTable) {
  IParam param;
  param.InitBool("b", true);
  param.InitBool("b", true);  // adds the texts again; lookups still find the first
  EXPECT_EQ(param.GetNDisplayTexts(), 4);
  EXPECT_STREQ(param.GetDisplayText(1), "on");
  // A value without an entry answers an empty string and not null, so callers can use the result
  // directly.
  EXPECT_STREQ(param.GetDisplayText(7), "");
  int value = -1;
  EXPECT_TRUE(param.MapDisplayText("on", &value));
  EXPECT_EQ(value, 1);
  value = -1;
  // The lookup is case-sensitive, and a miss leaves the caller's value alone.
  EXPECT_FALSE(param.MapDisplayText("On", &value));
  EXPECT_EQ(value, -1);
  // Goes by order of adding, not by value: the table holds off, on, off, on, so index 2 is the
  // second "off" with the value 0.
  EXPECT_STREQ(param.GetDisplayTextAtIdx(2, &value), "off");
  EXPECT_EQ(value, 0);
  // The pointer for the value may be left out.
  EXPECT_STREQ(param.GetDisplayTextAtIdx(1), "on");
  // Index 4 is one past the last of the four entries.
  EXPECT_STREQ(param.GetDisplayTextAtIdx(4, &value), "");
}

TEST(IParam, LabelForHost) {
  IParam toggle;
  toggle.InitBool("b", false, "unit");
  // The label is empty while the current value has a text of its own, which keeps a host from
  // showing "off unit".
  EXPECT_STREQ(toggle.GetLabelForHost(), "");
  toggle.SetNormalized(1.0);
  EXPECT_STREQ(toggle.GetLabelForHost(), "");

  IParam levels;
  // Three entries give the values 0 to 2. Each SetPlainValue below decides which table entry the
  // label depends on.
  levels.InitEnum("e", 0, 3, "steps");
  levels.SetDisplayText(0, "low");
  levels.SetDisplayText(1, "");
  EXPECT_STREQ(levels.GetLabelForHost(), "");
  levels.SetPlainValue(1.0);
  EXPECT_STREQ(levels.GetLabelForHost(), "steps");  // empty text
  levels.SetPlainValue(2.0);
  EXPECT_STREQ(levels.GetLabelForHost(), "steps");  // no entry
}

TEST(IParam, TextFieldsAreCutToFit) {
  const std::string longName(100, 'n');
  IParam param;
  param.InitDouble(longName.c_str(), 0.0, 0.0, 1.0, 0.1, longName.c_str(), longName.c_str());
  param.SetDisplayText(0, longName.c_str());
  // One character of the field goes to the terminator.
  const std::string expected(kParamTextSize - 1, 'n');
  EXPECT_EQ(param.GetNameForHost(), expected);
  EXPECT_EQ(param.GetParamGroupForHost(), expected);
  EXPECT_EQ(std::string(param.GetDisplayText(0)), expected);
  IParam nulls;
  // Null texts are accepted, and a null name reads back as an empty string.
  nulls.InitInt(nullptr, 0, 0, 1, nullptr, nullptr);
  EXPECT_STREQ(nulls.GetNameForHost(), "");
}

TEST(IParam, DBToAmp) {
  IParam param;
  param.InitDouble("gain", 0.0, -60.0, 12.0, 0.1);
  // The plain value is taken as decibels: 0 dB is a factor of 1, and -6 dB is 10 to the power of
  // -6/20, about 0.501.
  EXPECT_DOUBLE_EQ(param.DBToAmp(), 1.0);
  param.SetPlainValue(-6.0);
  EXPECT_NEAR(param.DBToAmp(), 0.501, 0.0005);
}

TEST(IParam, FlagSetters) {
  IParam param;
  // All three flags are set to the opposite of their defaults, so a setter that did nothing would
  // be noticed.
  param.SetMetaParam(true);
  param.SetAutomatable(false);
  param.SetDisplayNegated(true);
  EXPECT_TRUE(param.IsMetaParam());
  EXPECT_FALSE(param.IsAutomatable());
  EXPECT_TRUE(param.IsDisplayNegated());
}

// The published parameter objects: normalised values, plain conversions, texts both ways, and
// the container that owns them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Parameters.h"
#include "UString.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Gives the text of a normalised value as a string that tests can compare whole. toString must end
// its text within the 128 units of String128, because the conversion to a string reads up to the
// first zero unit.
std::u16string Text(const Parameter& parameter, ParamValue normalized) {
  String128 text;
  parameter.toString(normalized, text);
  return text;
}

// Hands fromString a copy it may write to, since the parameter takes a mutable pointer. Resizing
// to 127 fills the rest with zeros, and with the string's own terminator that makes 128 readable
// units, the size of a String128. A text longer than 127 units would be cut here.
bool Parse(const Parameter& parameter, const char16* text, ParamValue* value) {
  std::u16string copy(text);
  copy.resize(127);
  return parameter.fromString(&copy[0], *value);
}

TEST(Parameter, InfoAndLimitedValue) {
  Parameter preset(u"Preset", 0x70727374, nullptr, 0.0, 1, ParameterInfo::kIsProgramChange);
  const ParameterInfo& info = preset.getInfo();
  EXPECT_EQ(info.id, 0x70727374u);
  EXPECT_EQ(std::u16string(info.title), u"Preset");
  EXPECT_EQ(info.units[0], 0);
  EXPECT_EQ(info.shortTitle[0], 0);
  EXPECT_EQ(info.stepCount, 1);
  EXPECT_EQ(info.flags, ParameterInfo::kIsProgramChange);
  EXPECT_EQ(info.unitId, kRootUnitId);
  // 2.0 is limited to 1.0, which still differs from the starting 0.0, so the call reports a
  // change.
  EXPECT_TRUE(preset.setNormalized(2.0));
  EXPECT_EQ(preset.getNormalized(), 1.0);
  EXPECT_FALSE(preset.setNormalized(1.0));  // unchanged
  // NaN compares false with everything, so limiting by comparison alone could let it through; it
  // has to be refused and leave the 1.0 in place.
  EXPECT_FALSE(preset.setNormalized(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(preset.getNormalized(), 1.0);
  EXPECT_TRUE(preset.setNormalized(-1.0));
  EXPECT_EQ(preset.getNormalized(), 0.0);
  // One step reads as a switch; otherwise the normalised number.
  EXPECT_EQ(Text(preset, 0.75), u"On");
  EXPECT_EQ(Text(preset, 0.25), u"Off");
  Parameter plain(u"Amount", 3);
  plain.setPrecision(2);
  // Two decimals round 0.126 up to 0.13; cutting the digits off would give 0.12.
  EXPECT_EQ(Text(plain, 0.126), u"0.13");
  ParamValue value = -1.0;
  EXPECT_TRUE(Parse(plain, u"0.4", &value));
  EXPECT_EQ(value, 0.4);
  // The base class has no range, so the plain and the normalised value are the same number.
  EXPECT_EQ(plain.toPlain(0.3), 0.3);
  EXPECT_EQ(plain.toNormalized(0.3), 0.3);
}

TEST(RangeParameter, ContinuousRange) {
  RangeParameter tempo(u"HostTempoBpm", 6, u"bpm", 0.0, 1000.0, 120.0);
  // The default is given as a plain value and stored normalised: (120 - 0) / (1000 - 0) = 0.12.
  // The current value starts there too.
  EXPECT_DOUBLE_EQ(tempo.getInfo().defaultNormalizedValue, 0.12);
  EXPECT_DOUBLE_EQ(tempo.getNormalized(), 0.12);
  EXPECT_EQ(std::u16string(tempo.getInfo().units), u"bpm");
  // No flags were passed, so this is the constructor's default.
  EXPECT_EQ(tempo.getInfo().flags, ParameterInfo::kCanAutomate);
  EXPECT_DOUBLE_EQ(tempo.toPlain(0.5), 500.0);
  EXPECT_DOUBLE_EQ(tempo.toNormalized(250.0), 0.25);
  tempo.setPrecision(5);
  EXPECT_EQ(Text(tempo, 0.5), u"500.00000");
  ParamValue value = -1.0;
  // The text is read as a plain value and comes back normalised: 750 / 1000 = 0.75.
  EXPECT_TRUE(Parse(tempo, u"750", &value));
  EXPECT_DOUBLE_EQ(value, 0.75);
  EXPECT_TRUE(Parse(tempo, u"5000", &value));  // limited to the range
  EXPECT_DOUBLE_EQ(value, 1.0);
  EXPECT_TRUE(Parse(tempo, u"-3", &value));
  EXPECT_DOUBLE_EQ(value, 0.0);
  EXPECT_FALSE(Parse(tempo, u"fast", &value));
  // A range of one value has no normalised scale.
  RangeParameter single(u"Single", 1, nullptr, 1.0, 1.0, 1.0);
  // Dividing by a width of 1 - 1 = 0 would give NaN, so the conversion has to answer 0 without
  // dividing.
  EXPECT_EQ(single.toNormalized(1.0), 0.0);
}

TEST(RangeParameter, SteppedRange) {
  // Four steps make five plain values, -2 to 2, and the default 0 lies in the middle at 0.5.
  RangeParameter octave(u"Octave", 2, nullptr, -2.0, 2.0, 0.0, 4);
  EXPECT_DOUBLE_EQ(octave.getInfo().defaultNormalizedValue, 0.5);
  EXPECT_EQ(octave.toPlain(0.0), -2.0);
  // 0.3 falls on step 1 of 0 to 4, so the plain value is -2 + 1 = -1.
  EXPECT_EQ(octave.toPlain(0.3), -1.0);
  EXPECT_EQ(octave.toPlain(1.0), 2.0);
  // 0.99 already belongs to the last step. Cutting 0.99 * 4 = 3.96 down to 3 would give 1 instead
  // of 2. The text has no decimals, as stepped values are whole.
  EXPECT_EQ(Text(octave, 0.99), u"2");
  EXPECT_EQ(Text(octave, 0.0), u"-2");
}

TEST(StringListParameter, OneTextPerValue) {
  StringListParameter bypass(
      u"Bypass", 0x62706173, nullptr,
      ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass);
  // The step count is the number of texts less one, so a list without texts starts at -1 and each
  // append adds one.
  EXPECT_EQ(bypass.getInfo().stepCount, -1);
  EXPECT_TRUE(bypass.appendString(u"off"));
  EXPECT_EQ(bypass.getInfo().stepCount, 0);
  EXPECT_TRUE(bypass.appendString(u"on"));
  EXPECT_EQ(bypass.getInfo().stepCount, 1);
  // Appending leaves the flags as they were given: 0x1 for automation, 0x8 for the list and
  // 0x10000 for bypass.
  EXPECT_EQ(bypass.getInfo().flags, 0x10009);
  EXPECT_EQ(Text(bypass, 0.0), u"off");
  // Two texts share the normalised scale equally, so the change comes at exactly 0.5.
  EXPECT_EQ(Text(bypass, 0.49), u"off");
  EXPECT_EQ(Text(bypass, 0.5), u"on");
  EXPECT_EQ(Text(bypass, 1.0), u"on");
  ParamValue value = -1.0;
  EXPECT_TRUE(Parse(bypass, u"on", &value));
  EXPECT_EQ(value, 1.0);
  // Texts are matched with their case, so "On" does not find "on".
  EXPECT_FALSE(Parse(bypass, u"On", &value));
  // The plain value of a list is the index of its text: 0.6 lies in the upper half and gives 1.
  EXPECT_EQ(bypass.toPlain(0.6), 1.0);
  EXPECT_EQ(bypass.toNormalized(1.0), 1.0);
  // A long text is kept to 127 units.
  const std::u16string longText(300, u'x');
  // This is the third text, so 1.0 now selects index 2 instead of "on". The limit of 127 leaves
  // one unit of String128 for the terminator.
  EXPECT_TRUE(bypass.appendString(longText.c_str()));
  EXPECT_EQ(Text(bypass, 1.0), std::u16string(127, u'x'));
  // With a step count of -1 there is no text to index, so the answers are an empty text and 0.
  StringListParameter empty(u"Empty", 9);
  EXPECT_EQ(Text(empty, 0.5), u"");
  EXPECT_EQ(empty.toPlain(0.5), 0.0);
}

TEST(ParameterContainer, OwnsAndFindsItsParameters) {
  ParameterContainer container;
  auto* first = new Parameter(u"First", 10);
  auto* second = new RangeParameter(u"Second", 20, nullptr, 0.0, 2.0, 1.0);
  first->addRef();  // the test's own reference, to watch the container's
  EXPECT_EQ(container.addParameter(first), first);
  EXPECT_EQ(container.addParameter(second), second);
  // One reference is the one from creation, which the container took over, and the other is the
  // test's.
  EXPECT_EQ(first->getRefCount(), 2);
  EXPECT_EQ(container.getParameterCount(), 2);
  EXPECT_EQ(container.getParameterByIndex(1), second);
  EXPECT_EQ(container.getParameterByIndex(2), nullptr);
  EXPECT_EQ(container.getParameterByIndex(-1), nullptr);
  EXPECT_EQ(container.getParameter(20), second);
  EXPECT_EQ(container.getParameter(30), nullptr);
  // An identifier already present is refused and the parameter released.
  auto* duplicate = new Parameter(u"Duplicate", 10);
  // Without this extra reference the refused object would be gone before its count could be read.
  duplicate->addRef();
  EXPECT_EQ(container.addParameter(duplicate), nullptr);
  EXPECT_EQ(duplicate->getRefCount(), 1);
  duplicate->release();
  EXPECT_EQ(container.addParameter(nullptr), nullptr);
  // This empties the lookup by identifier as well as the list by index. The container held the
  // only reference to second, so that pointer must not be used from here on.
  container.removeAll();
  EXPECT_EQ(container.getParameterCount(), 0);
  EXPECT_EQ(container.getParameter(10), nullptr);
  EXPECT_EQ(first->getRefCount(), 1);
  first->release();
}

}  // namespace

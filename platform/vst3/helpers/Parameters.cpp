/*
 * Converts parameter values between normalised, plain and text form, and keeps the parameter
 * objects with an index by identifier. The virtual toPlain and toNormalized hold each kind's
 * mapping, and the range and list text calls build on them. Conversions work on the value passed
 * in; the stored value changes through setNormalized. A list gets its step count from its appended
 * texts, so these come before any conversion.
 */
#include "Parameters.h"

#include <cmath>
#include <new>

#include "UString.h"

namespace Steinberg {
namespace Vst {

namespace {

constexpr int32 kString128Size = 128;

void CopyText(String128 dest, const TChar* text) { UString(dest, kString128Size).assign(text); }

ParamValue Clamp01(ParamValue value) { return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value); }

}  // namespace

Parameter::Parameter(const TChar* title, ParamID tag, const TChar* units,
                     ParamValue defaultValueNormalized, int32 stepCount, int32 flags, UnitID unitID,
                     const TChar* shortTitle) {
  std::memset(&Info, 0, sizeof(Info));
  Info.id = tag;
  CopyText(Info.title, title);
  CopyText(Info.shortTitle, shortTitle);
  CopyText(Info.units, units);
  Info.stepCount = stepCount;
  Info.defaultNormalizedValue = ValueNormalized = Clamp01(defaultValueNormalized);
  Info.unitId = unitID;
  Info.flags = flags;
}

bool Parameter::setNormalized(ParamValue value) {
  // NaN fails both comparisons in Clamp01 and would pass through it, then differ from every stored
  // value, itself included.
  if (std::isnan(value)) return false;
  value = Clamp01(value);
  if (value == ValueNormalized) return false;
  ValueNormalized = value;
  return true;
}

void Parameter::toString(ParamValue valueNormalized, String128 string) const {
  UString text(string, kString128Size);
  if (Info.stepCount == 1) {
    text.fromAscii(valueNormalized > 0.5 ? "On" : "Off");
  } else {
    text.printFloat(valueNormalized, Precision);
  }
}

bool Parameter::fromString(const TChar* string, ParamValue& valueNormalized) const {
  // The const_cast is only to fit UString's constructor; scanFloat reads and never writes. The
  // null test below runs before the scan.
  UString text(const_cast<TChar*>(string), kString128Size);
  return string && text.scanFloat(valueNormalized);
}

RangeParameter::RangeParameter(const TChar* title, ParamID tag, const TChar* units,
                               ParamValue minPlain, ParamValue maxPlain,
                               ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                               UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0.0, stepCount, flags, unitID, shortTitle),
      MinPlain(minPlain),
      MaxPlain(maxPlain) {
  // The base constructor was given 0.0 because the range was not yet known. By now Info.stepCount,
  // MinPlain and MaxPlain are set, which toNormalized needs; the call resolves to this class's
  // version.
  Info.defaultNormalizedValue = ValueNormalized = Clamp01(toNormalized(defaultValuePlain));
}

void RangeParameter::toString(ParamValue valueNormalized, String128 string) const {
  UString text(string, kString128Size);
  if (Info.stepCount > 0) {
    text.printInt(static_cast<int64>(toPlain(valueNormalized)));
  } else {
    text.printFloat(toPlain(valueNormalized), Precision);
  }
}

bool RangeParameter::fromString(const TChar* string, ParamValue& valueNormalized) const {
  double plain = 0.0;
  if (!string || !UString(const_cast<TChar*>(string), kString128Size).scanFloat(plain)) {
    return false;
  }
  // Limiting before the conversion keeps the result in range: with -12 to 12 and no steps, "20"
  // becomes 12 and then 1.0.
  if (plain < MinPlain) plain = MinPlain;
  if (plain > MaxPlain) plain = MaxPlain;
  valueNormalized = toNormalized(plain);
  return true;
}

ParamValue RangeParameter::toPlain(ParamValue valueNormalized) const {
  // Each step is one plain unit, so the range must span stepCount units. With minimum 1 and 4
  // steps, 0.5 gives int(0.5 * 5) = 2, so plain 3.
  if (Info.stepCount > 0) return FromNormalized(valueNormalized, Info.stepCount) + MinPlain;
  return valueNormalized * (MaxPlain - MinPlain) + MinPlain;
}

ParamValue RangeParameter::toNormalized(ParamValue plainValue) const {
  // An empty range would divide by zero below when there are no steps.
  if (MaxPlain == MinPlain) return 0.0;
  if (Info.stepCount > 0) return (plainValue - MinPlain) / Info.stepCount;
  return (plainValue - MinPlain) / (MaxPlain - MinPlain);
}

// Step count -1 stands for a list without texts; appendString then makes it one less than the
// number of texts, so the first text gives 0.
StringListParameter::StringListParameter(const TChar* title, ParamID tag, const TChar* units,
                                         int32 flags, UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0.0, -1, flags, unitID, shortTitle) {}

bool StringListParameter::appendString(const TChar* text) {
  const int32 length = strlen16(text);
  try {
    // A null text has length 0 and is stored as an empty one. Longer texts are cut to 127 units,
    // leaving room for the terminator in a String128.
    Strings.emplace_back(text ? text : u"", length < kString128Size ? length : kString128Size - 1);
  } catch (...) {
    return false;
  }
  Info.stepCount = getStringCount() - 1;
  return true;
}

void StringListParameter::toString(ParamValue valueNormalized, String128 string) const {
  const int32 index = static_cast<int32>(toPlain(valueNormalized));
  UString text(string, kString128Size);
  // An empty list also ends up here with index 0, which fails the count test and gives empty text.
  if (index >= 0 && index < getStringCount()) {
    text.assign(Strings[index].c_str());
  } else {
    text.assign(u"");
  }
}

bool StringListParameter::fromString(const TChar* string, ParamValue& valueNormalized) const {
  if (!string) return false;
  for (int32 i = 0; i < getStringCount(); ++i) {
    // With duplicate texts the first one wins, so a later twin's value does not survive a trip
    // through text.
    if (Strings[i] == string) {
      valueNormalized = toNormalized(i);
      return true;
    }
  }
  return false;
}

ParamValue StringListParameter::toPlain(ParamValue valueNormalized) const {
  // Covers an empty list and a single text, where 0 is the only value. With three texts stepCount
  // is 2: 0.5 gives int(0.5 * 3) = 1, and toNormalized(1) gives 0.5 again.
  if (Info.stepCount <= 0) return 0.0;
  return FromNormalized(valueNormalized, Info.stepCount);
}

ParamValue StringListParameter::toNormalized(ParamValue plainValue) const {
  if (Info.stepCount <= 0) return 0.0;
  return ToNormalized(static_cast<int32>(std::lround(plainValue)), Info.stepCount);
}

Parameter* ParameterContainer::addParameter(Parameter* parameter) {
  // Adopting first means every early return releases the caller's reference. push_back adds the
  // container's own reference, and held drops the caller's on exit, so the returned pointer is
  // borrowed from the container.
  IPtr<Parameter> held = IPtr<Parameter>::adopt(parameter);
  if (!parameter) return nullptr;
  const ParamID tag = parameter->getInfo().id;
  if (IndexOfTag.count(tag)) return nullptr;
  try {
    Params.push_back(held);
    IndexOfTag[tag] = Params.size() - 1;
  } catch (...) {
    // If the map insertion threw, the new entry is last and must go, or it would be listed but not
    // findable by tag. If push_back itself threw, the last entry is another parameter and stays.
    if (!Params.empty() && Params.back().get() == parameter) Params.pop_back();
    return nullptr;
  }
  return parameter;
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const {
  if (index < 0 || index >= getParameterCount()) return nullptr;
  return Params[index].get();
}

Parameter* ParameterContainer::getParameter(ParamID tag) const {
  // The stored indices stay valid because entries leave only all together, in removeAll, or as the
  // last one in a failed add.
  const auto found = IndexOfTag.find(tag);
  return found == IndexOfTag.end() ? nullptr : Params[found->second].get();
}

void ParameterContainer::removeAll() {
  Params.clear();
  IndexOfTag.clear();
}

}  // namespace Vst
}  // namespace Steinberg

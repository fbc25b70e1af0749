#include "IParam.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kMaxDisplayPrecision = 6;
constexpr double kDecibelToAmpFactor = 0.1151292546497;  // ln(10) / 20

// value truncated towards zero, when that fits an int; NaN and huge values have no int form.
bool TruncateToInt(double value, int* out) {
  if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0)) {
    return false;
  }
  *out = static_cast<int>(value);
  return true;
}

// Number of decimals a host needs to show every multiple of step.
int PrecisionForStep(double step) {
  int precision = 0;
  double scaled = step;
  while (precision < kMaxDisplayPrecision && scaled != std::floor(scaled)) {
    scaled *= 10.0;
    ++precision;
  }
  return precision;
}
}  // namespace

IParam::IParam() = default;

void IParam::SetKindIfUnset(EValueKind kind) {
  if (ValueKind == kTypeNone) ValueKind = kind;
}

void IParam::SetTexts(const char* name, const char* label, const char* group) {
  CopyBounded(Name, name, kParamTextSize);
  CopyBounded(Label, label, kParamTextSize);
  CopyBounded(Group, group, kParamTextSize);
}

void IParam::InitBool(const char* name, bool defaultValue, const char* label, const char* group) {
  SetKindIfUnset(kTypeBool);
  SetTexts(name, label, group);
  Value = Default = defaultValue ? 1.0 : 0.0;
  Min = 0.0;
  Max = 1.0;
  Step = 1.0;
  Shape = 1.0;
  DisplayPrecision = 0;
  SetDisplayText(0, "off");
  SetDisplayText(1, "on");
}

void IParam::InitEnum(const char* name, int defaultValue, int count, const char* label,
                      const char* group) {
  SetKindIfUnset(kTypeEnum);
  SetTexts(name, label, group);
  Value = Default = defaultValue;
  Min = 0.0;
  Max = count >= 2 ? count - 1 : 1;
  Step = 1.0;
  Shape = 1.0;
  DisplayPrecision = 0;
}

void IParam::InitInt(const char* name, int defaultValue, int minValue, int maxValue,
                     const char* label, const char* group) {
  SetKindIfUnset(kTypeInt);
  SetTexts(name, label, group);
  Value = Default = defaultValue;
  Min = minValue;
  Max = std::fmax(static_cast<double>(minValue) + 1.0, static_cast<double>(maxValue));
  Step = 1.0;
  Shape = 1.0;
  DisplayPrecision = 0;
}

void IParam::InitDouble(const char* name, double defaultValue, double minValue, double maxValue,
                        double step, const char* label, const char* group, double shape) {
  SetKindIfUnset(kTypeDouble);
  SetTexts(name, label, group);
  Value = Default = defaultValue;
  Min = minValue;
  Max = minValue + step > maxValue ? minValue + step : maxValue;
  Step = step;
  DisplayPrecision = PrecisionForStep(step);
  SetShape(shape);
}

void IParam::SetDisplayText(int value, const char* text) {
  DisplayText entry;
  entry.value = value;
  CopyBounded(entry.text, text, kParamTextSize);
  DisplayTexts.Add(entry);
}

void IParam::SetShape(double shape) {
  if (shape != 0.0) Shape = shape;
}

void IParam::SetPlainValue(double value) {
  // A NaN passes both limits; stored, it would be saved with the project and read back for good.
  if (std::isnan(value)) return;
  if (value < Min) value = Min;
  if (value > Max) value = Max;
  Value = value;
}

void IParam::SetNormalized(double normalized) {
  // A host or a stored file may hand over anything; outside 0..1 the shaped mapping would leave
  // the range (and NaN would poison the value for good).
  if (std::isnan(normalized)) return;
  if (normalized < 0.0) normalized = 0.0;
  if (normalized > 1.0) normalized = 1.0;
  double value = Min + std::pow(normalized, Shape) * (Max - Min);
  if (ValueKind != kTypeDouble) {
    // Multiples of the step counted from 0, not from Min; halves round upwards.
    value = std::floor(value / Step + 0.5) * Step;
  }
  Value = value < Max ? value : Max;
}

double IParam::GetNormalized() const { return GetNormalized(Value); }

double IParam::GetNormalized(double plainValue) const {
  if (Max == Min) return 0.0;
  if (plainValue < Min) plainValue = Min;
  if (plainValue > Max) plainValue = Max;
  return std::pow((plainValue - Min) / (Max - Min), 1.0 / Shape);
}

const IParam::DisplayText* IParam::FindDisplayText(double value) const {
  int key = 0;
  if (!TruncateToInt(value, &key)) return nullptr;
  for (int i = 0; i < DisplayTexts.GetSize(); ++i) {
    if (DisplayTexts.Get()[i].value == key) return &DisplayTexts.Get()[i];
  }
  return nullptr;
}

void IParam::GetDisplayForHost(double value, bool normalized, char* out,
                               bool withDisplayText) const {
  if (normalized) value = Min + std::pow(value, Shape) * (Max - Min);
  if (withDisplayText) {
    const DisplayText* entry = FindDisplayText(value);
    if (entry && entry->text[0]) {
      CopyBounded(out, entry->text, kParamTextSize);
      return;
    }
  }
  if (NegateDisplay) value = -value;
  int whole = 0;
  if (DisplayPrecision == 0 && TruncateToInt(value, &whole)) {
    std::snprintf(out, kParamTextSize, "%d", whole);
  } else {
    // NaN and values beyond int range have no int form; print them as the C library does.
    const double shown = DisplayPrecision == 0 ? std::trunc(value) : value;
    std::snprintf(out, kParamTextSize, "%.*f", DisplayPrecision, shown);
  }
}

const char* IParam::GetDisplayText(int value) const {
  for (int i = 0; i < DisplayTexts.GetSize(); ++i) {
    if (DisplayTexts.Get()[i].value == value) return DisplayTexts.Get()[i].text;
  }
  return "";
}

const char* IParam::GetDisplayTextAtIdx(int idx, int* value) const {
  if (idx < 0 || idx >= DisplayTexts.GetSize()) return "";
  const DisplayText& entry = DisplayTexts.Get()[idx];
  if (value) *value = entry.value;
  return entry.text;
}

bool IParam::MapDisplayText(const char* text, int* value) const {
  for (int i = 0; i < DisplayTexts.GetSize(); ++i) {
    if (std::strcmp(DisplayTexts.Get()[i].text, text) == 0) {
      *value = DisplayTexts.Get()[i].value;
      return true;
    }
  }
  return false;
}

const char* IParam::GetLabelForHost() const {
  const DisplayText* entry = FindDisplayText(Value);
  return entry && entry->text[0] ? "" : Label;
}

void IParam::GetBounds(double* minValue, double* maxValue) const {
  *minValue = Min;
  *maxValue = Max;
}

double IParam::DBToAmp() const { return std::exp(Value * kDecibelToAmpFactor); }

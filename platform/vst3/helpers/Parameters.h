// The parameter objects an edit controller publishes: a plain normalised parameter, a range
// parameter with plain minimum and maximum, a list parameter with one text per value, and the
// container that owns them and finds them by identifier. Main thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FObject.h"
#include "vst3_controller.h"

namespace Steinberg {
namespace Vst {

// value (0 to 1) as one of stepCount + 1 discrete values, and back.
inline int32 FromNormalized(ParamValue value, int32 stepCount) {
  const int32 discrete = static_cast<int32>(value * (stepCount + 1));
  return discrete < stepCount ? discrete : stepCount;
}
inline ParamValue ToNormalized(int32 discrete, int32 stepCount) {
  return stepCount > 0 ? static_cast<ParamValue>(discrete) / stepCount : 0.0;
}

class Parameter : public FObject {
 public:
  // title, units and shortTitle are copied (null counts as empty); the value starts at the
  // default.
  Parameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
            ParamValue defaultValueNormalized = 0.0, int32 stepCount = 0,
            int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
            const TChar* shortTitle = nullptr);
  VST3_OBJECT_METHODS(Parameter, FObject)

  const ParameterInfo& getInfo() const { return Info; }
  void setUnitID(UnitID unit) { Info.unitId = unit; }
  int32 getPrecision() const { return Precision; }
  void setPrecision(int32 precision) { Precision = precision; }

  // Limits value to 0..1 (NaN is refused); whether the value changed.
  virtual bool setNormalized(ParamValue value);
  virtual ParamValue getNormalized() const { return ValueNormalized; }
  // Display text of a normalised value: "On" / "Off" with one step, else the number.
  virtual void toString(ParamValue valueNormalized, String128 string) const;
  // The normalised value a text stands for; false when it stands for none.
  virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
  virtual ParamValue toPlain(ParamValue valueNormalized) const { return valueNormalized; }
  virtual ParamValue toNormalized(ParamValue plainValue) const { return plainValue; }

 protected:
  ParameterInfo Info;
  ParamValue ValueNormalized = 0.0;
  int32 Precision = 4;
};

// A parameter whose plain values run from a minimum to a maximum, continuously (step count 0)
// or in stepCount steps.
class RangeParameter : public Parameter {
 public:
  RangeParameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
                 ParamValue minPlain = 0.0, ParamValue maxPlain = 1.0,
                 ParamValue defaultValuePlain = 0.0, int32 stepCount = 0,
                 int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
                 const TChar* shortTitle = nullptr);
  VST3_OBJECT_METHODS(RangeParameter, Parameter)

  ParamValue getMin() const { return MinPlain; }
  ParamValue getMax() const { return MaxPlain; }
  // The plain value with the precision's decimals (an integer with steps).
  void toString(ParamValue valueNormalized, String128 string) const override;
  // A plain number, limited to the range.
  bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
  ParamValue toPlain(ParamValue valueNormalized) const override;
  ParamValue toNormalized(ParamValue plainValue) const override;

 private:
  ParamValue MinPlain;
  ParamValue MaxPlain;
};

// A parameter with one text per value; each appended text adds a step.
class StringListParameter : public Parameter {
 public:
  StringListParameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
                      int32 flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                      UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);
  VST3_OBJECT_METHODS(StringListParameter, Parameter)

  // Appends a value with this text (copied, at most 127 units); false when memory runs out.
  bool appendString(const TChar* text);
  int32 getStringCount() const { return static_cast<int32>(Strings.size()); }
  void toString(ParamValue valueNormalized, String128 string) const override;
  // The value whose text equals string exactly.
  bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
  ParamValue toPlain(ParamValue valueNormalized) const override;
  ParamValue toNormalized(ParamValue plainValue) const override;

 private:
  std::vector<std::u16string> Strings;
};

// The published parameters in order of addition, found by index or identifier.
class ParameterContainer {
 public:
  // Takes over the caller's reference to parameter; null (and the parameter released) when it
  // cannot be added, also for an identifier already present.
  Parameter* addParameter(Parameter* parameter);
  int32 getParameterCount() const { return static_cast<int32>(Params.size()); }
  Parameter* getParameterByIndex(int32 index) const;
  Parameter* getParameter(ParamID tag) const;
  void removeAll();

 private:
  std::vector<IPtr<Parameter>> Params;
  std::map<ParamID, size_t> IndexOfTag;
};

}  // namespace Vst
}  // namespace Steinberg

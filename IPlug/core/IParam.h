// One automatable parameter: its kind, plain value and range, the shaped mapping to the
// normalised 0..1 scale that hosts and controls use, and the texts hosts display.
#pragma once

#include "BoundedText.h"
#include "WDL_HeapBuf.h"

class IParam {
 public:
  // Kind of value; only the first initialiser called sets it.
  enum EValueKind { kTypeNone = 0, kTypeBool = 1, kTypeInt = 2, kTypeEnum = 3, kTypeDouble = 4 };

  // One entry of the value-to-text table.
  struct DisplayText {
    int value;
    char text[kParamTextSize];
  };

  IParam();
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  // Initialisers; names, labels and groups are cut to fit their fields. Main thread.
  void InitBool(const char* name, bool defaultValue, const char* label = "",
                const char* group = "");
  void InitEnum(const char* name, int defaultValue, int count, const char* label = "",
                const char* group = "");
  void InitInt(const char* name, int defaultValue, int minValue, int maxValue,
               const char* label = "", const char* group = "");
  void InitDouble(const char* name, double defaultValue, double minValue, double maxValue,
                  double step, const char* label = "", const char* group = "", double shape = 1.0);

  // Appends an entry to the value-to-text table (text cut to fit). Main thread.
  void SetDisplayText(int value, const char* text);
  // Exponent of the normalised scale; 0 is ignored. Main thread.
  void SetShape(double shape);

  // Plain value, limited to [Min, Max]. Any thread, under the instance mutex.
  void SetPlainValue(double value);
  double GetPlainValue() const { return Value; }
  // Sets the plain value from a normalised one (limited to 0..1, NaN ignored): shaped, rounded to
  // the step for every kind but double, and limited to Max. Any thread, under the instance mutex.
  void SetNormalized(double normalized);
  // Normalised form of the plain value, 0 when the range is empty. Any thread.
  double GetNormalized() const;
  // Normalised form of a plain value, which is first limited to the range.
  double GetNormalized(double plainValue) const;

  // Writes the host display text of value (plain, or normalised when normalized) into out, which
  // holds kParamTextSize characters. Any thread.
  void GetDisplayForHost(double value, bool normalized, char* out,
                         bool withDisplayText = true) const;
  // Text of the first table entry for value, "" when none.
  const char* GetDisplayText(int value) const;
  int GetNDisplayTexts() const { return DisplayTexts.GetSize(); }
  // Text of table entry idx and, when value is not null, its value; "" outside the table.
  const char* GetDisplayTextAtIdx(int idx, int* value = nullptr) const;
  // Finds the first entry whose text equals text exactly; false when none does.
  bool MapDisplayText(const char* text, int* value) const;

  const char* GetNameForHost() const { return Name; }
  // "" when the value has a non-empty display text (the text says it all), else the unit label.
  const char* GetLabelForHost() const;
  const char* GetParamGroupForHost() const { return Group; }
  void GetBounds(double* minValue, double* maxValue) const;
  // The plain value read as decibels, as an amplitude factor.
  double DBToAmp() const;

  EValueKind GetValueKind() const { return ValueKind; }
  double GetDefaultValue() const { return Default; }
  double GetStepSize() const { return Step; }
  double GetShapeExponent() const { return Shape; }
  int GetDisplayPrecision() const { return DisplayPrecision; }
  bool IsDisplayNegated() const { return NegateDisplay; }
  bool IsAutomatable() const { return CanAutomate; }
  bool IsMetaParam() const { return IsMeta; }
  void SetDisplayNegated(bool negated) { NegateDisplay = negated; }
  void SetAutomatable(bool automatable) { CanAutomate = automatable; }
  void SetMetaParam(bool meta) { IsMeta = meta; }

 private:
  void SetKindIfUnset(EValueKind kind);
  void SetTexts(const char* name, const char* label, const char* group);
  const DisplayText* FindDisplayText(double value) const;

  EValueKind ValueKind = kTypeNone;
  double Value = 0.0;
  double Min = 0.0;
  double Max = 1.0;
  double Step = 1.0;
  double Shape = 1.0;
  double Default = 0.0;
  int DisplayPrecision = 0;
  char Name[kParamTextSize] = {};
  char Label[kParamTextSize] = {};
  char Group[kParamTextSize] = {};
  bool NegateDisplay = false;
  bool CanAutomate = true;
  bool IsMeta = false;
  WDL_TypedBuf<DisplayText> DisplayTexts;
};

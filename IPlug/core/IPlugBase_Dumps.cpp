// Developer dumps of IPlugBase: the current values or the presets' state chunks as lines of
// source code that a plug-in's constructor can paste in (MakePresetFromNamedParams and
// MakePresetFromBlob calls). Every line ends with a line feed on every platform.
#include <charconv>
#include <cmath>
#include <system_error>

#include "Base64.h"
#include "BinaryFile.h"
#include "IPlugBase.h"

namespace {
// Room for any finite double with six decimals: 309 integer digits, sign, point and decimals.
constexpr int kValueTextMax = 320;

// The value as source text with `decimals` decimals; the host's locale never turns the point into
// a comma, which would not compile.
bool AppendFixed(WDL_String* text, double value, int decimals) {
  char digits[kValueTextMax];
  const std::to_chars_result written =
      std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return false;
  *written.ptr = '\0';
  return text->Append(digits);
}

bool AppendValueText(WDL_String* text, const IParam& param) {
  const double value = param.GetPlainValue();
  switch (param.GetValueKind()) {
    case IParam::kTypeBool:
      return text->Append(value >= 0.5 ? "true" : "false");
    case IParam::kTypeInt:
    case IParam::kTypeEnum:
      // Truncated toward zero; adding 0 turns a negative zero into 0.
      return AppendFixed(text, std::trunc(value) + 0.0, 0);
    default:
      return AppendFixed(text, value, 6);
  }
}

bool AppendBlobLine(WDL_String* text, const char* name, const ByteChunk& chunk) {
  WDL_String base64;
  return EncodeBase64(chunk.GetData(), chunk.GetSize(), &base64) &&
         text->Append("MakePresetFromBlob(\"") && text->Append(name) && text->Append("\", \"") &&
         text->Append(base64.Get()) && text->Append("\", ") &&
         text->AppendFormatted(16, "%d", chunk.GetSize()) && text->Append(");\n");
}

// A text that could not be built whole is not written at all.
void WriteText(const char* fileName, bool built, const WDL_String& text) {
  if (built) WriteBinaryFile(fileName, text.Get(), text.GetLength());
}
}  // namespace

void IPlugBase::DumpPresetSrcCode(const char* fileName, const char** paramEnumNames) {
  WDL_String text;
  bool built;
  {
    WDL_MutexLock lock(&InstanceMutex);
    built = text.SetFormatted(64, "  MakePresetFromNamedParams(\"name\", %d", GetParamCount());
    for (int i = 0; i < GetParamCount() && built; ++i) {
      built = text.Append(",\n    ") && text.Append(paramEnumNames[i]) && text.Append(", ") &&
              AppendValueText(&text, *GetParamAt(i));
    }
    built = built && text.Append(");\n");
  }
  WriteText(fileName, built, text);
}

void IPlugBase::DumpPresetBlob(const char* fileName) {
  WDL_String text;
  bool built;
  {
    WDL_MutexLock lock(&InstanceMutex);
    const IPreset* preset = Presets.Get(CurrentPresetIndex);
    const ByteChunk none;
    built = AppendBlobLine(&text, "name", preset ? preset->Chunk : none);
  }
  WriteText(fileName, built, text);
}

void IPlugBase::DumpBankBlob(const char* fileName) {
  WDL_String text;
  bool built = true;
  {
    WDL_MutexLock lock(&InstanceMutex);
    for (int i = 0; i < GetPresetCount() && built; ++i) {
      const IPreset* preset = Presets.Get(i);
      built = AppendBlobLine(&text, preset->PresetName, preset->Chunk);
    }
  }
  WriteText(fileName, built, text);
}

// The preset commands of the editor: loading and saving preset files through the editor's file
// selectors, the factory items of the preset menu and the arrows, and stepping between them.
// Every method runs inside OnParamChange, under the instance mutex, on the main thread.
#include "Vantorel_presetsengine.h"

#include <cmath>

#include "BinaryFile.h"
#include "IFileSelectorControl.h"
#include "IGraphics.h"
#include "ITextControl.h"
#include "Vantorel.h"
#include "Vantorel_presetfile.h"

namespace vantorel_presets {

const char* const kFactoryItems[kLastFactoryItem] = {
    "Factory/WLCM - The Hall Of Flame.vantorelpreset", "Factory/SFX - Beach Bonfire.vantorelpreset",
    "Factory/SFX - Firewall.vantorelpreset",           "Factory/SFX - Frying Pan A.vantorelpreset",
    "Factory/SFX - Frying Pan B.vantorelpreset",       "Factory/SFX - Jet Turbine.vantorelpreset",
};

int FactoryItemNumber(double presetSelector) {
  if (std::isnan(presetSelector)) return 0;
  // The parameter's own range keeps the conversion to int defined.
  const double limited = std::fmin(std::fmax(presetSelector, -1.0), 10000.0);
  return static_cast<int>(limited + 0.5);
}

std::string LibraryFolder(const std::string& base, bool backslashes) {
  if (base.empty()) return "";
  std::string folder = base + kLibraryBelowBase;
  if (backslashes) {
    for (char& c : folder)
      if (c == '/') c = '\\';
  }
  return folder;
}

std::string FactoryItemPath(const std::string& base, int number) {
  if (base.empty()) return "";
  std::string path = base + kLibraryBelowBase + "/";
  if (number >= kFirstFactoryItem && number <= kLastFactoryItem) path += kFactoryItems[number - 1];
  return path;
}

bool ReadPresetFile(const std::string& path, std::string* contents) {
  ByteChunk file;
  if (!ReadBinaryFile(path.c_str(), &file, kMaxFileBytes)) return false;
  contents->assign(reinterpret_cast<const char*>(file.GetData()),
                   static_cast<size_t>(file.GetSize()));
  return true;
}

bool WritePresetFile(const std::string& path, const std::string& text) {
  // The text is one line without a line feed: binary mode writes it as on every platform.
  return WriteBinaryFile(path.c_str(), text.data(), static_cast<int>(text.size()));
}

}  // namespace vantorel_presets

using namespace vantorel_presets;

namespace {

std::string LastFileOf(const IFileSelectorControl* selector) {
  WDL_String path;
  if (selector) selector->GetLastSelectedFileForPlug(&path);
  return path.Get();
}

}  // namespace

void Vantorel::TAPresetSave() {
  const std::string path = LastFileOf(SaveSelector);
  double values[kNumElements];
  for (int i = 0; i < kNumElements; ++i) values[i] = PlainValue(kElements[i].ParamIdx);
  // The name bar names the file only once it holds the preset.
  if (!WritePresetFile(path, FormatPresetFile(values))) return;
  const std::string name = DisplayName(path, PlatformDialect());
  if (!name.empty() && PresetNameBar) PresetNameBar->SetTextFromPlug(name.c_str());
}

void Vantorel::TAPresetLoad() {
  const std::string path = LastFileOf(LoadSelector);
  std::string contents;
  if (!ReadPresetFile(path, &contents)) return;
  const PresetDialect dialect = PlatformDialect();
  const std::string line = LastLine(contents, dialect);
  if (line.empty()) return;
  const PresetLine parsed = ParsePresetLine(line, dialect);
  for (int i = 0; i < kNumElements; ++i) {
    if (parsed.Found[i]) ApplyPresetValue(kElements[i].ParamIdx, parsed.Values[i]);
  }
  if (PresetNameBar) PresetNameBar->SetTextFromPlug(DisplayName(path, PlatformDialect()).c_str());
}

// The value is limited by the parameter, the engine and the knob each; neither the host nor
// OnParamChange hears of it. The front-end does: what it keeps for the parameter (a host's ramp
// under way) must not land on the loaded value.
void Vantorel::ApplyPresetValue(int paramIdx, double value) {
  OnParamValueSet(paramIdx);
  GetParamAt(paramIdx)->SetPlainValue(value);
  gen_exported::setparameter(EngineState, paramIdx, value, nullptr);
  if (IGraphics* graphics = GetGraphics()) graphics->SetParameterFromPlug(paramIdx, value, true);
}

void Vantorel::TAPresetAssignFactoryItem() {
  const int number = FactoryItemNumber(PlainValue(kPresetSelector));
  const std::string path = FactoryItemPath(TARetrieveSystemPath(), number);
  if (LoadSelector) LoadSelector->SetLastSelectedFileFromPlug(path.c_str());
}

void Vantorel::TAPresetBackward() { StepPresetSelector(-1); }
void Vantorel::TAPresetForward() { StepPresetSelector(+1); }

// The parameter keeps to its range; the engine is handed the step as it is and limits it itself.
void Vantorel::StepPresetSelector(int step) {
  const double stepped = PlainValue(kPresetSelector) + step;
  GetParamAt(kPresetSelector)->SetPlainValue(stepped);
  gen_exported::setparameter(EngineState, kPresetSelector, stepped, nullptr);
}

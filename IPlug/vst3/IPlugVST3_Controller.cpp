// The controller calls of the VST3 front-end that read and write the plug-in's own parameters,
// and the editor's view. The published parameter objects answer the rest (EditController).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "IPlugVST3.h"
#include "IPlugVST3View.h"
#include "UString.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

IParam* IPlugVST3::PlugParam(ParamID tag) const {
  return tag < static_cast<ParamID>(GetParamCount()) ? GetParamAt(static_cast<int>(tag)) : nullptr;
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID tag) {
  WDL_MutexLock lock(&InstanceMutex);
  if (tag == kBypassParamID) return IsBypassed ? 1.0 : 0.0;
  const IParam* param = PlugParam(tag);
  return param ? param->GetNormalized() : 0.0;
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID tag, ParamValue value) {
  WDL_MutexLock lock(&InstanceMutex);
  IParam* param = PlugParam(tag);
  if (!param || !std::isfinite(value)) return kResultFalse;
  param->SetNormalized(value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value));
  return kResultOk;
}

ParamValue PLUGIN_API IPlugVST3::plainParamToNormalized(ParamID tag, ParamValue plainValue) {
  WDL_MutexLock lock(&InstanceMutex);
  const IParam* param = PlugParam(tag);
  return param ? param->GetNormalized(plainValue) : plainValue;
}

tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                    String128 string) {
  WDL_MutexLock lock(&InstanceMutex);
  if (!string || !std::isfinite(valueNormalized)) return kResultFalse;
  if (valueNormalized < 0.0) valueNormalized = 0.0;
  if (valueNormalized > 1.0) valueNormalized = 1.0;
  char text[kParamTextSize];
  if (tag == kPresetParamID) {
    // The number a text names the program by (getParamValueByString), not the normalised value.
    const int preset = PresetOfValue(valueNormalized);
    if (preset < 0) return kResultFalse;
    std::snprintf(text, sizeof(text), "%d", preset);
    UString(string, 128).fromAscii(text);
    return kResultOk;
  }
  const IParam* param = PlugParam(tag);
  if (!param) return kResultFalse;
  param->GetDisplayForHost(valueNormalized, true, text, true);
  UString(string, 128).fromAscii(text);
  return kResultOk;
}

namespace {

constexpr int32 kHostTextSize = 128;  // a String128, terminator included

// The whole number a host's text holds, with blanks around it allowed; false for any other text.
bool WholeNumberOf(const TChar* string, long long* number) {
  char text[kHostTextSize];
  UString(const_cast<TChar*>(string), kHostTextSize).toAscii(text, kHostTextSize);
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *number = value;
  return true;
}

}  // namespace

tresult PLUGIN_API IPlugVST3::getParamValueByString(ParamID tag, TChar* string,
                                                    ParamValue& valueNormalized) {
  if (tag != kPresetParamID) {
    return SingleComponentEffect::getParamValueByString(tag, string, valueNormalized);
  }
  WDL_MutexLock lock(&InstanceMutex);
  // The published parameter would take the text's number itself for the normalised value (7,
  // 120, 1e308): the text names a program instead, as process reads the value back.
  long long program = 0;
  const int nPresets = GetPresetCount();
  if (!string || !WholeNumberOf(string, &program) || program < 0 || program >= nPresets) {
    return kResultFalse;
  }
  valueNormalized = ValueOfPreset(static_cast<int>(program));
  return kResultOk;
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name) {
  if (!name || std::strcmp(name, "editor") != 0) return nullptr;
  auto* view = new (std::nothrow) IPlugVST3View(this);
  if (!view) return nullptr;
  if (!OpenViews.Add(view)) {
    view->release();  // leaves the list it never entered and releases this object
    return nullptr;
  }
  return view;
}

void IPlugVST3::ForgetView(IPlugVST3View* view) {
  for (int i = 0; i < OpenViews.GetSize(); ++i) {
    if (OpenViews.Get()[i] != view) continue;
    IPlugVST3View** views = OpenViews.Get();
    std::memmove(views + i, views + i + 1, sizeof(*views) * (OpenViews.GetSize() - i - 1));
    OpenViews.Resize(OpenViews.GetSize() - 1);
    return;
  }
}

// Units and the program list of the VST3 front-end: one unit per parameter group under the root
// unit, and the host presets as the 'prst' program list.
#include "IPlugVST3.h"
#include "UString.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

int32 PLUGIN_API IPlugVST3::getUnitCount() {
  WDL_MutexLock lock(&InstanceMutex);
  return ParamGroups.GetSize() + 1;
}

tresult PLUGIN_API IPlugVST3::getUnitInfo(int32 unitIndex, UnitInfo& info) {
  WDL_MutexLock lock(&InstanceMutex);
  if (unitIndex == 0) {
    info.id = kRootUnitId;
    info.parentUnitId = kNoParentUnitId;
    UString(info.name, 128).fromAscii("Root Unit");
  } else if (unitIndex >= 1 && unitIndex <= ParamGroups.GetSize()) {
    info.id = unitIndex;
    info.parentUnitId = kRootUnitId;
    UString(info.name, 128).fromAscii(ParamGroups.Get(unitIndex - 1));
  } else {
    return kResultFalse;
  }
  info.programListId = kNoProgramListId;
  return kResultOk;
}

int IPlugVST3::PresetOfValue(ParamValue normalized) const {
  const int nPresets = GetPresetCount();
  if (nPresets <= 0 || !(normalized >= 0.0) || normalized >= 1.0) return -1;
  // A host computes program p's value as p / presets, in single or double precision, and
  // p / presets * presets can fall just short of p: a small part of a step is taken as rounding.
  constexpr double kRounding = 1e-4;
  const int preset = static_cast<int>(normalized * nPresets + kRounding);
  return preset < nPresets ? preset : nPresets - 1;
}

ParamValue IPlugVST3::ValueOfPreset(int idx) const {
  return static_cast<ParamValue>(idx) / GetPresetCount();
}

tresult PLUGIN_API IPlugVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info) {
  if (listIndex != 0) return kResultFalse;
  WDL_MutexLock lock(&InstanceMutex);
  info.id = static_cast<ProgramListID>(kPresetParamID);
  UString(info.name, 128).fromAscii("Factory Presets");
  info.programCount = GetPresetCount();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramName(ProgramListID listId, int32 programIndex,
                                             String128 name) {
  if (listId != static_cast<ProgramListID>(kPresetParamID) || !name) return kResultFalse;
  WDL_MutexLock lock(&InstanceMutex);
  UString(name, 128).fromAscii(GetPresetName(programIndex));
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramInfo(ProgramListID, int32, CString, String128) {
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::hasProgramPitchNames(ProgramListID, int32) { return kNotImplemented; }

tresult PLUGIN_API IPlugVST3::getProgramPitchName(ProgramListID, int32, int16, String128) {
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::selectUnit(UnitID) { return kNotImplemented; }

tresult PLUGIN_API IPlugVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) {
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::setUnitProgramData(int32, int32, IBStream*) {
  return kNotImplemented;
}

// The view component through which older hosts open an editor inside their own window. This
// system offers no such editor: the create call asks the editor for the in-window form, which no
// back-end here provides, so no editor opens and the host is handed a null control.
#include <ComponentCallBlock.h>

#include <new>

#include "IGraphics.h"
#include "IPlugAU.h"

namespace {

// Whether unit is an instance of the audio unit this view component belongs to: same subtype
// and manufacturer, and not a view. Only then is its storage one of our plug-in objects.
bool IsOurUnit(ComponentInstance view, AudioUnit unit) {
  ComponentDescription ours = {}, theirs = {};
  if (GetComponentInfo(reinterpret_cast<Component>(view), &ours, nullptr, nullptr, nullptr) ||
      GetComponentInfo(reinterpret_cast<Component>(unit), &theirs, nullptr, nullptr, nullptr)) {
    return false;
  }
  return theirs.componentType != kAudioUnitCarbonViewComponentType &&
         theirs.componentSubType == ours.componentSubType &&
         theirs.componentManufacturer == ours.componentManufacturer;
}

ComponentResult CreateView(IPlugAU::CarbonViewRecord* record, ComponentParameters* params) {
  if (ComponentCallArgCount(params) < 6) return paramErr;
  const AudioUnit editedUnit = ComponentCallArg<AudioUnit>(params, 0);
  if (!editedUnit || !IsOurUnit(record->ViewInstance, editedUnit)) return badComponentSelector;
  WindowRef window = ComponentCallArg<WindowRef>(params, 1);
  ControlRef parentControl = ComponentCallArg<ControlRef>(params, 2);
  ControlRef* controlOut = ComponentCallArg<ControlRef*>(params, 5);
  record->EditedUnit = editedUnit;
  record->Plug = static_cast<IPlugAU*>(static_cast<void*>(GetComponentInstanceStorage(editedUnit)));
  IGraphics* graphics = record->Plug ? record->Plug->GetGraphics() : nullptr;
  if (!graphics) return badComponentSelector;
  void* control = graphics->OpenWindow(window, parentControl, 0, 0);
  record->OpenedEditor = control != nullptr;
  if (controlOut) *controlOut = static_cast<ControlRef>(control);
  return noErr;
}

bool UnitStillOpen(const IPlugAU::CarbonViewRecord& record) {
  // The instance is looked up before its storage is read: a closed one is no longer ours.
  return record.Plug && IsOurUnit(record.ViewInstance, record.EditedUnit) &&
         GetComponentInstanceStorage(record.EditedUnit) ==
             static_cast<Handle>(static_cast<void*>(record.Plug));
}

void CloseView(IPlugAU::CarbonViewRecord* record) {
  // Only an editor this view opened is closed (the host may have opened the Cocoa editor of the
  // same unit), and only while the unit is still open with the same plug-in: the host may have
  // closed it before the view.
  if (record->OpenedEditor && UnitStillOpen(*record) && record->Plug->GetGraphics()) {
    record->Plug->GetGraphics()->CloseWindow();
  }
  delete record;
}

}  // namespace

ComponentResult IPlugAU::IPlugAUCarbonViewEntry(ComponentParameters* params, void* view) {
  auto* record = static_cast<CarbonViewRecord*>(view);
  switch (params->what) {
    case kComponentOpenSelect: {
      const ComponentInstance instance = ComponentCallArg<ComponentInstance>(params, 0);
      auto* opened = new (std::nothrow) CarbonViewRecord;
      if (!opened) return memFullErr;
      opened->ViewInstance = instance;
      SetComponentInstanceStorage(instance, static_cast<Handle>(static_cast<void*>(opened)));
      return noErr;
    }
    case kComponentCloseSelect:
      if (record) CloseView(record);
      return noErr;
    case kAudioUnitCarbonViewCreateSelect:
      if (!record) return badComponentSelector;
      return CreateView(record, params);
    default:
      return badComponentSelector;
  }
}

// The edit controller's common part: the published parameters, the host's component handler and
// the answers a controller gives over its parameter objects. Main thread.
#pragma once

#include "ComponentBase.h"
#include "Parameters.h"
#include "vst3_controller.h"

namespace Steinberg {
namespace Vst {

// IEditController whose state calls lead to setControllerState and getControllerState, so that an
// object that is also a component (whose IComponent has calls of the same names) can answer each
// interface's state calls on their own.
class EditControllerStateCalls : public IEditController {
 public:
  tresult PLUGIN_API setState(IBStream* state) final { return setControllerState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return getControllerState(state); }

 protected:
  virtual tresult setControllerState(IBStream* state) = 0;
  virtual tresult getControllerState(IBStream* state) = 0;
};

class EditController : public ComponentBase,
                       public EditControllerStateCalls,
                       public IEditController2 {
 public:
  VST3_OBJECT_METHODS(EditController, ComponentBase)
  VST3_REFCOUNT_METHODS(ComponentBase)
  // IEditController and IEditController2, then ComponentBase's.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;

  tresult PLUGIN_API initialize(FUnknown* context) override;
  // Drops the parameters and the component handler, then ComponentBase's terminate.
  tresult PLUGIN_API terminate() override;

  // ---- IEditController, answered over the parameter objects ----
  tresult PLUGIN_API setComponentState(IBStream*) override { return kNotImplemented; }
  int32 PLUGIN_API getParameterCount() override { return parameters.getParameterCount(); }
  tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                           String128 string) override;
  tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string,
                                           ParamValue& valueNormalized) override;
  // The value unchanged for an identifier that is no parameter.
  ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) override;
  // 0 for an identifier that is no parameter.
  ParamValue PLUGIN_API getParamNormalized(ParamID tag) override;
  tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
  // Keeps the handler (a reference added) in place of the previous one; null drops it.
  tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
  IPlugView* PLUGIN_API createView(FIDString) override { return nullptr; }

  // ---- IEditController2 ----
  tresult PLUGIN_API setKnobMode(KnobMode mode) override;
  tresult PLUGIN_API openHelp(TBool) override { return kResultFalse; }
  tresult PLUGIN_API openAboutBox(TBool) override { return kResultFalse; }

  // ---- edits told to the host; kResultFalse without a component handler ----
  tresult beginEdit(ParamID tag);
  tresult performEdit(ParamID tag, ParamValue valueNormalized);
  tresult endEdit(ParamID tag);

  Parameter* getParameterObject(ParamID tag) const { return parameters.getParameter(tag); }
  IComponentHandler* getComponentHandler() const { return ComponentHandler.get(); }
  KnobMode getKnobMode() const { return HostKnobMode; }

 protected:
  tresult setControllerState(IBStream*) override { return kNotImplemented; }
  tresult getControllerState(IBStream*) override { return kNotImplemented; }

  ParameterContainer parameters;

 private:
  IPtr<IComponentHandler> ComponentHandler;
  KnobMode HostKnobMode = kCircularMode;
};

}  // namespace Vst
}  // namespace Steinberg

/*
 * Answers the host's questions about parameters and passes edits made in the user interface back
 * to it. Most calls look a parameter up by its tag and let it do the conversion or store the
 * value. The edit calls go the other way, to the handler given to setComponentHandler.
 */
#include "EditController.h"

namespace Steinberg {
namespace Vst {

tresult PLUGIN_API EditController::queryInterface(const TUID _iid, void** obj) {
  if (!obj || !_iid) return kInvalidArgument;
  if (iidEqual(_iid, IEditController::iid)) return answer(static_cast<IEditController*>(this), obj);
  if (iidEqual(_iid, IEditController2::iid)) {
    return answer(static_cast<IEditController2*>(this), obj);
  }
  return ComponentBase::queryInterface(_iid, obj);
}

tresult PLUGIN_API EditController::initialize(FUnknown* context) {
  return ComponentBase::initialize(context);
}

tresult PLUGIN_API EditController::terminate() {
  // Parameters and handler go before the base class drops the peer and the host context. From here
  // on the edit calls answer kResultFalse until a new handler is set.
  parameters.removeAll();
  ComponentHandler.reset();
  return ComponentBase::terminate();
}

// Takes a position in the parameter list, unlike the calls below, which take a tag.
tresult PLUGIN_API EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info) {
  const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
  if (!parameter) return kResultFalse;
  info = parameter->getInfo();
  return kResultOk;
}

tresult PLUGIN_API EditController::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                         String128 string) {
  const Parameter* parameter = getParameterObject(tag);
  if (!parameter || !string) return kResultFalse;
  parameter->toString(valueNormalized, string);
  return kResultOk;
}

tresult PLUGIN_API EditController::getParamValueByString(ParamID tag, TChar* string,
                                                         ParamValue& valueNormalized) {
  const Parameter* parameter = getParameterObject(tag);
  if (!parameter || !parameter->fromString(string, valueNormalized)) return kResultFalse;
  return kResultOk;
}

ParamValue PLUGIN_API EditController::normalizedParamToPlain(ParamID tag,
                                                             ParamValue valueNormalized) {
  const Parameter* parameter = getParameterObject(tag);
  // An unknown tag returns the value unchanged, so a caller cannot tell it from a parameter whose
  // plain and normalized values agree.
  return parameter ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API EditController::plainParamToNormalized(ParamID tag, ParamValue plainValue) {
  const Parameter* parameter = getParameterObject(tag);
  return parameter ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API EditController::getParamNormalized(ParamID tag) {
  const Parameter* parameter = getParameterObject(tag);
  // An unknown tag reads as 0.0, the same as a parameter that stands at zero.
  return parameter ? parameter->getNormalized() : 0.0;
}

// Stores the value without telling the host. performEdit does the reverse: it tells the host and
// leaves the stored value alone, so an edit from the user interface needs both calls.
tresult PLUGIN_API EditController::setParamNormalized(ParamID tag, ParamValue value) {
  Parameter* parameter = getParameterObject(tag);
  if (!parameter) return kResultFalse;
  parameter->setNormalized(value);
  return kResultOk;
}

tresult PLUGIN_API EditController::setComponentHandler(IComponentHandler* handler) {
  ComponentHandler = handler;
  return kResultOk;
}

tresult PLUGIN_API EditController::setKnobMode(KnobMode mode) {
  // The range test relies on the modes being numbered in sequence from kCircularMode to
  // kLinearMode. A refused mode leaves the earlier one in place.
  if (mode < kCircularMode || mode > kLinearMode) return kInvalidArgument;
  HostKnobMode = mode;
  return kResultOk;
}

// Opens an edit of one parameter. The host expects beginEdit, then any number of performEdit
// calls, then endEdit with the same tag, so that it can treat them as a single gesture.
tresult EditController::beginEdit(ParamID tag) {
  return ComponentHandler ? ComponentHandler->beginEdit(tag) : kResultFalse;
}

tresult EditController::performEdit(ParamID tag, ParamValue valueNormalized) {
  return ComponentHandler ? ComponentHandler->performEdit(tag, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID tag) {
  return ComponentHandler ? ComponentHandler->endEdit(tag) : kResultFalse;
}

}  // namespace Vst
}  // namespace Steinberg

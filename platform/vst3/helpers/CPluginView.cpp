/*
 * Records what the host tells an editor view: its rectangle, parent window and frame. onSize
 * replaces the rectangle that getSize reports, while attached and removed set and clear the window
 * that isAttached tests.
 */
#include "CPluginView.h"

namespace Steinberg {

CPluginView::CPluginView(const ViewRect* rect) : Rect(rect ? *rect : ViewRect{0, 0, 0, 0}) {}

tresult PLUGIN_API CPluginView::queryInterface(const TUID _iid, void** obj) {
  if (!obj || !_iid) return kInvalidArgument;
  if (iidEqual(_iid, IPlugView::iid)) return answer(static_cast<IPlugView*>(this), obj);
  return FObject::queryInterface(_iid, obj);
}

tresult PLUGIN_API CPluginView::attached(void* parent, FIDString) {
  // A null parent is accepted too, but isAttached() then stays false.
  SystemWindow = parent;
  return kResultOk;
}

tresult PLUGIN_API CPluginView::removed() {
  SystemWindow = nullptr;
  return kResultOk;
}

tresult PLUGIN_API CPluginView::getSize(ViewRect* size) {
  if (!size) return kInvalidArgument;
  *size = Rect;
  return kResultOk;
}

tresult PLUGIN_API CPluginView::onSize(ViewRect* newSize) {
  if (newSize) Rect = *newSize;
  return kResultOk;
}

tresult PLUGIN_API CPluginView::setFrame(IPlugFrame* frame) {
  Frame = frame;
  return kResultOk;
}

}  // namespace Steinberg

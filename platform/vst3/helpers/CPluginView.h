// The common part of an editor view: its rectangle, the host's parent window while attached and
// the host's frame. Subclasses open their window in attached() and close it in removed().
// Main thread.
#pragma once

#include "FObject.h"
#include "vst3_view.h"

namespace Steinberg {

class CPluginView : public FObject, public IPlugView {
 public:
  // rect: the view's size, or an empty one when null.
  explicit CPluginView(const ViewRect* rect = nullptr);
  VST3_OBJECT_METHODS(CPluginView, FObject)
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
  // FUnknown and IPlugView.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;

  tresult PLUGIN_API isPlatformTypeSupported(FIDString) override { return kNotImplemented; }
  // Keeps the parent window.
  tresult PLUGIN_API attached(void* parent, FIDString type) override;
  // Forgets the parent window.
  tresult PLUGIN_API removed() override;
  tresult PLUGIN_API onWheel(float) override { return kResultFalse; }
  tresult PLUGIN_API onKeyDown(char16, int16, int16) override { return kResultFalse; }
  tresult PLUGIN_API onKeyUp(char16, int16, int16) override { return kResultFalse; }
  tresult PLUGIN_API getSize(ViewRect* size) override;
  // Keeps the new rectangle; a null one is ignored.
  tresult PLUGIN_API onSize(ViewRect* newSize) override;
  tresult PLUGIN_API onFocus(TBool) override { return kResultFalse; }
  // Keeps the host's frame (a reference added); null drops it.
  tresult PLUGIN_API setFrame(IPlugFrame* frame) override;
  tresult PLUGIN_API canResize() override { return kResultFalse; }
  tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return kResultFalse; }

  const ViewRect& getRect() const { return Rect; }
  void setRect(const ViewRect& rect) { Rect = rect; }
  void* getSystemWindow() const { return SystemWindow; }
  bool isAttached() const { return SystemWindow != nullptr; }
  IPlugFrame* getFrame() const { return Frame.get(); }

 private:
  ViewRect Rect;
  void* SystemWindow = nullptr;
  IPtr<IPlugFrame> Frame;
};

}  // namespace Steinberg

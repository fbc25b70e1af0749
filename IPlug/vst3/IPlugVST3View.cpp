#include "IPlugVST3View.h"

#include <cstring>
#include <new>

#include "IGraphics.h"
#include "IPlugVST3.h"

using namespace Steinberg;

IPlugVST3View::IPlugVST3View(IPlugVST3* plug) : Plug(plug) { Plug->addRef(); }

IPlugVST3View::~IPlugVST3View() {
  // Else the window would stay in the host's window with its timer running, and every later
  // view would be refused.
  if (Window) removed();
  Plug->ForgetView(this);
  Plug->release();
}

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type) {
  const bool supported = Plug->GetGraphics() && type && std::strcmp(type, kPlatformTypeHWND) == 0;
  return supported ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type) {
  IGraphics* graphics = Plug->GetGraphics();
  if (!graphics || Window || isPlatformTypeSupported(type) != kResultOk) return kResultFalse;
  {
    WDL_MutexLock lock(Plug->GetInstanceMutex());
    // The editor has one window: another view of the same plug-in that has it keeps it.
    if (graphics->GetWindow()) return kResultFalse;
    Window = graphics->OpenWindow(parent);
    if (!Window) return kResultFalse;
  }
  CPluginView::attached(parent, type);
  Plug->OnGUIOpen();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::removed() {
  IGraphics* graphics = Plug->GetGraphics();
  if (graphics && Window) {
    Plug->OnGUIClose();
    WDL_MutexLock lock(Plug->GetInstanceMutex());
    // Gone already when the host destroyed it with its own window.
    if (graphics->GetWindow() == Window) graphics->CloseWindow();
    Window = nullptr;
  }
  return CPluginView::removed();
}

bool IPlugVST3View::HoldsEditorWindow() {
  IGraphics* graphics = Plug->GetGraphics();
  return Window && graphics && graphics->GetWindow() == Window;
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size) {
  const IGraphics* graphics = Plug->GetGraphics();
  if (!graphics) return kResultFalse;
  if (!size) return kInvalidArgument;
  *size = ViewRect{0, 0, graphics->Width(), graphics->Height()};
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize) {
  if (!newSize) return kResultOk;
  CPluginView::onSize(newSize);
  if (ExpectingNewSize) {
    ExpectingNewSize = false;
    Plug->OnWindowResize();
  }
  return kResultOk;
}

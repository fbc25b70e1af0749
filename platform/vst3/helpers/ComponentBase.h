// The part every component and controller shares: the host context from initialize and the
// peer connection of a separate processor and controller. Main thread.
#pragma once

#include "FObject.h"
#include "vst3_factory.h"
#include "vst3_host.h"

namespace Steinberg {
namespace Vst {

// The reference-counting and identity calls of a class that adds interfaces to Base: every
// interface reaches the one count of the object.
#define VST3_REFCOUNT_METHODS(Base)                              \
  uint32 PLUGIN_API addRef() override { return Base::addRef(); } \
  uint32 PLUGIN_API release() override { return Base::release(); }

class ComponentBase : public FObject, public IPluginBase, public IConnectionPoint {
 public:
  VST3_OBJECT_METHODS(ComponentBase, FObject)
  VST3_REFCOUNT_METHODS(FObject)
  // FUnknown, IPluginBase and IConnectionPoint.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;

  // Keeps the host's context (a reference added). Once initialised, every further call answers
  // kResultFalse and keeps the first context, also when that was null, until terminate.
  tresult PLUGIN_API initialize(FUnknown* context) override;
  // Disconnects the peer and drops the host context.
  tresult PLUGIN_API terminate() override;

  // Keeps other as the peer; kResultFalse while a peer is connected.
  tresult PLUGIN_API connect(IConnectionPoint* other) override;
  tresult PLUGIN_API disconnect(IConnectionPoint* other) override;
  // No messages are understood: kResultFalse.
  tresult PLUGIN_API notify(IMessage* message) override;

  FUnknown* getHostContext() const { return HostContext.get(); }
  IConnectionPoint* getPeer() const { return Peer.get(); }
  bool isInitialized() const { return Initialized; }

 private:
  IPtr<FUnknown> HostContext;
  IPtr<IConnectionPoint> Peer;
  bool Initialized = false;
};

}  // namespace Vst
}  // namespace Steinberg

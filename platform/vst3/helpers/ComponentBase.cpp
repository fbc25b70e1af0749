/*
 * Holds the host context and the peer connection for components and controllers. initialize and
 * connect each refuse a second call until terminate, or disconnect for the peer, has cleared the
 * state.
 */
#include "ComponentBase.h"

namespace Steinberg {
namespace Vst {

tresult PLUGIN_API ComponentBase::queryInterface(const TUID _iid, void** obj) {
  if (!obj || !_iid) return kInvalidArgument;
  if (iidEqual(_iid, IPluginBase::iid)) return answer(static_cast<IPluginBase*>(this), obj);
  if (iidEqual(_iid, IConnectionPoint::iid)) {
    return answer(static_cast<IConnectionPoint*>(this), obj);
  }
  return FObject::queryInterface(_iid, obj);
}

tresult PLUGIN_API ComponentBase::initialize(FUnknown* context) {
  if (Initialized) return kResultFalse;
  Initialized = true;
  HostContext = context;
  return kResultOk;
}

tresult PLUGIN_API ComponentBase::terminate() {
  if (Peer) {
    // The local reference keeps the peer alive for the call below. Peer is cleared first, so if
    // the other side calls disconnect on this object in return, it gets kResultFalse and nothing
    // is undone twice.
    IPtr<IConnectionPoint> peer = Peer;
    Peer.reset();
    peer->disconnect(this);
  }
  HostContext.reset();
  Initialized = false;
  return kResultOk;
}

tresult PLUGIN_API ComponentBase::connect(IConnectionPoint* other) {
  if (!other) return kInvalidArgument;
  if (Peer) return kResultFalse;
  Peer = other;
  return kResultOk;
}

tresult PLUGIN_API ComponentBase::disconnect(IConnectionPoint* other) {
  if (!Peer || other != Peer.get()) return kResultFalse;
  Peer.reset();
  return kResultOk;
}

tresult PLUGIN_API ComponentBase::notify(IMessage*) { return kResultFalse; }

}  // namespace Vst
}  // namespace Steinberg

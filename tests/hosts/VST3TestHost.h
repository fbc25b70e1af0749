// A small VST3 host for tests: loads a module as hosts do (a shared library natively, the real
// Vantorel.vst3 through LoadLibrary on Windows, flat or in its bundle folder), calls its exports,
// and offers the host objects a plug-in talks back to: an application context and a component
// handler. It talks to the module through the VST3 interfaces only. Main thread.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "vst3_component.h"
#include "vst3_controller.h"
#include "vst3_factory.h"
#include "vst3_host.h"

namespace vst3_host {

// Where the instrument's module was built: natively the shared library; on Windows relative to
// the test program's folder, the bundle folder and the flat DLL.
constexpr const char* kVantorelModulePath = VANTOREL_VST3_MODULE_PATH;
#if defined(_WIN32)
constexpr const char* kVantorelFlatModulePath = VANTOREL_VST3_FLAT_MODULE_PATH;
#endif

// One reference to a module object; released when replaced or destroyed.
template <class I>
class Ref {
 public:
  Ref() = default;
  // Takes over a reference the caller owns.
  explicit Ref(I* object) : Object(object) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& other) noexcept : Object(other.Object) { other.Object = nullptr; }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      reset();
      Object = other.Object;
      other.Object = nullptr;
    }
    return *this;
  }
  ~Ref() { reset(); }

  // The release's answer (the count left), 0 when empty.
  Steinberg::uint32 reset() {
    Steinberg::uint32 left = 0;
    if (Object) left = Object->release();
    Object = nullptr;
    return left;
  }
  I* get() const { return Object; }
  I* operator->() const { return Object; }
  explicit operator bool() const { return Object != nullptr; }

 private:
  I* Object = nullptr;
};

// Interface I of object (a reference added by the object), empty when refused.
template <class I>
Ref<I> Query(Steinberg::FUnknown* object) {
  void* found = nullptr;
  if (!object || object->queryInterface(I::iid, &found) != Steinberg::kResultOk || !found) {
    return Ref<I>();
  }
  return Ref<I>(static_cast<I*>(found));
}

// A module's library and its exports.
class Module {
 public:
  // path: the library, or a bundle folder whose binary lies in Contents/<architecture>/. A
  // relative path counts from the test program's folder. On failure IsLoaded() is false and
  // Error() says why.
  explicit Module(const std::string& path);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  bool IsLoaded() const { return Library != nullptr; }
  const std::string& Error() const { return Message; }
  // The library file that was loaded.
  const std::string& BinaryPath() const { return Binary; }
  // An exported symbol by name, null when absent.
  void* FindSymbol(const char* name) const;

  // The exports; false or null when absent.
  bool InitDll();
  bool ExitDll();
  // A new reference to the module's factory.
  Ref<Steinberg::IPluginFactory> GetPluginFactory();

 private:
  void* Library = nullptr;
  std::string Binary;
  std::string Message;
};

// The host's application context handed to initialize: IHostApplication with a name, counting
// its references; it refuses every other interface, createInstance included.
class HostApplication : public Steinberg::Vst::IHostApplication {
 public:
  explicit HostApplication(const char* name = "Vantorel VST3PluginTestHost");
  virtual ~HostApplication() = default;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  // Never deletes: the test owns the object and checks the count instead.
  Steinberg::uint32 PLUGIN_API release() override;
  Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
  Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID, Steinberg::TUID,
                                               void** obj) override;

  // References taken by the plug-in and not yet released; negative after a double release.
  int References() const { return Count.load(); }
  int NameRequests() const { return NameCalls; }

 private:
  std::u16string Name;
  std::atomic<int> Count{0};
  int NameCalls = 0;
};

// A context that offers no IHostApplication (FUnknown only).
class BareContext : public Steinberg::FUnknown {
 public:
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override { return ++Count; }
  Steinberg::uint32 PLUGIN_API release() override { return --Count; }
  int References() const { return Count.load(); }

 private:
  std::atomic<int> Count{0};
};

// The host's component handler: records every call. With a context menu set it also offers
// IComponentHandler3 and hands that menu out (a reference added) for every request.
class RecordingComponentHandler : public Steinberg::Vst::IComponentHandler,
                                  public Steinberg::Vst::IComponentHandler3 {
 public:
  struct Call {
    std::string what;  // "begin", "perform", "end", "restart" or "menu"
    Steinberg::uint32 id;
    double value;  // the normalised value of perform, the flags of restart
  };

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override { return ++Count; }
  Steinberg::uint32 PLUGIN_API release() override { return --Count; }
  Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                            Steinberg::Vst::ParamValue value) override;
  Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;
  Steinberg::Vst::IContextMenu* PLUGIN_API createContextMenu(
      Steinberg::IPlugView* plugView, const Steinberg::Vst::ParamID* paramID) override;

  Steinberg::Vst::IContextMenu* menu = nullptr;  // not owned
  Steinberg::IPlugView* menuView = nullptr;      // the view of the last menu request
  int menuInterfaceRequests = 0;                 // queries for IComponentHandler3, answered or not

  const std::vector<Call>& Calls() const { return Log; }
  void ClearCalls() { Log.clear(); }
  int References() const { return Count.load(); }

 private:
  std::vector<Call> Log;
  std::atomic<int> Count{0};
};

// 8-bit and UTF-16 texts for comparisons (UTF-16 units above 0x7F become '?').
std::string Narrow(const Steinberg::char16* text);
std::u16string Widen(const char* text);
// The 16 bytes of an identifier as 32 hexadecimal digits, in memory order.
std::string HexBytes(const void* bytes);

}  // namespace vst3_host

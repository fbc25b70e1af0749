// The module's class factory: the module's description and the classes registered with it, each
// with the function that creates its instances. Any thread: hosts scan and load modules on worker
// threads.
#pragma once

#include <mutex>
#include <vector>

#include "FObject.h"
#include "vst3_factory.h"

namespace Steinberg {

// Makes one instance of a class with a reference for the caller, or null.
typedef FUnknown* (*CreateInstanceFunc)(void* context);

class CPluginFactory : public FObject, public IPluginFactory3 {
 public:
  explicit CPluginFactory(const PFactoryInfo& info);
  // Clears gPluginFactory when it points here, so that the module makes a new factory next time.
  ~CPluginFactory() override;
  VST3_OBJECT_METHODS(CPluginFactory, FObject)
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  // Under PluginFactoryLock(), so that the last release, which deletes the factory and clears
  // gPluginFactory, never falls between another thread's look at gPluginFactory and its addRef.
  uint32 PLUGIN_API release() override;
  // FUnknown and IPluginFactory, IPluginFactory2 and IPluginFactory3.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;

  // Adds a class; its UTF-16 description is the 8-bit one widened. false when memory runs out.
  // Only before the factory is handed out: the calls below read the class list without a lock.
  bool registerClass(const PClassInfo2* info, CreateInstanceFunc createFunc, void* context);
  bool isRegistered(const TUID cid) const;

  tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
  int32 PLUGIN_API countClasses() override { return static_cast<int32>(Classes.size()); }
  tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
  tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
  tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  // Creates an instance of class cid and asks it for _iid; the instance is released again when it
  // lacks the interface (or creation failed): kNoInterface and null then.
  tresult PLUGIN_API createInstance(FIDString cid, FIDString _iid, void** obj) override;
  tresult PLUGIN_API setHostContext(FUnknown*) override { return kNotImplemented; }

 private:
  struct ClassEntry {
    PClassInfo2 info8;
    PClassInfoW info16;
    CreateInstanceFunc createFunc;
    void* context;
  };
  const ClassEntry* entryAt(int32 index) const;

  PFactoryInfo FactoryInfo;
  std::vector<ClassEntry> Classes;
};

// The module's one factory while it lives; null before the first GetPluginFactory and after the
// last release. Read and written only under PluginFactoryLock(); published only once its classes
// are registered.
extern CPluginFactory* gPluginFactory;

// Guards gPluginFactory: held by whoever reads or publishes it and by every factory's release.
// Not recursive: nothing that holds it releases a published factory. Any thread.
std::mutex& PluginFactoryLock();

}  // namespace Steinberg

#include "IPlugVST3_Module.h"

#include <cstring>
#include <mutex>
#include <new>

#include "BoundedText.h"

using namespace Steinberg;

void* gHInstance = nullptr;

namespace vst3_module {

namespace {

// The handle recorded when the system attached the module.
void* gAttachedModule = nullptr;

constexpr const char* kAudioModuleClass = "Audio Module Class";
constexpr const char* kSdkVersion = "VST 3.6.0";

template <int N>
void Fill(char (&field)[N], const char* text) {
  CopyBounded(field, text, N);
}

}  // namespace

void RecordModuleHandle(void* handle) {
  gAttachedModule = handle;
  gHInstance = handle;
}

bool Init() {
  gHInstance = gAttachedModule;
  return true;
}

bool Exit() { return true; }

PFactoryInfo MakeFactoryInfo(const VST3ModuleDescription& description) {
  PFactoryInfo info;
  std::memset(&info, 0, sizeof(info));
  Fill(info.vendor, description.vendor);
  Fill(info.url, description.url);
  Fill(info.email, description.email);
  info.flags = PFactoryInfo::kUnicode;
  return info;
}

PClassInfo2 MakeClassInfo(const VST3ModuleDescription& description) {
  PClassInfo2 info;
  std::memset(&info, 0, sizeof(info));
  description.classID.toTUID(info.cid);
  info.cardinality = PClassInfo::kManyInstances;
  Fill(info.category, kAudioModuleClass);
  Fill(info.name, description.className);
  info.classFlags = kSimpleModeSupported;
  Fill(info.subCategories, description.subCategories);
  Fill(info.version, description.version);
  Fill(info.sdkVersion, kSdkVersion);
  return info;
}

IPluginFactory* GetFactory(const VST3ModuleDescription& description,
                           CreateInstanceFunc createInstance) {
  // Held until the factory is handed out: a thread finds the factory only whole, and no last
  // release (which takes the same lock) can delete it before this reference is added.
  std::lock_guard<std::mutex> guard(PluginFactoryLock());
  if (gPluginFactory) {
    gPluginFactory->addRef();
    return gPluginFactory;
  }
  static const PFactoryInfo factoryInfo = MakeFactoryInfo(description);
  static const PClassInfo2 classInfo = MakeClassInfo(description);
  auto* factory = new (std::nothrow) CPluginFactory(factoryInfo);
  if (!factory) return nullptr;
  if (!factory->registerClass(&classInfo, createInstance, nullptr)) {
    delete factory;  // never published; its release would wait for the lock held here
    return nullptr;
  }
  // The creation reference is the host's; its last release clears gPluginFactory again.
  gPluginFactory = factory;
  return factory;
}

}  // namespace vst3_module

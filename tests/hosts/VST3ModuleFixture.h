// The instrument's VST3 module loaded once per test program (natively the shared library, on
// Windows the real Vantorel.vst3), and a fixture that creates one instance through the factory.
#pragma once

#include <gtest/gtest.h>

#include "VST3TestHost.h"

namespace vst3_test {

inline vst3_host::Module& Vantorel() {
  static vst3_host::Module* module = [] {
    auto* loaded = new vst3_host::Module(vst3_host::kVantorelModulePath);
    if (loaded->IsLoaded()) loaded->InitDll();
    return loaded;
  }();
  return *module;
}

// The class identifier the instrument is registered under, in the platform's byte order.
inline const Steinberg::int8* VantorelClassID() {
#if defined(_WIN32)
  return reinterpret_cast<const Steinberg::int8*>("TNAVROLETavdTvq3");
#else
  return reinterpret_cast<const Steinberg::int8*>("VANTORELTavdTvq3");
#endif
}

// A new instance as interface I, empty when the factory refused.
template <class I>
vst3_host::Ref<I> CreateInstance(Steinberg::IPluginFactory* factory) {
  void* obj = nullptr;
  if (factory->createInstance(reinterpret_cast<const char*>(VantorelClassID()),
                              reinterpret_cast<const char*>(I::iid),
                              &obj) != Steinberg::kResultOk) {
    return vst3_host::Ref<I>();
  }
  return vst3_host::Ref<I>(static_cast<I*>(obj));
}

// One instance per test, created through the factory and not yet initialised.
class VantorelInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Vantorel().IsLoaded()) << Vantorel().Error();
    factory = Vantorel().GetPluginFactory();
    ASSERT_TRUE(factory);
    component = CreateInstance<Steinberg::Vst::IComponent>(factory.get());
    ASSERT_TRUE(component);
    processor = vst3_host::Query<Steinberg::Vst::IAudioProcessor>(component.get());
    controller = vst3_host::Query<Steinberg::Vst::IEditController>(component.get());
    units = vst3_host::Query<Steinberg::Vst::IUnitInfo>(component.get());
    ASSERT_TRUE(processor && controller && units);
  }
  void TearDown() override {
    units.reset();
    controller.reset();
    processor.reset();
    if (component) {
      EXPECT_EQ(component.reset(), 0u);  // the host's last reference frees it
    }
    factory.reset();
  }
  void Initialize() { ASSERT_EQ(component->initialize(&host), Steinberg::kResultOk); }

  vst3_host::HostApplication host;
  vst3_host::Ref<Steinberg::IPluginFactory> factory;
  vst3_host::Ref<Steinberg::Vst::IComponent> component;
  vst3_host::Ref<Steinberg::Vst::IAudioProcessor> processor;
  vst3_host::Ref<Steinberg::Vst::IEditController> controller;
  vst3_host::Ref<Steinberg::Vst::IUnitInfo> units;
};

}  // namespace vst3_test

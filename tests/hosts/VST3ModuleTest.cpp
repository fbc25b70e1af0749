// The instrument's module as a VST3 host meets it: its exports, the factory and the class
// descriptions byte for byte, the factory's reference counting and instance creation.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "VST3ModuleFixture.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::Narrow;
using vst3_host::Query;
using vst3_host::Ref;
using vst3_test::CreateInstance;
using vst3_test::Vantorel;

// Whether the bytes of field after its text are all zero.
template <int N>
bool ZeroFilledAfterText(const char (&field)[N]) {
  // strnlen stops at N, so a field without a terminator gives length N, skips the loop and returns
  // false. With N = 4, "ab" followed by two zeros passes, while "ab", a zero and a leftover 0x55
  // fails at index 3.
  const size_t length = strnlen(field, N);
  for (size_t i = length; i < static_cast<size_t>(N); ++i) {
    if (field[i] != 0) return false;
  }
  return length < static_cast<size_t>(N);
}

// The second list holds plain and mangled names, since an internal function could leak out under
// either form.
TEST(VST3ModuleLoad, ExportsTheThreeEntryPointsOnly) {
  ASSERT_TRUE(Vantorel().IsLoaded()) << Vantorel().Error();
  for (const char* name : {"InitDll", "ExitDll", "GetPluginFactory"}) {
    EXPECT_NE(Vantorel().FindSymbol(name), nullptr) << name;
  }
  // The factory function and the framework stay inside the module.
  for (const char* name : {"MakePlug", "_Z8MakePlugv", "gHInstance", "gPluginFactory",
                           "_ZN9Steinberg14gPluginFactoryE", "ModuleEntry"}) {
    EXPECT_EQ(Vantorel().FindSymbol(name), nullptr) << name;
  }
}

#if defined(_WIN32)
// The factory reference is dropped before ExitDll, so nothing from the module is still held when
// it shuts down.
TEST(VST3ModuleLoad, TheFlatDllLoadsToo) {
  vst3_host::Module flat(vst3_host::kVantorelFlatModulePath);
  ASSERT_TRUE(flat.IsLoaded()) << flat.Error();
  EXPECT_TRUE(flat.InitDll());
  Ref<IPluginFactory> factory = flat.GetPluginFactory();
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->countClasses(), 1);
  factory.reset();
  EXPECT_TRUE(flat.ExitDll());
}
#endif

TEST(VST3ModuleLoad, InitAndExitAnswerTrue) {
  ASSERT_TRUE(Vantorel().IsLoaded()) << Vantorel().Error();
  // Before and without any instance, and more than once.
  vst3_host::Module again(vst3_host::kVantorelModulePath);
  // The calls are unbalanced on purpose: an exit first, then two inits and one exit. Each must
  // answer true, and the later tests still use the same module.
  ASSERT_TRUE(again.IsLoaded());
  EXPECT_TRUE(again.ExitDll());
  EXPECT_TRUE(again.InitDll());
  EXPECT_TRUE(again.InitDll());
  EXPECT_TRUE(again.ExitDll());
}

TEST(VST3Factory, DescribesTheModule) {
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  ASSERT_TRUE(factory);
  PFactoryInfo info;
  // Filling with 0x55 gives ZeroFilledAfterText something to find; on zeroed memory it could not
  // tell whether the factory cleared the rest of a field.
  std::memset(&info, 0x55, sizeof(info));
  ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
  EXPECT_STREQ(info.vendor, "TavoAudio");
  EXPECT_STREQ(info.url, "https://www.tavoaudio.com");
  EXPECT_STREQ(info.email, "contact@tavoaudio.com");
  EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
  EXPECT_TRUE(ZeroFilledAfterText(info.vendor));
  EXPECT_TRUE(ZeroFilledAfterText(info.url));
  EXPECT_TRUE(ZeroFilledAfterText(info.email));
}

// Reads the one class through three generations of the factory interface and checks that they
// agree on identifier, name and category.
TEST(VST3Factory, OneClassWithItsDescription) {
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  ASSERT_TRUE(factory);
  ASSERT_EQ(factory->countClasses(), 1);

  PClassInfo basic;
  std::memset(&basic, 0x55, sizeof(basic));
  ASSERT_EQ(factory->getClassInfo(0, &basic), kResultOk);
  // The identifier is 16 raw bytes without a terminator, so it is compared by memory and not as a
  // string.
  EXPECT_EQ(std::memcmp(basic.cid, vst3_test::VantorelClassID(), 16), 0)
      << vst3_host::HexBytes(basic.cid);
  // The last eight bytes are the maker's and the plug-in's codes on every platform.
  EXPECT_EQ(std::memcmp(basic.cid + 8, "TavdTvq3", 8), 0);
  // The value VST3 uses for a class that may be created any number of times.
  EXPECT_EQ(basic.cardinality, 0x7FFFFFFF);
  EXPECT_STREQ(basic.category, "Audio Module Class");
  EXPECT_STREQ(basic.name, "Vantorel");
  EXPECT_TRUE(ZeroFilledAfterText(basic.category));
  EXPECT_TRUE(ZeroFilledAfterText(basic.name));
  // Tries the index on both sides of the single valid one. basic.cid is compared again below, so
  // these failed calls must leave it as it was.
  EXPECT_NE(factory->getClassInfo(1, &basic), kResultOk);
  EXPECT_NE(factory->getClassInfo(-1, &basic), kResultOk);

  Ref<IPluginFactory2> factory2 = Query<IPluginFactory2>(factory.get());
  ASSERT_TRUE(factory2);
  PClassInfo2 full;
  std::memset(&full, 0x55, sizeof(full));
  ASSERT_EQ(factory2->getClassInfo2(0, &full), kResultOk);
  EXPECT_EQ(std::memcmp(full.cid, basic.cid, 16), 0);
  EXPECT_EQ(full.cardinality, 0x7FFFFFFF);
  EXPECT_STREQ(full.category, "Audio Module Class");
  EXPECT_STREQ(full.name, "Vantorel");
  EXPECT_EQ(full.classFlags, 2u);
  EXPECT_STREQ(full.subCategories, "Instrument|Synth");
  EXPECT_STREQ(full.vendor, "");  // the factory's vendor applies
  EXPECT_STREQ(full.version, "1.0.2");
  EXPECT_STREQ(full.sdkVersion, "VST 3.6.0");
  EXPECT_TRUE(ZeroFilledAfterText(full.subCategories));
  EXPECT_TRUE(ZeroFilledAfterText(full.vendor));
  EXPECT_TRUE(ZeroFilledAfterText(full.version));
  EXPECT_TRUE(ZeroFilledAfterText(full.sdkVersion));
  EXPECT_NE(factory2->getClassInfo2(1, &full), kResultOk);

  Ref<IPluginFactory3> factory3 = Query<IPluginFactory3>(factory.get());
  ASSERT_TRUE(factory3);
  PClassInfoW wide;
  // The Unicode form widens name, vendor and versions, but category and subCategories stay plain
  // char, hence the two kinds of comparison.
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
  EXPECT_EQ(std::memcmp(wide.cid, basic.cid, 16), 0);
  EXPECT_EQ(std::u16string(wide.name), u"Vantorel");
  EXPECT_EQ(std::u16string(wide.vendor), u"");
  EXPECT_EQ(std::u16string(wide.version), u"1.0.2");
  EXPECT_EQ(std::u16string(wide.sdkVersion), u"VST 3.6.0");
  EXPECT_STREQ(wide.subCategories, "Instrument|Synth");
  EXPECT_STREQ(wide.category, "Audio Module Class");
  EXPECT_EQ(wide.classFlags, 2u);
  // The factory takes no host context; an instance receives its own through initialize.
  EXPECT_EQ(factory3->setHostContext(nullptr), kNotImplemented);
}

// The factory and the instrument are separate objects, so the factory must refuse the instrument's
// interfaces. Each Query result is a temporary that gives its reference back at once.
TEST(VST3Factory, AnswersTheFactoryInterfacesOnly) {
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  ASSERT_TRUE(factory);
  EXPECT_TRUE(Query<FUnknown>(factory.get()));
  EXPECT_TRUE(Query<IPluginFactory>(factory.get()));
  EXPECT_TRUE(Query<IPluginFactory2>(factory.get()));
  EXPECT_TRUE(Query<IPluginFactory3>(factory.get()));
  EXPECT_FALSE(Query<IComponent>(factory.get()));
  EXPECT_FALSE(Query<IPluginBase>(factory.get()));
}

// A second call hands out the same factory with one more reference; once the host has released
// every reference, the next call makes a new factory instead of handing out freed memory.
TEST(VST3Factory, CountsTheHostsReferences) {
  // The counts below start from 1, so this test needs every earlier test to have released its
  // factory. A reference kept in a static would break it.
  Ref<IPluginFactory> first = Vantorel().GetPluginFactory();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->addRef(), 2u);
  EXPECT_EQ(first->release(), 1u);
  Ref<IPluginFactory> second = Vantorel().GetPluginFactory();
  EXPECT_EQ(second.get(), first.get());
  EXPECT_EQ(second->countClasses(), 1);  // registered once
  // reset returns what is left after the release: two holders become 1, then 0, and at 0 the
  // factory is gone.
  EXPECT_EQ(second.reset(), 1u);
  EXPECT_EQ(first.reset(), 0u);
  // The new address is not compared with the old one, because freed memory may be handed out again
  // at the same place. The class count and reference count show a working factory instead.
  Ref<IPluginFactory> fresh = Vantorel().GetPluginFactory();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->countClasses(), 1);
  EXPECT_EQ(fresh->addRef(), 2u);
  EXPECT_EQ(fresh->release(), 1u);
  EXPECT_TRUE(CreateInstance<IComponent>(fresh.get()));
}

// Creates a new instance for each accepted interface, and checks that a refused interface or an
// unknown class leaves no object behind.
TEST(VST3Factory, CreatesTheInstrumentAsAnyOfItsInterfaces) {
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  ASSERT_TRUE(factory);
  const char* cid = reinterpret_cast<const char*>(vst3_test::VantorelClassID());
  const struct {
    const TUID& iid;
    bool created;
    const char* name;
  } cases[] = {{FUnknown::iid, true, "FUnknown"},
               {IComponent::iid, true, "IComponent"},
               {IAudioProcessor::iid, true, "IAudioProcessor"},
               {IEditController::iid, true, "IEditController"},
               {IUnitInfo::iid, true, "IUnitInfo"},
               {IConnectionPoint::iid, false, "IConnectionPoint"},
               {IPluginFactory::iid, false, "IPluginFactory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a pointer that is not null, so the refused cases prove that createInstance
    // clears the output.
    void* obj = reinterpret_cast<void*>(1);
    const tresult result = factory->createInstance(cid, reinterpret_cast<const char*>(c.iid), &obj);
    if (c.created) {
      ASSERT_EQ(result, kResultOk);
      ASSERT_NE(obj, nullptr);
      // The caller holds the only reference.
      EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 0u);
    } else {
      EXPECT_EQ(result, kNoInterface);
      EXPECT_EQ(obj, nullptr);
    }
  }
  TUID other;
  std::memcpy(other, cid, 16);
  // Flipping the lowest bit of the first byte gives an identifier that differs from the registered
  // one by a single bit, so a comparison that skips that byte would be caught.
  other[0] ^= 1;
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->createInstance(reinterpret_cast<const char*>(other),
                                    reinterpret_cast<const char*>(IComponent::iid), &obj),
            kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

// Changes one instance and looks for the change in the other, which would show if parameters or
// published buses were shared between them.
TEST(VST3Factory, InstancesAreIndependent) {
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  Ref<IEditController> one = CreateInstance<IEditController>(factory.get());
  Ref<IEditController> two = CreateInstance<IEditController>(factory.get());
  ASSERT_TRUE(one && two);
  EXPECT_NE(one.get(), two.get());
  // Parameters can be set before initialize; the other instance must stay at its starting value of
  // 0.75.
  ASSERT_EQ(one->setParamNormalized(1, 0.2), kResultOk);
  EXPECT_DOUBLE_EQ(one->getParamNormalized(1), 0.2);
  EXPECT_DOUBLE_EQ(two->getParamNormalized(1), 0.75);
  vst3_host::HostApplication host;
  ASSERT_EQ(one->initialize(&host), kResultOk);
  EXPECT_EQ(two->getParameterCount(), 0);
  // host is declared after both instances and so is destroyed before them. terminate has to give
  // its reference back first.
  one->terminate();
  EXPECT_EQ(host.References(), 0);
}

// Four threads each create, initialize and terminate three instances from one shared factory,
// twelve in all.
TEST(VST3Factory, HostThreadsCreateInstancesAtTheSameTime) {
  Ref<IPluginFactory> factory = Vantorel().GetPluginFactory();
  ASSERT_TRUE(factory);
  constexpr int kThreads = 4;
  constexpr int kPerThread = 3;
  // Each thread writes just its own element, and the main thread reads them after the joins, so
  // the counters need no lock.
  std::vector<int> made(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it. The rest is captured by
    // reference and outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        Ref<IComponent> component = CreateInstance<IComponent>(factory.get());
        // A failed creation only leaves this thread's count short. The checks stay on the main
        // thread, which then reports the thread's number.
        if (!component) continue;
        vst3_host::HostApplication host;
        if (component->initialize(&host) == kResultOk &&
            component->getBusCount(kAudio, kOutput) == 1) {
          ++made[t];
        }
        // Runs whether or not initialize succeeded, and before host goes out of scope at the end
        // of the pass.
        component->terminate();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(made[t], kPerThread) << t;
}

}  // namespace

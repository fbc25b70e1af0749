// The class factory: descriptions, instance creation and the process-wide factory pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CPluginFactory.h"
#include "FUID.h"
#include "vst3_component.h"

namespace {

using namespace Steinberg;

// Counts destroyed instances for the whole program, so a test sets it to zero before relying on
// it.
int gDestroyed = 0;

// The smallest object the factory can hand out. It does not offer IComponent, which the test of a
// refused interface depends on, and its destructor makes the final release visible.
class Instance : public FObject {
 public:
  ~Instance() override { ++gDestroyed; }
};

// The context is the pointer given to registerClass, passed back at each creation: here either
// null or an int that counts the calls. The new object's first reference goes to whoever called
// this function.
FUnknown* MakeInstance(void* context) {
  if (context) *static_cast<int*>(context) += 1;
  return static_cast<FObject*>(new Instance);
}

// Stands for a class whose creation fails, which createInstance has to report as an error.
FUnknown* MakeNothing(void*) { return nullptr; }

// Clearing the whole struct first matters beyond the unset vendor: a test compares two of these
// with memcmp, so the bytes after each text must be defined too. The name is copied without a
// length check and must fit its field.
PClassInfo2 ClassInfo(const FUID& id, const char* name) {
  PClassInfo2 info;
  std::memset(&info, 0, sizeof(info));
  id.toTUID(info.cid);
  info.cardinality = PClassInfo::kManyInstances;
  std::strcpy(info.category, "Audio Module Class");
  std::strcpy(info.name, name);
  info.classFlags = kSimpleModeSupported;
  std::strcpy(info.subCategories, "Instrument|Synth");
  std::strcpy(info.version, "1.0.2");
  std::strcpy(info.sdkVersion, "VST 3.6.0");
  return info;
}

PFactoryInfo FactoryInfo() {
  PFactoryInfo info;
  std::memset(&info, 0, sizeof(info));
  std::strcpy(info.vendor, "TavoAudio");
  info.flags = PFactoryInfo::kUnicode;
  return info;
}

const FUID kFirst(1, 2, 3, 4);
const FUID kSecond(5, 6, 7, 8);

TEST(CPluginFactory, DescribesItselfAndItsClasses) {
  auto* factory = new CPluginFactory(FactoryInfo());
  const PClassInfo2 first = ClassInfo(kFirst, "First");
  const PClassInfo2 second = ClassInfo(kSecond, "Second");
  // The order of registration sets the index: First becomes class 0 and Second class 1.
  ASSERT_TRUE(factory->registerClass(&first, MakeInstance, nullptr));
  ASSERT_TRUE(factory->registerClass(&second, MakeInstance, nullptr));
  // A class without a description or without a creation function is refused, so the count below
  // stays at 2.
  EXPECT_FALSE(factory->registerClass(nullptr, MakeInstance, nullptr));
  EXPECT_FALSE(factory->registerClass(&first, nullptr, nullptr));
  EXPECT_TRUE(factory->isRegistered(kSecond.toTUID()));
  EXPECT_FALSE(factory->isRegistered(FUID(9, 9, 9, 9).toTUID()));

  PFactoryInfo info;
  ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
  EXPECT_STREQ(info.vendor, "TavoAudio");
  // 16 is kUnicode, the one flag that FactoryInfo sets.
  EXPECT_EQ(info.flags, 16);
  EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
  EXPECT_EQ(factory->countClasses(), 2);

  PClassInfo basic;
  ASSERT_EQ(factory->getClassInfo(1, &basic), kResultOk);
  EXPECT_TRUE(iidEqual(basic.cid, kSecond.toTUID()));
  EXPECT_STREQ(basic.name, "Second");
  EXPECT_STREQ(basic.category, "Audio Module Class");
  EXPECT_EQ(basic.cardinality, PClassInfo::kManyInstances);
  // With two classes the valid indices are 0 and 1, so both 2 and -1 lie just outside.
  EXPECT_EQ(factory->getClassInfo(2, &basic), kInvalidArgument);
  EXPECT_EQ(factory->getClassInfo(-1, &basic), kInvalidArgument);

  PClassInfo2 full;
  ASSERT_EQ(factory->getClassInfo2(0, &full), kResultOk);
  // The full description comes back byte for byte, including the zeros after each text.
  EXPECT_EQ(std::memcmp(&full, &first, sizeof(full)), 0);
  PClassInfoW wide;
  ASSERT_EQ(factory->getClassInfoUnicode(0, &wide), kResultOk);
  // The class was registered with 8-bit texts, which the factory widens to UTF-16 for this call.
  EXPECT_EQ(std::u16string(wide.name), u"First");
  EXPECT_EQ(std::u16string(wide.version), u"1.0.2");
  EXPECT_EQ(std::u16string(wide.sdkVersion), u"VST 3.6.0");
  // ClassInfo leaves the vendor empty, and the factory does not put its own "TavoAudio" in its
  // place.
  EXPECT_EQ(wide.vendor[0], 0);
  // The subcategories stay 8-bit even in the wide struct, hence the different comparison.
  EXPECT_STREQ(wide.subCategories, "Instrument|Synth");
  EXPECT_EQ(wide.classFlags, static_cast<uint32>(kSimpleModeSupported));
  EXPECT_EQ(factory->getClassInfoUnicode(5, &wide), kInvalidArgument);
  EXPECT_EQ(factory->setHostContext(nullptr), kNotImplemented);
  EXPECT_EQ(factory->release(), 0u);
}

TEST(CPluginFactory, CreatesInstancesAsTheInterfaceAskedFor) {
  auto* factory = new CPluginFactory(FactoryInfo());
  int created = 0;
  const PClassInfo2 first = ClassInfo(kFirst, "First");
  const PClassInfo2 failing = ClassInfo(kSecond, "Failing");
  // The address of created is the context that MakeInstance receives, so the test can tell whether
  // the creation function ran.
  factory->registerClass(&first, MakeInstance, &created);
  factory->registerClass(&failing, MakeNothing, nullptr);
  gDestroyed = 0;
  // createInstance takes its identifiers as const char pointers, but they point to the 16 raw
  // bytes of a TUID and not to a terminated text.
  const auto cid = reinterpret_cast<const char*>(kFirst.toTUID());
  void* obj = nullptr;
  // The object is created with one reference and the interface query adds the caller's. The
  // factory must then drop the first, or the release below would return 1 instead of 0.
  ASSERT_EQ(factory->createInstance(cid, reinterpret_cast<const char*>(FUnknown::iid), &obj),
            kResultOk);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(created, 1);
  // The caller holds the only reference.
  EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 0u);
  EXPECT_EQ(gDestroyed, 1);
  // An interface the instance lacks: it is released again.
  obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->createInstance(cid, reinterpret_cast<const char*>(Vst::IComponent::iid), &obj),
            kNoInterface);
  // The pointer held 1 before the call, so null here shows that a failed creation clears it.
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(gDestroyed, 2);
  // Only the first byte is 9 and the rest are zero, which matches neither registered class. The
  // count of 2 below shows that no creation function ran for it.
  const TUID unknown = {9};
  EXPECT_EQ(factory->createInstance(reinterpret_cast<const char*>(unknown),
                                    reinterpret_cast<const char*>(FUnknown::iid), &obj),
            kNoInterface);
  EXPECT_EQ(created, 2);
  // The class is registered, but its creation function returns null, and that is reported as a
  // lack of memory and not as a missing interface.
  EXPECT_EQ(factory->createInstance(reinterpret_cast<const char*>(kSecond.toTUID()),
                                    reinterpret_cast<const char*>(FUnknown::iid), &obj),
            kOutOfMemory);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(factory->createInstance(cid, nullptr, &obj), kInvalidArgument);
  // The class identifier fills the interface argument merely to be non-null, so that the missing
  // output pointer is what gets refused.
  EXPECT_EQ(factory->createInstance(cid, cid, nullptr), kInvalidArgument);
  factory->release();
}

TEST(CPluginFactory, InterfacesAndTheProcessWidePointer) {
  auto* factory = new CPluginFactory(FactoryInfo());
  // The three factory interfaces form a single line of inheritance from FUnknown, so all four
  // identifiers must lead to the same address.
  for (const TUID* iid :
       {&FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid}) {
    void* obj = nullptr;
    ASSERT_EQ(factory->queryInterface(*iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IPluginFactory3*>(factory));
    // Each successful query added a reference. Giving it back here leaves just the one from
    // creation, which the last release below relies on.
    static_cast<FUnknown*>(obj)->release();
  }
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->queryInterface(Vst::IComponent::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);

  // The last release of the module's factory clears the pointer; another factory's leaves it.
  gPluginFactory = factory;
  auto* other = new CPluginFactory(FactoryInfo());
  other->release();
  EXPECT_EQ(gPluginFactory, factory);
  // The global pointer adds no reference of its own, so this single release destroys the factory
  // and clears it.
  factory->release();
  EXPECT_EQ(gPluginFactory, nullptr);
}

}  // namespace

// The module when memory runs out: the instrument's module code is linked into this program, whose
// operator new can be made to fail. No exception leaves an exported or interface function; the
// factory and the instance are simply not made, and the next call tries again.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "IPlugVST3.h"
#include "VST3ModuleFixture.h"

extern "C" bool InitDll();
extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

namespace {

std::atomic<bool> gFailing{false};

// Out of line, so that the compiler does not pair the blocks of operator new with malloc.
__attribute__((noinline)) void* Allocate(std::size_t size) {
  if (gFailing.load()) return nullptr;
  return std::malloc(size ? size : 1);
}

__attribute__((noinline)) void Release(void* block) { std::free(block); }

// While alive, every operator new fails: the throwing forms throw, the others answer null.
class ScopedNewFailure {
 public:
  ScopedNewFailure() { gFailing = true; }
  ~ScopedNewFailure() { gFailing = false; }
};

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(VST3CreationFailure, NoFactoryWithoutMemoryAndANewOneLater) {
  ASSERT_TRUE(InitDll());
  IPluginFactory* factory = nullptr;
  {
    ScopedNewFailure failing;
    factory = GetPluginFactory();
  }
  EXPECT_EQ(factory, nullptr);
  factory = GetPluginFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->countClasses(), 1);
  EXPECT_EQ(factory->release(), 0u);
}

TEST(VST3CreationFailure, NoInstanceWithoutMemoryAndNoException) {
  IPluginFactory* factory = GetPluginFactory();
  ASSERT_NE(factory, nullptr);
  const char* cid = reinterpret_cast<const char*>(vst3_test::VantorelClassID());
  void* obj = reinterpret_cast<void*>(1);
  tresult result = kResultOk;
  IPlugVST3* plug = reinterpret_cast<IPlugVST3*>(1);
  {
    ScopedNewFailure failing;
    result = factory->createInstance(cid, reinterpret_cast<const char*>(IComponent::iid), &obj);
    plug = MakePlug();
  }
  EXPECT_NE(result, kResultOk);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(plug, nullptr);
  // With memory again, creation works.
  ASSERT_EQ(factory->createInstance(cid, reinterpret_cast<const char*>(IComponent::iid), &obj),
            kResultOk);
  EXPECT_EQ(static_cast<IComponent*>(obj)->release(), 0u);
  EXPECT_EQ(factory->release(), 0u);
}

}  // namespace

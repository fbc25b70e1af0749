/*
 * Checks how components are registered, found, opened, called and closed, using an entry function
 * that records each call. Opening calls the entry, which allocates a storage record and attaches
 * it to the instance; later calls receive that storage, and the close deletes it. Global variables
 * steer the entry and are reset before each test. Every test using the fixture has to close its
 * instances, because unregistering the component in TearDown fails while one is open.
 */
#include <ComponentCallBlock.h>
#include <CoreServices/CoreServices.h>
#include <MacStandIn/ComponentRegistry.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// A component that records the calls it receives and keeps a small storage record per instance.
struct FakeStorage {
  ComponentInstance self = nullptr;
  // Counts only calls that reach the default branch of FakeEntry, so open, close and version
  // requests leave it unchanged.
  int calls = 0;
};

struct CallRecord {
  SInt16 selector;
  // The storage as it was passed to the entry, so it is null for an open even if that open
  // attaches some.
  Handle storage;
  ComponentInstance instance;
  ComponentInstance self_argument;  // for open and close
};

// Guards gCalls while threads open components at the same time. The tests read the list without
// it, so they must not do so while such threads run.
std::mutex gRecordMutex;
std::vector<CallRecord> gCalls;
ComponentResult gOpenResult = noErr;
// Matters only when gOpenResult is an error: the open then attaches storage before failing, which
// leaves the close something to free.
bool gStoreBeforeFailing = false;

ComponentResult FakeEntry(ComponentParameters* params, Handle storage) {
  CallRecord record = {params->what, storage, ComponentCallInstance(params), nullptr};
  // Only these two selectors carry the instance as an argument. The calls made by the fixture's
  // Call helper have none to read.
  if (params->what == kComponentOpenSelect || params->what == kComponentCloseSelect) {
    record.self_argument = ComponentCallArg<ComponentInstance>(params, 0);
  }
  {
    // The lock covers just the append and is released before the selector is handled.
    std::lock_guard<std::mutex> lock(gRecordMutex);
    gCalls.push_back(record);
  }
  auto* fake = reinterpret_cast<FakeStorage*>(storage);
  switch (params->what) {
    case kComponentOpenSelect: {
      ComponentInstance self = ComponentCallArg<ComponentInstance>(params, 0);
      // Returns before allocating anything, so the close that follows a failed open receives null
      // storage.
      if (gOpenResult != noErr && !gStoreBeforeFailing) return gOpenResult;
      auto* made = new FakeStorage;
      made->self = self;
      // Attached even when an error is about to be returned. The close is then the one place that
      // deletes the record.
      SetComponentInstanceStorage(self, reinterpret_cast<Handle>(made));
      return gOpenResult;
    }
    case kComponentCloseSelect:
      // Storage is null when the open failed before attaching any, and deleting null does nothing.
      delete fake;
      return noErr;
    case kComponentVersionSelect:
      // Answered without touching the storage, and therefore not counted in calls.
      return 0x10002;
    default:
      if (fake == nullptr) return badComponentSelector;
      ++fake->calls;
      return noErr;
  }
}

class ComponentRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    gOpenResult = noErr;
    gStoreBeforeFailing = false;
    // The counter gives each test its own subtype, so an exact search cannot match a component
    // from another test of this fixture.
    description_ = {0x61756D75, next_subtype_++, 0x54617664, 0x10, 0};
    component_ = RegisterComponent(&description_, FakeEntry, 0, nullptr, nullptr, nullptr);
    ASSERT_NE(component_, nullptr);
  }
  // Also catches an instance that a test left open, since unregistering is then refused.
  void TearDown() override { EXPECT_EQ(UnregisterComponent(component_), noErr); }

  ComponentResult Call(ComponentInstance instance, SInt16 selector) {
    auto call = MakeComponentCall(selector, instance);
    return CallComponentDispatch(call.Params());
  }

  static inline OSType next_subtype_ = 0x54767100;
  ComponentDescription description_;
  Component component_ = nullptr;
};

TEST_F(ComponentRegistryTest, LookupMatchesCodesFlagsAndWildcards) {
  ComponentDescription exact = description_;
  EXPECT_EQ(FindNextComponent(nullptr, &exact), component_);
  // The search resumes after the component given, and null starts it from the beginning. With a
  // single match the second call finds nothing.
  EXPECT_EQ(FindNextComponent(component_, &exact), nullptr);
  EXPECT_EQ(CountComponents(&exact), 1);

  // Zero fields match anything. Other components may share this type, so only a lower bound can be
  // checked.
  ComponentDescription any_subtype = {description_.componentType, 0, 0, 0, 0};
  EXPECT_GE(CountComponents(&any_subtype), 1);
  ComponentDescription wrong_maker = {0, description_.componentSubType, 0x6170706C, 0, 0};
  EXPECT_EQ(FindNextComponent(nullptr, &wrong_maker), nullptr);
  // Flags are compared only in the bits of the mask, the last field. The component has 0x10:
  // asking for 0x10 under mask 0x10 matches, asking for 0x00 does not, and a mask of 0 ignores
  // flags.
  ComponentDescription flags_match = {0, description_.componentSubType, 0, 0x10, 0x10};
  EXPECT_EQ(FindNextComponent(nullptr, &flags_match), component_);
  ComponentDescription flags_differ = {0, description_.componentSubType, 0, 0x00, 0x10};
  EXPECT_EQ(FindNextComponent(nullptr, &flags_differ), nullptr);
}

TEST_F(ComponentRegistryTest, InfoAnswersForTheComponentAndForItsInstances) {
  ComponentInstance instance = OpenComponent(component_);
  ASSERT_NE(instance, nullptr);
  // An instance is accepted wherever information about its component is asked for.
  for (Component asked : {component_, reinterpret_cast<Component>(instance)}) {
    ComponentDescription info = {};
    ASSERT_EQ(GetComponentInfo(asked, &info, nullptr, nullptr, nullptr), noErr);
    EXPECT_EQ(info.componentSubType, description_.componentSubType);
    EXPECT_EQ(info.componentManufacturer, 0x54617664u);
  }
  ComponentDescription info = {};
  // The address of a local variable is a non-null value that was never registered, so it must be
  // refused.
  long unknown = 0;
  EXPECT_EQ(
      GetComponentInfo(reinterpret_cast<Component>(&unknown), &info, nullptr, nullptr, nullptr),
      invalidComponentID);
  EXPECT_EQ(CloseComponent(instance), noErr);
}

TEST_F(ComponentRegistryTest, OpenCallsTheEntryWithNullStorageAndTheInstanceAsItsArgument) {
  ComponentInstance instance = nullptr;
  ASSERT_EQ(OpenAComponent(component_, &instance), noErr);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].selector, kComponentOpenSelect);
  EXPECT_EQ(gCalls[0].storage, nullptr);
  EXPECT_EQ(gCalls[0].instance, instance);
  EXPECT_EQ(gCalls[0].self_argument, instance);

  // Every later call carries the storage the open set.
  Handle storage = GetComponentInstanceStorage(instance);
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(reinterpret_cast<FakeStorage*>(storage)->self, instance);
  EXPECT_EQ(Call(instance, 1), noErr);
  EXPECT_EQ(Call(instance, kComponentVersionSelect), 0x10002);
  // Index 0 is the open, so index 1 is the first call made after the storage was attached.
  EXPECT_EQ(gCalls[1].storage, storage);
  // Two calls were made, but the version request does not count, which leaves 1.
  EXPECT_EQ(reinterpret_cast<FakeStorage*>(storage)->calls, 1);

  // Read while the instance is still open, so the close must lower it by one.
  const long open = MacStandIn_OpenInstanceCount();
  EXPECT_EQ(CloseComponent(instance), noErr);
  EXPECT_EQ(gCalls.back().selector, kComponentCloseSelect);
  EXPECT_EQ(gCalls.back().storage, storage);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), open - 1);
}

TEST_F(ComponentRegistryTest, AFailedOpenIsClosedAndLeavesNoInstance) {
  const struct {
    ComponentResult status;
    bool stores_first;
  } cases[] = {{memFullErr, false}, {badComponentSelector, false}, {memFullErr, true}};
  for (const auto& entry : cases) {
    gCalls.clear();
    gOpenResult = entry.status;
    gStoreBeforeFailing = entry.stores_first;
    const long open = MacStandIn_OpenInstanceCount();
    // Starts as an arbitrary non-null pointer, so finding null afterwards shows that the failed
    // open cleared it.
    ComponentInstance instance = reinterpret_cast<ComponentInstance>(this);
    EXPECT_EQ(MacStandIn_OpenAComponent(component_, &instance), entry.status);
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(MacStandIn_OpenInstanceCount(), open);
    // The open and then a close: the entry is asked to clean up even though its open failed.
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[1].selector, kComponentCloseSelect);
    // Close sees whatever the failed open stored, so it can free it (ASan checks the free).
    EXPECT_EQ(gCalls[1].storage != nullptr, entry.stores_first);
  }
  // gStoreBeforeFailing is still true from the last case, so both opens below attach storage that
  // the close has to free. OpenAComponent passes the error on, while OpenComponent can only return
  // null.
  gOpenResult = memFullErr;
  ComponentInstance instance = nullptr;
  EXPECT_EQ(OpenAComponent(component_, &instance), memFullErr);
  EXPECT_EQ(OpenComponent(component_), nullptr);
}

TEST_F(ComponentRegistryTest, UnregisteringWaitsUntilEveryInstanceIsClosed) {
  ComponentInstance instance = OpenComponent(component_);
  // The refusal leaves the component registered, so TearDown can still unregister it once the
  // instance is closed.
  EXPECT_EQ(UnregisterComponent(component_), validInstancesExist);
  EXPECT_EQ(CloseComponent(instance), noErr);
  // A second close of the same instance is refused with an error and must not reach the deleted
  // storage.
  EXPECT_EQ(CloseComponent(instance), static_cast<OSErr>(badComponentInstance));
}

TEST_F(ComponentRegistryTest, DispatchRefusesWhatIsNotAnOpenInstance) {
  EXPECT_EQ(CallComponentDispatch(nullptr), paramErr);
  EXPECT_EQ(Call(nullptr, 1), badComponentInstance);
  // Readable memory that no open returned, so it has to be refused for not being an open instance,
  // not for being null.
  long not_an_instance[4] = {};
  EXPECT_EQ(Call(reinterpret_cast<ComponentInstance>(not_an_instance), 1), badComponentInstance);
  EXPECT_EQ(GetComponentInstanceStorage(nullptr), nullptr);
  SetComponentInstanceStorage(nullptr, nullptr);  // ignored
  EXPECT_EQ(OpenComponent(nullptr), nullptr);
  // None of the refused calls may reach the entry.
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(ComponentRegistryTest, TwoThreadsOpeningAtOnceGetTwoInstances) {
  // Each thread writes only its own element, and the test reads both after the joins, so the array
  // needs no lock.
  ComponentInstance instances[2] = {};
  std::thread first([&] { instances[0] = OpenComponent(component_); });
  std::thread second([&] { instances[1] = OpenComponent(component_); });
  first.join();
  second.join();
  ASSERT_NE(instances[0], nullptr);
  ASSERT_NE(instances[1], nullptr);
  EXPECT_NE(instances[0], instances[1]);
  EXPECT_NE(GetComponentInstanceStorage(instances[0]), GetComponentInstanceStorage(instances[1]));
  for (ComponentInstance instance : instances) EXPECT_EQ(CloseComponent(instance), noErr);
}

// An entry whose open opens another component, as a unit that hosts a sub-unit would.
Component gInnerComponent = nullptr;

// Uses the inner instance itself as the outer one's storage, so nothing is allocated and closing
// the outer instance closes the inner one.
ComponentResult NestingEntry(ComponentParameters* params, Handle storage) {
  if (params->what == kComponentOpenSelect) {
    ComponentInstance inner = OpenComponent(gInnerComponent);
    // No storage has been attached at this point, so the null check in the close branch skips the
    // inner close.
    if (inner == nullptr) return memFullErr;
    SetComponentInstanceStorage(ComponentCallArg<ComponentInstance>(params, 0),
                                reinterpret_cast<Handle>(inner));
    return noErr;
  }
  if (params->what == kComponentCloseSelect && storage != nullptr) {
    return CloseComponent(reinterpret_cast<ComponentInstance>(storage));
  }
  return noErr;
}

TEST_F(ComponentRegistryTest, AnEntryMayOpenAndCloseOtherComponents) {
  // Opening the outer component calls back into the registry from inside its entry. A
  // non-recursive lock held across the entry call would block here.
  gInnerComponent = component_;
  ComponentDescription outer_description = {0x61756678, 0x4E657374, 0x54617664, 0, 0};
  Component outer =
      RegisterComponent(&outer_description, NestingEntry, 0, nullptr, nullptr, nullptr);
  const long open = MacStandIn_OpenInstanceCount();
  ComponentInstance instance = OpenComponent(outer);
  ASSERT_NE(instance, nullptr);
  // One open adds two instances, the outer and the inner, and one close must remove both.
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), open + 2);
  EXPECT_EQ(CloseComponent(instance), noErr);
  EXPECT_EQ(MacStandIn_OpenInstanceCount(), open);
  // TearDown unregisters only the fixture's component, so the outer one has to be removed here.
  EXPECT_EQ(UnregisterComponent(outer), noErr);
  EXPECT_EQ(RegisterComponent(nullptr, FakeEntry, 0, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(RegisterComponent(&outer_description, nullptr, 0, nullptr, nullptr, nullptr), nullptr);
}

}  // namespace

// The Component Manager: a registry of components and their open instances. Registration, open
// and close take the registry lock but never hold it while an entry point runs (an entry may open
// other components); dispatch and instance storage take no lock, since render calls use them.
#include <CarbonCore/Components.h>
#include <ComponentCallBlock.h>
#include <MacStandIn/ComponentRegistry.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

// Components and instances start with distinct tags, so that GetComponentInfo can take either and
// dispatch can refuse what is not an instance.
constexpr UInt32 kComponentTag = 0x436F6D70;  // "Comp"
// Must differ from the component tag, because IsInstance tells the two records apart by this first
// field alone.
constexpr UInt32 kInstanceTag = 0x496E7374;   // "Inst"

}  // namespace

// One registered component, owned by the registry from RegisterComponent until UnregisterComponent
// deletes it. Its address is the Component value callers hold.
struct ComponentRecord {
  UInt32 tag = kComponentTag;
  ComponentDescription description;
  ComponentRoutineUPP entry;
  // Changed only under the registry lock. While it is above zero the record must stay, since each
  // instance points back to it.
  long open_instances = 0;
};

// One open instance, made by MacStandIn_OpenAComponent and deleted by ForgetInstance. The storage
// handle belongs to the component's code; nothing here frees it.
struct ComponentInstanceRecord {
  UInt32 tag = kInstanceTag;
  ComponentRecord* component;
  Handle storage = nullptr;
};

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<ComponentRecord*> components;  // in registration order
  std::unordered_set<ComponentInstanceRecord*> instances;

  // Compares addresses without following the pointer, so an unknown value is refused rather than
  // read. The caller must hold the mutex.
  bool HasComponent(Component component) const {
    return std::find(components.begin(), components.end(), component) != components.end();
  }
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // lives as long as the process
  return *registry;
}

// A null description matches everything, and a zero type, subtype or manufacturer matches any
// code. Flags are compared only where the mask has bits: with mask 3 and wanted flags 1, candidate
// flags 5 match but 3 do not. A zero mask ignores the flags.
bool Matches(const ComponentDescription& candidate, const ComponentDescription* looking) {
  if (looking == nullptr) return true;
  auto code_matches = [](OSType wanted, OSType code) { return wanted == 0 || wanted == code; };
  const UInt32 mask = looking->componentFlagsMask;
  return code_matches(looking->componentType, candidate.componentType) &&
         code_matches(looking->componentSubType, candidate.componentSubType) &&
         code_matches(looking->componentManufacturer, candidate.componentManufacturer) &&
         (candidate.componentFlags & mask) == (looking->componentFlags & mask);
}

// Reads the tag through the pointer without consulting the registry, so the argument must be null
// or point to a readable record. A component passed by mistake fails on its tag.
bool IsInstance(const ComponentInstanceRecord* instance) {
  return instance != nullptr && instance->tag == kInstanceTag;
}

// Sends open and close through CallComponentDispatch, so the entry point receives the instance's
// current storage as in any other call. Call it without the registry lock: the entry may come back
// into functions that take that lock.
ComponentResult CallWithSelf(ComponentInstanceRecord* instance, SInt16 selector) {
  auto call = MakeComponentCall(selector, instance, static_cast<ComponentInstance>(instance));
  return CallComponentDispatch(call.Params());
}

// Ends an instance's life after its close call has run. The set entry and the component's count
// change under one lock, so the two stay in step; the instance must still be registered when this
// is called.
void ForgetInstance(ComponentInstanceRecord* instance) {
  Registry& registry = TheRegistry();
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.instances.erase(instance);
    --instance->component->open_instances;
  }
  instance->tag = 0;
  delete instance;
}

}  // namespace

extern "C" {

// Copies the description, so the caller's structure may change or go away afterwards. Registering
// the same description twice makes two separate components.
Component RegisterComponent(ComponentDescription* cd, ComponentRoutineUPP componentEntryPoint,
                            SInt16, Handle, Handle, Handle) {
  if (cd == nullptr || componentEntryPoint == nullptr) return nullptr;
  auto* component = new ComponentRecord;
  component->description = *cd;
  component->entry = componentEntryPoint;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.components.push_back(component);
  return component;
}

OSErr UnregisterComponent(Component aComponent) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (!registry.HasComponent(aComponent)) return invalidComponentID;
  // The count already includes an instance whose open call is still running, so an entry point
  // cannot have its component removed during its own open.
  if (aComponent->open_instances > 0) return validInstancesExist;
  registry.components.erase(
      std::find(registry.components.begin(), registry.components.end(), aComponent));
  aComponent->tag = 0;
  delete aComponent;
  return noErr;
}

// Walks the list in registration order: null starts at the beginning, and passing back each result
// continues after it. The search excludes aComponent itself.
Component FindNextComponent(Component aComponent, ComponentDescription* looking) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto next = registry.components.begin();
  if (aComponent != nullptr) {
    next = std::find(registry.components.begin(), registry.components.end(), aComponent);
    // A starting point that is not registered ends the walk instead of restarting it.
    if (next == registry.components.end()) return nullptr;
    ++next;
  }
  for (; next != registry.components.end(); ++next) {
    if (Matches((*next)->description, looking)) return *next;
  }
  return nullptr;
}

long CountComponents(ComponentDescription* looking) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return static_cast<long>(std::count_if(registry.components.begin(), registry.components.end(),
                                         [looking](const ComponentRecord* component) {
                                           // The same test as FindNextComponent, so the count
                                           // equals the length of a full walk over an unchanged
                                           // registry.
                                           return Matches(component->description, looking);
                                         }));
}

OSErr GetComponentInfo(Component aComponent, ComponentDescription* cd, Handle, Handle, Handle) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  // An instance may stand in for its component, as hosts and units rely on.
  auto* as_instance = reinterpret_cast<ComponentInstanceRecord*>(aComponent);
  Component component = aComponent;
  // The address is looked up among the open instances before anything is read through it.
  if (aComponent != nullptr && registry.instances.count(as_instance) != 0) {
    component = as_instance->component;
  }
  if (!registry.HasComponent(component)) return invalidComponentID;
  // A null cd turns the call into a plain check that the component exists.
  if (cd != nullptr) *cd = component->description;
  return noErr;
}

// Opens in two stages: register the instance under the lock, then run the component's open call
// without it. *ci is null on entry to that call and receives the instance only on success. The
// full ComponentResult is returned.
ComponentResult MacStandIn_OpenAComponent(Component aComponent, ComponentInstance* ci) {
  if (ci == nullptr) return paramErr;
  *ci = nullptr;
  Registry& registry = TheRegistry();
  auto* instance = new ComponentInstanceRecord;
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (!registry.HasComponent(aComponent)) {
      delete instance;
      return invalidComponentID;
    }
    instance->component = aComponent;
    ++aComponent->open_instances;
    // Registered before the open call, so the entry point can already pass its own instance to
    // GetComponentInfo.
    registry.instances.insert(instance);
  }
  const ComponentResult result = CallWithSelf(instance, kComponentOpenSelect);
  if (result != noErr) {
    // Components free what a failed open left behind in their close call.
    CallWithSelf(instance, kComponentCloseSelect);
    // Follows the close call, which still needs the instance and any storage the open call set.
    // The open call's error is what the caller gets; the close result is dropped.
    ForgetInstance(instance);
    return result;
  }
  *ci = instance;
  return noErr;
}

// Narrows the result to OSErr; MacStandIn_OpenAComponent gives it whole.
OSErr OpenAComponent(Component aComponent, ComponentInstance* ci) {
  return static_cast<OSErr>(MacStandIn_OpenAComponent(aComponent, ci));
}

// Reports failure only as null, since the instance stays null unless the open succeeds.
ComponentInstance OpenComponent(Component aComponent) {
  ComponentInstance instance = nullptr;
  MacStandIn_OpenAComponent(aComponent, &instance);
  return instance;
}

ComponentResult MacStandIn_CloseComponent(ComponentInstance aComponentInstance) {
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // The set is searched by address, so an unknown reference is refused before its tag or
    // component is read.
    if (registry.instances.count(aComponentInstance) == 0) return badComponentInstance;
  }
  const ComponentResult result = CallWithSelf(aComponentInstance, kComponentCloseSelect);
  // Happens whatever the close call returned: an error is passed on, but the instance is gone and
  // must not be used again.
  ForgetInstance(aComponentInstance);
  return result;
}

OSErr CloseComponent(ComponentInstance aComponentInstance) {
  return static_cast<OSErr>(MacStandIn_CloseComponent(aComponentInstance));
}

long MacStandIn_OpenInstanceCount(void) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return static_cast<long>(registry.instances.size());
}

Handle GetComponentInstanceStorage(ComponentInstance aComponentInstance) {
  return IsInstance(aComponentInstance) ? aComponentInstance->storage : nullptr;
}

void SetComponentInstanceStorage(ComponentInstance aComponentInstance, Handle theStorage) {
  if (IsInstance(aComponentInstance)) aComponentInstance->storage = theStorage;
}

// Finds the instance named in the call block and forwards the block to its component's entry
// point, whose result comes back unchanged.
ComponentResult CallComponentDispatch(ComponentParameters* cp) {
  if (cp == nullptr) return paramErr;
  ComponentInstanceRecord* instance = ComponentCallInstance(cp);
  if (!IsInstance(instance)) return badComponentInstance;
  // Storage is read afresh for each call, so a handle set during open reaches the calls that
  // follow.
  return instance->component->entry(cp, instance->storage);
}

}  // extern "C"

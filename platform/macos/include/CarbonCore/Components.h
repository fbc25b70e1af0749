// The Component Manager: component descriptions, instances with their storage, the parameter block
// an entry point receives, and registration and lookup for the process's hosts.
// All calls may be made from any thread; registration, open and close serialise on one registry
// lock, while dispatch and the storage accessors take no lock (they run on audio threads).
#ifndef VANTOREL_MACOS_COMPONENTS_H
#define VANTOREL_MACOS_COMPONENTS_H

#include <CarbonCore/MacErrors.h>
#include <MacTypes.h>
#include <stddef.h>

typedef SInt32 ComponentResult;  // status of a component call; signed 32-bit on x86_64

struct ComponentRecord;
struct ComponentInstanceRecord;
typedef struct ComponentRecord* Component;                  // a registered component
typedef struct ComponentInstanceRecord* ComponentInstance;  // one opened instance of it

// What a component is (type, subtype, manufacturer codes) and its flags; in a search, zero codes
// match anything and the mask selects the flag bits that must agree.
struct ComponentDescription {
  OSType componentType;
  OSType componentSubType;
  OSType componentManufacturer;
  UInt32 componentFlags;
  UInt32 componentFlagsMask;
};
typedef struct ComponentDescription ComponentDescription;

// The block an entry point receives for one call: the selector in `what`, then one long per slot.
// On x86_64 slot 0 holds the instance and the call's arguments follow in their published order;
// ComponentCallBlock.h is the one place that packs and reads these slots.
struct ComponentParameters {
  UInt8 flags;
  UInt8 paramSize;  // bytes of argument slots, the instance slot not counted
  SInt16 what;      // the selector
#if defined(__LP64__)
  UInt32 padding;
#endif
  long params[1];
};
typedef struct ComponentParameters ComponentParameters;

typedef ComponentResult (*ComponentRoutineProcPtr)(ComponentParameters* cp,
                                                   Handle componentStorage);
typedef ComponentRoutineProcPtr ComponentRoutineUPP;

// Selectors every component answers.
enum {
  kComponentOpenSelect = -1,
  kComponentCloseSelect = -2,
  kComponentCanDoSelect = -3,
  kComponentVersionSelect = -4
};

enum { registerComponentGlobal = 1 };

#if defined(__x86_64__)
static_assert(sizeof(ComponentResult) == 4, "ComponentResult is 32-bit");
static_assert(sizeof(ComponentDescription) == 20, "ComponentDescription size");
static_assert(sizeof(ComponentParameters) == 16, "ComponentParameters size");
static_assert(offsetof(ComponentParameters, what) == 2, "ComponentParameters selector");
static_assert(offsetof(ComponentParameters, params) == 8, "ComponentParameters slots");
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Registers an entry point under a description; the name, info and icon handles are not kept.
// Returns the component, or null for a null description or entry. Main thread.
Component RegisterComponent(ComponentDescription* cd, ComponentRoutineUPP componentEntryPoint,
                            SInt16 global, Handle componentName, Handle componentInfo,
                            Handle componentIcon);
// Removes a component without open instances (validInstancesExist otherwise). Main thread.
OSErr UnregisterComponent(Component aComponent);
// The registered component after `aComponent` (null: the first) that matches `looking` (null: all).
Component FindNextComponent(Component aComponent, ComponentDescription* looking);
// Number of registered components matching `looking` (null: all).
long CountComponents(ComponentDescription* looking);
// Description of a component, or of the component of an instance passed in its place. The handles
// are left untouched. invalidComponentID for anything else.
OSErr GetComponentInfo(Component aComponent, ComponentDescription* cd, Handle componentName,
                       Handle componentInfo, Handle componentIcon);
// Opens an instance: its entry gets the open selector with null storage. A failed open still gets
// the close selector, as components expect, and leaves *ci null. Main thread.
OSErr OpenAComponent(Component aComponent, ComponentInstance* ci);
// As OpenAComponent; returns the instance or null.
ComponentInstance OpenComponent(Component aComponent);
// Sends the close selector and frees the instance; its status narrowed to OSErr. Main thread.
OSErr CloseComponent(ComponentInstance aComponentInstance);
// The storage the instance's component set (null before). Any thread, no lock.
Handle GetComponentInstanceStorage(ComponentInstance aComponentInstance);
// Sets the storage handed as second argument to every later call of the instance. Any thread.
void SetComponentInstanceStorage(ComponentInstance aComponentInstance, Handle theStorage);
// Calls the entry of the instance in slot 0 of `cp` with its storage; badComponentInstance for a
// null or unknown instance. Any thread; no lock and no allocation (audio threads use it).
ComponentResult CallComponentDispatch(ComponentParameters* cp);

#ifdef __cplusplus
}
#endif

#endif

// The module-wide part of the VST3 deliverable that the entry glue calls: the module handle, the
// InitDll and ExitDll work and the one class factory with the module's and the class's
// descriptions.
#pragma once

#include "CPluginFactory.h"
#include "FUID.h"

// The framework's module handle (an HINSTANCE on Windows): the module whose resources and window
// class the Windows editor uses. Null until the module is attached or InitDll runs.
extern void* gHInstance;

// What the factory says of the module and of its one class.
struct VST3ModuleDescription {
  const char* vendor;  // also the class's vendor, which the class field leaves empty
  const char* url;
  const char* email;
  Steinberg::FUID classID;
  const char* className;
  const char* subCategories;  // such as "Instrument|Synth"
  const char* version;        // such as "1.0.2"
};

namespace vst3_module {

// The handle the system gave the module when it attached it to the process (DllMain). It is
// also recorded as gHInstance right away, so that a host that never calls InitDll still gets
// the editor's bitmaps. Any thread, before the host calls anything.
void RecordModuleHandle(void* handle);
// InitDll: copies the module handle into gHInstance; true. Main thread.
bool Init();
// ExitDll: true. Main thread.
bool Exit();
// GetPluginFactory: the one factory with a reference added for the caller, made on the first
// call (or after the last release) with the one class whose instances createInstance makes;
// null when it cannot be made. Any thread: under PluginFactoryLock(), which the factory's
// releases take too.
Steinberg::IPluginFactory* GetFactory(const VST3ModuleDescription& description,
                                      Steinberg::CreateInstanceFunc createInstance);

// The descriptions as the factory publishes them, zero-filled and then filled in. Any thread.
Steinberg::PFactoryInfo MakeFactoryInfo(const VST3ModuleDescription& description);
Steinberg::PClassInfo2 MakeClassInfo(const VST3ModuleDescription& description);

}  // namespace vst3_module

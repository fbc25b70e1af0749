// Entry glue that a deliverable compiles with its plug-in class: the exported entry points and
// the factories the front-end calls back. Include it once, at the end of the plug-in's source
// file, after defining:
//   PLUG_CLASS_NAME               the plug-in class, constructed from an IPlugInstanceInfo
// for the Audio Unit:
//   PLUG_ENTRY, PLUG_VIEW_ENTRY   names of the exported component and view component entries
//   PLUG_BUNDLE_ID                the bundle identifier (must equal the bundle's metadata)
//   PLUG_VIEW_FACTORY_CLASS_NAME  the Cocoa view factory class the host is told about
// for VST3:
//   PLUG_MFR, PLUG_URL_STR, PLUG_EMAIL_STR   the maker, its web and e-mail addresses
//   PLUG_NAME, PLUG_VERSION_STR              the class name and its version text
//   PLUG_VST3_SUBCATEGORIES                  the class's subcategories, such as "Instrument|Synth"
//   PLUG_VST3_CLASS_UID                      the four words of the class identifier, never changed
//                                            (hosts store it with their projects)
#pragma once

#if defined(VANTOREL_FRONTEND_AU) || defined(VANTOREL_FRONTEND_VST3)

#include "IPlugPlatform.h"
#include "WDL_Mutex.h"

#if VANTOREL_WINDOWS
#include <windows.h>
#define PLUG_EXPORT extern "C" __declspec(dllexport)
#elif defined(__GNUC__)
#define PLUG_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define PLUG_EXPORT extern "C"
#endif

namespace {

// Instances are built one at a time in the whole process: constructors touch process-wide state
// (the engine's noise seeds, the editor's bitmap cache). Made on first use (thread-safe), gone
// when the module unloads; recursive, so a nested creation cannot deadlock.
WDL_Mutex& CreationLock() {
  static WDL_Mutex lock;
  return lock;
}

}  // namespace

#endif

#if defined(VANTOREL_FRONTEND_AU)

#include "IPlugAU.h"

// Called by the open selector. Main thread (any host thread that opens a component).
IPlugAU* MakePlug() {
  WDL_MutexLock lock(&CreationLock());
  IPlugInstanceInfo info;
  info.BundleID.Set(PLUG_BUNDLE_ID);
  info.ViewFactoryClassName.Set(PLUG_VIEW_FACTORY_CLASS_NAME);
  // No exception may reach the host; a failed construction makes no object.
  try {
    return new PLUG_CLASS_NAME(info);
  } catch (...) {
    return nullptr;
  }
}

#if defined(VANTOREL_MAC_EDITOR)
#include "IGraphicsMac.h"

// A Mac editor for plug, bound to the bundle's resources. Nothing calls it: the plug-in class
// builds its editor itself. Main thread.
IGraphicsMac* MakeGraphics(IPlugAU* plug, int width, int height, int fps) {
  auto* graphics = new IGraphicsMac(plug, width, height, fps);
  graphics->SetBundleIdentifier(PLUG_BUNDLE_ID);
  return graphics;
}
#endif

// Every component call of the host. Any thread.
PLUG_EXPORT ComponentResult PLUG_ENTRY(ComponentParameters* params, void* plug) {
  return IPlugAU::IPlugAUEntry(params, plug);
}

// Every call of the view component. Main thread.
PLUG_EXPORT ComponentResult PLUG_VIEW_ENTRY(ComponentParameters* params, void* view) {
  return IPlugAU::IPlugAUCarbonViewEntry(params, view);
}

#elif defined(VANTOREL_FRONTEND_VST3)

#include <new>

#include "IPlugVST3.h"
#include "IPlugVST3_Module.h"

namespace {

// The factory's create function: a new instance with one reference, the caller's, as its
// FUnknown (the IAudioProcessor); null when none could be made. The context is unused.
Steinberg::FUnknown* CreatePluginInstance(void*) {
  IPlugVST3* plug = MakePlug();
  return plug ? static_cast<Steinberg::Vst::IAudioProcessor*>(plug) : nullptr;
}

VST3ModuleDescription MakeModuleDescription() {
  VST3ModuleDescription description;
  description.vendor = PLUG_MFR;
  description.url = PLUG_URL_STR;
  description.email = PLUG_EMAIL_STR;
  description.classID = Steinberg::FUID(PLUG_VST3_CLASS_UID);
  description.className = PLUG_NAME;
  description.subCategories = PLUG_VST3_SUBCATEGORIES;
  description.version = PLUG_VERSION_STR;
  return description;
}

const VST3ModuleDescription& ModuleDescription() {
  static const VST3ModuleDescription description = MakeModuleDescription();
  return description;
}

}  // namespace

// Called by the factory's create function. Main thread (any thread a host creates instances on).
IPlugVST3* MakePlug() {
  WDL_MutexLock lock(&CreationLock());
  IPlugInstanceInfo info;
  // Neither a failed allocation nor anything the constructors throw may reach the host.
  try {
    return new (std::nothrow) PLUG_CLASS_NAME(info);
  } catch (...) {
    return nullptr;
  }
}

// Called by the host right after loading the module. Main thread.
PLUG_EXPORT bool InitDll() { return vst3_module::Init(); }

// Called by the host before unloading the module. Main thread.
PLUG_EXPORT bool ExitDll() { return vst3_module::Exit(); }

// The module's class factory with a reference for the caller. Any thread.
PLUG_EXPORT Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory() {
  return vst3_module::GetFactory(ModuleDescription(), CreatePluginInstance);
}

#if VANTOREL_WINDOWS
// The system's call when it attaches the module to a process: the module handle is kept from
// here on, for hosts that never call InitDll.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) vst3_module::RecordModuleHandle(instance);
  return TRUE;
}
#endif

#endif  // VANTOREL_FRONTEND_AU, VANTOREL_FRONTEND_VST3

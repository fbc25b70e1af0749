// Entry glue that a deliverable compiles with its plug-in class: the exported entry points and
// the factories the front-end calls back. Include it once, at the end of the plug-in's source
// file, after defining:
//   PLUG_CLASS_NAME               the plug-in class, constructed from an IPlugInstanceInfo
//   PLUG_ENTRY, PLUG_VIEW_ENTRY   names of the exported component and view component entries
//   PLUG_BUNDLE_ID                the bundle identifier (must equal the bundle's metadata)
//   PLUG_VIEW_FACTORY_CLASS_NAME  the Cocoa view factory class the host is told about
#pragma once

#if defined(VANTOREL_FRONTEND_AU)

#include "IPlugAU.h"
#include "WDL_Mutex.h"

#if defined(__GNUC__)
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

#endif  // VANTOREL_FRONTEND_AU

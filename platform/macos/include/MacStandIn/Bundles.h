// Test hooks of the bundle stand-in: which bundles the process has loaded and which one is the
// application's. Not part of the macOS SDK. Main thread.
#ifndef VANTOREL_MACOS_STANDIN_BUNDLES_H
#define VANTOREL_MACOS_STANDIN_BUNDLES_H

#include <CoreFoundation/CFBundle.h>

#ifdef __cplusplus
extern "C" {
#endif

// Makes a bundle at the POSIX `path` known under `identifier` (null: a bundle without one).
// Registering an identifier again moves that bundle to the new path. The bundle lives as long as
// the process.
CFBundleRef MacStandIn_RegisterBundle(const char* identifier, const char* path);
// Sets the bundle CFBundleGetMainBundle answers (null: the process has no main bundle).
void MacStandIn_SetMainBundle(CFBundleRef bundle);

#ifdef __cplusplus
}
#endif

#endif

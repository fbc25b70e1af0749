// Bundles: the host application's and the loaded plug-ins', found by identifier.
// Bundles live as long as the process; the Get calls return them unowned.
#ifndef VANTOREL_MACOS_CFBUNDLE_H
#define VANTOREL_MACOS_CFBUNDLE_H

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFURL.h>

typedef struct __CFBundle* CFBundleRef;

#ifdef __cplusplus
extern "C" {
#endif

CFTypeID CFBundleGetTypeID(void);
// The bundle of the running application, or null when the process has none.
CFBundleRef CFBundleGetMainBundle(void);
// The loaded bundle with this identifier, or null.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
// The bundle's identifier, unowned, or null when it has none.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
// A new directory URL of the bundle's location.
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);

#ifdef __cplusplus
}
#endif

#endif

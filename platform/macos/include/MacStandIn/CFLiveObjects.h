// Test hooks of the Core Foundation stand-in: how many objects live, how many releases found no
// live object, and forced creation failures. Not part of the macOS SDK. Any thread.
#ifndef VANTOREL_MACOS_STANDIN_CFLIVEOBJECTS_H
#define VANTOREL_MACOS_STANDIN_CFLIVEOBJECTS_H

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C" {
#endif

// Objects created and not yet freed (constant strings, allocators and bundles never count).
CFIndex MacStandIn_CFLiveObjectCount(void);
// Live objects of one type (a CFxxxGetTypeID() value).
CFIndex MacStandIn_CFLiveObjectCountOfType(CFTypeID type);
// CFRelease calls that found no live object: double releases, or releases of something never
// created. Such a call changes nothing.
CFIndex MacStandIn_CFOverReleaseCount(void);
// CFRetain calls that found no live object; they change nothing either.
CFIndex MacStandIn_CFInvalidRetainCount(void);
// Makes the next `count` object creations fail (return null), as when memory runs out.
void MacStandIn_CFFailNextCreations(int count);

#ifdef __cplusplus
}
#endif

#endif

// AppKit as GNUstep provides it, completed with what AppKit has on a Mac and GNUstep lacks:
// NSApplicationLoad, which readies Cocoa inside a host that has not loaded it.
#ifndef VANTOREL_MACOS_APPKIT_H
#define VANTOREL_MACOS_APPKIT_H

#include_next <AppKit/AppKit.h>

#ifdef __cplusplus
extern "C" {
#endif

BOOL NSApplicationLoad(void);

#ifdef __cplusplus
}
#endif

#endif

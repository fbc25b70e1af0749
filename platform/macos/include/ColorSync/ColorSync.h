// ColorSync profiles: the system's display profile.
#ifndef VANTOREL_MACOS_COLORSYNC_H
#define VANTOREL_MACOS_COLORSYNC_H

#include <MacTypes.h>

typedef struct OpaqueCMProfileRef* CMProfileRef;
typedef OSStatus CMError;

enum { cmProfileError = -170 };

#ifdef __cplusplus
extern "C" {
#endif

// Opens the profile of the system's display into *prof; close it with CMCloseProfile.
CMError CMGetSystemProfile(CMProfileRef* prof);
CMError CMCloseProfile(CMProfileRef prof);

#ifdef __cplusplus
}
#endif

#endif

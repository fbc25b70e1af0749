// The system information query.
#ifndef VANTOREL_MACOS_GESTALT_H
#define VANTOREL_MACOS_GESTALT_H

#include <CarbonCore/MacErrors.h>
#include <MacTypes.h>

enum {
  gestaltSystemVersion = 0x73797376  // 'sysv': the system version as BCD digits, 0x1068 for 10.6.8
};

#ifdef __cplusplus
extern "C" {
#endif

// Answers the value of one selector in *response; gestaltUndefSelectorErr when it is unknown.
// Any thread.
OSErr Gestalt(OSType selector, SInt32* response);

#ifdef __cplusplus
}
#endif

#endif

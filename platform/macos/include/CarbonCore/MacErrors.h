// Status codes of the Carbon core services that this code base meets, with their published values.
#ifndef VANTOREL_MACOS_MACERRORS_H
#define VANTOREL_MACOS_MACERRORS_H

#include <MacTypes.h>

enum {
  fnfErr = -43,       // file or folder not found
  paramErr = -50,     // an argument is invalid
  memFullErr = -108,  // out of memory
  dirNFErr = -120,    // directory not found
  coreFoundationUnknownErr = -4960,
  gestaltUnknownErr = -5550,
  gestaltUndefSelectorErr = -5551,
  invalidComponentID = -3000,
  validInstancesExist = -3001,
  componentNotCaptured = -3002,
  componentDontRegister = -3003,
  unresolvedComponentDLLErr = -3004,
  badComponentInstance = (int)0x80008001,
  badComponentSelector = (int)0x80008002
};

#endif

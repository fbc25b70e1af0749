// Umbrella of the application services the editor uses: Core Foundation, Core Graphics and
// ColorSync.
#ifndef VANTOREL_MACOS_APPLICATIONSERVICES_H
#define VANTOREL_MACOS_APPLICATIONSERVICES_H

#include <ColorSync/ColorSync.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>

#endif

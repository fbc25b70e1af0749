// Umbrella of the Core Graphics stand-in: geometry, colour spaces, images, contexts, displays.
#ifndef VANTOREL_MACOS_COREGRAPHICS_H
#define VANTOREL_MACOS_COREGRAPHICS_H

#include <CoreGraphics/CGBase.h>
#include <CoreGraphics/CGColorSpace.h>
#include <CoreGraphics/CGContext.h>
#include <CoreGraphics/CGDataProvider.h>
#include <CoreGraphics/CGDirectDisplay.h>
#include <CoreGraphics/CGGeometry.h>
#include <CoreGraphics/CGImage.h>

#endif

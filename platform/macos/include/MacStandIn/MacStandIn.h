// All test hooks of the macOS stand-in layer.
#ifndef VANTOREL_MACOS_STANDIN_MACSTANDIN_H
#define VANTOREL_MACOS_STANDIN_MACSTANDIN_H

#include <MacStandIn/AUEventLog.h>
#include <MacStandIn/Bundles.h>
#include <MacStandIn/CFLiveObjects.h>
#include <MacStandIn/ComponentRegistry.h>
#include <MacStandIn/Graphics.h>
#include <MacStandIn/SystemQueries.h>

#endif

// Umbrella of the core services: types, status codes, the Component Manager, Gestalt and folders.
#ifndef VANTOREL_MACOS_CORESERVICES_H
#define VANTOREL_MACOS_CORESERVICES_H

#include <CarbonCore/Components.h>
#include <CarbonCore/Files.h>
#include <CarbonCore/Folders.h>
#include <CarbonCore/Gestalt.h>
#include <CarbonCore/MacErrors.h>
#include <CoreFoundation/CoreFoundation.h>
#include <MacTypes.h>

#endif

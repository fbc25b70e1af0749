// Umbrella of the AudioToolbox framework as audio units use it: the unit event utilities.
#ifndef VANTOREL_MACOS_AUDIOTOOLBOX_H
#define VANTOREL_MACOS_AUDIOTOOLBOX_H

#include <AudioToolbox/AudioUnitUtilities.h>
#include <AudioUnit/AudioUnit.h>

#endif

// Umbrella of the AudioUnit framework: components, properties, music devices and the view
// component.
#ifndef VANTOREL_MACOS_AUDIOUNIT_H
#define VANTOREL_MACOS_AUDIOUNIT_H

#include <AudioUnit/AUComponent.h>
#include <AudioUnit/AudioUnitCarbonView.h>
#include <AudioUnit/AudioUnitProperties.h>
#include <AudioUnit/MusicDevice.h>

#endif

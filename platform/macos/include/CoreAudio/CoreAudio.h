// Umbrella of Core Audio as far as audio units use it: its data records.
#ifndef VANTOREL_MACOS_COREAUDIO_H
#define VANTOREL_MACOS_COREAUDIO_H

#include <CoreAudio/CoreAudioTypes.h>

#endif

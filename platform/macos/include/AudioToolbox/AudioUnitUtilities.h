// Audio unit events: parameter changes and gestures a unit tells its host's listeners about.
#ifndef VANTOREL_MACOS_AUDIOUNITUTILITIES_H
#define VANTOREL_MACOS_AUDIOUNITUTILITIES_H

#include <AudioUnit/AudioUnit.h>
#include <stddef.h>

typedef struct AUListenerBase* AUEventListenerRef;

typedef UInt32 AudioUnitEventType;
enum {
  kAudioUnitEvent_ParameterValueChange = 0,
  kAudioUnitEvent_BeginParameterChangeGesture = 1,
  kAudioUnitEvent_EndParameterChangeGesture = 2,
  kAudioUnitEvent_PropertyChange = 3
};

// One parameter of one unit.
struct AudioUnitParameter {
  AudioUnit mAudioUnit;
  AudioUnitParameterID mParameterID;
  AudioUnitScope mScope;
  AudioUnitElement mElement;
};
typedef struct AudioUnitParameter AudioUnitParameter;

// One property of one unit.
struct AudioUnitProperty {
  AudioUnit mAudioUnit;
  AudioUnitPropertyID mPropertyID;
  AudioUnitScope mScope;
  AudioUnitElement mElement;
};
typedef struct AudioUnitProperty AudioUnitProperty;

// An event: its type and the parameter (types 0 to 2) or property (type 3) it concerns.
struct AudioUnitEvent {
  AudioUnitEventType mEventType;
  union {
    AudioUnitParameter mParameter;
    AudioUnitProperty mProperty;
  } mArgument;
};
typedef struct AudioUnitEvent AudioUnitEvent;

#if defined(__x86_64__)
static_assert(sizeof(AudioUnitParameter) == 24, "AudioUnitParameter size");
static_assert(sizeof(AudioUnitProperty) == 24, "AudioUnitProperty size");
static_assert(sizeof(AudioUnitEvent) == 32, "AudioUnitEvent size");
static_assert(offsetof(AudioUnitEvent, mArgument) == 8, "AudioUnitEvent argument");
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Tells every listener of the event except inSendingListener (null: none is skipped); the sending
// object is handed on to them. paramErr for a null event. Any thread but the audio thread.
OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                               const AudioUnitEvent* inEvent);

#ifdef __cplusplus
}
#endif

#endif

// The view component through which older hosts open a unit's editor inside a window.
#ifndef VANTOREL_MACOS_AUDIOUNITCARBONVIEW_H
#define VANTOREL_MACOS_AUDIOUNITCARBONVIEW_H

#include <AudioUnit/AUComponent.h>

typedef struct OpaqueWindowPtr* WindowRef;    // a host window
typedef struct OpaqueControlRef* ControlRef;  // a control inside it

// A point in window coordinates, in pixels.
struct Float32Point {
  Float32 x;
  Float32 y;
};
typedef struct Float32Point Float32Point;

typedef ComponentInstance AudioUnitCarbonView;

enum {
  kAudioUnitCarbonViewComponentType = 0x61757677  // 'auvw'
};

enum {
  kAudioUnitCarbonViewRange = 0x0300,
  kAudioUnitCarbonViewCreateSelect = 0x0301,
  kAudioUnitCarbonViewSetEventListenerSelect = 0x0302
};

static_assert(sizeof(Float32Point) == 8, "Float32Point size");

#ifdef __cplusplus
extern "C" {
#endif

// Asks the view component to build the editor of inAudioUnit in inWindow under inParentControl
// at inLocation with inSize; *outControl receives the editor's control. Main thread.
OSStatus AudioUnitCarbonViewCreate(AudioUnitCarbonView inView, AudioUnit inAudioUnit,
                                   WindowRef inWindow, ControlRef inParentControl,
                                   const Float32Point* inLocation, const Float32Point* inSize,
                                   ControlRef* outControl);

#ifdef __cplusplus
}
#endif

#endif

// Test hooks of AUEventListenerNotify: the stand-in keeps every event sent, in order, for tests to
// read. Not part of the macOS SDK. Any thread.
#ifndef VANTOREL_MACOS_STANDIN_AUEVENTLOG_H
#define VANTOREL_MACOS_STANDIN_AUEVENTLOG_H

#include <AudioToolbox/AudioUnitUtilities.h>

// One event as it was sent.
struct MacStandInAUEvent {
  AUEventListenerRef sendingListener;
  void* sendingObject;
  AudioUnitEvent event;
};

#ifdef __cplusplus
extern "C" {
#endif

// Events sent since the last clear.
UInt32 MacStandIn_AUEventCount(void);
// Copies event `index` (0 = the oldest) to *out; false when there is no such event.
Boolean MacStandIn_AUEventAt(UInt32 index, struct MacStandInAUEvent* out);
// Forgets every event.
void MacStandIn_ClearAUEvents(void);

#ifdef __cplusplus
}
#endif

#endif

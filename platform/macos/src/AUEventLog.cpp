// AUEventListenerNotify: no host listeners exist here, so every event is kept for the tests.
#include <AudioToolbox/AudioUnitUtilities.h>
#include <MacStandIn/AUEventLog.h>

#include <mutex>
#include <vector>

namespace {

// The notify call copies each non-null event, with its sender, onto one process-wide vector that
// the test hooks count, read by index and clear. One mutex guards all four entry points.
struct EventLog {
  std::mutex mutex;
  std::vector<MacStandInAUEvent> events;
};

EventLog& Log() {
  // Never deleted, so events sent while the process exits still find a live mutex and vector.
  static EventLog* log = new EventLog;
  return *log;
}

}  // namespace

extern "C" {

OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                               const AudioUnitEvent* inEvent) {
  if (inEvent == nullptr) return paramErr;
  std::lock_guard<std::mutex> lock(Log().mutex);
  Log().events.push_back(MacStandInAUEvent{inSendingListener, inSendingObject, *inEvent});
  return noErr;
}

UInt32 MacStandIn_AUEventCount(void) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  return static_cast<UInt32>(Log().events.size());
}

Boolean MacStandIn_AUEventAt(UInt32 index, MacStandInAUEvent* out) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  // Checked under the lock, so a concurrent clear cannot empty the vector before the copy.
  if (out == nullptr || index >= Log().events.size()) return false;
  *out = Log().events[index];
  return true;
}

void MacStandIn_ClearAUEvents(void) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  Log().events.clear();
}

}  // extern "C"

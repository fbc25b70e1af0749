// Alerts: recorded for tests and answered with the response they chose, since no user is there.
#include <CoreFoundation/CFUserNotification.h>
#include <MacStandIn/SystemQueries.h>

#include <cstring>
#include <mutex>
#include <string>

#include "CFStringObject.h"

namespace {

// Answers each alert at once with a preset response and keeps a copy of the latest one for
// inspection. The display call builds its record from the arguments, runs the hook if one is set,
// then stores the record, counts it and reports the response. One mutex guards the shared log, and
// the setters and readers take it as well.
struct AlertLog {
  std::mutex mutex;
  CFOptionFlags response = kCFUserNotificationDefaultResponse;
  UInt32 count = 0;
  MacStandInAlert last = {};
  void (*hook)(void*) = nullptr;
  void* hookContext = nullptr;
};

// Created on first use and not deleted, so the log stays usable while other statics are destroyed
// at exit.
AlertLog& Log() {
  static AlertLog* log = new AlertLog;
  return *log;
}

template <std::size_t N>
void CopyText(CFStringRef text, char (&field)[N]) {
  const std::string utf8 = cf_standin::ToUTF8(text);
  // Copies at most N - 1 bytes and fills the rest with zeros; a text that fills the field gets no
  // terminator from strncpy, hence the next line.
  std::strncpy(field, utf8.c_str(), N - 1);
  field[N - 1] = '\0';
}

}  // namespace

extern "C" {

SInt32 CFUserNotificationDisplayAlert(CFTimeInterval timeout, CFOptionFlags flags, CFURLRef,
                                      CFURLRef, CFURLRef, CFStringRef alertHeader,
                                      CFStringRef alertMessage, CFStringRef defaultButtonTitle,
                                      CFStringRef alternateButtonTitle,
                                      CFStringRef otherButtonTitle, CFOptionFlags* responseFlags) {
  MacStandInAlert alert = {};
  alert.timeout = timeout;
  alert.flags = flags;
  // A null title and an empty one both copy as "", so these flags keep the difference.
  alert.hasDefaultButton = defaultButtonTitle != nullptr;
  alert.hasAlternateButton = alternateButtonTitle != nullptr;
  alert.hasOtherButton = otherButtonTitle != nullptr;
  CopyText(alertHeader, alert.header);
  CopyText(alertMessage, alert.message);
  CopyText(defaultButtonTitle, alert.defaultButton);
  CopyText(alternateButtonTitle, alert.alternateButton);
  CopyText(otherButtonTitle, alert.otherButton);

  AlertLog& log = Log();
  void (*hook)(void*) = nullptr;
  void* hookContext = nullptr;
  {
    std::lock_guard<std::mutex> lock(log.mutex);
    hook = log.hook;
    hookContext = log.hookContext;
  }
  // Runs unlocked because the mutex is not recursive and the hook may call the functions below. A
  // response it sets applies to this very alert, which is not yet counted or visible as the last
  // one.
  if (hook != nullptr) hook(hookContext);
  std::lock_guard<std::mutex> lock(log.mutex);
  log.last = alert;
  ++log.count;
  if (responseFlags != nullptr) *responseFlags = log.response;
  return 0;
}

void MacStandIn_SetAlertHook(void (*hook)(void*), void* context) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  Log().hook = hook;
  Log().hookContext = context;
}

void MacStandIn_SetAlertResponse(CFOptionFlags response) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  Log().response = response;
}

UInt32 MacStandIn_AlertCount(void) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  return Log().count;
}

Boolean MacStandIn_LastAlert(MacStandInAlert* out) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  // Before the first alert there is nothing to hand out, and *out is left as it was.
  if (Log().count == 0 || out == nullptr) return false;
  *out = Log().last;
  return true;
}

}  // extern "C"

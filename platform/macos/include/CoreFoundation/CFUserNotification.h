// Modal alerts shown to the user.
#ifndef VANTOREL_MACOS_CFUSERNOTIFICATION_H
#define VANTOREL_MACOS_CFUSERNOTIFICATION_H

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFURL.h>

enum {
  kCFUserNotificationStopAlertLevel = 0,
  kCFUserNotificationNoteAlertLevel = 1,
  kCFUserNotificationCautionAlertLevel = 2,
  kCFUserNotificationPlainAlertLevel = 3
};

enum {
  kCFUserNotificationDefaultResponse = 0,
  kCFUserNotificationAlternateResponse = 1,
  kCFUserNotificationOtherResponse = 2,
  kCFUserNotificationCancelResponse = 3
};

#ifdef __cplusplus
extern "C" {
#endif

// Shows an alert with a header, a message and up to three buttons (a null default title shows the
// standard OK button, a null alternate or other title no button), waits for the answer and writes
// the button pressed (a k...Response value) to *responseFlags. `timeout` in seconds, 0 for none.
// Returns 0 when the alert was shown. Main thread.
SInt32 CFUserNotificationDisplayAlert(CFTimeInterval timeout, CFOptionFlags flags, CFURLRef iconURL,
                                      CFURLRef soundURL, CFURLRef localizationURL,
                                      CFStringRef alertHeader, CFStringRef alertMessage,
                                      CFStringRef defaultButtonTitle,
                                      CFStringRef alternateButtonTitle,
                                      CFStringRef otherButtonTitle, CFOptionFlags* responseFlags);

#ifdef __cplusplus
}
#endif

#endif

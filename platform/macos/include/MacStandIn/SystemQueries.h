// Test hooks of the system queries: the version Gestalt reports, the root under which the folder
// manager's folders lie, and the answers of alerts. Not part of the macOS SDK. Any thread.
#ifndef VANTOREL_MACOS_STANDIN_SYSTEMQUERIES_H
#define VANTOREL_MACOS_STANDIN_SYSTEMQUERIES_H

#include <CoreFoundation/CFBase.h>

// One alert as CFUserNotificationDisplayAlert received it; texts as UTF-8 (cut to the field), and
// whether each button title was passed (a null default title stands for the standard OK button).
struct MacStandInAlert {
  CFTimeInterval timeout;
  CFOptionFlags flags;
  Boolean hasDefaultButton;
  Boolean hasAlternateButton;
  Boolean hasOtherButton;
  char header[256];
  char message[1024];
  char defaultButton[64];
  char alternateButton[64];
  char otherButton[64];
};

#ifdef __cplusplus
extern "C" {
#endif

// The system version Gestalt answers for 'sysv' (0x1068 at start); `available` false makes the
// query fail.
void MacStandIn_SetSystemVersion(SInt32 version, Boolean available);
// The directory that stands for the file system's root in folder lookups; at start the value of
// the environment variable VANTOREL_MACOS_ROOT, or /tmp/vantorel-macos-root.
void MacStandIn_SetFolderRoot(const char* path);
// The response (a kCFUserNotification...Response) the next alerts answer; the default one at start.
void MacStandIn_SetAlertResponse(CFOptionFlags response);
// Runs hook(context) while each following alert is shown, as a user's time would pass (null: no
// hook).
void MacStandIn_SetAlertHook(void (*hook)(void* context), void* context);
// Alerts shown so far.
UInt32 MacStandIn_AlertCount(void);
// Copies the last alert shown to *out; false when none was.
Boolean MacStandIn_LastAlert(struct MacStandInAlert* out);

#ifdef __cplusplus
}
#endif

#endif

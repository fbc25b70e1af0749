/*
 * Checks that displaying an alert returns a response chosen beforehand and records the alert's
 * flags and texts for later reading. The response, the alert count and the hook outlive a single
 * test. The tests therefore compare counts with a starting value and put the response and the hook
 * back when they are done.
 */
#include <CoreFoundation/CoreFoundation.h>
#include <MacStandIn/SystemQueries.h>
#include <gtest/gtest.h>

namespace {

TEST(CFUserNotification, AnAlertIsRecordedAndAnsweredWithTheChosenResponse) {
  const UInt32 shown = MacStandIn_AlertCount();
  const struct {
    CFOptionFlags response;
  } cases[] = {{kCFUserNotificationDefaultResponse},
               {kCFUserNotificationAlternateResponse},
               {kCFUserNotificationOtherResponse}};
  for (const auto& entry : cases) {
    MacStandIn_SetAlertResponse(entry.response);
    // 99 equals none of the three responses in the table, so a match below shows that the call
    // wrote its answer.
    CFOptionFlags response = 99;
    EXPECT_EQ(CFUserNotificationDisplayAlert(0, kCFUserNotificationNoteAlertLevel, nullptr, nullptr,
                                             nullptr, CFSTR("Vantorel"), CFSTR("Save the preset?"),
                                             CFSTR("Yes"), CFSTR("No"), CFSTR("Cancel"), &response),
              0);
    EXPECT_EQ(response, entry.response);
  }
  EXPECT_EQ(MacStandIn_AlertCount(), shown + 3);
  MacStandInAlert alert = {};
  ASSERT_TRUE(MacStandIn_LastAlert(&alert));
  EXPECT_EQ(alert.flags, static_cast<CFOptionFlags>(kCFUserNotificationNoteAlertLevel));
  EXPECT_STREQ(alert.header, "Vantorel");
  EXPECT_STREQ(alert.message, "Save the preset?");
  EXPECT_STREQ(alert.defaultButton, "Yes");
  EXPECT_STREQ(alert.alternateButton, "No");
  EXPECT_STREQ(alert.otherButton, "Cancel");
  // The chosen response stays in force until it is set again, so the default is restored for later
  // tests.
  MacStandIn_SetAlertResponse(kCFUserNotificationDefaultResponse);
}

TEST(CFUserNotification, MissingButtonTitlesAreRecordedAsMissing) {
  CFStringRef message =
      CFStringCreateWithCString(kCFAllocatorDefault, "Caf\x8E", kCFStringEncodingMacRoman);
  EXPECT_EQ(CFUserNotificationDisplayAlert(0, 1, nullptr, nullptr, nullptr, nullptr, message,
                                           nullptr, nullptr, nullptr, nullptr),
            0);
  // The message is released before the record is read, so the record must not depend on this
  // string. The byte 0x8E, "é" in Mac Roman, is expected back as UTF-8.
  CFRelease(message);
  MacStandInAlert alert = {};
  ASSERT_TRUE(MacStandIn_LastAlert(&alert));
  // A missing title is reported through these flags. The header has no flag checked here and reads
  // back as an empty string when it was null.
  EXPECT_FALSE(alert.hasDefaultButton);
  EXPECT_FALSE(alert.hasAlternateButton);
  EXPECT_FALSE(alert.hasOtherButton);
  EXPECT_STREQ(alert.header, "");
  EXPECT_STREQ(alert.message, "Café");
}

}  // namespace

TEST(CFUserNotification, AHookRunsWhileEachAlertIsShown) {
  int runs = 0;
  UInt32 alertsSeenByHook = 0;
  // The hook is a lambda without captures, passed as a plain function, so it can reach the local
  // counters only through this context pointer.
  struct Context {
    int* runs;
    UInt32* seen;
  } context = {&runs, &alertsSeenByHook};
  MacStandIn_SetAlertHook(
      [](void* c) {
        auto* ctx = static_cast<Context*>(c);
        ++*ctx->runs;
        *ctx->seen = MacStandIn_AlertCount();  // the alert is not over yet
      },
      &context);
  const UInt32 before = MacStandIn_AlertCount();
  CFOptionFlags response = 99;
  CFUserNotificationDisplayAlert(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, &response);
  EXPECT_EQ(runs, 1);
  // The hook runs before the alert is added to the count, so it sees the same value as the test
  // read beforehand.
  EXPECT_EQ(alertsSeenByHook, before);
  // The context lives on this function's stack, so the hook has to be removed before the test
  // returns. The second alert then leaves runs at 1.
  MacStandIn_SetAlertHook(nullptr, nullptr);
  CFUserNotificationDisplayAlert(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, &response);
  EXPECT_EQ(runs, 1);
}

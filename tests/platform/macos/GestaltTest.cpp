/*
 * Checks that the system version query returns the chosen version, and that refused queries return
 * an error.
 */
#include <CoreServices/CoreServices.h>
#include <MacStandIn/SystemQueries.h>
#include <gtest/gtest.h>

namespace {

TEST(Gestalt, SystemVersionIsTheOneChosenAndOtherSelectorsAreUnknown) {
  SInt32 version = 0;
  ASSERT_EQ(Gestalt(gestaltSystemVersion, &version), noErr);
  EXPECT_EQ(version, 0x1068);  // 10.6.8 until a test chooses otherwise

  MacStandIn_SetSystemVersion(0x1050, true);
  EXPECT_EQ(Gestalt(gestaltSystemVersion, &version), noErr);
  EXPECT_EQ(version, 0x1050);

  MacStandIn_SetSystemVersion(0x1070, false);
  // The marker 7 shows that a failing query leaves the caller's variable as it was.
  version = 7;
  EXPECT_EQ(Gestalt(gestaltSystemVersion, &version), gestaltUndefSelectorErr);
  EXPECT_EQ(version, 7);
  // Puts the starting version back, as the setting outlives this test.
  MacStandIn_SetSystemVersion(0x1068, true);

  EXPECT_EQ(Gestalt(0x73797331 /* 'sys1' */, &version), gestaltUndefSelectorErr);
  EXPECT_EQ(Gestalt(gestaltSystemVersion, nullptr), paramErr);
}

}  // namespace

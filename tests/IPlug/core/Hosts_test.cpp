/*
 * Checks the two directions between host names and host codes: a reported name is searched for
 * known fragments to give a code, and a code gives a fixed display name. The search ignores case,
 * and input that matches nothing gives the unknown code, as do an empty and a null name.
 */
#include "Hosts.h"

#include <gtest/gtest.h>

#include <string>

TEST(LookUpHost, NamesToCodes) {
  struct Case {
    const char* name;
    EHost expected;
  };
  // Fragments match anywhere, so "olive" counts through its "live", while the space in "Pro Tools"
  // keeps it from matching as "ProTools" does.
  const Case cases[] = {
      {"REAPER64", kHostReaper},
      {"Cubase 7", kHostCubase},
      {"Ableton Live 9", kHostLive},
      {"Pro Tools", kHostUnknown},
      {"ProTools", kHostProTools},
      {"", kHostUnknown},
      {nullptr, kHostUnknown},
      {"Melodyne", kHostMelodyne},
      {"Nuendo and Cubase", kHostCubase},  // the search order decides
      {"olive", kHostLive},
      {"Digital", kHostDigitalPerformer},
      {"PreSonus Studio One", kHostStudioOne},
      {"vst3PluginTestHost", kHostVST3TestHost},
      {"Standalone", kHostStandalone},
      {"GarageBand", kHostGarageBand},
      {"Ardour 8", kHostArdour},
      {"Some other host", kHostUnknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookUpHost(c.name), c.expected) << (c.name ? c.name : "(null)");
  }
}

TEST(LookUpHost, LooksAtTheFirst255CharactersOnly) {
  std::string name(255, 'x');
  EXPECT_EQ(LookUpHost((name + "reaper").c_str()), kHostUnknown);
  // 249 + 6 = 255, so the word ends exactly on the last character looked at.
  name.resize(249);
  EXPECT_EQ(LookUpHost((name + "reaper").c_str()), kHostReaper);
}

TEST(GetHostNameStr, DisplayNames) {
  struct Case {
    int code;
    const char* expected;
  };
  // Codes 10, 12 and 19 lie between named ones and still answer "Unknown", as do -1 and 29.
  const Case cases[] = {
      {1, "Reaper"},
      {6, "Vegas"},
      {12, "Unknown"},
      {10, "Unknown"},
      {19, "Unknown"},
      {23, "DigitalPerformer"},
      {27, "VST3PluginTestHost"},
      {28, "Ardour"},
      {0, "Unknown"},
      {-1, "Unknown"},
      {29, "Unknown"},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so a code for which nothing is written fails the comparison.
    char out[32] = "garbage";
    GetHostNameStr(static_cast<EHost>(c.code), out);
    EXPECT_STREQ(out, c.expected) << c.code;
  }
}

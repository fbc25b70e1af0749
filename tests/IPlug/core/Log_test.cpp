/*
 * Covers the time stamp, text and timer helpers, mostly with tables of inputs and expected
 * strings. The formatting functions get fixed times and dates, so their results do not depend on
 * the clock or time zone; CurrentTime reads the real clock, so only its layout is checked.
 */
#include "Log.h"

#include <gtest/gtest.h>

#include <cstring>

#include "WDL_String.h"

namespace {
// Takes the calendar year and a month from 1 to 12 and converts them to the tm conventions. yday
// counts from 0 and is not derived from the date, so callers must keep the two consistent.
std::tm MakeTm(int year, int yday, int month, int mday, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_yday = yday;
  t.tm_mon = month - 1;
  t.tm_mday = mday;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}
}  // namespace

TEST(FormatTimeWithUTCOffset, OffsetsAcrossDaysAndYears) {
  struct Case {
    std::tm local;
    std::tm utc;
    const char* expected;
  };
  const Case cases[] = {
      // Two hours east of UTC at 23:30 UTC on 31 December: the local year has already turned.
      {MakeTm(2025, 0, 1, 1, 1, 30), MakeTm(2024, 365, 12, 31, 23, 30), "20250101 01:30 +0200"},
      {MakeTm(2024, 100, 4, 10, 12, 0), MakeTm(2024, 100, 4, 10, 12, 0), "20240410 12:00 +0000"},
      // Five hours west, local day behind.
      {MakeTm(2024, 99, 4, 9, 22, 15), MakeTm(2024, 100, 4, 10, 3, 15), "20240409 22:15 -0500"},
      // Half-hour zone ahead, same day.
      {MakeTm(2024, 100, 4, 10, 17, 30), MakeTm(2024, 100, 4, 10, 12, 0), "20240410 17:30 +0530"},
      // West of UTC at New Year: local still in the old year.
      {MakeTm(2024, 365, 12, 31, 20, 0), MakeTm(2025, 0, 1, 1, 1, 0), "20241231 20:00 -0500"},
  };
  for (const Case& c : cases) {
    char out[32];
    FormatTimeWithUTCOffset(c.local, c.utc, out, sizeof(out));
    EXPECT_STREQ(out, c.expected);
  }
}

TEST(CurrentTime, HasTheStampLayout) {
  const char* text = CurrentTime();
  // Eight date digits, a blank, five characters of time, a blank and a five-character offset make
  // 20.
  ASSERT_EQ(std::strlen(text), 20u);
  EXPECT_EQ(text[8], ' ');
  EXPECT_EQ(text[11], ':');
  EXPECT_EQ(text[14], ' ');
  EXPECT_TRUE(text[15] == '+' || text[15] == '-');
}

TEST(CompileTimestamp, ShortStamps) {
  struct Case {
    const char* date;
    const char* time;
    const char* expected;
  };
  // The blank after the month is dropped, so a one-digit day keeps its padding blank: "Dec  7"
  // becomes "Dec 7". Inputs shorter than the usual fields are used whole.
  const Case cases[] = {
      {"Dec 17 2024", "11:10:57", "[Dec17 11:10]"},
      {"Dec  7 2024", "11:10:57", "[Dec 7 11:10]"},
      {"Ja", "1", "[Ja 1]"},
  };
  for (const Case& c : cases) {
    WDL_String out;
    CompileTimestamp(c.date, c.time, &out);
    EXPECT_STREQ(out.Get(), c.expected);
  }
  EXPECT_STREQ(AppendTimestamp("Dec 17 2024", "11:10:57", "build"), "build [Dec17 11:10]");
}

TEST(IsWhitespace, OnlyTabLineFeedReturnAndBlank) {
  for (int c = 0; c < 256; ++c) {
    const bool expected = c == 9 || c == 10 || c == 13 || c == 32;
    EXPECT_EQ(IsWhitespace(static_cast<char>(c)), expected) << c;
  }
}

TEST(ToLower, LowersAndTerminates) {
  char out[16];
  std::memset(out, 'x', sizeof(out));
  ToLower(out, "");
  EXPECT_EQ(out[0], 0);
  // The untouched 'x' shows that an empty string writes the terminator and nothing more.
  EXPECT_EQ(out[1], 'x');
  ToLower(out, "MiXeD 42!");
  EXPECT_STREQ(out, "mixed 42!");
}

TEST(Timer, EveryComparesWithTheLastStart) {
  Timer timer;
  EXPECT_FALSE(timer.Every(1.0e9));
  // Any elapsed time exceeds -1, so this is true without waiting.
  EXPECT_TRUE(timer.Every(-1.0));
}

TEST(DebugNames, AreEmpty) {
  EXPECT_STREQ(VSTOpcodeStr(3), "");
  EXPECT_STREQ(AUSelectStr(-1), "");
  EXPECT_STREQ(AUPropertyStr(8), "");
  EXPECT_STREQ(AUScopeStr(0), "");
  Trace("f", 1, "%s %d", "x", 2);  // must simply return
}

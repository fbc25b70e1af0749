/*
 * Checks a text class that owns its buffer: setting, appending, formatting, cutting and copying.
 * Null counts as an empty text. Length limits apply to the added text and not to the result, and a
 * failed allocation must leave the old text readable.
 */
#include "WDL_String.h"

#include <gtest/gtest.h>

#include "AllocationControl.h"

TEST(WDL_String, EmptyByDefaultAndForNull) {
  WDL_String text;
  EXPECT_STREQ(text.Get(), "");
  EXPECT_EQ(text.GetLength(), 0);
  WDL_String fromNull(nullptr);
  EXPECT_STREQ(fromNull.Get(), "");
}

TEST(WDL_String, SetAndAppendWithLimits) {
  struct Case {
    const char* first;
    int firstMax;
    const char* second;
    int secondMax;
    const char* expected;
  };
  // A limit of 0 means no limit. In the second case 3 keeps "hel" and 2 keeps "xy", which gives
  // "helxy".
  const Case cases[] = {
      {"hello", 0, " world", 0, "hello world"},
      {"hello", 3, "xyz", 2, "helxy"},
      {"hello", 10, nullptr, 0, "hello"},
      {"", 0, "abc", 0, "abc"},
      {nullptr, 0, "", 0, ""},
  };
  for (const Case& c : cases) {
    WDL_String text;
    EXPECT_TRUE(text.Set(c.first, c.firstMax));
    EXPECT_TRUE(text.Append(c.second, c.secondMax));
    EXPECT_STREQ(text.Get(), c.expected);
    EXPECT_EQ(text.GetLength(), static_cast<int>(strlen(c.expected)));
  }
}

TEST(WDL_String, SetFromItsOwnText) {
  WDL_String text("abcdef");
  // The source lies inside the buffer being overwritten, so the copy has to cope with overlap.
  EXPECT_TRUE(text.Set(text.Get() + 2));
  EXPECT_STREQ(text.Get(), "cdef");
  // Growing may move the buffer that the source points into, so the old text must stay reachable
  // until it is copied.
  EXPECT_TRUE(text.Append(text.Get()));
  EXPECT_STREQ(text.Get(), "cdefcdef");
}

TEST(WDL_String, FormattedIsBounded) {
  WDL_String text("x=");
  EXPECT_TRUE(text.AppendFormatted(64, "%d/%s", 42, "y"));
  EXPECT_STREQ(text.Get(), "x=42/y");
  // The limit counts characters without the terminator, so four of them remain.
  EXPECT_TRUE(text.SetFormatted(4, "%s", "abcdefgh"));
  EXPECT_STREQ(text.Get(), "abcd");
}

TEST(WDL_String, DeleteSubAndSetLen) {
  WDL_String text("[Dec 17 2024");
  text.DeleteSub(4, 1);
  EXPECT_STREQ(text.Get(), "[Dec17 2024");
  text.DeleteSub(100, 1);
  text.DeleteSub(-1, 1);
  // Only three characters follow index 7, so the count of 50 is limited to the "024" at the end.
  // The two calls before start outside the text and change nothing.
  text.DeleteSub(8, 50);
  EXPECT_STREQ(text.Get(), "[Dec17 2");
  text.SetLen(3);
  EXPECT_STREQ(text.Get(), "[De");
  // SetLen can shorten the text but does not lengthen it.
  text.SetLen(10);
  EXPECT_STREQ(text.Get(), "[De");
}

TEST(WDL_String, CopiesAreIndependent) {
  WDL_String a("one");
  WDL_String b(a);
  b.Append("two");
  WDL_String c;
  c = b;
  c.SetLen(1);
  EXPECT_STREQ(a.Get(), "one");
  EXPECT_STREQ(b.Get(), "onetwo");
  EXPECT_STREQ(c.Get(), "o");
}

TEST(WDL_String, FailedGrowthKeepsTheText) {
  WDL_String text("keep");
  ScopedAllocationFailure failing;
  EXPECT_FALSE(text.Append(" more text than fits"));
  EXPECT_FALSE(text.Set("a different and longer text"));
  EXPECT_STREQ(text.Get(), "keep");
}

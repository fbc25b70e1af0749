// UTF-16 texts in fixed buffers: always terminated, cut to fit, 8-bit conversions one unit per
// character, numbers printed and scanned.
#include <gtest/gtest.h>

#include <string>

#include "UString.h"

namespace {

using namespace Steinberg;

TEST(UString, FromAsciiCutsAndTerminates) {
  char16 buffer[6];
  // The filler shows that the terminator is really written and was not there by chance.
  for (char16& unit : buffer) unit = u'#';
  UString text(buffer, 6);
  // Six units hold five characters and the terminator, so "Vantorel" is cut to "Vanto".
  text.fromAscii("Vantorel");
  EXPECT_EQ(std::u16string(buffer), u"Vanto");
  EXPECT_EQ(text.getLength(), 5);
  text.fromAscii("Vantorel", 3);
  EXPECT_EQ(std::u16string(buffer), u"Van");
  text.fromAscii(nullptr);
  EXPECT_EQ(buffer[0], 0);
  // Bytes above 127 become the code unit of the same value.
  text.fromAscii("\xE9t\xE9");
  // Where char is signed, 0xE9 is negative, and widening it directly would give 0xFFE9 instead of
  // 0x00E9.
  EXPECT_EQ(std::u16string(buffer), u"\u00E9t\u00E9");
  text.assign(u"abcdefgh");
  EXPECT_EQ(std::u16string(buffer), u"abcde");
  char16 none[1] = {u'#'};
  // A single unit has room for the terminator and nothing else.
  UString(none, 1).fromAscii("x");
  EXPECT_EQ(none[0], 0);
}

TEST(UString, ToAsciiKeepsTheLowByte) {
  // The middle unit is 0x0142; its low byte 0x42 is the letter B.
  char16 buffer[8] = u"A\u0142z";
  char out[8];
  UString(buffer, 8).toAscii(out, sizeof(out));
  EXPECT_STREQ(out, "ABz");
  char small[3];
  UString(buffer, 8).toAscii(small, sizeof(small));
  EXPECT_STREQ(small, "AB");
  // An unterminated buffer stops at its size.
  char16 full[3] = {u'x', u'y', u'z'};
  UString(full, 3).toAscii(out, sizeof(out));
  EXPECT_STREQ(out, "xyz");
  EXPECT_EQ(strlen16(u"four"), 4);
  EXPECT_EQ(strlen16(nullptr), 0);
}

TEST(UString, NumbersPrintedAndScanned) {
  char16 buffer[128];
  UString text(buffer, 128);
  ASSERT_TRUE(text.printFloat(500.0, 5));
  EXPECT_EQ(std::u16string(buffer), u"500.00000");
  ASSERT_TRUE(text.printInt(-42));
  EXPECT_EQ(std::u16string(buffer), u"-42");
  char16 tiny[4];
  UString small(tiny, 4);
  // "1234.50" needs eight units with its terminator and only four are there. The buffer is left
  // empty, as a cut number would read as a different value.
  EXPECT_FALSE(small.printFloat(1234.5, 2));
  EXPECT_EQ(tiny[0], 0);

  // Leading blanks are skipped and anything after the number is ignored. Not-a-number, infinity
  // and overflow count as failures, and their value column is not compared.
  const struct {
    const char16* text;
    bool ok;
    double value;
  } floats[] = {{u"3.5", true, 3.5},  {u"  -2e3 Hz", true, -2000.0},
                {u"abc", false, 0},   {u"", false, 0},
                {u"nan", false, 0},   {u"inf", false, 0},
                {u"1e999", false, 0}, {u"0.25x", true, 0.25}};
  for (const auto& c : floats) {
    std::u16string copy(c.text);
    // Pads the text with zeros so that all 128 units promised to UString can be read.
    copy.resize(127);
    double value = -1.0;
    EXPECT_EQ(UString(&copy[0], 128).scanFloat(value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
  char16 digits[8] = u" 17 x";
  int64 whole = 0;
  EXPECT_TRUE(UString(digits, 8).scanInt(whole));
  EXPECT_EQ(whole, 17);
  char16 word[8] = u"none";
  EXPECT_FALSE(UString(word, 8).scanInt(whole));
}

}  // namespace

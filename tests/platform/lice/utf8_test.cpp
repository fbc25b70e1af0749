/*
 * Decodes one code point from each table entry and checks both its value and how far the pointer
 * moved.
 */
#include "utf8.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Utf8Case {
  const char* name;
  const char* text;
  char32_t codePoint;
  int bytes;
};

// Malformed input yields its first byte and advances by one. Without the overlong and surrogate
// checks, C0 AF would decode to 0x2F and ED A0 80 to 0xD800.
const Utf8Case kCases[] = {
    {"ASCII", "A", U'A', 1},
    {"two bytes", "\xc3\xa9", 0xe9, 2},
    {"three bytes", "\xe2\x82\xac", 0x20ac, 3},
    {"four bytes", "\xf0\x9d\x84\x9e", 0x1d11e, 4},
    {"invalid lead byte stands for itself", "\xff", 0xff, 1},
    {"sequence cut by the end", "\xe2\x82", 0xe2, 1},
    {"bad continuation",
     "\xc3"
     "A",
     0xc3, 1},
    {"overlong two bytes", "\xc0\xaf", 0xc0, 1},
    {"overlong three bytes", "\xe0\x80\xaf", 0xe0, 1},
    {"surrogate", "\xed\xa0\x80", 0xed, 1},
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesOneCodePoint) {
  const Utf8Case& c = GetParam();
  const char* p = c.text;
  // The end excludes the terminating zero.
  EXPECT_EQ(lice_internal::NextCodePoint(&p, c.text + std::strlen(c.text)), c.codePoint) << c.name;
  EXPECT_EQ(p - c.text, c.bytes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8, ::testing::ValuesIn(kCases));

}  // namespace

/*
 * Checks how Core Foundation strings are created from bytes, converted back, compared, copied and
 * formatted. One table of byte sequences drives two tests: the first decodes each row to UTF-8,
 * the second converts the string back to the bytes it came from. The fixture compares object
 * counts around each test, so strings made by the Create calls have to be released before the test
 * ends, while CFSTR constants are used without a release.
 */
#include <string>

#include "CFTestSupport.h"

namespace {

class CFStringTest : public CFBalancedTest {};

struct DecodeCase {
  const char* name;
  CFStringEncoding encoding;
  const char* bytes;
  // Counts UTF-16 code units, not bytes or characters: "two-byte" has 7 bytes and length 5, while
  // "surrogate pair" is one character of 4 bytes with length 2.
  CFIndex utf16_length;
  const char* utf8;  // null: the bytes are invalid in the encoding
};

// The "two-byte" literal is split before its last letter because "e" is a hex digit and would
// otherwise be read as part of the \x9F escape. Rows with null text carry a length of 0 that is
// not checked.
const DecodeCase kDecodeCases[] = {
    {"ascii", kCFStringEncodingUTF8, "Vantorel", 8, "Vantorel"},
    {"empty", kCFStringEncodingUTF8, "", 0, ""},
    {"two-byte", kCFStringEncodingUTF8,
     "Gr\xC3\xBC\xC3\x9F"
     "e",
     5, "Grüße"},
    {"three-byte", kCFStringEncodingUTF8, "\xE2\x82\xAC", 1, "€"},
    {"surrogate pair", kCFStringEncodingUTF8, "\xF0\x9D\x84\x9E", 2, "𝄞"},
    {"truncated", kCFStringEncodingUTF8, "\xC3", 0, nullptr},
    {"overlong", kCFStringEncodingUTF8, "\xC0\xAF", 0, nullptr},
    {"encoded surrogate", kCFStringEncodingUTF8, "\xED\xA0\x80", 0, nullptr},
    {"mac roman umlaut", kCFStringEncodingMacRoman, "\x8A", 1, "ä"},
    {"mac roman euro", kCFStringEncodingMacRoman, "\xDB", 1, "€"},
    {"mac roman apple", kCFStringEncodingMacRoman, "\xF0", 1, "\xEF\xA3\xBF"},
    {"mac roman ellipsis", kCFStringEncodingMacRoman, "Load\xC9", 5, "Load…"},
    {"latin 1", kCFStringEncodingISOLatin1, "caf\xE9", 4, "café"},
    {"ascii encoding", kCFStringEncodingASCII, "Init", 4, "Init"},
    {"ascii high byte", kCFStringEncodingASCII, "\x80", 0, nullptr},
    {"unsupported encoding", kCFStringEncodingWindowsLatin1, "x", 0, nullptr},
};

TEST_F(CFStringTest, CreationDecodesEachEncodingOrRefusesInvalidBytes) {
  for (const DecodeCase& entry : kDecodeCases) {
    SCOPED_TRACE(entry.name);
    CFStringRef string =
        CFStringCreateWithCString(kCFAllocatorDefault, entry.bytes, entry.encoding);
    // A refused creation returns null, so this branch has nothing to release and skips the checks
    // below.
    if (entry.utf8 == nullptr) {
      EXPECT_EQ(string, nullptr);
      continue;
    }
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(CFStringGetLength(string), entry.utf16_length);
    EXPECT_EQ(Utf8Of(string), entry.utf8);
    CFRelease(string);
  }
}

TEST_F(CFStringTest, TextComesBackInTheEncodingItWasMadeFrom) {
  for (const DecodeCase& entry : kDecodeCases) {
    if (entry.utf8 == nullptr) continue;
    SCOPED_TRACE(entry.name);
    CFStringRef string =
        CFStringCreateWithCString(kCFAllocatorDefault, entry.bytes, entry.encoding);
    // The longest row is 8 bytes, so 64 leaves room for the terminator in every case.
    char buffer[64];
    ASSERT_TRUE(CFStringGetCString(string, buffer, sizeof(buffer), entry.encoding));
    // Comparing as C strings is enough because no row contains a zero byte before its end.
    EXPECT_EQ(std::string(buffer), entry.bytes);
    CFRelease(string);
  }
}

TEST_F(CFStringTest, NoCopyCreationReadsMacRomanText) {
  // kCFAllocatorNull as the last argument tells the string not to free the bytes, which here
  // belong to a literal.
  CFStringRef string = CFStringCreateWithCStringNoCopy(kCFAllocatorDefault, "Preset \xB4",
                                                       kCFStringEncodingMacRoman, kCFAllocatorNull);
  EXPECT_EQ(Utf8Of(string), "Preset ¥");
  CFRelease(string);
}

TEST_F(CFStringTest, GetCStringNeedsRoomForTheTerminator) {
  CFStringRef string = MakeString("Init");
  // Filled with "x" so that the zero found in buffer[0] after the failed call must have been
  // written by that call.
  char buffer[8] = "xxxxxxx";
  // "Init" takes 4 bytes plus the terminator, so a size of 4 is one short and 5 fits exactly.
  EXPECT_FALSE(CFStringGetCString(string, buffer, 4, kCFStringEncodingUTF8));
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_TRUE(CFStringGetCString(string, buffer, 5, kCFStringEncodingUTF8));
  EXPECT_STREQ(buffer, "Init");
  EXPECT_FALSE(CFStringGetCString(string, nullptr, 5, kCFStringEncodingUTF8));
  CFRelease(string);
}

TEST_F(CFStringTest, CharactersWithoutAFormInTheEncodingFailTheConversion) {
  CFStringRef string = MakeString("€ 5");
  char buffer[16];
  // The euro sign exists in neither ASCII nor Latin 1. One such character fails the whole
  // conversion, although " 5" could be converted. Mac Roman has it as 0xDB.
  EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof(buffer), kCFStringEncodingASCII));
  EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof(buffer), kCFStringEncodingISOLatin1));
  ASSERT_TRUE(CFStringGetCString(string, buffer, sizeof(buffer), kCFStringEncodingMacRoman));
  EXPECT_STREQ(buffer, "\xDB 5");
  CFRelease(string);
}

TEST_F(CFStringTest, MaximumSizeCoversTheLongestForm) {
  // UTF-8 is counted at 3 bytes per code unit, so 4 units give 12, and Mac Roman at 1 byte per
  // unit. An encoding that is not supported gives kCFNotFound instead of a size.
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(4, kCFStringEncodingUTF8), 12);
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(4, kCFStringEncodingMacRoman), 4);
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(4, kCFStringEncodingWindowsLatin1), kCFNotFound);
  // The longest UTF-8 text per code unit: three bytes for every BMP character.
  CFStringRef string = MakeString("€€€");
  // The maximum leaves out the terminator, hence the + 1. Three euro signs give 3 * 3 + 1 = 10
  // bytes, which the text fills completely.
  const CFIndex room =
      CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
  std::string buffer(static_cast<std::size_t>(room), '\0');
  EXPECT_TRUE(CFStringGetCString(string, &buffer[0], room, kCFStringEncodingUTF8));
  CFRelease(string);
}

// Lower case sorts after upper case because 'i' is 0x69 and 'I' is 0x49. A string that is a prefix
// of the other comes first.
TEST_F(CFStringTest, CompareOrdersByCodeUnit) {
  const struct {
    const char* left;
    const char* right;
    CFStringCompareFlags flags;
    CFComparisonResult expected;
  } cases[] = {
      {"a", "b", 0, kCFCompareLessThan},
      {"b", "a", 0, kCFCompareGreaterThan},
      {"Init", "Init", 0, kCFCompareEqualTo},
      {"init", "INIT", 0, kCFCompareGreaterThan},
      {"init", "INIT", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"Init", "Init 2", 0, kCFCompareLessThan},
      {"", "", 0, kCFCompareEqualTo},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(std::string(entry.left) + " vs " + entry.right);
    CFStringRef left = MakeString(entry.left);
    CFStringRef right = MakeString(entry.right);
    EXPECT_EQ(CFStringCompare(left, right, entry.flags), entry.expected);
    CFRelease(left);
    CFRelease(right);
  }
}

TEST_F(CFStringTest, CopiesAreEqualByValue) {
  CFStringRef string = MakeString("Vantorel");
  CFStringRef copy = CFStringCreateCopy(kCFAllocatorDefault, string);
  // The copy is expected to be an object of its own, so equality below has to come from the text,
  // and both objects need a release.
  EXPECT_NE(copy, string);
  EXPECT_TRUE(CFEqual(copy, string));
  EXPECT_TRUE(CFEqual(copy, CFSTR("Vantorel")));
  EXPECT_EQ(CFHash(copy), CFHash(string));
  EXPECT_FALSE(CFEqual(copy, CFSTR("vantorel")));
  EXPECT_EQ(CFStringGetCharacterAtIndex(copy, 1), u'a');
  // Valid indexes are 0 to 7 here. Index 8 is one past the end and is expected to give 0.
  EXPECT_EQ(CFStringGetCharacterAtIndex(copy, 8), 0);
  CFRelease(copy);
  CFRelease(string);
}

// Turns variable arguments into a va_list, so that the cases using it go through
// CFStringCreateWithFormatAndArguments. The caller owns the returned string.
CFStringRef Format(CFStringRef format, ...) {
  va_list arguments;
  va_start(arguments, format);
  CFStringRef result =
      CFStringCreateWithFormatAndArguments(kCFAllocatorDefault, nullptr, format, arguments);
  va_end(arguments);
  return result;
}

TEST_F(CFStringTest, FormatPrintsEachConversionAndObjects) {
  const SInt32 value = 42;
  CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value);
  // The strings are created while this table is initialised, and the loop below releases each one.
  // In the second row %5.2f pads 3.14 to five places and 1LL << 40 needs the full 64 bits; in the
  // third, * takes its width of 4 from the arguments.
  const struct {
    CFStringRef result;
    const char* expected;
  } cases[] = {
      {CFStringCreateWithFormat(kCFAllocatorDefault, nullptr,
                                CFSTR("AUPreset:\n\tpreset number = %d\n\tpreset name = %@"), 0,
                                CFSTR("Init")),
       "AUPreset:\n\tpreset number = 0\n\tpreset name = Init"},
      {Format(CFSTR("%s|%5.2f|%u|%x|%ld|%lld|%%"), "txt", 3.14159, 7u, 255u, -3L, 1LL << 40),
       "txt| 3.14|7|ff|-3|1099511627776|%"},
      {Format(CFSTR("[%*d][%-4s][%c]"), 4, 12, "ab", 'z'), "[  12][ab  ][z]"},
      {Format(CFSTR("%@ and %@"), number, nullptr), "42 and (null)"},
      {Format(CFSTR("%hhd %hd %zu %qd"), 5, 6, static_cast<std::size_t>(7), 8LL), "5 6 7 8"},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(Utf8Of(entry.result), entry.expected);
    CFRelease(entry.result);
  }
  CFRelease(number);
}

}  // namespace

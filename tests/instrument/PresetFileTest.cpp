// The preset file's rules: value texts, the whole file, the line a file loads from, how each
// platform reads numbers, the elements found in a line, and display names.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "CommaLocale.h"
#include "ScratchFolder.h"
#include "Vantorel_presetfile.h"

using namespace vantorel_presets;

namespace {

constexpr PresetDialect kMac = PresetDialect::kMacOS;
constexpr PresetDialect kWin = PresetDialect::kWindows;
const double kInf = std::numeric_limits<double>::infinity();

// What a file of the default values holds, byte for byte.
const char kDefaultFile[] =
    "<Company>Tavo Audio</Company><Product>Vantorel</Product><Version>1.0.0</Version>"
    "<AmpFadeInOut>0.3</AmpFadeInOut><AmpMainVolume>0.75</AmpMainVolume>"
    "<FuelJetType>0.25</FuelJetType><FuelJetVelocity>0.5</FuelJetVelocity>"
    "<FuelMassSpread>0.5</FuelMassSpread><SoundfieldAmt>0</SoundfieldAmt>"
    "<SystemEnergyAmt>0.3</SystemEnergyAmt>";

double Single(double value) { return static_cast<double>(static_cast<float>(value)); }

TEST(PresetFile, ValueTextsHaveSixSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.3, "0.3"},
      {0.75, "0.75"},
      {1, "1"},
      {0, "0"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.123456789, "0.123457"},
      {123456.4, "123456"},
      {1234567, "1.23457e+06"},
      {-0.5, "-0.5"},
      {Single(0.3), "0.3"},
      {0.999999949, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatValueText(c.value), c.text) << c.value;
}

TEST(PresetFile, TheDefaultValuesMakeThe322ByteFile) {
  const double defaults[kNumElements] = {0.3, 0.75, 0.25, 0.5, 0.5, 0, 0.3};
  const std::string file = FormatPresetFile(defaults);
  EXPECT_EQ(file, kDefaultFile);
  EXPECT_EQ(file.size(), 322u);
  EXPECT_EQ(file.substr(0, 80),
            "<Company>Tavo Audio</Company><Product>Vantorel</Product><Version>1.0.0</Version>");
  EXPECT_EQ(file.find('\n'), std::string::npos);
}

TEST(PresetFile, TheLastLineIsTheOneThatLoads) {
  const struct {
    const char* contents;
    const char* mac;
    const char* win;
  } cases[] = {
      {"", "", ""},
      {"\n", "", ""},
      {"abc", "abc", "abc"},
      {"abc\n", "abc", "abc"},  // a final line feed ends the line
      {"abc\n\n", "", ""},      // then an empty line follows
      {"one\ntwo", "two", "two"},
      {"one\ntwo\n", "two", "two"},
      {"a\r\n", "a\r", "a"},  // Windows' text mode reads CR LF as a line feed
      {"a\r\nb\r\n", "b\r", "b"},
      {"a\r", "a\r", "a\r"},  // a carriage return without a line feed stays
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LastLine(c.contents, kMac), c.mac) << '"' << c.contents << '"';
    EXPECT_EQ(LastLine(c.contents, kWin), c.win) << '"' << c.contents << '"';
  }
}

// How each platform reads a value text: a number, or none (NaN in the table).
TEST(PresetFile, EachPlatformReadsNumbersItsOwnWay) {
  const double none = std::nan("");
  const struct {
    const char* text;
    double mac, win;
  } cases[] = {
      {"0.3", Single(0.3), Single(0.3)},
      {"  0.75dB", 0.75, 0.75},
      {"\t\n-1", -1, -1},
      {"+2", 2, 2},
      {".5", 0.5, 0.5},
      {"5.", 5, 5},
      {"1e2", 100, 100},
      {"1e", 1, 1},
      {"abc", none, none},
      {"", none, none},
      {"--1", none, none},
      {"- 1", none, none},
      {"0x10", 16, 0},  // hexadecimal on macOS only
      {"0x1.8p1", 3, 0},
      {"0x", 0, 0},
      {"inf", kInf, none},  // the words only on macOS
      {"-Infinity", -kInf, none},
      {"nan", none, none},  // not a number is no number
      {"NAN(1)", none, none},
      {"1e39", none, kInf},  // beyond single precision: out of range, or rounded to infinity
      {"-1e39", none, -kInf},
      {"1e400", none, none},  // beyond double precision on both
      {"1e-50", none, 0},
  };
  for (const auto& c : cases) {
    for (PresetDialect dialect : {kMac, kWin}) {
      const double expected = dialect == kMac ? c.mac : c.win;
      double value = 12345;
      const bool read = ReadValueText(c.text, dialect, &value);
      SCOPED_TRACE(std::string(c.text) + (dialect == kMac ? " on macOS" : " on Windows"));
      if (std::isnan(expected)) {
        EXPECT_FALSE(read);
        EXPECT_EQ(value, 12345) << "untouched";
      } else {
        ASSERT_TRUE(read);
        EXPECT_EQ(value, expected);
      }
    }
  }
}

TEST(PresetFile, ALineYieldsTheElementsItHolds) {
  struct Case {
    const char* line;
    int element;  // index into kElements
    bool found;
    double value;
  };
  const Case cases[] = {
      {kDefaultFile, 1, true, 0.75},
      {kDefaultFile, 5, true, 0},
      {"<AmpFadeInOut>0.4</AmpFadeInOut>", 0, true, Single(0.4)},  // no headers
      {"junk<AmpFadeInOut>0.4</AmpFadeInOut>junk", 0, true, Single(0.4)},
      {"<AmpFadeInOut>0.4", 0, false, 0},                 // no closing tag
      {"0.4</AmpFadeInOut>", 0, false, 0},                // no opening tag
      {"<AmpFadeInOut>abc</AmpFadeInOut>", 0, false, 0},  // letters
      {"<AmpFadeInOut>nan</AmpFadeInOut>", 0, false, 0},
      {"<AmpFadeInOut>  0.6 or so</AmpFadeInOut>", 0, true, Single(0.6)},
      // The closing tag before the opening one: the value runs to the end of the line.
      {"</AmpMainVolume><AmpMainVolume>0.2xyz", 1, true, Single(0.2)},
      // The first of each tag counts.
      {"<FuelJetType>0.1</FuelJetType><FuelJetType>0.9</FuelJetType>", 2, true, Single(0.1)},
      {"<SystemEnergyAmt>2</SystemEnergyAmt>", 6, true, 2},  // limits are the plug-in's business
      {"<SystemEnergyAmt>0.5</SystemEnergyAmt>", 5, false, 0},
  };
  for (const Case& c : cases) {
    const PresetLine parsed = ParsePresetLine(c.line, kMac);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(parsed.Found[c.element], c.found) << kElements[c.element].Tag;
    if (c.found) {
      EXPECT_EQ(parsed.Values[c.element], c.value);
    }
  }
  const PresetLine defaults = ParsePresetLine(kDefaultFile, kWin);
  const double expected[kNumElements] = {0.3, 0.75, 0.25, 0.5, 0.5, 0, 0.3};
  for (int i = 0; i < kNumElements; ++i) {
    EXPECT_TRUE(defaults.Found[i]);
    EXPECT_EQ(defaults.Values[i], Single(expected[i])) << kElements[i].Tag;
  }
}

TEST(PresetFile, DisplayNamesComeFromTheFileName) {
  const std::string a35(35, 'a'), a36(36, 'a');
  const struct {
    std::string path, name;
  } cases[] = {
      {"/Users/Shared/My Fire.vantorelpreset", "My Fire"},
      {"C:\\Users\\Public\\Documents\\Fire.vantorelpreset", "Fire"},
      {"a/b\\c.x", "c"},
      {"no extension", "no extension"},
      {"/dir.d/name", "name"},
      {"/dir/a.b.c", "a.b"},
      {"/dir/.vantorelpreset", ""},
      {"/dir/", ""},
      {"", ""},
      {"/p/" + a35 + ".vantorelpreset", a35},
      {"/p/" + a36 + ".vantorelpreset", a35 + "..."},
  };
  for (PresetDialect dialect : {kMac, kWin}) {
    for (const auto& c : cases) EXPECT_EQ(DisplayName(c.path, dialect), c.name) << c.path;
  }
}

// A long name is cut at a character boundary of the text the platform's file dialog gives:
// UTF-8 on macOS, the ANSI code page's single bytes on Windows (where 0xA9 is a copyright sign,
// not the second byte of a UTF-8 one).
TEST(PresetFile, LongDisplayNamesAreCutBetweenCharacters) {
  const std::string a33(33, 'a'), a34(34, 'a');
  std::string ansiCopyrights, utf8Copyrights;
  for (int i = 0; i < 40; ++i) {
    ansiCopyrights += "\xA9";
    utf8Copyrights += "\xC2\xA9";
  }
  const struct {
    PresetDialect dialect;
    std::string path, name;
  } cases[] = {
      // The two-byte e-acute and the three-byte euro sign would straddle byte 35.
      {kMac, "/p/" + a34 + "\xC3\xA9" + "bbb.x", a34 + "..."},
      {kMac, "/p/" + a33 + "\xE2\x82\xAC" + "b.x", a33 + "..."},
      {kMac, "/p/" + a33 + "\xC3\xA9.x", a33 + "\xC3\xA9"},
      {kMac, "/p/" + utf8Copyrights + ".x", utf8Copyrights.substr(0, 34) + "..."},
      // In ANSI text every byte is a character of its own.
      {kWin, "C:\\p\\" + a34 + "\xC3\xA9" + "bbb.x", a34 + "\xC3..."},
      {kWin, "C:\\p\\" + ansiCopyrights + ".vantorelpreset", ansiCopyrights.substr(0, 35) + "..."},
      {kWin, "C:\\p\\" + a33 + "\xE9\xE9" + ".x", a33 + "\xE9\xE9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayName(c.path, c.dialect), c.name)
        << (c.dialect == kMac ? "macOS: " : "Windows: ") << c.path;
  }
}

TEST(PresetFile, TheHostsLocaleChangesNothing) {
  test_support::CommaLocale locale;
  ASSERT_TRUE(locale.made) << "localedef (Debian's locales package) makes the test's locale";
  char printed[16];
  std::snprintf(printed, sizeof printed, "%g", 0.75);
  ASSERT_STREQ(printed, "0,75") << "the comma locale is in force";

  EXPECT_EQ(FormatValueText(0.75), "0.75");
  double value = 0;
  ASSERT_TRUE(ReadValueText("0.75", kMac, &value));
  EXPECT_EQ(value, 0.75);
  ASSERT_TRUE(ReadValueText("0.75", kWin, &value));
  EXPECT_EQ(value, 0.75);
  EXPECT_TRUE(ReadValueText("0,75", kMac, &value));
  EXPECT_EQ(value, 0) << "a comma ends the number";
}

}  // namespace

// The JSON form of the engine's parameter state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "EngineFixture.h"

using namespace engine_test;

namespace {

// Checks the engine's parameter state as JSON text, in both directions. StateText asks
// getstatesize for the length first, lets getstate fill a buffer of that size, and drops the
// terminator after checking it. The tests change values through Set, hand the text to setstate,
// usually on a second engine, and compare with Get. Because each engine starts from its defaults,
// a value that was ignored on reading can be told from one that was applied.
std::string StateText(const EnginePtr& engine) {
  const size_t size = gen_exported::getstatesize(engine.get());
  std::string text(size, '#');
  EXPECT_EQ(gen_exported::getstate(engine.get(), &text[0]), 0);
  EXPECT_EQ(text.back(), '\0') << "the size includes the terminator";
  text.pop_back();
  return text;
}

TEST(JsonState, OneLineWithEveryParameterInIndexOrder) {
  EnginePtr engine = MakeEngine();
  const std::string text = StateText(engine);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  size_t position = 0;
  for (int i = 0; i < 23; ++i) {
    const std::string key = std::string("\"") + engine->Params[i].Name + "\"";
    // Each search starts behind the previous key, so a key that is present but out of order is not
    // found and fails the test.
    const size_t found = text.find(key, position);
    ASSERT_NE(found, std::string::npos) << key;
    position = found + key.size();
  }
  EXPECT_EQ(text.substr(0, 22), "{\"AmpFadeInOut\": 0.3, ");
  EXPECT_NE(text.find("\"HostTempoBpm\": 120.0"), std::string::npos) << "whole numbers still read as doubles";
}

TEST(JsonState, ValuesReadBackAsTheSameDoubles) {
  EnginePtr source = MakeEngine();
  // All five lie between 0 and 1, so clamping leaves them alone. Values such as 1.0 / 3 or the
  // double just above 0.5 come back changed if the text carries too few digits.
  const double values[] = {1.0 / 3, 0.1, 1e-300, std::nextafter(0.5, 1.0), 0.7071067811865476};
  const int indices[] = {kAmpFadeInOut, kAmpMainVolume, kFuelJetType, kFuelJetVelocity, kFuelMassSpread};
  for (int i = 0; i < 5; ++i) Set(source, indices[i], values[i]);
  Set(source, kHostTempoBpm, 133.25);
  EnginePtr target = MakeEngine();
  ASSERT_EQ(gen_exported::setstate(target.get(), StateText(source).c_str()), 0);
  for (int i = 0; i < 23; ++i) {
#if defined(_WIN32)
    // json-parser scales by powers of ten with the C library's pow, which on Windows misses the
    // exact double of extreme exponents (1e-300 reads back 3e-14 too large).
    EXPECT_NEAR(Get(target, i), Get(source, i), 1e-12 * std::fabs(Get(source, i)))
        << engine_test::Internals(source).Params[i].Name;
#else
    // Exact equality, and over all 23 parameters, so those left at their defaults must survive the
    // round trip too.
    EXPECT_EQ(Get(target, i), Get(source, i)) << engine_test::Internals(source).Params[i].Name;
#endif
  }
}

TEST(JsonState, SetStateAppliesKnownNumericMembersWithClamping) {
  EnginePtr engine = MakeEngine();
  // The result is 0 although only one member can be applied: 2 is clamped to 1, the unknown name
  // is skipped, and the string leaves FuelJetType at its default 0.25.
  EXPECT_EQ(gen_exported::setstate(engine.get(),
                                   "{\"AmpMainVolume\": 2, \"NoSuchParameter\": 0.5, \"FuelJetType\": \"loud\"}"),
            0);
  EXPECT_EQ(Get(engine, kAmpMainVolume), 1);
  EXPECT_EQ(Get(engine, kFuelJetType), 0.25);
  EXPECT_EQ(Get(engine, kFuelJetVelocity), 0.5);

  // This goes to the same engine: a parameter that the text does not name keeps its present value,
  // so the volume is still 1 from the first call.
  EXPECT_EQ(gen_exported::setstate(engine.get(), "{\"ampmainvolume\": 0.2, \"AmpFadeInOut\": 0.125}"), 0);
  EXPECT_EQ(Get(engine, kAmpMainVolume), 1) << "names compare case-sensitively";
  EXPECT_EQ(Get(engine, kAmpFadeInOut), 0.125);
}

TEST(JsonState, TextsThatAreNotObjects) {
  EnginePtr engine = MakeEngine();
  Set(engine, kAmpMainVolume, 0.4);
  // The closing brace is missing. The 0.1 before the error must not be applied either, which the
  // last check of the test shows.
  EXPECT_EQ(gen_exported::setstate(engine.get(), "{\"AmpMainVolume\": 0.1"), 1) << "does not parse";
  EXPECT_EQ(gen_exported::setstate(engine.get(), "not json"), 1);
  EXPECT_EQ(gen_exported::setstate(engine.get(), "[0.1, 0.2]"), 0) << "a root that is not an object";
  EXPECT_EQ(gen_exported::setstate(engine.get(), "{}"), 0);
  EXPECT_EQ(Get(engine, kAmpMainVolume), 0.4);
}

TEST(JsonState, NonFiniteValuesAreWrittenAsNullAndIgnoredOnRead) {
  EnginePtr source = MakeEngine();
  Set(source, kAmpMainVolume, std::numeric_limits<double>::quiet_NaN());
  const std::string text = StateText(source);
  EXPECT_NE(text.find("\"AmpMainVolume\": null"), std::string::npos) << text;
  EnginePtr target = MakeEngine();
  EXPECT_EQ(gen_exported::setstate(target.get(), text.c_str()), 0);
  EXPECT_EQ(Get(target, kAmpMainVolume), 0.75);
}

TEST(JsonState, NumbersThatReadAsNonFiniteAreIgnoredLikeNull) {
  // This is 1e400 written out in digits, beyond the largest double (about 1.8e308) without any
  // exponent.
  const std::string hugeInteger = "1" + std::string(400, '0');
  // Exponents that overflow to NaN (0 times an infinite power) or to infinity, and null.
  const std::string numbers[] = {
      "0e999", "-0e999", "1e400", "-1e400", "1e999999999999", hugeInteger, "null",
  };
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    EnginePtr engine = MakeEngine();
    // 0.4 is not the default 0.75, so a number that reset the parameter instead of being ignored
    // would show.
    Set(engine, kAmpMainVolume, 0.4);
    const std::string text = "{\"AmpMainVolume\": " + number + ", \"AmpFadeInOut\": 0.125}";
    EXPECT_EQ(gen_exported::setstate(engine.get(), text.c_str()), 0);
    EXPECT_EQ(Get(engine, kAmpMainVolume), 0.4);
    EXPECT_EQ(Get(engine, kAmpFadeInOut), 0.125) << "the members after it still apply";
  }
}

}  // namespace

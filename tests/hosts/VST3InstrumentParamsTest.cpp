// The instrument's host-visible parameters through the controller: the 23 plug-in parameters and
// 'prst' as the host lists them, and the conversions between normalised, plain and text forms.
#include <cmath>
#include <limits>
#include <string>

#include "VST3ModuleFixture.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::Narrow;
using vst3_host::Widen;
using vst3_test::VantorelInstanceTest;

// The four bytes spell 'prst' in ASCII, first letter in the highest byte. The value lies far above
// 0 to 22, so it cannot collide with the identifiers of the table below.
constexpr ParamID kPreset = 0x70727374;

// The engine's parameter table as the host sees it: title, plain minimum, maximum and default.
// A range of one value is widened by one step of 0.00001.
struct ParamRow {
  const char* title;
  double minimum;
  // Must be greater than minimum: the listing test divides by the difference to normalise the
  // default.
  double maximum;
  // In plain units, not normalised: 120 for HostTempoBpm, which the host sees as 120 / 1000 =
  // 0.12.
  double defaultValue;
};
// The order matters: a row's position is its ParamID, so HostTempoBpm in row 6 has identifier 6.
// Inserting or moving a row shifts the identifiers the tests expect.
const ParamRow kParams[23] = {
    {"AmpFadeInOut", 0, 1, 0.3},
    {"AmpMainVolume", 0, 1, 0.75},
    {"FuelJetType", 0, 1, 0.25},
    {"FuelJetVelocity", 0, 1, 0.5},
    {"FuelMassSpread", 0, 1, 0.5},
    {"HostBarStartPulse", 0, 1, 0},
    {"HostTempoBpm", 0, 1000, 120},
    {"HostTransportIsRunning", 0, 1, 0},
    {"MidiChannelInput", 1, 1.00001, 1},
    {"PresetBackward", 0, 1, 0},
    {"PresetForward", 0, 1, 0},
    {"PresetLoad", 0, 1, 0},
    {"PresetSave", 0, 1, 0},
    {"PresetSelector", -1, 10000, 0},
    {"SoundfieldAmt", 0, 1, 0},
    {"SystemEnergyAmt", 0, 1, 0.3},
    {"Voice00_NoteGate", 0, 1, 0},
    {"Voice00_NoteNumber", 0, 127, 64},
    {"Voice00_NoteRetrig", 0, 1, 0},
    {"Voice00_NoteVelocity", 0, 127, 64},
    {"VoiceModeMonoPoly", 0, 0.00001, 0},
    {"VoiceRetrigOffOn", 1, 1.00001, 1},
    {"zInitParams", 0, 1, 0},
};

// Each test starts with an initialised instance and ends with it terminated, so the tests share no
// parameter values.
class VantorelParamsTest : public VantorelInstanceTest {
 protected:
  void SetUp() override {
    VantorelInstanceTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before the instance is used.
    if (!HasFatalFailure()) Initialize();
  }
  void TearDown() override {
    // The component can be null when the set-up failed. It is terminated before the base TearDown
    // runs.
    if (component) component->terminate();
    VantorelInstanceTest::TearDown();
  }

  std::string StringOf(ParamID id, ParamValue value) {
    String128 text;
    // Filled with a visible character, so that a call which writes nothing cannot pass for one
    // that wrote the expected text.
    for (char16& unit : text) unit = u'#';
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(controller->getParamStringByValue(id, value, text), kResultOk) << id << " " << value;
    return Narrow(text);
  }
};

TEST_F(VantorelParamsTest, ThePresetParameterComesFirst) {
  ASSERT_EQ(controller->getParameterCount(), 24);
  ParameterInfo info;
  // Many of the expected values are zero or empty. The 0x55 pattern makes a field the controller
  // leaves unset fail instead of matching by chance.
  std::memset(&info, 0x55, sizeof(info));
  ASSERT_EQ(controller->getParameterInfo(0, info), kResultOk);
  EXPECT_EQ(info.id, kPreset);
  EXPECT_EQ(Narrow(info.title), "Preset");
  EXPECT_EQ(Narrow(info.shortTitle), "");
  EXPECT_EQ(Narrow(info.units), "");
  EXPECT_EQ(info.stepCount, 1);
  EXPECT_EQ(info.defaultNormalizedValue, 0.0);
  EXPECT_EQ(info.unitId, 0);
  // The whole word is compared, so kCanAutomate must be clear here, unlike in the other 23
  // parameters.
  EXPECT_EQ(info.flags, 0x8000);
  // Valid indexes run from 0 to 23; both neighbours of that range are refused.
  EXPECT_EQ(controller->getParameterInfo(24, info), kResultFalse);
  EXPECT_EQ(controller->getParameterInfo(-1, info), kResultFalse);
}

TEST_F(VantorelParamsTest, TheTwentyThreeParametersAsTheHostListsThem) {
  for (int32 i = 0; i < 23; ++i) {
    const ParamRow& row = kParams[i];
    SCOPED_TRACE(row.title);
    ParameterInfo info;
    std::memset(&info, 0x55, sizeof(info));
    // Index and identifier differ by one because the preset parameter takes index 0: row 6 is
    // listed at index 7 but has identifier 6.
    ASSERT_EQ(controller->getParameterInfo(i + 1, info), kResultOk);
    EXPECT_EQ(info.id, static_cast<ParamID>(i));
    EXPECT_EQ(Narrow(info.title), row.title);
    EXPECT_EQ(Narrow(info.shortTitle), "");
    EXPECT_EQ(Narrow(info.units), "");
    EXPECT_EQ(info.stepCount, 0);
    // For PresetSelector this is (0 - -1) / (10000 - -1), about 0.0001: a plain default of 0 is
    // not a normalised 0.
    EXPECT_NEAR(info.defaultNormalizedValue,
                (row.defaultValue - row.minimum) / (row.maximum - row.minimum), 1e-12);
    EXPECT_EQ(info.unitId, 0);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
    // The current value is the default, and the plain range is the engine's.
    EXPECT_NEAR(controller->getParamNormalized(i), info.defaultNormalizedValue, 1e-12);
    EXPECT_NEAR(controller->normalizedParamToPlain(i, 0.0), row.minimum, 1e-12);
    // Looser than for the minimum because the maximum reaches 10000, where neighbouring doubles
    // are already more than 1e-12 apart.
    EXPECT_NEAR(controller->normalizedParamToPlain(i, 1.0), row.maximum, 1e-9);
  }
}

TEST_F(VantorelParamsTest, ConversionsAsATable) {
  // Each row is checked in both directions. Parameter 8 appears only at its ends: its range is
  // 0.00001 wide, the last decimal of the text, so a value in between would not survive the way
  // through text.
  const struct {
    ParamID id;
    double normalized;
    const char* text;
    double plain;
  } rows[] = {
      {6, 0.5, "500.00000", 500.0},   {6, 0.0, "0.00000", 0.0},
      {6, 1.0, "1000.00000", 1000.0}, {1, 0.75, "0.75000", 0.75},
      {13, 0.0, "-1.00000", -1.0},    {13, 1.0, "10000.00000", 10000.0},
      {17, 0.5, "63.50000", 63.5},    {8, 0.0, "1.00000", 1.0},
      {8, 1.0, "1.00001", 1.00001},   {22, 0.123456, "0.12346", 0.123456},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.id << " at " << r.normalized);
    EXPECT_EQ(StringOf(r.id, r.normalized), r.text);
    EXPECT_NEAR(controller->normalizedParamToPlain(r.id, r.normalized), r.plain, 1e-9);
    EXPECT_NEAR(controller->plainParamToNormalized(r.id, r.plain), r.normalized, 1e-9);
    std::u16string text = Widen(r.text);
    // Starts outside 0..1, so a call that reports success without storing a value is caught.
    ParamValue parsed = -1.0;
    ASSERT_EQ(controller->getParamValueByString(r.id, text.data(), parsed), kResultOk);
    EXPECT_NEAR(parsed, r.normalized, 1e-5);  // the text has five decimals
  }
  // Outside the range: limited; identifiers that are no parameter: unchanged.
  EXPECT_EQ(controller->plainParamToNormalized(6, 2000.0), 1.0);
  EXPECT_EQ(controller->plainParamToNormalized(6, -5.0), 0.0);
  EXPECT_EQ(controller->plainParamToNormalized(kPreset, 0.5), 0.5);
  // 23 is the first identifier past the table; 42.0 comes back as it is, not even limited to 1.
  EXPECT_EQ(controller->plainParamToNormalized(23, 42.0), 42.0);
  EXPECT_EQ(StringOf(6, 1.5), "1000.00000");
  EXPECT_EQ(StringOf(6, -0.5), "0.00000");
  String128 text = {};
  // 'prst' shows the number of the program a value chooses: "0", the one there is, below 1.
  EXPECT_EQ(StringOf(kPreset, 0.0), "0");
  EXPECT_EQ(StringOf(kPreset, 0.999), "0");
  // Called directly, since StringOf expects kResultOk.
  EXPECT_EQ(controller->getParamStringByValue(kPreset, 1.0, text), kResultFalse);
  EXPECT_EQ(controller->getParamStringByValue(23, 0.0, text), kResultFalse);
  EXPECT_EQ(controller->getParamStringByValue(6, std::numeric_limits<double>::quiet_NaN(), text),
            kResultFalse);
  std::u16string typed = u"fast";
  ParamValue parsed = 0.0;
  EXPECT_EQ(controller->getParamValueByString(6, typed.data(), parsed), kResultFalse);
}

TEST_F(VantorelParamsTest, SetParamNormalizedLimitsAndRefuses) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The cases run in order on one controller, and a refused value keeps the one before it: NaN and
  // infinity both leave the 0.0 set by -0.5. Infinity is refused, not limited to 1 as 1.5 is.
  const struct {
    double value;
    tresult result;
    double after;
  } cases[] = {{0.3, kResultOk, 0.3},    {1.5, kResultOk, 1.0},    {-0.5, kResultOk, 0.0},
               {nan, kResultFalse, 0.0}, {inf, kResultFalse, 0.0}, {0.6, kResultOk, 0.6}};
  for (const auto& c : cases) {
    EXPECT_EQ(controller->setParamNormalized(1, c.value), c.result) << c.value;
    EXPECT_NEAR(controller->getParamNormalized(1), c.after, 1e-12) << c.value;
  }
  EXPECT_EQ(controller->setParamNormalized(kPreset, 0.5), kResultFalse);
  EXPECT_EQ(controller->setParamNormalized(23, 0.5), kResultFalse);
  // Reading has no result code: the preset and an unknown identifier both read as 0.0.
  EXPECT_EQ(controller->getParamNormalized(kPreset), 0.0);
  EXPECT_EQ(controller->getParamNormalized(23), 0.0);
}

// The instrument has one program, "Init": its number is the one text 'prst' takes, read as a
// value within 0..1 (1 chooses no program) whose text is the number again.
TEST_F(VantorelParamsTest, PresetTextsAsATable) {
  // "0.5" lies within 0..1 but is refused, because its text would be "0". The program's name is
  // refused as well; a leading space is accepted.
  const struct {
    const char* text;
    tresult result;
  } rows[] = {
      {"0", kResultOk},       {" 0", kResultOk},       {"1", kResultFalse},   {"7", kResultFalse},
      {"120", kResultFalse},  {"1e308", kResultFalse}, {"0.5", kResultFalse}, {"-1", kResultFalse},
      {"Init", kResultFalse}, {"", kResultFalse},
  };
  for (const auto& row : rows) {
    std::u16string text = Widen(row.text);
    ParamValue parsed = -1.0;
    EXPECT_EQ(controller->getParamValueByString(kPreset, text.data(), parsed), row.result)
        << row.text;
    if (row.result != kResultOk) {
      // A refused text must leave the caller's value untouched.
      EXPECT_EQ(parsed, -1.0) << row.text;
      continue;
    }
    EXPECT_GE(parsed, 0.0) << row.text;
    EXPECT_LT(parsed, 1.0) << row.text;
    EXPECT_EQ(StringOf(kPreset, parsed), "0") << row.text;
  }
}

}  // namespace

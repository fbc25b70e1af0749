// The engine's parameter table, clamping and the answers for indices that name no parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "EngineFixture.h"

using namespace engine_test;

namespace {

// Compares the engine's parameters with a table of expected names, ranges and defaults, then tests
// how values are stored, refused and reset. A row's position in kRows is the parameter index, so
// the loops use one index for the row, the engine's Params entry and the accessor functions. The
// later tests cover values outside a range, indices outside the table and a null state, where the
// calls must leave the caller's variables alone and return neutral answers.
struct Row {
  const char* name;
  double minimum, maximum, defaultValue;
};

// The order matters: inserting or moving a row shifts the index of those after it, and some tests
// use plain numbers for them. Where minimum and maximum are equal, as at index 8 (1 to 1) or 20 (0
// to 0), the parameter can hold only that one value.
const Row kRows[] = {
    {"AmpFadeInOut", 0, 1, 0.3},         {"AmpMainVolume", 0, 1, 0.75},
    {"FuelJetType", 0, 1, 0.25},         {"FuelJetVelocity", 0, 1, 0.5},
    {"FuelMassSpread", 0, 1, 0.5},       {"HostBarStartPulse", 0, 1, 0},
    {"HostTempoBpm", 0, 1000, 120},      {"HostTransportIsRunning", 0, 1, 0},
    {"MidiChannelInput", 1, 1, 1},       {"PresetBackward", 0, 1, 0},
    {"PresetForward", 0, 1, 0},          {"PresetLoad", 0, 1, 0},
    {"PresetSave", 0, 1, 0},             {"PresetSelector", -1, 10000, 0},
    {"SoundfieldAmt", 0, 1, 0},          {"SystemEnergyAmt", 0, 1, 0.3},
    {"Voice00_NoteGate", 0, 1, 0},       {"Voice00_NoteNumber", 0, 127, 64},
    {"Voice00_NoteRetrig", 0, 1, 0},     {"Voice00_NoteVelocity", 0, 127, 64},
    {"VoiceModeMonoPoly", 0, 0, 0},      {"VoiceRetrigOffOn", 1, 1, 1},
    {"zInitParams", 0, 1, 0},
};

TEST(ParameterTable, HeaderAndEveryRowMatchTheTable) {
  EnginePtr engine = MakeEngine(48000, 512);
  ASSERT_TRUE(engine);
  EXPECT_EQ(gen_exported::num_inputs(), 2);
  EXPECT_EQ(gen_exported::num_outputs(), 2);
  EXPECT_EQ(gen_exported::num_params(), 23);
  EXPECT_EQ(engine->SampleRate, 48000);
  EXPECT_EQ(engine->VectorSize, 512);
  EXPECT_EQ(engine->NumInputs, 2);
  EXPECT_EQ(engine->NumOutputs, 2);
  EXPECT_STREQ(engine->InputNames[0], "in1");
  EXPECT_STREQ(engine->InputNames[1], "in2");
  EXPECT_STREQ(engine->OutputNames[0], "audio_out_1");
  EXPECT_STREQ(engine->OutputNames[1], "audio_out_2");
  ASSERT_EQ(engine->NumParams, 23);
  // Each row is checked twice, in the Params entry and through the accessor functions, so the two
  // cannot drift apart. Units are an empty string here, whereas an index outside the table gives a
  // null pointer.
  for (int i = 0; i < 23; ++i) {
    SCOPED_TRACE(kRows[i].name);
    const EngineParamEntry& entry = engine->Params[i];
    EXPECT_STREQ(entry.Name, kRows[i].name);
    EXPECT_EQ(entry.Minimum, kRows[i].minimum);
    EXPECT_EQ(entry.Maximum, kRows[i].maximum);
    EXPECT_EQ(entry.DefaultValue, kRows[i].defaultValue);
    EXPECT_EQ(Get(engine, i), kRows[i].defaultValue);
    EXPECT_STREQ(entry.Units, "");
    EXPECT_EQ(entry.HasRange, 1);
    EXPECT_EQ(entry.Reference, nullptr);
    // The output range is 0 to 1 whatever the parameter's own range is, for HostTempoBpm with its
    // 0 to 1000 as well.
    EXPECT_EQ(entry.OutputMinimum, 0);
    EXPECT_EQ(entry.OutputMaximum, 1);
    EXPECT_STREQ(gen_exported::getparametername(engine.get(), i), kRows[i].name);
    EXPECT_EQ(gen_exported::getparametermin(engine.get(), i), kRows[i].minimum);
    EXPECT_EQ(gen_exported::getparametermax(engine.get(), i), kRows[i].maximum);
    EXPECT_EQ(gen_exported::getparameterhasminmax(engine.get(), i), 1);
    EXPECT_STREQ(gen_exported::getparameterunits(engine.get(), i), "");
  }
}

TEST(ParameterTable, SetParameterClampsToTheRow) {
  struct Case {
    int index;
    double value, stored;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The plain indices stand for rows of kRows. Index 17 has the range 0 to 127, so 200 is stored
  // as 127; index 21 allows only 1, so -7 becomes 1. The value 9999.5 stays as it is: clamping
  // does not round to whole numbers.
  const Case cases[] = {
      {kHostTempoBpm, 2000, 1000}, {kPresetSelector, -3, -1}, {8, 5, 1},   {20, 0.5, 0},
      {17, 200, 127},              {kAmpMainVolume, 0.1, 0.1}, {kAmpMainVolume, -0.5, 0},
      {kAmpMainVolume, 1.5, 1},    {21, -7, 1},               {kPresetSelector, 9999.5, 9999.5},
  };
  EnginePtr engine = MakeEngine();
  for (const Case& c : cases) {
    Set(engine, c.index, c.value);
    EXPECT_EQ(Get(engine, c.index), c.stored) << "index " << c.index << " value " << c.value;
  }
  Set(engine, kAmpMainVolume, nan);
  // A NaN equals nothing, itself included, so it cannot be one of the cases above, which compare
  // with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(Get(engine, kAmpMainVolume))) << "a NaN is stored unchanged";
}

TEST(ParameterTable, IndicesThatNameNoParameter) {
  EnginePtr engine = MakeEngine();
  const double before[] = {Get(engine, 0), Get(engine, 22)};
  // -1 and 23 are the nearest indices on either side of the valid 0 to 22.
  for (long index : {-1L, 23L, 1000L}) {
    SCOPED_TRACE(index);
    gen_exported::setparameter(engine.get(), index, 0.9, nullptr);
    // The 42 shows that getparameter leaves the output variable unwritten, so a caller has to give
    // it a value beforehand.
    double untouched = 42;
    gen_exported::getparameter(engine.get(), index, &untouched);
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(gen_exported::getparametername(engine.get(), index), nullptr);
    EXPECT_EQ(gen_exported::getparameterunits(engine.get(), index), nullptr);
    EXPECT_EQ(gen_exported::getparametermin(engine.get(), index), 0.0);
    EXPECT_EQ(gen_exported::getparametermax(engine.get(), index), 0.0);
    EXPECT_EQ(gen_exported::getparameterhasminmax(engine.get(), index), 0);
  }
  // The first and last parameters are the neighbours that a write just outside the table might
  // have hit.
  EXPECT_EQ(Get(engine, 0), before[0]);
  EXPECT_EQ(Get(engine, 22), before[1]);
}

TEST(ParameterTable, ResetReturnsEveryValueToItsDefault) {
  EnginePtr engine = MakeEngine();
  // Each parameter that can move is moved off its default: 0.1 for a maximum of 1, and 7 for the
  // others, such as the tempo with its default of 120. Single-value rows clamp straight back, so
  // reset has nothing to undo there.
  for (int i = 0; i < 23; ++i) Set(engine, i, kRows[i].maximum == 1 ? 0.1 : 7);
  Set(engine, kAmpMainVolume, 0.1);
  gen_exported::reset(engine.get());
  for (int i = 0; i < 23; ++i) EXPECT_EQ(Get(engine, i), kRows[i].defaultValue) << kRows[i].name;
}

TEST(ParameterTable, NullStateIsAcceptedEverywhere) {
  double value = 5;
  gen_exported::destroy(nullptr);
  gen_exported::reset(nullptr);
  gen_exported::setparameter(nullptr, 0, 1, nullptr);
  gen_exported::getparameter(nullptr, 0, &value);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(gen_exported::getparametername(nullptr, 0), nullptr);
  EXPECT_EQ(gen_exported::getparametermin(nullptr, 0), 0.0);
  EXPECT_EQ(gen_exported::getparameterhasminmax(nullptr, 0), 0);
  double* channels[2] = {nullptr, nullptr};
  // The channel pointers are null as well, so a null state has to return before any sample is read
  // or written.
  EXPECT_EQ(gen_exported::perform(nullptr, channels, 2, channels, 2, 16), 0);
  EXPECT_EQ(gen_exported::getstatesize(nullptr), 0u);
  // The result is 0, the same as for a text that was applied, so it does not tell a caller that
  // the state was null.
  EXPECT_EQ(gen_exported::setstate(nullptr, "{}"), 0);
}

}  // namespace

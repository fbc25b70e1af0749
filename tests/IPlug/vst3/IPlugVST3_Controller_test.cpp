// The controller calls of the VST3 front-end over the plug-in's own parameters, the calls the
// published parameter objects answer, and the host calls the plug-in core makes through the
// component handler.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "RecordingVST3Plug.h"
#include "VST3HostObjects.h"
#include "VST3TestHost.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::Narrow;
using vst3_host::Ref;
using vst3_host::Widen;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class IPlugVST3ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordingVST3Plug::Config config;
    config.initParams = InitMixedParams;
    plug = Ref<RecordingVST3Plug>(new RecordingVST3Plug(config));
    ASSERT_EQ(plug->initialize(nullptr), kResultOk);
    plug->ClearEvents();
  }
  void TearDown() override { plug->terminate(); }

  std::string StringOf(ParamID id, ParamValue value, tresult expected = kResultOk) {
    String128 text;
    for (char16& unit : text) unit = u'#';
    EXPECT_EQ(plug->getParamStringByValue(id, value, text), expected) << id << " " << value;
    return expected == kResultOk ? Narrow(text) : std::string();
  }

  Ref<RecordingVST3Plug> plug;
};

TEST_F(IPlugVST3ControllerTest, GetParamNormalized) {
  EXPECT_NEAR(plug->getParamNormalized(0), 60.0 / 72.0, 1e-12);
  EXPECT_NEAR(plug->getParamNormalized(1), 3.0 / 7.0, 1e-12);
  // Whatever preset is current, and for identifiers that are no parameter, 0.
  EXPECT_EQ(plug->getParamNormalized(kPresetParamID), 0.0);
  EXPECT_EQ(plug->getParamNormalized(4), 0.0);
  EXPECT_EQ(plug->getParamNormalized(0xFFFFFFFF), 0.0);
  EXPECT_EQ(plug->getParamNormalized(kBypassParamID), 0.0);
  plug->SetBypassed(true);
  EXPECT_EQ(plug->getParamNormalized(kBypassParamID), 1.0);
}

TEST_F(IPlugVST3ControllerTest, SetParamNormalizedOnlyStoresLimitedFiniteValues) {
  const struct {
    ParamValue value;
    tresult result;
    double plainAfter;  // of parameter 0, Gain (-60..12 dB), starting at 0 dB
  } cases[] = {
      {0.5, kResultOk, -24.0},     {1.7, kResultOk, 12.0},      {-2.0, kResultOk, -60.0},
      {kNaN, kResultFalse, -60.0}, {kInf, kResultFalse, -60.0}, {-kInf, kResultFalse, -60.0},
      {1.0, kResultOk, 12.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(plug->setParamNormalized(0, c.value), c.result);
    EXPECT_NEAR(plug->GetParamAt(0)->GetPlainValue(), c.plainAfter, 1e-9);
  }
  // Nothing but the value: no OnParamChange, no host notification.
  EXPECT_TRUE(plug->Events().empty());
  EXPECT_EQ(plug->setParamNormalized(kPresetParamID, 0.5), kResultFalse);
  EXPECT_EQ(plug->setParamNormalized(kBypassParamID, 1.0), kResultFalse);
  EXPECT_EQ(plug->setParamNormalized(4, 0.5), kResultFalse);
}

TEST_F(IPlugVST3ControllerTest, ConversionsAsATable) {
  const struct {
    ParamID id;
    double plain;
    double normalized;  // plainParamToNormalized(plain)
  } toNormalized[] = {
      {0, -60.0, 0.0},
      {0, 12.0, 1.0},
      {0, -24.0, 0.5},
      {0, 100.0, 1.0},
      {0, -1000.0, 0.0},
      {1, 1.0, 0.0},
      {1, 8.0, 1.0},
      {1, 4.5, 0.5},
      {2, 1.0, 1.0},
      {3, 1.0, 0.5},
      // Identifiers that are no plug-in parameter: the value unchanged.
      {kPresetParamID, 3.25, 3.25},
      {99, -7.5, -7.5},
  };
  for (const auto& c : toNormalized) {
    EXPECT_NEAR(plug->plainParamToNormalized(c.id, c.plain), c.normalized, 1e-12)
        << c.id << " " << c.plain;
  }
  // normalizedParamToPlain is the published objects' (linear over the plain range).
  EXPECT_NEAR(plug->normalizedParamToPlain(0, 0.5), -24.0, 1e-12);
  EXPECT_NEAR(plug->normalizedParamToPlain(1, 1.0), 8.0, 1e-12);
  EXPECT_EQ(plug->normalizedParamToPlain(3, 0.5), 1.0);
  EXPECT_EQ(plug->normalizedParamToPlain(99, 0.25), 0.25);

  const struct {
    ParamID id;
    double normalized;
    const char* text;
  } strings[] = {
      {0, 0.0, "-60.0"},  {0, 0.5, "-24.0"}, {0, 1.0, "12.0"}, {0, 1.5, "12.0"},
      {0, -0.5, "-60.0"}, {1, 0.0, "1"},     {1, 1.0, "8"},    {2, 0.0, "off"},
      {2, 1.0, "on"},     {3, 0.0, "Soft"},  {3, 0.5, "Mid"},  {3, 1.0, "Hard"},
  };
  for (const auto& c : strings) EXPECT_EQ(StringOf(c.id, c.normalized), c.text) << c.id;
  StringOf(0, kNaN, kResultFalse);
  StringOf(0, kInf, kResultFalse);
  // 'prst': the number of the program the value chooses (the one preset here), none for 1.
  EXPECT_EQ(StringOf(kPresetParamID, 0.0), "0");
  EXPECT_EQ(StringOf(kPresetParamID, 0.75), "0");
  StringOf(kPresetParamID, 1.0, kResultFalse);
  StringOf(4, 0.0, kResultFalse);

  // getParamValueByString is the published objects', but for 'prst' (IPlugVST3PresetText).
  const struct {
    ParamID id;
    const char* text;
    tresult result;
    double normalized;
  } parsed[] = {
      {0, "-24", kResultOk, 0.5},
      {0, "500", kResultOk, 1.0},
      {0, " 12 dB", kResultOk, 1.0},
      {0, "loud", kResultFalse, 0},
      {0, "nan", kResultFalse, 0},
      {3, "Hard", kResultOk, 1.0},
      {3, "hard", kResultFalse, 0},
      {kPresetParamID, "0", kResultOk, 0.0},
      {kPresetParamID, "0.5", kResultFalse, 0},
      {99, "1", kResultFalse, 0},
  };
  for (const auto& c : parsed) {
    std::u16string text = Widen(c.text);
    ParamValue value = -1.0;
    EXPECT_EQ(plug->getParamValueByString(c.id, text.data(), value), c.result) << c.text;
    if (c.result == kResultOk) {
      EXPECT_NEAR(value, c.normalized, 1e-12) << c.text;
    }
  }
}

TEST_F(IPlugVST3ControllerTest, DisplayTextsAreBoundedToThirtyOneCharacters) {
  plug->GetParamAt(0)->InitDouble("Huge", 0.0, 0.0, 1e300, 0.000001);
  const std::string text = StringOf(0, 1.0);
  EXPECT_EQ(text.size(), 31u);
  EXPECT_EQ(text.substr(0, 3), "100");
}

// The program a block's 'prst' change to value chooses: the current preset after the block (the
// plug-in set up for processing).
int ProgramChosenBy(RecordingVST3Plug& plug, ParamValue value) {
  vst3_host::ParamQueue queue(kPresetParamID, {{0, value}});
  vst3_host::ParameterChanges changes;
  changes.Add(&queue);
  vst3_host::AudioBlock block(kSample32, 8);
  block.data.inputParameterChanges = &changes;
  EXPECT_EQ(plug.process(block.data), kResultOk);
  return plug.GetCurrentPresetIndex();
}

// A plug-in with n presets, initialised and set up for processing.
Ref<RecordingVST3Plug> PlugWithPresets(int n) {
  RecordingVST3Plug::Config config;
  config.nPresets = n;
  Ref<RecordingVST3Plug> plug(new RecordingVST3Plug(config));
  EXPECT_EQ(plug->initialize(nullptr), kResultOk);
  EXPECT_EQ(plug->GetPresetCount(), n);
  ProcessSetup setup = {kRealtime, kSample32, 64, 48000.0};
  EXPECT_EQ(plug->setupProcessing(setup), kResultOk);
  return plug;
}

// A text for 'prst' names a program by its number: the answer is a normalised value that a
// block's 'prst' change turns back into the same program; anything else is refused and leaves
// the caller's value alone.
TEST(IPlugVST3PresetText, NamesAProgramByItsNumberOrIsRefused) {
  Ref<RecordingVST3Plug> plug = PlugWithPresets(3);
  const struct {
    const char16_t* text;
    int program;  // -1: refused
  } rows[] = {
      {u"2", 2},   {u"0", 0},     {u" 2 ", 2},    {u"+1", 1},  {u"3", -1},
      {u"7", -1},  {u"120", -1},  {u"1e308", -1}, {u"-1", -1}, {u"0.5", -1},
      {u"1x", -1}, {u"Init", -1}, {u"", -1},      {u" ", -1},  {u"99999999999999999999", -1},
  };
  for (const auto& row : rows) {
    std::u16string text = row.text;
    SCOPED_TRACE(Narrow(text.c_str()));
    ParamValue value = -5.0;
    const tresult result = plug->getParamValueByString(kPresetParamID, text.data(), value);
    if (row.program < 0) {
      EXPECT_EQ(result, kResultFalse);
      EXPECT_EQ(value, -5.0);
      continue;
    }
    ASSERT_EQ(result, kResultOk);
    EXPECT_GE(value, 0.0);
    EXPECT_LT(value, 1.0);
    EXPECT_EQ(ProgramChosenBy(*plug.get(), value), row.program);
  }
  ParamValue value = -5.0;
  EXPECT_EQ(plug->getParamValueByString(kPresetParamID, nullptr, value), kResultFalse);
  plug->terminate();
}

// At every preset count each program's number, read as text, gives a value that chooses that
// program in a block, and the value's text is that number again. A host's own value for a program
// (p / n, whose product with n can fall just short of p, in either precision) and values anywhere
// within a program's share of 0..1 choose that program and show its number; 1 chooses none and
// has no text.
TEST(IPlugVST3PresetText, EveryProgramsNumberRoundTripsAtEveryPresetCount) {
  for (int n : {1, 2, 3, 6, 7, 10, 22, 49, 100, 128}) {
    SCOPED_TRACE(n);
    Ref<RecordingVST3Plug> plug = PlugWithPresets(n);
    for (int program = n - 1; program >= 0; --program) {
      SCOPED_TRACE(program);
      std::u16string text = Widen(std::to_string(program).c_str());
      ParamValue value = -1.0;
      ASSERT_EQ(plug->getParamValueByString(kPresetParamID, text.data(), value), kResultOk);
      EXPECT_EQ(ProgramChosenBy(*plug.get(), value), program);
      String128 shown = {};
      EXPECT_EQ(plug->getParamStringByValue(kPresetParamID, value, shown), kResultOk);
      EXPECT_EQ(Narrow(shown), std::to_string(program));
      // A host's own p / n, in double and in single precision, and values within the share.
      const ParamValue hostValues[] = {
          static_cast<ParamValue>(program) / n, static_cast<float>(program) / static_cast<float>(n),
          (program + 0.01) / n, (program + 0.5) / n, (program + 0.99) / n};
      for (ParamValue stored : hostValues) {
        EXPECT_EQ(ProgramChosenBy(*plug.get(), stored), program) << stored;
        EXPECT_EQ(plug->getParamStringByValue(kPresetParamID, stored, shown), kResultOk);
        EXPECT_EQ(Narrow(shown), std::to_string(program)) << stored;
      }
    }
    String128 shown = {};
    EXPECT_EQ(plug->getParamStringByValue(kPresetParamID, 1.0, shown), kResultFalse);
    EXPECT_EQ(ProgramChosenBy(*plug.get(), 1.0), 0);  // unchanged: the last one chosen
    plug->terminate();
  }
}

TEST_F(IPlugVST3ControllerTest, PublishedControllerCalls) {
  EXPECT_EQ(plug->setKnobMode(kLinearMode), kResultOk);
  EXPECT_EQ(plug->getKnobMode(), kLinearMode);
  EXPECT_EQ(plug->setKnobMode(7), kInvalidArgument);
  EXPECT_EQ(plug->openHelp(0), kResultFalse);
  EXPECT_EQ(plug->openAboutBox(1), kResultFalse);
}

TEST_F(IPlugVST3ControllerTest, GesturesAndEditsReachTheComponentHandler) {
  // Without a handler nothing is sent and nothing fails.
  plug->SetParameterFromGUI(0, 0.25);
  vst3_host::RecordingComponentHandler handler;
  ASSERT_EQ(plug->setComponentHandler(&handler), kResultOk);
  EXPECT_EQ(handler.References(), 1);
  plug->BeginInformHostOfParamChange(2);
  plug->SetParameterFromGUI(2, 1.0);
  plug->EndInformHostOfParamChange(2);
  plug->InformHostOfProgramChange();
  ASSERT_EQ(handler.Calls().size(), 3u);
  EXPECT_EQ(handler.Calls()[0].what, "begin");
  EXPECT_EQ(handler.Calls()[0].id, 2u);
  EXPECT_EQ(handler.Calls()[1].what, "perform");
  EXPECT_EQ(handler.Calls()[1].value, 1.0);
  EXPECT_EQ(handler.Calls()[2].what, "end");
  // A new handler replaces the old one, whose reference is given back; terminate drops it.
  vst3_host::RecordingComponentHandler other;
  ASSERT_EQ(plug->setComponentHandler(&other), kResultOk);
  EXPECT_EQ(handler.References(), 0);
  EXPECT_EQ(other.References(), 1);
  plug->terminate();
  EXPECT_EQ(other.References(), 0);
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
}

TEST_F(IPlugVST3ControllerTest, TransportIsZeroBeforeTheFirstBlock) {
  EXPECT_EQ(plug->GetTempo(), 0.0);
  EXPECT_EQ(plug->GetSamplePos(), 0);
  int numerator = -1, denominator = -1;
  plug->GetTimeSig(&numerator, &denominator);
  EXPECT_EQ(numerator, 0);
  EXPECT_EQ(denominator, 0);
  ITimeInfo info;
  info.Tempo = 99.0;
  info.TransportIsRunning = true;
  plug->GetTime(&info);
  EXPECT_EQ(info.Tempo, 0.0);
  EXPECT_EQ(info.PPQPos, 0.0);
  EXPECT_FALSE(info.TransportIsRunning);
  EXPECT_FALSE(info.TransportLoopEnabled);
  IMidiMsg msg;
  EXPECT_FALSE(plug->SendMidiMsg(&msg));
}

}  // namespace

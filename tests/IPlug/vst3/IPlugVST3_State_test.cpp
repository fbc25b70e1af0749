// The VST3 front-end's state stream: the state chunk followed by the bypass flag, written whole
// or reported failed, read back only when the whole chunk arrived; the component's state calls
// and the controller's share it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "IControl.h"
#include "IGraphics.h"
#include "RecordingVST3Plug.h"
#include "VST3HostObjects.h"
#include "VST3TestHost.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::MemoryStream;
using vst3_host::Ref;
using Call = RecordingVST3Plug::Call;

// The raw bytes of the values in the machine's own byte order, eight per value, which is how the
// tests spell out an expected or hand-made state chunk. Four values make 32 bytes.
std::string Doubles(std::initializer_list<double> values) {
  std::string bytes;
  for (double v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof(v));
  return bytes;
}

// The length is passed explicitly because the bytes may be zero: Int32(0) must be four zero bytes,
// not an empty string.
std::string Int32(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// A plug with an editor, so the tests can check that restored values reach the controls as well as
// the parameters. It is built in the constructor because it needs a changed configuration, and
// each test gets a new one.
class IPlugVST3StateTest : public ::testing::Test {
 protected:
  IPlugVST3StateTest() {
    RecordingVST3Plug::Config config;
    config.withEditor = true;
    plug = Ref<RecordingVST3Plug>(new RecordingVST3Plug(config));
  }
  void SetUp() override { ASSERT_EQ(plug->initialize(nullptr), kResultOk); }
  void TearDown() override { plug->terminate(); }
  // IComponent and IEditController both declare getState and setState, so the type of the pointer
  // decides which of the two is called.
  IEditController* Controller() { return plug.get(); }
  void SetValues(double v0, double v1, double v2, double v3) {
    const double values[] = {v0, v1, v2, v3};
    for (int i = 0; i < 4; ++i) plug->GetParamAt(i)->SetPlainValue(values[i]);
  }
  double Value(int i) { return plug->GetParamAt(i)->GetPlainValue(); }

  Ref<RecordingVST3Plug> plug;
};

TEST_F(IPlugVST3StateTest, GetStateWritesTheChunkAndTheBypassFlag) {
  SetValues(0.125, 0.25, 0.5, 1.0);
  plug->SetBypassed(true);
  MemoryStream stream;
  EXPECT_EQ(Controller()->getState(&stream), kResultOk);
  EXPECT_EQ(stream.Contents(), Doubles({0.125, 0.25, 0.5, 1.0}) + Int32(1));
  plug->SetBypassed(false);
  MemoryStream again;
  Controller()->getState(&again);
  // Skips the 32 bytes of the four values, leaving just the flag.
  EXPECT_EQ(again.Contents().substr(32), Int32(0));
}

TEST_F(IPlugVST3StateTest, GetStateFailsWhenTheStreamTakesLess) {
  // The whole stream is 36 bytes. The limits stop it before the first byte, inside the first
  // value, exactly between chunk and flag, and one byte before the end.
  for (size_t limit : {0u, 7u, 32u, 35u}) {
    MemoryStream stream;
    stream.writeLimit = limit;
    EXPECT_EQ(Controller()->getState(&stream), kResultFalse) << limit;
  }
  EXPECT_EQ(Controller()->getState(nullptr), kResultFalse);
}

TEST_F(IPlugVST3StateTest, RoundTripRestoresValuesBypassAndControls) {
  SetValues(0.1, 0.2, 0.3, 0.4);
  plug->SetBypassed(true);
  MemoryStream saved;
  ASSERT_EQ(Controller()->getState(&saved), kResultOk);
  // Everything is moved away from the saved state first, so the checks below can only pass if
  // setState really restored it.
  SetValues(0.9, 0.9, 0.9, 0.9);
  plug->SetBypassed(false);
  plug->ClearEvents();
  MemoryStream restore(saved.Contents());
  // 3 divides neither the 8 bytes of a value nor the 4 of the flag, so the reader has to go on
  // reading until it has them all.
  restore.readPiece = 3;  // a stream that hands its bytes over in pieces
  EXPECT_EQ(Controller()->setState(&restore), kResultOk);
  EXPECT_DOUBLE_EQ(Value(0), 0.1);
  EXPECT_DOUBLE_EQ(Value(3), 0.4);
  EXPECT_TRUE(plug->GetIsBypassed());
  // One notification for each of the four parameters.
  EXPECT_EQ(plug->EventsOf(Call::kOnParamChange).size(), 4u);
  EXPECT_DOUBLE_EQ(plug->GetGraphics()->GetControl(0)->GetValue(), 0.1);
}

TEST_F(IPlugVST3StateTest, ShortAndCorruptStreams) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string full = Doubles({0.1, 0.2, 0.3, 0.4});
  // kAsBefore means the call must leave the flag as it found it, which is expected wherever the
  // flag did not arrive whole.
  enum Bypass { kOff, kOn, kAsBefore };
  // The boundary is the 32-byte chunk. With 32 to 35 bytes the values are applied but the call
  // still reports failure; with fewer, nothing changes, so the 20-byte row does not even apply its
  // two complete values. Non-finite values are skipped one by one, leaving 0.9 in place, and
  // values out of range are clamped: 5.0 becomes 1.0 and -1.0 becomes 0.0.
  const struct {
    const char* name;
    std::string bytes;
    tresult result;
    bool applied;  // the chunk's values set (else nothing changes at all)
    double values[4];
    Bypass bypass;
  } cases[] = {
      {"whole", full + Int32(1), kResultOk, true, {0.1, 0.2, 0.3, 0.4}, kOn},
      {"flag 0", full + Int32(0), kResultOk, true, {0.1, 0.2, 0.3, 0.4}, kOff},
      {"any non-zero flag", full + Int32(-7), kResultOk, true, {0.1, 0.2, 0.3, 0.4}, kOn},
      {"chunk only", full, kResultFalse, true, {0.1, 0.2, 0.3, 0.4}, kAsBefore},
      {"flag cut",
       full + Int32(1).substr(0, 3),
       kResultFalse,
       true,
       {0.1, 0.2, 0.3, 0.4},
       kAsBefore},
      {"value cut", full.substr(0, 20), kResultFalse, false, {0.9, 0.9, 0.9, 0.9}, kAsBefore},
      {"one byte short", full.substr(0, 31), kResultFalse, false, {0.9, 0.9, 0.9, 0.9}, kAsBefore},
      {"empty", "", kResultFalse, false, {0.9, 0.9, 0.9, 0.9}, kAsBefore},
      {"NaN and infinity",
       Doubles({nan, 0.2, -inf, 0.4}) + Int32(1),
       kResultOk,
       true,
       {0.9, 0.2, 0.9, 0.4},
       kOn},
      {"out of range",
       Doubles({5.0, -1.0, 0.3, 0.4}) + Int32(0),
       kResultOk,
       true,
       {1.0, 0.0, 0.3, 0.4},
       kOff},
  };
  // Both starting states are needed to tell a flag left alone from one that is set to a fixed
  // value.
  for (bool bypassedBefore : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (bypassedBefore ? ", bypassed before" : ""));
      SetValues(0.9, 0.9, 0.9, 0.9);
      plug->SetBypassed(bypassedBefore);
      plug->ClearEvents();
      // Differs from the parameter's 0.9, so an untouched control can be told from one refreshed
      // with the parameter's value. In the NaN row the control must move to 0.9 even though that
      // parameter kept its value.
      plug->GetGraphics()->GetControl(0)->SetValueFromPlug(0.77);
      MemoryStream stream(c.bytes);
      EXPECT_EQ(Controller()->setState(&stream), c.result);
      for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Value(i), c.values[i]) << i;
      EXPECT_EQ(plug->GetIsBypassed(), c.bypass == kAsBefore ? bypassedBefore : c.bypass == kOn);
      // Four notifications even when some values were skipped, and none when the chunk was short.
      EXPECT_EQ(plug->EventsOf(Call::kOnParamChange).size(), c.applied ? 4u : 0u);
      // The controls show the restored values, also when the bypass flag was missing.
      EXPECT_DOUBLE_EQ(plug->GetGraphics()->GetControl(0)->GetValue(),
                       c.applied ? c.values[0] : 0.77);
    }
  }
  EXPECT_EQ(Controller()->setState(nullptr), kResultFalse);
}

// The component's own state calls: the same stream as the controller's, in both directions.
TEST_F(IPlugVST3StateTest, TheComponentsStateIsTheControllersStream) {
  IComponent* component = plug.get();
  SetValues(0.1, 0.2, 0.3, 0.4);
  plug->SetBypassed(true);
  MemoryStream fromComponent, fromController;
  ASSERT_EQ(component->getState(&fromComponent), kResultOk);
  ASSERT_EQ(Controller()->getState(&fromController), kResultOk);
  EXPECT_EQ(fromComponent.Contents(), fromController.Contents());

  SetValues(0.9, 0.9, 0.9, 0.9);
  plug->SetBypassed(false);
  // Nothing at all, and one byte less than the chunk: both must leave values and bypass untouched.
  for (const std::string& bytes : {std::string(), fromComponent.Contents().substr(0, 31)}) {
    MemoryStream shortStream(bytes);
    EXPECT_EQ(component->setState(&shortStream), kResultFalse) << bytes.size();
    EXPECT_DOUBLE_EQ(Value(0), 0.9) << bytes.size();
    EXPECT_FALSE(plug->GetIsBypassed()) << bytes.size();
  }
  // A host that restores both applies the same state twice.
  MemoryStream first(fromComponent.Contents()), second(fromComponent.Contents());
  EXPECT_EQ(component->setState(&first), kResultOk);
  EXPECT_EQ(Controller()->setState(&second), kResultOk);
  // 0.1 * 3 is not exactly the double 0.3, but EXPECT_DOUBLE_EQ allows a difference of a few units
  // in the last place.
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Value(i), 0.1 * (i + 1)) << i;
  EXPECT_TRUE(plug->GetIsBypassed());
  EXPECT_DOUBLE_EQ(plug->GetGraphics()->GetControl(0)->GetValue(), 0.1);
  EXPECT_EQ(component->getState(nullptr), kResultFalse);
  EXPECT_EQ(component->setState(nullptr), kResultFalse);
}

TEST_F(IPlugVST3StateTest, SetupProcessingClearsARestoredBypass) {
  MemoryStream stream(Doubles({0.1, 0.2, 0.3, 0.4}) + Int32(1));
  ASSERT_EQ(Controller()->setState(&stream), kResultOk);
  // Makes sure the restored flag was on, so that its being off below is the work of
  // setupProcessing. A host that restores first and sets up afterwards therefore starts without
  // bypass.
  ASSERT_TRUE(plug->GetIsBypassed());
  ProcessSetup setup = {kRealtime, kSample32, 64, 44100.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
  EXPECT_FALSE(plug->GetIsBypassed());
}

}  // namespace

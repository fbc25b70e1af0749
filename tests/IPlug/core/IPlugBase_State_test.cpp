#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "AllocationControl.h"
#include "RecordingGraphics.h"
#include "TwentyThreeParamPlug.h"

namespace {
using Call = RecordingPlug::Call;

double StoredDouble(const ByteChunk& chunk, int offset) {
  double value = 0.0;
  std::memcpy(&value, chunk.GetData() + offset, sizeof(value));
  return value;
}

void PutDouble(ByteChunk& chunk, int offset, double value) {
  std::memcpy(chunk.GetData() + offset, &value, sizeof(value));
}

std::vector<int> OnParamChangeIndices(const RecordingPlug& plug) {
  std::vector<int> indices;
  for (const auto& event : plug.EventsOf(Call::kOnParamChange)) indices.push_back(event.paramIdx);
  return indices;
}

std::vector<int> AllIndices(int count) {
  std::vector<int> indices;
  for (int i = 0; i < count; ++i) indices.push_back(i);
  return indices;
}

void MoveEveryParam(RecordingPlug& plug, double normalized) {
  for (int i = 0; i < plug.GetParamCount(); ++i) plug.GetParamAt(i)->SetNormalized(normalized);
}
}  // namespace

TEST(StateChunk, Is184LittleEndianDoublesInIndexOrder) {
  auto plug = MakeTwentyThreeParamPlug();
  ByteChunk chunk;
  EXPECT_TRUE(plug->SerializeParams(&chunk));
  ASSERT_EQ(chunk.GetSize(), 184);
  // HostTempoBpm at 120 sits at offset 48 as the IEEE-754 bytes of 120.0, lowest first.
  const unsigned char tempoBytes[8] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5E, 0x40};
  EXPECT_EQ(std::memcmp(chunk.GetData() + 48, tempoBytes, 8), 0);
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(StoredDouble(chunk, 8 * i), plug->GetParamAt(i)->GetPlainValue()) << i;
  }
  ByteChunk viaState;
  EXPECT_TRUE(plug->SerializeState(&viaState));
  ASSERT_EQ(viaState.GetSize(), 184);
  EXPECT_EQ(std::memcmp(viaState.GetData(), chunk.GetData(), 184), 0);
}

TEST(StateChunk, RoundTripRestoresEveryValueAndNotifiesEveryParameter) {
  auto source = MakeTwentyThreeParamPlug();
  MoveEveryParam(*source, 0.37);
  ByteChunk chunk;
  ASSERT_TRUE(source->SerializeState(&chunk));

  auto target = MakeTwentyThreeParamPlug();
  EXPECT_EQ(target->UnserializeState(&chunk, 0), 184);
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(target->GetParamAt(i)->GetPlainValue(), source->GetParamAt(i)->GetPlainValue());
  }
  EXPECT_EQ(OnParamChangeIndices(*target), AllIndices(23));
  // Restoring neither tells the host nor flags an editor change.
  EXPECT_TRUE(target->EventsOf(Call::kInformHostOfParamChange).empty());
  for (const auto& event : target->Events()) EXPECT_FALSE(event.paramChangeFromGUI);
}

TEST(StateChunk, FollowsWhatTheChunkAlreadyHolds) {
  auto plug = MakeTwentyThreeParamPlug();
  ByteChunk chunk;
  chunk.AppendValue(int32_t{0x11223344});
  ASSERT_TRUE(plug->SerializeParams(&chunk));
  ASSERT_EQ(chunk.GetSize(), 188);
  EXPECT_EQ(StoredDouble(chunk, 4), plug->GetParamAt(0)->GetPlainValue());
  EXPECT_EQ(plug->UnserializeParams(&chunk, 4), 188);
}

TEST(StateChunk, ValuesAreLimitedToTheirRangesOnReading) {
  auto plug = MakeTwentyThreeParamPlug();
  ByteChunk chunk;
  plug->SerializeParams(&chunk);
  PutDouble(chunk, 8, 5.0);     // AmpMainVolume, 0..1
  PutDouble(chunk, 48, -30.0);  // HostTempoBpm, 0..1000
  PutDouble(chunk, 104, 1e9);   // PresetSelector, -1..10000
  EXPECT_EQ(plug->UnserializeParams(&chunk, 0), 184);
  EXPECT_EQ(plug->GetParamAt(1)->GetPlainValue(), 1.0);
  EXPECT_EQ(plug->GetParamAt(6)->GetPlainValue(), 0.0);
  EXPECT_EQ(plug->GetParamAt(13)->GetPlainValue(), 10000.0);
}

TEST(StateChunk, NotANumberInTheChunkKeepsTheValue) {
  auto plug = MakeTwentyThreeParamPlug();
  ByteChunk chunk;
  MoveEveryParam(*plug, 0.25);
  plug->SerializeParams(&chunk);
  MoveEveryParam(*plug, 0.75);
  const double kept[] = {plug->GetParamAt(0)->GetPlainValue(), plug->GetParamAt(8)->GetPlainValue(),
                         plug->GetParamAt(22)->GetPlainValue()};
  PutDouble(chunk, 0, std::nan(""));     // the first value
  PutDouble(chunk, 64, -std::nan(""));   // MidiChannelInput
  PutDouble(chunk, 176, std::nan("1"));  // the last value
  EXPECT_EQ(plug->UnserializeParams(&chunk, 0), 184);
  EXPECT_EQ(plug->GetParamAt(0)->GetPlainValue(), kept[0]);
  EXPECT_EQ(plug->GetParamAt(8)->GetPlainValue(), kept[1]);
  EXPECT_EQ(plug->GetParamAt(22)->GetPlainValue(), kept[2]);
  // The values between are read as usual, and every parameter is notified.
  EXPECT_EQ(plug->GetParamAt(1)->GetPlainValue(), StoredDouble(chunk, 8));
  EXPECT_EQ(plug->GetParamAt(21)->GetPlainValue(), StoredDouble(chunk, 168));
  EXPECT_EQ(OnParamChangeIndices(*plug), AllIndices(23));
  ByteChunk saved;
  plug->SerializeParams(&saved);
  for (int i = 0; i < 23; ++i) EXPECT_FALSE(std::isnan(StoredDouble(saved, 8 * i))) << i;
}

TEST(StateChunk, ShortChunkKeepsTheValuesItDoesNotHold) {
  struct Case {
    int bytes;
    int valuesRead;
  };
  // 100 bytes hold parameters 0 to 11 and half of 12 (PresetSave).
  const Case cases[] = {{100, 12}, {0, 0}, {7, 0}, {8, 1}, {183, 22}};
  for (const Case& c : cases) {
    auto source = MakeTwentyThreeParamPlug();
    MoveEveryParam(*source, 0.9);
    ByteChunk chunk;
    source->SerializeParams(&chunk);
    chunk.SetSize(c.bytes);

    auto target = MakeTwentyThreeParamPlug();
    MoveEveryParam(*target, 0.1);
    std::vector<double> before;
    for (int i = 0; i < 23; ++i) before.push_back(target->GetParamAt(i)->GetPlainValue());

    EXPECT_EQ(target->UnserializeParams(&chunk, 0), -1) << c.bytes;
    for (int i = 0; i < 23; ++i) {
      const double expected = i < c.valuesRead ? source->GetParamAt(i)->GetPlainValue() : before[i];
      EXPECT_EQ(target->GetParamAt(i)->GetPlainValue(), expected) << c.bytes << " param " << i;
    }
    EXPECT_EQ(OnParamChangeIndices(*target), AllIndices(23));
  }
}

TEST(StateChunk, NegativeStartReadsNothingButNotifiesEveryParameter) {
  auto plug = MakeTwentyThreeParamPlug();
  ByteChunk chunk;
  plug->SerializeParams(&chunk);
  MoveEveryParam(*plug, 0.5);
  const double volume = plug->GetParamAt(1)->GetPlainValue();
  EXPECT_EQ(plug->UnserializeParams(&chunk, -1), -1);
  EXPECT_EQ(plug->UnserializeParams(&chunk, -7), -7);
  EXPECT_EQ(plug->GetParamAt(1)->GetPlainValue(), volume);
  EXPECT_EQ(OnParamChangeIndices(*plug).size(), 46u);
}

TEST(StateChunk, NoParametersMeansAnEmptyChunk) {
  RecordingPlug::Config config;
  config.nParams = 0;
  RecordingPlug plug(config);
  ByteChunk chunk;
  EXPECT_TRUE(plug.SerializeParams(&chunk));
  EXPECT_EQ(chunk.GetSize(), 0);
  EXPECT_EQ(plug.UnserializeParams(&chunk, 3), 3);
  EXPECT_TRUE(plug.CompareState(nullptr, 0));
}

TEST(StateChunk, FailedAppendIsReportedAlsoIntoANonEmptyChunk) {
  auto plug = MakeTwentyThreeParamPlug();
  ByteChunk empty;
  ByteChunk holding;
  holding.AppendValue(int32_t{1});
  ScopedAllocationFailure failing;
  EXPECT_FALSE(plug->SerializeParams(&empty));
  EXPECT_FALSE(plug->SerializeParams(&holding));
  EXPECT_EQ(holding.GetSize(), 4);
}

TEST(StateChunk, UnserializeTakesTheInstanceMutex) {
  auto plug = MakeTwentyThreeParamPlug();
  ByteChunk chunk;
  plug->SerializeParams(&chunk);
  plug->checkMutex = true;
  plug->UnserializeParams(&chunk, 0);
  for (const auto& event : plug->EventsOf(Call::kOnParamChange)) EXPECT_TRUE(event.mutexHeld);
}

TEST(CompareState, CountsItsStartInValues) {
  auto plug = MakeTwentyThreeParamPlug();
  ByteChunk chunk;
  chunk.AppendValue(-123.0);  // value 0, skipped with startPos 1
  plug->SerializeParams(&chunk);
  EXPECT_TRUE(plug->CompareState(chunk.GetData(), 1));
  EXPECT_FALSE(plug->CompareState(chunk.GetData(), 0));
  // Differences below the tolerance of a 32-bit comparison are equal.
  PutDouble(chunk, 8 + 8, plug->GetParamAt(1)->GetPlainValue() + 0.000001);
  EXPECT_TRUE(plug->CompareState(chunk.GetData(), 1));
  PutDouble(chunk, 8 + 8, plug->GetParamAt(1)->GetPlainValue() + 0.001);
  EXPECT_FALSE(plug->CompareState(chunk.GetData(), 1));
  EXPECT_TRUE(plug->Events().empty());
}

TEST(SetParameterFromGUI, SetsTellsTheHostAndFlagsOnlyOnParamChange) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->SetParameterFromGUI(3, 0.7);
  EXPECT_DOUBLE_EQ(plug->GetParamAt(3)->GetPlainValue(), 0.7);
  const auto& events = plug->Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].call, Call::kInformHostOfParamChange);
  EXPECT_EQ(events[0].paramIdx, 3);
  EXPECT_EQ(events[0].value, 0.7);
  EXPECT_FALSE(events[0].paramChangeFromGUI);
  EXPECT_EQ(events[1].call, Call::kOnParamChange);
  EXPECT_EQ(events[1].paramIdx, 3);
  EXPECT_TRUE(events[1].paramChangeFromGUI);
  EXPECT_FALSE(plug->GetParamChangeFromGUI());
}

TEST(SetParameterFromGUI, TellsTheHostTheValueAsReceived) {
  auto plug = MakeTwentyThreeParamPlug();
  struct Case {
    int paramIdx;
    double normalized;
    double plain;
  };
  // Above 1 the stored value is limited, but the host hears what the control sent.
  const Case cases[] = {{6, 0.12, 120.0}, {1, 1.5, 1.0}, {13, 0.0, -1.0}};
  for (const Case& c : cases) {
    plug->ClearEvents();
    plug->SetParameterFromGUI(c.paramIdx, c.normalized);
    EXPECT_NEAR(plug->GetParamAt(c.paramIdx)->GetPlainValue(), c.plain, 1e-9);
    const auto informed = plug->EventsOf(Call::kInformHostOfParamChange);
    ASSERT_EQ(informed.size(), 1u);
    EXPECT_EQ(informed[0].value, c.normalized);
  }
}

TEST(SetParameterFromGUI, RunsUnderTheRecursiveMutex) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->checkMutex = true;
  plug->SetParameterFromGUI(0, 0.25);  // OnParamChange locks again: must not deadlock
  ASSERT_EQ(plug->Events().size(), 2u);
  EXPECT_TRUE(plug->Events()[0].mutexHeld);
  EXPECT_TRUE(plug->Events()[1].mutexHeld);
}

TEST(SetParameterFromGUI, HostCallingBackSeesTheFlagDown) {
  auto plug = MakeTwentyThreeParamPlug();
  RecordingPlug* raw = plug.get();
  plug->onInformHost = [raw](int paramIdx, double) {
    // A host that applies the change again at once, as some do.
    raw->OnParamChange(paramIdx);
  };
  plug->SetParameterFromGUI(2, 0.5);
  const auto changes = plug->EventsOf(Call::kOnParamChange);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_FALSE(changes[0].paramChangeFromGUI);
  EXPECT_TRUE(changes[1].paramChangeFromGUI);
}

TEST(SetParameterFromGUI, NestedChangesKeepTheFlagOnlyAroundTheirOwnCall) {
  auto plug = MakeTwentyThreeParamPlug();
  RecordingPlug* raw = plug.get();
  bool flagAfterNested = true;
  plug->onParamChange = [raw, &flagAfterNested](int paramIdx) {
    if (paramIdx == 4) {
      raw->SetParameterFromGUI(5, 1.0);
      flagAfterNested = raw->GetParamChangeFromGUI();
    }
  };
  plug->SetParameterFromGUI(4, 0.5);
  EXPECT_FALSE(flagAfterNested);  // the nested call lowers the flag on its way out
  EXPECT_FALSE(plug->GetParamChangeFromGUI());
  EXPECT_EQ(plug->GetParamAt(5)->GetPlainValue(), 1.0);
}

TEST(SetParameterFromGUI, UnknownIndexDoesNothing) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->SetParameterFromGUI(-1, 0.5);
  plug->SetParameterFromGUI(23, 0.5);
  EXPECT_TRUE(plug->Events().empty());
}

TEST(DirtyParameters, TellsTheHostEveryNormalisedValue) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->checkMutex = true;
  plug->DirtyParameters();
  const auto informed = plug->EventsOf(Call::kInformHostOfParamChange);
  ASSERT_EQ(informed.size(), 23u);
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(informed[i].paramIdx, i);
    EXPECT_DOUBLE_EQ(informed[i].value, plug->GetParamAt(i)->GetNormalized());
    EXPECT_TRUE(informed[i].mutexHeld);
  }
  EXPECT_NEAR(informed[6].value, 0.12, 1e-12);
}

TEST(OnParamReset, NotifiesEveryParameterInOrder) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->OnParamReset();
  EXPECT_EQ(OnParamChangeIndices(*plug), AllIndices(23));
}

/*
 * Exercises a plug-in's preset slots: making, restoring, renaming and storing them as a bank.
 * State moves between the live parameter values and a slot's chunk, which for a default preset
 * holds one 8-byte plain value per parameter. The helpers below turn both sides into vectors of
 * doubles so that they can be compared directly. The HostPresets tests work on the slots of a
 * plug-in, while the PresetBank tests write the slots into one chunk and read it back, usually
 * into a second plug-in. Recorded events show what a restore told the plug-in and the host.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AllocationControl.h"
#include "RecordingGraphics.h"
#include "TwentyThreeParamPlug.h"

namespace {
using Call = RecordingPlug::Call;

// Sets the parameter objects directly, which records no OnParamChange event.
// RestoringAnEmptySlotCapturesTheCurrentSettings depends on that when it expects no such event
// after the move.
void MoveEveryParam(RecordingPlug& plug, double normalized) {
  for (int i = 0; i < plug.GetParamCount(); ++i) plug.GetParamAt(i)->SetNormalized(normalized);
}

std::vector<double> PlainValues(const RecordingPlug& plug) {
  std::vector<double> values;
  for (int i = 0; i < plug.GetParamCount(); ++i) {
    values.push_back(plug.GetParamAt(i)->GetPlainValue());
  }
  return values;
}

std::vector<double> Defaults(const RecordingPlug& plug) {
  std::vector<double> values;
  for (int i = 0; i < plug.GetParamCount(); ++i) {
    values.push_back(plug.GetParamAt(i)->GetDefaultValue());
  }
  return values;
}

// Reads whole doubles only: a chunk of 100 bytes gives 12 values and its last 4 bytes are ignored.
// The bytes are copied with memcpy because a byte buffer need not be aligned for doubles, and an
// empty chunk skips the copy.
std::vector<double> ChunkValues(const ByteChunk& chunk) {
  std::vector<double> values(chunk.GetSize() / 8);
  if (!values.empty()) std::memcpy(values.data(), chunk.GetData(), values.size() * 8);
  return values;
}

// A plug-in with int and double parameters, for the variadic preset makers.
std::unique_ptr<RecordingPlug> MakeMixedPlug(int nPresets) {
  RecordingPlug::Config config;
  config.nParams = 3;
  config.nPresets = nPresets;
  auto plug = std::make_unique<RecordingPlug>(config);
  plug->GetParamAt(0)->InitInt("count", 2, 0, 10);
  plug->GetParamAt(1)->InitDouble("level", 0.5, 0.0, 1.0, 0.01);
  plug->GetParamAt(2)->InitBool("on", true);
  return plug;
}
}  // namespace

TEST(HostPresets, DefaultPresetHoldsTheCurrentState) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->MakeDefaultPreset("Init", 1);
  EXPECT_STREQ(plug->GetPresetName(0), "Init");
  // An index outside the slots gives an empty string and not null, so the name can be compared
  // without a check.
  EXPECT_STREQ(plug->GetPresetName(1), "");
  EXPECT_STREQ(plug->GetPresetName(-1), "");
  ASSERT_TRUE(plug->PresetAt(0)->Initialized);
  EXPECT_EQ(ChunkValues(plug->PresetAt(0)->Chunk), Defaults(*plug));
  plug->PruneUninitializedPresets();
  EXPECT_EQ(plug->GetPresetCount(), 1);
}

TEST(HostPresets, MakeDefaultPresetFillsFreeSlotsOnly) {
  auto plug = MakeTwentyThreeParamPlug(3);
  // A null name becomes "Empty" with a capital, while a slot that was never made keeps its
  // lower-case "empty". The case of the first letter therefore tells the two apart here.
  plug->MakeDefaultPreset(nullptr, 2);
  EXPECT_STREQ(plug->GetPresetName(0), "Empty");
  EXPECT_STREQ(plug->GetPresetName(1), "Empty");
  EXPECT_STREQ(plug->GetPresetName(2), "empty");
  // Five are asked for but one slot is free, so one is made and the filled ones keep their names.
  // Counts of zero and below do nothing.
  plug->MakeDefaultPreset("More", 5);
  EXPECT_STREQ(plug->GetPresetName(2), "More");
  plug->MakeDefaultPreset("None", 0);
  plug->MakeDefaultPreset("None", -2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(plug->PresetAt(i)->Initialized);

  auto fresh = MakeTwentyThreeParamPlug(2);
  fresh->EnsureDefaultPreset();
  EXPECT_STREQ(fresh->GetPresetName(0), "Empty");
  EXPECT_STREQ(fresh->GetPresetName(1), "Empty");
}

TEST(HostPresets, RestoreInitAfterMovingKnobs) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->MakeDefaultPreset("Init", 1);
  auto* graphics = new RecordingGraphics(plug.get());
  plug->AttachGraphics(graphics);
  // Attaching may already have recorded updates; dropping them, and the plug-in's events below,
  // makes the counts of 23 belong to the restore alone.
  graphics->ClearUpdates();
  MoveEveryParam(*plug, 0.9);
  plug->ClearEvents();

  EXPECT_TRUE(plug->RestorePreset(0));
  EXPECT_EQ(PlainValues(*plug), Defaults(*plug));
  EXPECT_EQ(plug->EventsOf(Call::kOnParamChange).size(), 23u);
  EXPECT_EQ(plug->EventsOf(Call::kPresetsChangedByHost).size(), 1u);
  EXPECT_EQ(graphics->Updates().size(), 23u);
  // The editor is given plain values here, so the flag must be false for a receiver to read them
  // correctly.
  EXPECT_FALSE(graphics->Updates()[0].normalized);
  EXPECT_EQ(plug->GetCurrentPresetIndex(), 0);
}

TEST(HostPresets, RestoreByName) {
  auto plug = MakeTwentyThreeParamPlug(2);
  plug->MakeDefaultPreset("Init", 1);
  struct Case {
    const char* name;
    bool restored;
  };
  // Names match exactly, including case. Slot 1 was never made, and neither an empty nor a null
  // name selects it.
  const Case cases[] = {
      {"Init", true}, {"init", false}, {"", false}, {nullptr, false}, {"missing", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(plug->RestorePreset(c.name), c.restored) << (c.name ? c.name : "null");
  }
  EXPECT_FALSE(plug->RestorePreset(-1));
  EXPECT_FALSE(plug->RestorePreset(2));
}

// Restoring a slot that was never made works in the other direction: the live values are written
// into the slot, it gets a name and becomes current. No parameter changes, so OnParamChange is not
// called.
TEST(HostPresets, RestoringAnEmptySlotCapturesTheCurrentSettings) {
  auto plug = MakeTwentyThreeParamPlug(2);
  MoveEveryParam(*plug, 0.3);
  const std::vector<double> current = PlainValues(*plug);

  EXPECT_TRUE(plug->RestorePreset(1));
  EXPECT_STREQ(plug->GetPresetName(1), "user preset 1");
  EXPECT_TRUE(plug->PresetAt(1)->Initialized);
  EXPECT_EQ(ChunkValues(plug->PresetAt(1)->Chunk), current);
  EXPECT_EQ(PlainValues(*plug), current);
  EXPECT_TRUE(plug->EventsOf(Call::kOnParamChange).empty());
  EXPECT_EQ(plug->GetCurrentPresetIndex(), 1);

  // The number in the name follows the user presets that already exist, not the slot: slot 0 is
  // the second one made and becomes "user preset 2".
  EXPECT_TRUE(plug->RestorePreset(0));
  EXPECT_STREQ(plug->GetPresetName(0), "user preset 2");
  EXPECT_EQ(plug->GetCurrentPresetIndex(), 0);
}

TEST(HostPresets, UserPresetNames) {
  char name[kPresetNameSize];
  WDL_PtrList<IPreset> presets;
  IPreset a, b;
  presets.Add(&a);
  presets.Add(&b);
  MakeDefaultUserPresetName(&presets, name);
  EXPECT_STREQ(name, "user preset 1");
  // The text counts even in the middle of a name, and the number after it is not used: one
  // matching name leads to 2, not to 8.
  std::strcpy(b.PresetName, "my user preset 7");
  MakeDefaultUserPresetName(&presets, name);
  EXPECT_STREQ(name, "user preset 2");
  EXPECT_EQ(GetNextUninitializedPreset(&presets), &a);
  a.Initialized = b.Initialized = true;
  EXPECT_EQ(GetNextUninitializedPreset(&presets), nullptr);
}

TEST(HostPresets, FailedWriteLeavesTheSlotUninitialised) {
  auto plug = MakeTwentyThreeParamPlug(2);
  {
    // The inner block limits the failing allocations to these calls. Restoring slot 1 fails as
    // well, because a slot never made must first store the live values in its chunk.
    ScopedAllocationFailure failing;
    plug->MakeDefaultPreset("Init", 1);
    EXPECT_FALSE(plug->PresetAt(0)->Initialized);
    EXPECT_FALSE(plug->RestorePreset(1));
    EXPECT_FALSE(plug->PresetAt(1)->Initialized);
  }
  // The slot is still free, and a later write succeeds from a clean chunk.
  plug->MakeDefaultPreset("Init", 1);
  EXPECT_TRUE(plug->PresetAt(0)->Initialized);
  EXPECT_STREQ(plug->GetPresetName(0), "Init");
  // 23 parameters * 8 bytes = 184; bytes left behind by the failed write would make the chunk
  // longer.
  EXPECT_EQ(plug->PresetAt(0)->Chunk.GetSize(), 184);
}

TEST(HostPresets, RestoreOfAShortChunkFails) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->MakeDefaultPreset("Init", 1);
  // 100 bytes hold 12 whole values of the 23 needed, so the restore runs out of data and the host
  // is not told of a change.
  plug->PresetAt(0)->Chunk.SetSize(100);
  plug->SetCurrentPresetIndex(0);
  EXPECT_FALSE(plug->RestorePreset(0));
  EXPECT_TRUE(plug->EventsOf(Call::kPresetsChangedByHost).empty());
}

TEST(HostPresets, MakePresetTakesOneValuePerParameterByKind) {
  auto plug = MakeMixedPlug(2);
  // The variadic arguments must have the type that goes with each parameter's kind: an int for the
  // int and bool parameters, a double for the double one. A plain 1 where a double is read would
  // be undefined behaviour, hence 1.0 and 5.0 in the calls below.
  plug->MakePreset("Mixed", 7, 0.25, 0);
  ASSERT_TRUE(plug->PresetAt(0)->Initialized);
  EXPECT_STREQ(plug->GetPresetName(0), "Mixed");
  EXPECT_EQ(ChunkValues(plug->PresetAt(0)->Chunk), (std::vector<double>{7.0, 0.25, 0.0}));
  plug->MakePreset("Unlimited", 99, 5.0, 1);  // values are not limited to the ranges
  EXPECT_EQ(ChunkValues(plug->PresetAt(1)->Chunk), (std::vector<double>{99.0, 5.0, 1.0}));
  // Both slots are taken, so the call changes nothing.
  plug->MakePreset("NoRoom", 1, 1.0, 1);
  EXPECT_STREQ(plug->GetPresetName(1), "Unlimited");
}

TEST(HostPresets, NamedParamsFillTheRestWithCurrentValues) {
  auto plug = MakeMixedPlug(1);
  plug->GetParamAt(0)->SetPlainValue(4.0);
  // After the name comes the number of pairs, then each pair as parameter index and value. Here
  // one pair sets parameter 1 to 0.75, while 4.0 and 1.0 are the live values of the others.
  plug->MakePresetFromNamedParams("Named", 1, 1, 0.75);
  ASSERT_TRUE(plug->PresetAt(0)->Initialized);
  EXPECT_EQ(ChunkValues(plug->PresetAt(0)->Chunk), (std::vector<double>{4.0, 0.75, 1.0}));

  auto other = MakeMixedPlug(1);
  // Two pairs, (2, 0) and (0, 9), show that the indexes may come in any order.
  other->MakePresetFromNamedParams("Ints", 2, 2, 0, 0, 9);
  EXPECT_EQ(ChunkValues(other->PresetAt(0)->Chunk), (std::vector<double>{9.0, 0.5, 0.0}));
}

TEST(HostPresets, PresetFromChunkAndFromBlob) {
  auto plug = MakeMixedPlug(3);
  ByteChunk chunk;
  chunk.AppendValue(1.5);
  plug->MakePresetFromChunk("FromChunk", &chunk);
  EXPECT_EQ(ChunkValues(plug->PresetAt(0)->Chunk), (std::vector<double>{1.5}));

  // "AAAA" decodes to three zero bytes, but the size asked for is 8, so the chunk is filled up
  // with zeros to that length.
  plug->MakePresetFromBlob("Zeros", "AAAA", 8);
  const ByteChunk& zeros = plug->PresetAt(1)->Chunk;
  ASSERT_EQ(zeros.GetSize(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(zeros.GetData()[i], 0);

  // "TWFu" is "Man"; decoding stops at the equals sign, and the size bounds what is kept.
  plug->MakePresetFromBlob("Text", "TWFuTWE=TWFu", 4);
  const ByteChunk& text = plug->PresetAt(2)->Chunk;
  ASSERT_EQ(text.GetSize(), 4);
  EXPECT_EQ(std::memcmp(text.GetData(), "ManM", 4), 0);
  EXPECT_TRUE(plug->PresetAt(2)->Initialized);
}

TEST(HostPresets, BlobDecodingStopsAtTheFirstForeignCharacter) {
  auto plug = MakeMixedPlug(1);
  // "TWE=" gives "Ma" and the equals sign ends the decoding, so the following "TWFu" adds nothing.
  // The chunk still has the 6 bytes asked for, the last four of them zero.
  plug->MakePresetFromBlob("Blob", "TWE=TWFu\n", 6);
  const ByteChunk& chunk = plug->PresetAt(0)->Chunk;
  ASSERT_EQ(chunk.GetSize(), 6);
  const unsigned char expected[6] = {'M', 'a', 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(chunk.GetData(), expected, 6), 0);
}

TEST(HostPresets, ModifyCurrentPreset) {
  auto plug = MakeTwentyThreeParamPlug();
  plug->MakeDefaultPreset("Init", 1);
  MoveEveryParam(*plug, 0.6);
  plug->ModifyCurrentPreset("Changed");
  EXPECT_STREQ(plug->GetPresetName(0), "Changed");
  EXPECT_EQ(ChunkValues(plug->PresetAt(0)->Chunk), PlainValues(*plug));
  plug->ModifyCurrentPreset("");
  EXPECT_STREQ(plug->GetPresetName(0), "Changed");
  // With no preset at index 5, the next call has nothing to modify and preset 0 keeps its name.
  plug->SetCurrentPresetIndex(5);
  plug->ModifyCurrentPreset("Nothing");
  EXPECT_STREQ(plug->GetPresetName(0), "Changed");
}

TEST(HostPresets, PresetNamesAreCutToTheirField) {
  auto plug = MakeTwentyThreeParamPlug();
  const std::string longName(400, 'p');
  plug->MakeDefaultPreset(longName.c_str(), 1);
  // One byte of the field is kept for the terminating zero, so kPresetNameSize - 1 characters
  // remain.
  EXPECT_EQ(std::string(plug->GetPresetName(0)), std::string(kPresetNameSize - 1, 'p'));
}

TEST(PresetBank, LayoutAndRoundTrip) {
  auto plug = MakeTwentyThreeParamPlug(2);
  plug->MakeDefaultPreset("Init", 1);
  ByteChunk bank;
  ASSERT_TRUE(plug->SerializePresets(&bank));
  // "Init": 4 + 4 + 1 + 184; "empty": 4 + 5 + 1.
  ASSERT_EQ(bank.GetSize(), 193 + 10);
  // A record is a 4-byte name length, the name without a terminator, a flag byte and, if the flag
  // is 1, the state. The first flag is therefore at 4 + 4 = 8, and the second record's flag, at
  // 193 + 9, is the last byte of the bank.
  EXPECT_EQ(std::memcmp(bank.GetData() + 4, "Init", 4), 0);
  EXPECT_EQ(bank.GetData()[8], 1);
  EXPECT_EQ(bank.GetData()[193 + 9], 0);

  auto target = MakeTwentyThreeParamPlug(2);
  MoveEveryParam(*target, 0.8);
  // The result is the position after the last byte read. Reading also restores the current preset,
  // which is why the live values moved to 0.8 end up at the defaults.
  EXPECT_EQ(target->UnserializePresets(&bank, 0), bank.GetSize());
  EXPECT_STREQ(target->GetPresetName(0), "Init");
  EXPECT_STREQ(target->GetPresetName(1), "empty");
  EXPECT_TRUE(target->PresetAt(0)->Initialized);
  EXPECT_FALSE(target->PresetAt(1)->Initialized);
  EXPECT_EQ(PlainValues(*target), Defaults(*target));
}

TEST(PresetBank, EmptyNameReadsBackEmpty) {
  auto plug = MakeTwentyThreeParamPlug(2);
  plug->MakeDefaultPreset("Named", 1);
  plug->MakeDefaultPreset("", 1);
  ByteChunk bank;
  ASSERT_TRUE(plug->SerializePresets(&bank));
  auto target = MakeTwentyThreeParamPlug(2);
  // Both target names start as "Before", so a reader that skipped the empty name would leave that
  // visible.
  target->MakeDefaultPreset("Before", 2);
  EXPECT_EQ(target->UnserializePresets(&bank, 0), bank.GetSize());
  EXPECT_STREQ(target->GetPresetName(0), "Named");
  EXPECT_STREQ(target->GetPresetName(1), "");
}

TEST(PresetBank, ShortBankStopsAndStillRestoresTheCurrentPreset) {
  auto plug = MakeTwentyThreeParamPlug(2);
  plug->MakeDefaultPreset("A", 2);
  ByteChunk bank;
  ASSERT_TRUE(plug->SerializePresets(&bank));
  struct Case {
    int bytes;
    const char* firstName;
  };
  // Cut inside the second record's state, just after its flag, and inside the first record.
  const Case cases[] = {{bank.GetSize() - 10, "A"}, {190 + 6, "A"}, {100, "A"}};
  for (const Case& c : cases) {
    ByteChunk cut;
    cut.AppendBytes(bank.GetData(), c.bytes);
    auto target = MakeTwentyThreeParamPlug(2);
    target->MakeDefaultPreset("Old", 2);
    EXPECT_EQ(target->UnserializePresets(&cut, 0), -1) << c.bytes;
    EXPECT_STREQ(target->GetPresetName(0), c.firstName);
    EXPECT_TRUE(target->PresetAt(0)->Initialized);
    EXPECT_EQ(target->GetCurrentPresetIndex(), 0);
    EXPECT_EQ(target->EventsOf(Call::kPresetsChangedByHost).size(), 1u);
  }
}

TEST(PresetBank, FailedAppendIsReported) {
  auto plug = MakeTwentyThreeParamPlug(2);
  plug->MakeDefaultPreset("Init", 1);
  ByteChunk bank;
  bank.AppendValue(int32_t{5});
  // Starts after the presets and the chunk exist, so the append is the step that fails.
  ScopedAllocationFailure failing;
  EXPECT_FALSE(plug->SerializePresets(&bank));
}

TEST(PresetBank, NoPresetsIsAnEmptyBank) {
  RecordingPlug::Config config;
  config.nPresets = 0;
  RecordingPlug plug(config);
  ByteChunk bank;
  EXPECT_TRUE(plug.SerializePresets(&bank));
  EXPECT_EQ(bank.GetSize(), 0);
  // Position 0 means success with nothing to read; failure would be -1.
  EXPECT_EQ(plug.UnserializePresets(&bank, 0), 0);
}

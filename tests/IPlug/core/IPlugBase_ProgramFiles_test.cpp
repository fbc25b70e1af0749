// Program and bank files: their bytes, round trips in both forms, the framework chunk header,
// refusals, and banks whose records are bad or beyond the plug-in's presets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "RecordingGraphics.h"
#include "TempFolder.h"
#include "TwentyThreeParamPlug.h"

namespace {
using Bytes = std::vector<unsigned char>;
using Call = RecordingPlug::Call;

constexpr int kParams = 23;
constexpr int kProgramSize = 56 + 4 * kParams;  // 148
// A value-form bank is this header followed by one record per preset, each laid out like a whole
// program file of kProgramSize bytes.
constexpr int kBankHeaderSize = 156;

// Reads four bytes with the highest first. Each byte is widened to uint32_t before its shift,
// because a shift by 24 could reach the sign bit of an int. An offset beyond the data makes at()
// throw.
uint32_t Field(const Bytes& bytes, size_t at) {
  return (uint32_t{bytes.at(at)} << 24) | (uint32_t{bytes.at(at + 1)} << 16) |
         (uint32_t{bytes.at(at + 2)} << 8) | uint32_t{bytes.at(at + 3)};
}
// Copies the bits instead of converting the number: 3F 00 00 00 is read as 0x3F000000, which is
// the single 0.5.
float FloatField(const Bytes& bytes, size_t at) {
  const uint32_t bits = Field(bytes, at);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}
// The inverse of Field, with shifts of 24, 16, 8 and 0: 0x54767133 is stored as 54 76 71 33. It
// overwrites bytes in place and never lengthens the file.
void SetField(Bytes* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes->at(at + i) = static_cast<unsigned char>(value >> (24 - 8 * i));
}
void SetFloatField(Bytes* bytes, size_t at, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  SetField(bytes, at, bits);
}
// Keeps zero bytes in the string, so comparisons also cover the padding of the name field.
std::string Text(const Bytes& bytes, size_t at, size_t count) {
  return std::string(bytes.begin() + at, bytes.begin() + at + count);
}
Bytes ChunkBytes(const ByteChunk& chunk) {
  return Bytes(chunk.GetData(), chunk.GetData() + chunk.GetSize());
}

// The instrument's parameter set with the preset "Init" made from its defaults.
std::unique_ptr<RecordingPlug> MakePlug(int nPresets = 1, bool doesChunks = false) {
  auto plug = MakeTwentyThreeParamPlug(nPresets, doesChunks);
  // Fills slot 0 only. With more presets, the others stay uninitialised until a test calls
  // EnsureDefaultPreset or restores them.
  plug->MakeDefaultPreset("Init", 1);
  return plug;
}

// Normalised values that differ from parameter to parameter (a single holds each exactly).
void SetPattern(RecordingPlug& plug, int seed) {
  for (int i = 0; i < plug.GetParamCount(); ++i) {
    // For seed 1, parameter 0 gets 3/16 and parameter 1 gets 10/16. The pattern repeats every 16
    // seeds, so two seeds must not differ by a multiple of 16 if a test needs to tell their values
    // apart.
    plug.GetParamAt(i)->SetNormalized(((i * 7 + seed * 3) % 16) / 16.0);
  }
}
std::vector<double> Normalized(const RecordingPlug& plug) {
  std::vector<double> values;
  for (int i = 0; i < plug.GetParamCount(); ++i)
    values.push_back(plug.GetParamAt(i)->GetNormalized());
  return values;
}
std::vector<double> Plain(const RecordingPlug& plug) {
  std::vector<double> values;
  for (int i = 0; i < plug.GetParamCount(); ++i)
    values.push_back(plug.GetParamAt(i)->GetPlainValue());
  return values;
}

// This and the three wrappers below give the plug-in its own WDL_String with the path, since its
// methods take a pointer to one.
bool SaveProgram(RecordingPlug& plug, const std::string& path) {
  WDL_String name(path.c_str());
  return plug.SaveProgramAsFXP(&name);
}
bool SaveBank(RecordingPlug& plug, const std::string& path) {
  WDL_String name(path.c_str());
  return plug.SaveBankAsFXB(&name);
}
bool LoadProgram(RecordingPlug& plug, const std::string& path) {
  WDL_String name(path.c_str());
  return plug.LoadProgramFromFXP(&name);
}
bool LoadBank(RecordingPlug& plug, const std::string& path) {
  WDL_String name(path.c_str());
  return plug.LoadBankFromFXB(&name);
}

// Saves a bank of n presets named "Record 0", "Record 1" ... with values of their own (the last one
// current) as fileName; answers each record's normalised values.
std::vector<std::vector<double>> SaveRecords(const TempFolder& folder, const std::string& fileName,
                                             int n, int seed) {
  auto source = MakePlug(n);
  std::vector<std::vector<double>> records;
  for (int p = 0; p < n; ++p) {
    // Makes slot p current, and also fills it if it was never made. Without this step
    // ModifyCurrentPreset would write every record into the same slot.
    EXPECT_TRUE(source->RestorePreset(p));
    SetPattern(*source, p + seed);
    // Stores the live values in the slot. A value-form bank is written from the stored presets, so
    // values that were only set live would not reach the file.
    source->ModifyCurrentPreset(("Record " + std::to_string(p)).c_str());
    records.push_back(Normalized(*source));
  }
  EXPECT_TRUE(SaveBank(*source, folder.Path(fileName)));
  return records;
}

// Everything a load could change: live values, the presets' names and chunks, the current index.
struct Snapshot {
  std::vector<double> values;
  std::vector<std::string> names;
  std::vector<Bytes> chunks;
  int current;
  // Values are compared exactly, with no tolerance: a refused load must leave the same doubles
  // behind, not ones close to them.
  bool operator==(const Snapshot& other) const {
    return values == other.values && names == other.names && chunks == other.chunks &&
           current == other.current;
  }
};
Snapshot Take(const RecordingPlug& plug) {
  // The braces fill the fields in their order of declaration, with names and chunks empty until
  // the loop below; reordering the struct means changing this line.
  Snapshot snapshot{Plain(plug), {}, {}, plug.GetCurrentPresetIndex()};
  for (int i = 0; i < plug.GetPresetCount(); ++i) {
    snapshot.names.push_back(plug.GetPresetName(i));
    snapshot.chunks.push_back(ChunkBytes(plug.PresetAt(i)->Chunk));
  }
  return snapshot;
}

// An editor attached to plug, its updates so far forgotten.
RecordingGraphics* AttachEditor(RecordingPlug& plug) {
  auto* editor = new RecordingGraphics(&plug);
  plug.AttachGraphics(editor);
  editor->ClearUpdates();
  return editor;
}

// The plug-in (OnParamChange) and the editor were last told each parameter's present value.
void ExpectPlugInAndEditorInStep(const RecordingPlug& plug, const RecordingGraphics& editor) {
  // Searches both recordings from the end, because a load may report a parameter more than once
  // and the last report is what the receiver still holds. An early report followed by a stale one
  // would therefore fail.
  const auto changes = plug.EventsOf(Call::kOnParamChange);
  const auto& updates = editor.Updates();
  for (int i = 0; i < plug.GetParamCount(); ++i) {
    SCOPED_TRACE(kTestParams[i].name);
    const IParam* param = plug.GetParamAt(i);
    auto change = std::find_if(changes.rbegin(), changes.rend(),
                               [i](const RecordingPlug::Event& e) { return e.paramIdx == i; });
    // A fatal failure leaves this helper only; the calling test goes on with its next statement.
    ASSERT_NE(change, changes.rend()) << "the plug-in never heard of it";
    EXPECT_EQ(change->value, param->GetPlainValue());
    auto update =
        std::find_if(updates.rbegin(), updates.rend(),
                     [i](const RecordingGraphics::ParamUpdate& u) { return u.paramIdx == i; });
    ASSERT_NE(update, updates.rend()) << "the editor never heard of it";
    // An update carries either a normalised or a plain value, and its flag decides which of the
    // two the parameter is compared with.
    EXPECT_EQ(update->value, update->normalized ? param->GetNormalized() : param->GetPlainValue());
  }
}
}  // namespace

TEST(ProgramFiles, ValueFormProgramBytes) {
  TempFolder folder;
  auto plug = MakePlug();
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("init.fxp")));
  const Bytes file = folder.Read("init.fxp");
  ASSERT_EQ(file.size(), 148u);
  // Seven 4-byte fields at offsets 0 to 24 come first, then a 28-byte name padded with zeros, so
  // the values begin at 28 + 28 = 56. With 23 singles the file ends at 56 + 92 = 148.
  EXPECT_EQ(Text(file, 0, 4), "CcnK");
  EXPECT_EQ(Field(file, 4), 0u) << "the value form writes no byte size";
  EXPECT_EQ(Text(file, 8, 4), "FxCk");
  EXPECT_EQ(Field(file, 12), 1u);
  EXPECT_EQ(Text(file, 16, 4), "Tst1");
  EXPECT_EQ(Field(file, 20), 10002u);
  EXPECT_EQ(Field(file, 24), 23u);
  EXPECT_EQ(Text(file, 28, 28), std::string("Init") + std::string(24, '\0'));
  // AmpFadeInOut 0.5 and HostTempoBpm 120 of 0..1000, as big-endian singles.
  EXPECT_EQ(Bytes(file.begin() + 56, file.begin() + 60), (Bytes{0x3F, 0x00, 0x00, 0x00}));
  EXPECT_EQ(FloatField(file, 56 + 4 * 6), 0.12f);
  for (int i = 0; i < kParams; ++i) {
    EXPECT_EQ(FloatField(file, 56 + 4 * i),
              static_cast<float>(plug->GetParamAt(i)->GetNormalized()))
        << kTestParams[i].name;
  }
}

TEST(ProgramFiles, ValueFormBankBytesComeFromThePresets) {
  TempFolder folder;
  auto plug = MakePlug();
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("init.fxp")));
  // The bank's record holds the stored preset, not the live values.
  SetPattern(*plug, 1);
  ASSERT_TRUE(SaveBank(*plug, folder.Path("init.fxb")));
  const Bytes bank = folder.Read("init.fxb");
  // 156 bytes of header and one record of 148 bytes.
  ASSERT_EQ(bank.size(), 304u);
  EXPECT_EQ(Text(bank, 0, 4), "CcnK");
  EXPECT_EQ(Field(bank, 4), 0u);
  EXPECT_EQ(Text(bank, 8, 4), "FxBk");
  EXPECT_EQ(Field(bank, 12), 2u);
  EXPECT_EQ(Text(bank, 16, 4), "Tst1");
  EXPECT_EQ(Field(bank, 20), 10002u);
  EXPECT_EQ(Field(bank, 24), 1u) << "program count";
  EXPECT_EQ(Field(bank, 28), 0u) << "current program";
  EXPECT_EQ(Bytes(bank.begin() + 32, bank.begin() + 156), Bytes(124, 0));
  // The program file was saved before the live values changed, so equality here shows two things:
  // the record has the full program layout, header included, and its values come from the preset.
  EXPECT_EQ(Bytes(bank.begin() + 156, bank.end()), folder.Read("init.fxp"));
}

TEST(ProgramFiles, RecordValuesBeyondAShortPresetChunkCountAsZero) {
  TempFolder folder;
  auto plug = MakePlug(2);
  ASSERT_EQ(plug->GetPresetCount(), 2);
  // Preset 1 holds two doubles only; the rest of its record is the normalised form of 0.
  plug->PresetAt(1)->Initialized = true;
  const double two[2] = {0.25, 0.75};
  plug->PresetAt(1)->Chunk.AppendBytes(two, sizeof(two));
  ASSERT_TRUE(SaveBank(*plug, folder.Path("short.fxb")));
  const Bytes bank = folder.Read("short.fxb");
  ASSERT_EQ(bank.size(), static_cast<size_t>(kBankHeaderSize + 2 * kProgramSize));
  const size_t record = kBankHeaderSize + kProgramSize;
  EXPECT_EQ(Text(bank, record + 28, 6), std::string("empty") + '\0');
  EXPECT_EQ(FloatField(bank, record + 56), 0.25f);
  EXPECT_EQ(FloatField(bank, record + 60), 0.75f);
  for (int i = 2; i < kParams; ++i) {
    EXPECT_EQ(FloatField(bank, record + 56 + 4 * i),
              static_cast<float>(plug->GetParamAt(i)->GetNormalized(0.0)))
        << kTestParams[i].name;
  }
}

TEST(ProgramFiles, ValueFormRoundTrips) {
  TempFolder folder;
  auto plug = MakePlug();
  SetPattern(*plug, 2);
  const std::vector<double> saved = Normalized(*plug);
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("p.fxp")));

  // Replaces the live values, so that the load has something to bring back.
  SetPattern(*plug, 5);
  plug->ClearEvents();
  ASSERT_TRUE(LoadProgram(*plug, folder.Path("p.fxp")));
  EXPECT_EQ(Normalized(*plug), saved);
  // The current preset took the state, and the name from the file.
  plug->ClearEvents();
  // Changing the live values again separates the two effects of the load: this restore can only
  // give the saved values if the load also stored them in the current preset.
  SetPattern(*plug, 9);
  ASSERT_TRUE(plug->RestorePreset(0));
  EXPECT_EQ(Normalized(*plug), saved);
  EXPECT_STREQ(plug->GetPresetName(0), "Init");

  // A bank of three, the second current, into a plug-in whose presets hold other things.
  auto source = MakePlug(3);
  const char* names[3] = {"Embers", "Torch", "Blaze"};
  std::vector<std::vector<double>> presets;
  for (int p = 0; p < 3; ++p) {
    ASSERT_TRUE(source->RestorePreset(p));
    SetPattern(*source, p + 1);
    source->ModifyCurrentPreset(names[p]);
    presets.push_back(Normalized(*source));
  }
  // Makes the middle preset current before saving, so a loader that always ended on the first or
  // the last record would be noticed.
  ASSERT_TRUE(source->RestorePreset(1));
  ASSERT_TRUE(SaveBank(*source, folder.Path("b.fxb")));

  auto target = MakePlug(3);
  target->EnsureDefaultPreset();
  SetPattern(*target, 11);
  target->ClearEvents();
  ASSERT_TRUE(LoadBank(*target, folder.Path("b.fxb")));
  EXPECT_EQ(target->GetCurrentPresetIndex(), 1);
  EXPECT_EQ(Normalized(*target), presets[1]);
  // Three records are read, but the host is told once for the whole bank.
  EXPECT_EQ(target->EventsOf(Call::kInformHostOfProgramChange).size(), 1u);
  for (int p = 0; p < 3; ++p) {
    EXPECT_STREQ(target->GetPresetName(p), names[p]);
    ASSERT_TRUE(target->RestorePreset(p));
    EXPECT_EQ(Normalized(*target), presets[p]) << names[p];
  }
}

TEST(ProgramFiles, ProgramLoadTellsThePlugInAndTheHost) {
  TempFolder folder;
  auto plug = MakePlug();
  SetPattern(*plug, 3);
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("p.fxp")));
  SetPattern(*plug, 4);
  plug->ClearEvents();
  ASSERT_TRUE(LoadProgram(*plug, folder.Path("p.fxp")));
  // Every parameter reaches the plug-in with its loaded value, then the host hears of the program.
  const auto changes = plug->EventsOf(Call::kOnParamChange);
  ASSERT_GE(changes.size(), static_cast<size_t>(kParams));
  for (int i = 0; i < kParams; ++i) {
    // Looks at the last 23 events only, since a load may report parameters more than once. That
    // final pass runs in index order and carries the values that remain.
    const auto& last = changes[changes.size() - kParams + i];
    EXPECT_EQ(last.paramIdx, i);
    EXPECT_EQ(last.value, plug->GetParamAt(i)->GetPlainValue());
  }
  ASSERT_FALSE(plug->Events().empty());
  EXPECT_EQ(plug->Events().back().call, Call::kInformHostOfProgramChange);
}

TEST(ProgramFiles, ValuesThatAreNotFiniteAreSkippedOthersLimited) {
  TempFolder folder;
  auto plug = MakePlug();
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("p.fxp")));
  Bytes file = folder.Read("p.fxp");
  SetFloatField(&file, 56 + 4 * 0, std::numeric_limits<float>::quiet_NaN());
  SetFloatField(&file, 56 + 4 * 1, std::numeric_limits<float>::infinity());
  SetFloatField(&file, 56 + 4 * 2, -std::numeric_limits<float>::infinity());
  SetFloatField(&file, 56 + 4 * 3, 1.5f);
  SetFloatField(&file, 56 + 4 * 4, -0.5f);
  SetFloatField(&file, 56 + 4 * 6, 0.25f);
  SetPattern(*plug, 6);
  // Taken after the pattern is set and before the load: parameters 0 to 2, whose file values are
  // not finite, must still hold these values afterwards.
  const std::vector<double> before = Plain(*plug);
  ASSERT_TRUE(LoadProgram(*plug, folder.Write("odd.fxp", file)));
  EXPECT_EQ(plug->GetParamAt(0)->GetPlainValue(), before[0]);
  EXPECT_EQ(plug->GetParamAt(1)->GetPlainValue(), before[1]);
  EXPECT_EQ(plug->GetParamAt(2)->GetPlainValue(), before[2]);
  // 1.5 and -0.5 are limited to the normalised range and so become 1 and 0. The 0.25 for parameter
  // 6 is scaled to its range of 0 to 1000 and gives 250.
  EXPECT_EQ(plug->GetParamAt(3)->GetPlainValue(), 1.0);
  EXPECT_EQ(plug->GetParamAt(4)->GetPlainValue(), 0.0);
  EXPECT_EQ(plug->GetParamAt(6)->GetPlainValue(), 250.0);
  for (int i = 0; i < kParams; ++i) EXPECT_FALSE(std::isnan(plug->GetParamAt(i)->GetPlainValue()));
}

TEST(ProgramFiles, ProgramNames) {
  TempFolder folder;
  auto plug = MakePlug();
  // A 40-character name keeps 27 characters and a terminating zero in the file.
  plug->ModifyCurrentPreset("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("p.fxp")));
  Bytes file = folder.Read("p.fxp");
  EXPECT_EQ(Text(file, 28, 28), std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZa") + '\0');

  // A name that fills all 28 bytes is read whole; an empty one keeps the preset's name.
  const std::string full = "0123456789012345678901234567";
  // All 28 bytes are now used and no terminating zero follows within the field, so the reader has
  // to stop at the field's length. Otherwise it would run on into the first value.
  std::copy(full.begin(), full.end(), file.begin() + 28);
  ASSERT_TRUE(LoadProgram(*plug, folder.Write("full.fxp", file)));
  EXPECT_EQ(std::string(plug->GetPresetName(0)), full);
  std::fill(file.begin() + 28, file.begin() + 56, 0);
  ASSERT_TRUE(LoadProgram(*plug, folder.Write("unnamed.fxp", file)));
  EXPECT_EQ(std::string(plug->GetPresetName(0)), full);

  // Without a current preset the name field is empty.
  auto bare = MakeTwentyThreeParamPlug(1);
  bare->PruneUninitializedPresets();
  ASSERT_EQ(bare->GetPresetCount(), 0);
  ASSERT_TRUE(SaveProgram(*bare, folder.Path("bare.fxp")));
  EXPECT_EQ(Text(folder.Read("bare.fxp"), 28, 28), std::string(28, '\0'));
}

TEST(ProgramFiles, ChunkFormRoundTrips) {
  TempFolder folder;
  auto plug = MakePlug(2, true);
  // Slot 1 must be filled as well, so that the bank saved later holds two presets with a state.
  plug->EnsureDefaultPreset();
  SetPattern(*plug, 7);
  const std::vector<double> saved = Plain(*plug);
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("c.fxp")));
  const Bytes file = folder.Read("c.fxp");
  // The framework header (the bytes t f f p and version 1.0.0), then the state chunk.
  ASSERT_EQ(file.size(), 60u + 8 + 8 * kParams);
  EXPECT_EQ(Text(file, 0, 4), "CcnK");
  // The chunk form writes the size of the whole file here, where the value form writes 0.
  EXPECT_EQ(Field(file, 4), file.size());
  EXPECT_EQ(Text(file, 8, 4), "FPCh");
  EXPECT_EQ(Field(file, 24), 23u);
  // The chunk length counts the framework header too: 8 + 184 = 192.
  EXPECT_EQ(Field(file, 56), 8u + 8 * kParams);
  // The version 0x10000 is stored with its lowest byte first, unlike the fields of the file around
  // it, which have the highest byte first.
  EXPECT_EQ(Bytes(file.begin() + 60, file.begin() + 68),
            (Bytes{'t', 'f', 'f', 'p', 0x00, 0x00, 0x01, 0x00}));
  double first;
  // The state holds plain values as 8-byte doubles, not the normalised singles of the value form.
  std::memcpy(&first, &file[68], 8);
  EXPECT_EQ(first, saved[0]);

  SetPattern(*plug, 8);
  ASSERT_TRUE(LoadProgram(*plug, folder.Path("c.fxp")));
  EXPECT_EQ(Plain(*plug), saved);

  // Bank: the framework header, then the preset bank.
  plug->ModifyCurrentPreset("First");
  ASSERT_TRUE(plug->RestorePreset(1));
  SetPattern(*plug, 12);
  plug->ModifyCurrentPreset("Second");
  // Taken with preset 1 current and its stored state equal to the live values, so it describes
  // exactly what the bank has to bring back.
  const Snapshot banked = Take(*plug);
  ASSERT_TRUE(SaveBank(*plug, folder.Path("c.fxb")));
  const Bytes bank = folder.Read("c.fxb");
  ByteChunk presets;
  ASSERT_TRUE(plug->SerializePresets(&presets));
  ASSERT_EQ(bank.size(), 160u + 8 + presets.GetSize());
  EXPECT_EQ(Field(bank, 4), bank.size());
  EXPECT_EQ(Text(bank, 8, 4), "FBCh");
  EXPECT_EQ(Field(bank, 24), 2u);
  EXPECT_EQ(Field(bank, 28), 1u);
  EXPECT_EQ(Field(bank, 156), 8u + presets.GetSize());
  EXPECT_EQ(Text(bank, 160, 4), "tffp");
  EXPECT_EQ(Bytes(bank.begin() + 168, bank.end()), ChunkBytes(presets));

  auto target = MakePlug(2, true);
  target->SetCurrentPresetIndex(1);
  ASSERT_TRUE(LoadBank(*target, folder.Path("c.fxb")));
  EXPECT_EQ(Take(*target), banked);
}

TEST(ProgramFiles, ChunkFormWithoutTheFrameworkHeader) {
  TempFolder folder;
  auto plug = MakePlug(1, true);
  SetPattern(*plug, 13);
  // Called without a name it stores the live values and leaves the name "Init", which the bank
  // load is expected to bring back.
  plug->ModifyCurrentPreset();
  const std::vector<double> wanted = Plain(*plug);
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("c.fxp")));
  ByteChunk presets;
  ASSERT_TRUE(plug->SerializePresets(&presets));
  ASSERT_TRUE(SaveBank(*plug, folder.Path("c.fxb")));

  // The same files with the state right after the chunk length (offsets 60 and 160).
  Bytes program = folder.Read("c.fxp");
  // Removes the 8 header bytes at the start of the chunk. The length field has to shrink with
  // them, to 184 for the program, or it would point beyond the end of the file.
  program.erase(program.begin() + 60, program.begin() + 68);
  SetField(&program, 56, 8 * kParams);
  Bytes bank = folder.Read("c.fxb");
  bank.erase(bank.begin() + 160, bank.begin() + 168);
  SetField(&bank, 156, presets.GetSize());

  SetPattern(*plug, 14);
  ASSERT_TRUE(LoadProgram(*plug, folder.Write("bare.fxp", program)));
  EXPECT_EQ(Plain(*plug), wanted);
  SetPattern(*plug, 15);
  // Changes the stored preset and its name as well as the live values, so both must come from the
  // bank to pass the checks below.
  plug->ModifyCurrentPreset("changed");
  ASSERT_TRUE(LoadBank(*plug, folder.Write("bare.fxb", bank)));
  EXPECT_EQ(Plain(*plug), wanted);
  EXPECT_STREQ(plug->GetPresetName(0), "Init");
}

// A chunk cut inside the state it should hold is refused, and nothing of it stays applied.
TEST(ProgramFiles, ChunkFormCutInsideTheStateChangesNothing) {
  TempFolder folder;
  auto plug = MakePlug(1, true);
  SetPattern(*plug, 3);
  plug->ModifyCurrentPreset();
  ASSERT_TRUE(SaveProgram(*plug, folder.Path("c.fxp")));
  ASSERT_TRUE(SaveBank(*plug, folder.Path("c.fxb")));
  // The framework header and 5 of the 23 values; the chunk length says so.
  Bytes program = folder.Read("c.fxp");
  // The file is cut to 108 bytes and its length field set to 48, so the two agree. The refusal
  // must therefore come from the state itself, which has 5 values where 23 are needed.
  program.resize(68 + 5 * 8);
  SetField(&program, 56, 8 + 5 * 8);
  Bytes bank = folder.Read("c.fxb");
  // The 20 bytes left of the preset bank hold the first record's name length, name and flag (4 + 4
  // + 1) and 11 bytes of its state, so reading fails after the record has begun.
  bank.resize(168 + 20);
  SetField(&bank, 156, 8 + 20);

  SetPattern(*plug, 4);
  plug->ModifyCurrentPreset("kept");
  const Snapshot before = Take(*plug);
  EXPECT_FALSE(LoadProgram(*plug, folder.Write("cut.fxp", program)));
  EXPECT_TRUE(Take(*plug) == before);
  EXPECT_FALSE(LoadBank(*plug, folder.Write("cut.fxb", bank)));
  EXPECT_TRUE(Take(*plug) == before);
}

TEST(ProgramFiles, FrameworkChunkHeader) {
  auto plug = MakePlug();
  ByteChunk chunk;
  // Gives the chunk some content first, to show that InitChunkWithIPlugVer replaces what is there
  // instead of appending to it.
  chunk.AppendValue(99);
  plug->InitChunkWithIPlugVer(&chunk);
  ASSERT_EQ(ChunkBytes(chunk), (Bytes{'t', 'f', 'f', 'p', 0x00, 0x00, 0x01, 0x00}));
  chunk.AppendValue(2.5);

  // Version 0 with an unchanged position means that no header was found and the data starts right
  // there. Position -1 marks a failure: the magic without its full version, or a negative start. A
  // header found at position 2 moves the position to 2 + 8 = 10.
  const struct {
    const char* what;
    Bytes bytes;
    int pos;
    int version;
    int posAfter;
  } cases[] = {
      {"header", ChunkBytes(chunk), 0, 0x10000, 8},
      {"header later in the chunk", Bytes{1, 2, 't', 'f', 'f', 'p', 3, 0, 0, 0}, 2, 3, 10},
      {"no header", Bytes(16, 0), 0, 0, 0},
      {"magic without a version", Bytes{'t', 'f', 'f', 'p', 0, 0}, 0, 0, -1},
      {"magic cut short", Bytes{'t', 'f', 'f'}, 0, 0, 0},
      {"negative position", ChunkBytes(chunk), -1, 0, -1},
      {"position past the end", ChunkBytes(chunk), 40, 0, 40},
  };
  for (const auto& c : cases) {
    ByteChunk data;
    data.AppendBytes(c.bytes.data(), static_cast<int>(c.bytes.size()));
    // The position is read and then changed by the call, so each case works on its own copy.
    int pos = c.pos;
    EXPECT_EQ(plug->GetIPlugVerFromChunk(&data, &pos), c.version) << c.what;
    EXPECT_EQ(pos, c.posAfter) << c.what;
  }
}

// Each case spoils a good file; the load is refused and changes nothing.
TEST(ProgramFiles, RefusedFilesChangeNothing) {
  TempFolder folder;
  auto source = MakePlug();
  SetPattern(*source, 1);
  source->ModifyCurrentPreset();
  ASSERT_TRUE(SaveProgram(*source, folder.Path("v.fxp")));
  ASSERT_TRUE(SaveBank(*source, folder.Path("v.fxb")));
  auto chunky = MakePlug(1, true);
  ASSERT_TRUE(SaveProgram(*chunky, folder.Path("c.fxp")));
  ASSERT_TRUE(SaveBank(*chunky, folder.Path("c.fxb")));
  const Bytes program = folder.Read("v.fxp");
  const Bytes bank = folder.Read("v.fxb");
  const Bytes chunkProgram = folder.Read("c.fxp");
  const Bytes chunkBank = folder.Read("c.fxb");

  using Spoil = std::function<void(Bytes*)>;
  // Builds a function that overwrites one field. The inner lambda copies at and value, because
  // both are gone once this call returns and the spoiling happens later, in the loop.
  const auto field = [](size_t at, uint32_t value) -> Spoil {
    return [=](Bytes* b) { SetField(b, at, value); };
  };
  const auto cut = [](size_t size) -> Spoil { return [=](Bytes* b) { b->resize(size); }; };
  // An empty spoil leaves the file as it is: those two cases are good chunk-form files given to a
  // plug-in that does not do chunks. The cuts are placed at different stages of reading; 147, for
  // example, is one byte short of a full program.
  const struct {
    const char* what;
    bool isBank;
    bool chunkPlug;
    const Bytes& file;
    Spoil spoil;
  } cases[] = {
      {"program: chunk magic", false, false, program, field(0, 0x43636e6b)},
      {"program: format version", false, false, program, field(12, 2)},
      {"program: unique ID", false, false, program, field(16, 0x54767133)},
      {"program: parameter count", false, false, program, field(24, 22)},
      {"program: unknown form", false, false, program, field(8, 0x46784370)},
      {"program: empty file", false, false, program, cut(0)},
      {"program: header cut short", false, false, program, cut(40)},
      {"program: name cut short", false, false, program, cut(50)},
      {"program: values cut short", false, false, program, cut(147)},
      {"program: chunk form without chunks", false, false, chunkProgram, nullptr},
      {"program: chunk length beyond the file", false, true, chunkProgram,
       field(56, 8 + 8 * kParams + 1)},
      {"program: negative chunk length", false, true, chunkProgram, field(56, 0xFFFFFFFF)},
      {"program: chunk length cut off", false, true, chunkProgram, cut(58)},
      {"bank: chunk magic", true, false, bank, field(0, 0x636e4b43)},
      {"bank: unique ID", true, false, bank, field(16, 0)},
      {"bank: unknown form", true, false, bank, field(8, 0x46784370)},
      {"bank: header cut short", true, false, bank, cut(100)},
      {"bank: reserved bytes cut short", true, false, bank, cut(150)},
      {"bank: no programs, header cut short", true, false, bank,
       [](Bytes* b) {
         SetField(b, 24, 0);
         b->resize(150);
       }},
      {"bank: chunk form without chunks", true, false, chunkBank, nullptr},
      {"bank: chunk length beyond the file", true, true, chunkBank, field(156, 100000)},
      {"bank: first record cut short", true, false, bank, cut(kBankHeaderSize + 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = c.file;
    // An empty std::function throws when it is called, so the unspoilt cases must skip it.
    if (c.spoil) c.spoil(&file);
    const std::string path = folder.Write("spoilt", file);
    auto plug = MakePlug(1, c.chunkPlug);
    // Seed 3 differs from the seed 1 used in the value files, so values taken over from a refused
    // file would show up in the snapshot.
    SetPattern(*plug, 3);
    const Snapshot before = Take(*plug);
    plug->ClearEvents();
    EXPECT_FALSE(c.isBank ? LoadBank(*plug, path) : LoadProgram(*plug, path));
    EXPECT_TRUE(Take(*plug) == before);
    EXPECT_TRUE(plug->Events().empty()) << "neither plug-in nor host was told anything";
  }

  // Fields that readers ignore.
  const struct {
    const char* what;
    bool isBank;
    Bytes file;
    size_t at;
  } ignored[] = {
      {"program byte size", false, program, 4},   {"program plug-in version", false, program, 20},
      {"bank byte size", true, bank, 4},          {"bank format version", true, bank, 12},
      {"bank plug-in version", true, bank, 20},   {"record byte size", true, bank, 156 + 4},
      {"record unique ID", true, bank, 156 + 16},
  };
  for (const auto& c : ignored) {
    Bytes file = c.file;
    SetField(&file, c.at, 0x12345678);
    auto plug = MakePlug();
    EXPECT_TRUE(c.isBank ? LoadBank(*plug, folder.Write("odd", file))
                         : LoadProgram(*plug, folder.Write("odd", file)))
        << c.what;
    EXPECT_EQ(Normalized(*plug), Normalized(*source)) << c.what;
  }
}

TEST(ProgramFiles, FileNamesThatLeadNowhere) {
  TempFolder folder;
  auto plug = MakePlug();
  WDL_String empty;
  EXPECT_FALSE(plug->SaveProgramAsFXP(&empty));
  EXPECT_FALSE(plug->SaveBankAsFXB(&empty));
  EXPECT_FALSE(plug->LoadProgramFromFXP(&empty));
  EXPECT_FALSE(plug->LoadBankFromFXB(&empty));
  // A save does not create missing folders, and the failure is reported through the result.
  EXPECT_FALSE(SaveProgram(*plug, folder.Path("missing/p.fxp")));
  EXPECT_FALSE(SaveBank(*plug, folder.Path("missing/b.fxb")));
  EXPECT_FALSE(LoadProgram(*plug, folder.Path("absent.fxp")));
  EXPECT_FALSE(LoadBank(*plug, folder.Path("absent.fxb")));
}

// A save that fails part way (at the file size limit here, as on a full disk) leaves the file it
// was to replace byte for byte, in both forms.
TEST(ProgramFiles, ASaveThatFailsPartWayLeavesTheOldFile) {
  TempFolder folder;
  const Bytes old = {'C', 'c', 'n', 'K', 0, 0, 0, 0, 'o', 'l', 'd'};
  for (bool doesChunks : {false, true}) {
    SCOPED_TRACE(doesChunks ? "chunk form" : "value form");
    auto plug = MakePlug(2, doesChunks);
    const std::string program = folder.Write("p.fxp", old);
    const std::string bank = folder.Write("b.fxb", old);
    {
      // 100 bytes is less than the smallest file written here, the value-form program of 148
      // bytes, so every save fails part way. The limit ends with this block, which gives the save
      // further down its room.
      test_support::FileSizeLimit limit(100);
      ASSERT_TRUE(limit.made);
      EXPECT_FALSE(SaveProgram(*plug, program));
      EXPECT_FALSE(SaveBank(*plug, bank));
    }
    EXPECT_EQ(folder.Read("p.fxp"), old);
    EXPECT_EQ(folder.Read("b.fxb"), old);
    ASSERT_TRUE(SaveProgram(*plug, program)) << "with room for it the save replaces the file";
    EXPECT_GT(folder.Read("p.fxp").size(), 100u);
  }
}

TEST(ProgramFiles, BankStopsAtTheFirstBadRecord) {
  TempFolder folder;
  const auto records = SaveRecords(folder, "b.fxb", 3, 20);
  const Bytes bank = folder.Read("b.fxb");

  // 156 + 148 = 304, the offset where the second record starts.
  const size_t record1 = kBankHeaderSize + kProgramSize;
  const struct {
    const char* what;
    // Zero can serve as the mark for the cut because every real field of record 1 lies at 304 or
    // later.
    size_t at;  // field of record 1 spoilt; 0 cuts the file inside record 1
    uint32_t value;
  } cases[] = {
      {"chunk magic", record1 + 0, 0}, {"program magic", record1 + 8, 0x46504368},
      {"version", record1 + 12, 2},    {"parameter count", record1 + 24, 24},
      {"cut inside the record", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = bank;
    if (c.at)
      SetField(&file, c.at, c.value);
    else
      file.resize(record1 + kProgramSize - 1);
    auto plug = MakePlug(3);
    plug->EnsureDefaultPreset();
    RecordingGraphics* editor = AttachEditor(*plug);
    const Snapshot before = Take(*plug);
    plug->ClearEvents();
    EXPECT_FALSE(LoadBank(*plug, folder.Write("bad.fxb", file)));
    // Record 0 is in preset 0; presets 1 and 2 are as they were.
    const Snapshot after = Take(*plug);
    // Records are applied one after another and an error does not undo the earlier ones: record 0
    // stays in its preset and stays live although the load as a whole reports failure.
    EXPECT_EQ(after.names[0], "Record 0");
    EXPECT_EQ(after.names[1], before.names[1]);
    EXPECT_EQ(after.chunks[1], before.chunks[1]);
    EXPECT_EQ(after.chunks[2], before.chunks[2]);
    EXPECT_EQ(after.current, 0);
    EXPECT_EQ(Normalized(*plug), records[0]);
    // The values record 0 left reached the plug-in and the editor too.
    ExpectPlugInAndEditorInStep(*plug, *editor);
    // The host is told of a program change only when the load succeeds, unlike the plug-in and the
    // editor.
    EXPECT_TRUE(plug->EventsOf(Call::kInformHostOfProgramChange).empty());
  }
}

// After a load that applied values, whether it then failed or not, the plug-in and the editor
// have heard of every value the parameters hold, and a loaded program keeps its name; a load
// refused before it applied anything changes nothing and tells nobody.
TEST(ProgramFiles, LoadsThatApplyValuesLeaveThePlugInAndTheEditorInStep) {
  TempFolder folder;
  const auto records = SaveRecords(folder, "three.fxb", 3, 20);
  Bytes badSecond = folder.Read("three.fxb");
  SetField(&badSecond, kBankHeaderSize + kProgramSize + 8, 0);  // record 1's program magic
  // Uses the same seed as the bank of three, so its only record equals records[0] and the table
  // below can expect that for both files.
  SaveRecords(folder, "one.fxb", 1, 20);
  Bytes currentUnmade = folder.Read("one.fxb");
  // Slot 2 is uninitialised in the target, so making it current captures the live values in it.
  // Those are the ones record 0 has just left, which is why the table expects records[0] under the
  // name "user preset 1".
  SetField(&currentUnmade, 28, 2);  // the bank's current program: a slot never initialised

  auto chunky = MakePlug(2, true);
  ASSERT_TRUE(SaveBank(*chunky, folder.Path("c.fxb")));
  Bytes chunkCut = folder.Read("c.fxb");
  chunkCut.resize(168 + 20);  // the framework header and a bank that ends in its first preset
  SetField(&chunkCut, 156, 8 + 20);

  auto source = MakePlug(1);
  SetPattern(*source, 40);
  source->ModifyCurrentPreset("Embers");
  // The chunk source is given the same seed, so this vector is the expected result for both
  // program files.
  const std::vector<double> program = Normalized(*source);
  ASSERT_TRUE(SaveProgram(*source, folder.Path("v.fxp")));
  auto chunkSource = MakePlug(1, true);
  SetPattern(*chunkSource, 40);
  chunkSource->ModifyCurrentPreset("Embers");
  ASSERT_TRUE(SaveProgram(*chunkSource, folder.Path("c.fxp")));
  Bytes otherPlugIn = folder.Read("v.fxp");
  SetField(&otherPlugIn, 16, 0x54767133);

  const struct {
    const char* what;
    bool isBank;
    Bytes file;
    bool doesChunks;
    int nPresets;
    bool init;  // the plug-in made its "Init" preset in slot 0; every other slot is uninitialised
    bool loads;
    std::vector<double> values;  // empty: as they were
    int current;
    const char* currentName;  // null: every preset as it was
  } cases[] = {
      {"value bank whose second record is bad", true, badSecond, false, 3, true, false, records[0],
       0, "Record 0"},
      {"value bank whose current program was never initialised", true, currentUnmade, false, 3,
       true, true, records[0], 2, "user preset 1"},
      {"chunk bank cut inside its presets", true, chunkCut, true, 2, true, false, {}, 0, nullptr},
      {"value program into a preset never initialised", false, folder.Read("v.fxp"), false, 1,
       false, true, program, 0, "Embers"},
      {"chunk program into a preset never initialised", false, folder.Read("c.fxp"), true, 1, false,
       true, program, 0, "Embers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto plug = MakeTwentyThreeParamPlug(c.nPresets, c.doesChunks);
    // Where init is false, the load itself has to turn the uninitialised slot into a preset with
    // the name from the file.
    if (c.init) plug->MakeDefaultPreset("Init", 1);
    // Live values that differ from every stored one.
    SetPattern(*plug, 9);
    RecordingGraphics* editor = AttachEditor(*plug);
    const Snapshot before = Take(*plug);
    plug->ClearEvents();
    const std::string path = folder.Write("load", c.file);
    EXPECT_EQ(c.isBank ? LoadBank(*plug, path) : LoadProgram(*plug, path), c.loads);
    if (c.values.empty()) {
      EXPECT_EQ(Plain(*plug), before.values);
    } else {
      EXPECT_EQ(Normalized(*plug), c.values);
    }
    EXPECT_EQ(plug->GetCurrentPresetIndex(), c.current);
    if (c.currentName) {
      EXPECT_STREQ(plug->GetPresetName(c.current), c.currentName);
    } else {
      EXPECT_TRUE(Take(*plug) == before);
    }
    // This covers the failed chunk bank too. The events were cleared before the load, so the
    // plug-in and the editor must have been told the old values again after they were put back.
    ExpectPlugInAndEditorInStep(*plug, *editor);
  }

  // Refused before anything was applied: nothing changes and nobody is told.
  for (const bool isBank : {false, true}) {
    auto plug = MakePlug(1);
    SetPattern(*plug, 9);
    RecordingGraphics* editor = AttachEditor(*plug);
    const Snapshot before = Take(*plug);
    plug->ClearEvents();
    Bytes file = isBank ? badSecond : otherPlugIn;
    // The bank already has a bad second record. Spoiling the first as well means that the load
    // stops before any value is applied.
    if (isBank) SetField(&file, kBankHeaderSize + 8, 0);  // record 0 is bad too
    const std::string path = folder.Write("refused", file);
    EXPECT_FALSE(isBank ? LoadBank(*plug, path) : LoadProgram(*plug, path));
    EXPECT_TRUE(Take(*plug) == before);
    EXPECT_TRUE(plug->Events().empty());
    EXPECT_TRUE(editor->Updates().empty());
  }
}

TEST(ProgramFiles, RecordsBeyondThePresetsAreCheckedButNotStored) {
  TempFolder folder;
  const auto records = SaveRecords(folder, "b.fxb", 3, 30);

  auto plug = MakePlug(1);
  SetPattern(*plug, 40);
  ASSERT_TRUE(LoadBank(*plug, folder.Path("b.fxb")));
  EXPECT_STREQ(plug->GetPresetName(0), "Record 0") << "records 1 and 2 did not overwrite it";
  EXPECT_EQ(Normalized(*plug), records[0]);

  // Still checked: a bad record 2 fails the bank.
  Bytes file = folder.Read("b.fxb");
  // The field is at 156 + 2 * 148 + 24 = 476, the parameter count of the third record, and 5 does
  // not match the 23 expected. The plug-in has no slot for this record, yet it decides the result.
  SetField(&file, kBankHeaderSize + 2 * kProgramSize + 24, 5);
  auto other = MakePlug(1);
  EXPECT_FALSE(LoadBank(*other, folder.Write("bad.fxb", file)));
  EXPECT_STREQ(other->GetPresetName(0), "Record 0");
}

TEST(ProgramFiles, BankRestoresItsCurrentProgram) {
  TempFolder folder;
  const auto records = SaveRecords(folder, "b.fxb", 2, 50);

  Bytes file = folder.Read("b.fxb");
  // SaveRecords leaves the last record current, so this selects a program other than the one the
  // loader read last.
  SetField(&file, 28, 0);
  auto plug = MakePlug(2);
  ASSERT_TRUE(LoadBank(*plug, folder.Write("current0.fxb", file)));
  EXPECT_EQ(plug->GetCurrentPresetIndex(), 0);
  EXPECT_EQ(Normalized(*plug), records[0]);

  // A current program the plug-in lacks leaves the last record current, and the plug-in still
  // hears every value.
  SetField(&file, 28, 7);
  auto other = MakePlug(2);
  other->ClearEvents();
  ASSERT_TRUE(LoadBank(*other, folder.Write("current7.fxb", file)));
  EXPECT_EQ(other->GetCurrentPresetIndex(), 1);
  EXPECT_EQ(Normalized(*other), records[1]);
  const auto changes = other->EventsOf(Call::kOnParamChange);
  ASSERT_GE(changes.size(), static_cast<size_t>(kParams));
  for (int i = 0; i < kParams; ++i) {
    // Compares the final 23 reports with the values now held, because reading the records may have
    // caused earlier reports.
    EXPECT_EQ(changes[changes.size() - kParams + i].value, other->GetParamAt(i)->GetPlainValue());
  }

  // No programs: straight to the current program.
  SetField(&file, 24, 0);
  SetField(&file, 28, 1);
  auto empty = MakePlug(2);
  empty->EnsureDefaultPreset();
  ASSERT_TRUE(empty->RestorePreset(0));
  const Snapshot before = Take(*empty);
  ASSERT_TRUE(LoadBank(*empty, folder.Write("none.fxb", file)));
  EXPECT_EQ(empty->GetCurrentPresetIndex(), 1);
  EXPECT_EQ(Take(*empty).chunks, before.chunks);
}

TEST(ProgramFiles, RecordGoesToItsPresetEvenWhenThatPresetIsUnreadable) {
  TempFolder folder;
  auto source = MakePlug(2);
  ASSERT_TRUE(source->RestorePreset(1));
  SetPattern(*source, 60);
  source->ModifyCurrentPreset("Second");
  const std::vector<double> record1 = Normalized(*source);
  ASSERT_TRUE(SaveBank(*source, folder.Path("b.fxb")));

  auto plug = MakePlug(2);
  plug->EnsureDefaultPreset();
  // Preset 1 holds a chunk too short to restore.
  plug->PresetAt(1)->Chunk.RemoveAll();
  plug->PresetAt(1)->Chunk.AppendValue(1.0);
  ASSERT_TRUE(LoadBank(*plug, folder.Path("b.fxb")));
  EXPECT_STREQ(plug->GetPresetName(1), "Second");
  EXPECT_STREQ(plug->GetPresetName(0), "Init");
  ASSERT_TRUE(plug->RestorePreset(1));
  EXPECT_EQ(Normalized(*plug), record1);
}

TEST(ProgramFiles, ProgramLoadWithoutPresetsStillReachesThePlugIn) {
  TempFolder folder;
  auto source = MakePlug();
  // No ModifyCurrentPreset is needed here: a program file is written from the live values, whereas
  // a value-form bank is written from the presets.
  SetPattern(*source, 70);
  ASSERT_TRUE(SaveProgram(*source, folder.Path("p.fxp")));
  auto plug = MakeTwentyThreeParamPlug(1);
  plug->PruneUninitializedPresets();
  ASSERT_EQ(plug->GetPresetCount(), 0);
  plug->ClearEvents();
  ASSERT_TRUE(LoadProgram(*plug, folder.Path("p.fxp")));
  EXPECT_EQ(Normalized(*plug), Normalized(*source));
  // Exactly one report per parameter: the plug-in hears the values from the load itself, with no
  // preset there to store or restore them.
  EXPECT_EQ(plug->EventsOf(Call::kOnParamChange).size(), static_cast<size_t>(kParams));
}

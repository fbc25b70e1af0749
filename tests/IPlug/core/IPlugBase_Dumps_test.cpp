// Preset dumps as source text: the named-parameter call with its value texts, and Base64 blobs of
// the current preset and of every preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base64.h"
#include "CommaLocale.h"
#include "FileSizeLimit.h"
#include "RecordingPlug.h"
#include "TempFolder.h"

namespace {
// One parameter of every value kind, and one never initialised.
std::unique_ptr<RecordingPlug> MakeKindsPlug() {
  RecordingPlug::Config config;
  // Slots 0 to 5 are initialised below and slot 6 is left alone, which is the entry the dump
  // prints as 0.000000. An ids array passed to DumpPresetSrcCode needs one name per parameter, so
  // changing this count means changing those arrays too.
  config.nParams = 7;
  config.nPresets = 3;
  auto plug = std::make_unique<RecordingPlug>(config);
  plug->GetParamAt(0)->InitBool("on", true);
  plug->GetParamAt(1)->InitBool("off", false);
  plug->GetParamAt(2)->InitInt("count", 7, -10, 10);
  plug->GetParamAt(3)->InitEnum("mode", 2, 4);
  plug->GetParamAt(4)->InitDouble("level", -0.25, -1.0, 1.0, 0.01);
  plug->GetParamAt(5)->InitDouble("huge", 1e300, 0.0, 1e301, 1.0);
  return plug;
}

// Since 53 is odd, i * 53 + 11 taken modulo 256 passes through all 256 byte values before it
// repeats, so 1000 bytes cover every value. The last one is 999 * 53 + 11 = 52958, which is 222
// (0xDE) as a byte.
std::vector<unsigned char> Sequence(int size) {
  std::vector<unsigned char> bytes(size);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 53 + 11);
  return bytes;
}

// Appends without clearing, so the chunk has to be new for its content to equal the bytes given.
void Fill(ByteChunk* chunk, const std::vector<unsigned char>& bytes) {
  chunk->AppendBytes(bytes.data(), static_cast<int>(bytes.size()));
}
}  // namespace

TEST(PresetDumps, NamedParamsLines) {
  TempFolder folder;
  auto plug = MakeKindsPlug();
  // The default of this parameter is 7, so -3 in the expected text shows that the dump takes the
  // live value and not the default.
  plug->GetParamAt(2)->SetPlainValue(-3);
  const char* ids[7] = {"kOn", "kOff", "kCount", "kMode", "kLevel", "kHuge", "kUnset"};
  plug->DumpPresetSrcCode(folder.Path("params.txt").c_str(), ids);
  // 1e300 prints whole in fixed notation.
  EXPECT_EQ(
      folder.ReadText("params.txt"),
      "  MakePresetFromNamedParams(\"name\", 7,\n"
      "    kOn, true,\n"
      "    kOff, false,\n"
      "    kCount, -3,\n"
      "    kMode, 2,\n"
      "    kLevel, -0.250000,\n"
      "    kHuge, "
      "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637"
      "13750804478640437044438328838781769425232353604305756447921847867069828483872009265758037378"
      "30"
      "23379478809005936895323497079994508111903896764088007465274278014249457925878882005684283811"
      "5"
      "669472196386865459400540160.000000,\n"
      "    kUnset, 0.000000);\n");
}

// The locale object is declared first and lives until the test ends, so the dump formats its
// numbers while the comma locale is in force. Searching for "0,25" catches the form "-0,250000"
// that such a locale would give.
TEST(PresetDumps, ValueTextsKeepTheirPointWhateverTheLocale) {
  test_support::CommaLocale locale;
  ASSERT_TRUE(locale.made) << "localedef (Debian's locales package) makes the test's locale";
  TempFolder folder;
  auto plug = MakeKindsPlug();
  const char* ids[7] = {"kOn", "kOff", "kCount", "kMode", "kLevel", "kHuge", "kUnset"};
  plug->DumpPresetSrcCode(folder.Path("params.txt").c_str(), ids);
  const std::string text = folder.ReadText("params.txt");
  EXPECT_NE(text.find("kLevel, -0.250000,\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("0,25"), std::string::npos) << text;
}

TEST(PresetDumps, BlobLines) {
  TempFolder folder;
  auto plug = MakeKindsPlug();
  const std::string six = "foobar";
  ByteChunk small;
  Fill(&small, std::vector<unsigned char>(six.begin(), six.end()));
  // Each MakePresetFromChunk call takes the next free slot: "Small" lands in slot 0, "Big" in slot
  // 1, and slot 2 stays uninitialised. The chunk is stored as given; six bytes are no full
  // parameter state.
  plug->MakePresetFromChunk("Small", &small);
  // Far more than a fixed 1024-character text could hold.
  const std::vector<unsigned char> bigBytes = Sequence(1000);
  ByteChunk big;
  Fill(&big, bigBytes);
  plug->MakePresetFromChunk("Big", &big);

  // Making presets does not move the current index, so this dump shows slot 0 ("Small") although
  // "Big" was made last.
  plug->DumpPresetBlob(folder.Path("current.txt").c_str());
  EXPECT_EQ(folder.ReadText("current.txt"), "MakePresetFromBlob(\"name\", \"Zm9vYmFy\", 6);\n");

  plug->DumpBankBlob(folder.Path("bank.txt").c_str());
  const std::string bank = folder.ReadText("bank.txt");
  const std::string first = "MakePresetFromBlob(\"Small\", \"Zm9vYmFy\", 6);\n";
  const std::string bigStart = "MakePresetFromBlob(\"Big\", \"";
  const std::string bigEnd = "\", 1000);\n";
  const std::string last = "MakePresetFromBlob(\"empty\", \"\", 0);\n";  // the third, never made
  // Base64 turns each started group of three bytes into four characters: 1000 bytes make 334
  // groups, so 334 * 4 = 1336. The check is fatal because the substr offsets below depend on this
  // length.
  ASSERT_EQ(bank.size(), first.size() + bigStart.size() + 1336 + bigEnd.size() + last.size());
  EXPECT_EQ(bank.substr(0, first.size()), first);
  EXPECT_EQ(bank.substr(first.size(), bigStart.size()), bigStart);
  EXPECT_EQ(bank.substr(first.size() + bigStart.size() + 1336, bigEnd.size()), bigEnd);
  EXPECT_EQ(bank.substr(bank.size() - last.size()), last);

  // The blob is the preset's chunk: pasted into MakePresetFromBlob it gives the chunk back.
  const std::string text = bank.substr(first.size() + bigStart.size(), 1336);
  // 1000 is 333 * 3 + 1, so one byte, 0xDE, is left for the last group. Its bits 110111 10 give
  // the characters "3g", and two equals signs pad the group.
  EXPECT_EQ(text.substr(1332), "3g==");
  // A new plug-in has slot 0 free, so the decoded blob is found there. The size passed is the
  // decoded 1000 bytes, not the 1336 characters.
  auto other = MakeKindsPlug();
  other->MakePresetFromBlob("Big", text.c_str(), 1000);
  const ByteChunk& decoded = other->PresetAt(0)->Chunk;
  ASSERT_EQ(decoded.GetSize(), 1000);
  EXPECT_EQ(std::vector<unsigned char>(decoded.GetData(), decoded.GetData() + 1000), bigBytes);
}

TEST(PresetDumps, WithoutACurrentPresetTheBlobIsEmpty) {
  TempFolder folder;
  auto plug = MakeKindsPlug();
  plug->MakeDefaultPreset("Init", 3);
  // The three presets have indexes 0 to 2, so 3 is just past the end. All slots are filled first,
  // so the empty blob comes from the index and not from an empty preset.
  plug->SetCurrentPresetIndex(3);
  plug->DumpPresetBlob(folder.Path("current.txt").c_str());
  EXPECT_EQ(folder.ReadText("current.txt"), "MakePresetFromBlob(\"name\", \"\", 0);\n");
}

TEST(PresetDumps, FilesThatCannotBeCreatedGetNothing) {
  TempFolder folder;
  auto plug = MakeKindsPlug();
  plug->MakeDefaultPreset("Init", 1);
  const char* ids[7] = {"a", "b", "c", "d", "e", "f", "g"};
  plug->DumpPresetSrcCode(folder.Path("missing/params.txt").c_str(), ids);
  plug->DumpPresetBlob(folder.Path("missing/current.txt").c_str());
  plug->DumpBankBlob(folder.Path("missing/bank.txt").c_str());
  plug->DumpBankBlob("");
  EXPECT_FALSE(folder.Exists("missing"));

  // The same dumps into a folder that is there are written whole.
  plug->DumpPresetSrcCode(folder.Path("params.txt").c_str(), ids);
  plug->DumpPresetBlob(folder.Path("current.txt").c_str());
  plug->DumpBankBlob(folder.Path("bank.txt").c_str());
  const std::string params = folder.ReadText("params.txt");
  const std::string start = "  MakePresetFromNamedParams(\"name\", 7,\n    a, true,\n    b, false,";
  EXPECT_EQ(params.substr(0, start.size()), start);
  // Checked fatally because substr throws when given npos as its start.
  ASSERT_NE(params.rfind("\n    g, "), std::string::npos);
  EXPECT_EQ(params.substr(params.rfind("\n    g, ")), "\n    g, 0.000000);\n");
  const std::string current = folder.ReadText("current.txt");
  const std::string bank = folder.ReadText("bank.txt");
  // The Init preset holds the seven values (56 bytes) as MakeDefaultPreset stored them.
  WDL_String base64;
  const ByteChunk& init = plug->PresetAt(0)->Chunk;
  // Seven parameters at 8 bytes each: the parameter that was never initialised takes up a double
  // as well.
  ASSERT_EQ(init.GetSize(), 56);
  ASSERT_TRUE(EncodeBase64(init.GetData(), init.GetSize(), &base64));
  EXPECT_EQ(current, std::string("MakePresetFromBlob(\"name\", \"") + base64.Get() + "\", 56);\n");
  EXPECT_EQ(bank, std::string("MakePresetFromBlob(\"Init\", \"") + base64.Get() +
                      "\", 56);\nMakePresetFromBlob(\"empty\", \"\", 0);\n"
                      "MakePresetFromBlob(\"empty\", \"\", 0);\n");
}

// A dump that fails part way (at the file size limit here, as on a full disk) leaves the file it
// was to replace byte for byte.
TEST(PresetDumps, ADumpThatFailsPartWayLeavesTheOldFile) {
  TempFolder folder;
  auto plug = MakeKindsPlug();
  plug->MakeDefaultPreset("Init", 1);
  const char* ids[7] = {"a", "b", "c", "d", "e", "f", "g"};
  const std::vector<unsigned char> old = {'o', 'l', 'd', '\n'};
  const std::string params = folder.Write("params.txt", old);
  const std::string current = folder.Write("current.txt", old);
  const std::string bank = folder.Write("bank.txt", old);
  {
    // The old files are written before the limit starts, and each new text is longer than 20
    // bytes, so none of the three dumps can complete.
    test_support::FileSizeLimit limit(20);
    ASSERT_TRUE(limit.made);
    plug->DumpPresetSrcCode(params.c_str(), ids);
    plug->DumpPresetBlob(current.c_str());
    plug->DumpBankBlob(bank.c_str());
  }
  EXPECT_EQ(folder.Read("params.txt"), old);
  EXPECT_EQ(folder.Read("current.txt"), old);
  EXPECT_EQ(folder.Read("bank.txt"), old);
}

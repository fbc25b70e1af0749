// The instrument's program and bank files in the value form, and a program read back into the
// engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IKnobControl.h"
#include "InstrumentFixture.h"
#include "TempFolder.h"

using namespace instrument_test;

namespace {

// Saves, alters and loads program and bank files in a temporary folder, checking both their bytes
// and their effect. The first test pins the layout down to single offsets, and the bank test uses
// the same offsets to build a damaged file. A load is judged by comparing each parameter's value
// with the engine's copy, and for the bank also with the editor's knob. Sizes are asserted before
// bytes are sliced or overwritten, because the two byte helpers do no range check.
std::string Text(const std::vector<unsigned char>& bytes, size_t at, size_t count) {
  return std::string(bytes.begin() + at, bytes.begin() + at + count);
}

// Writes four bytes, most significant first, as the files store their integers: 2 becomes 00 00 00
// 02.
void SetField(std::vector<unsigned char>* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// The value the editor's knob of paramIdx shows; -1 when there is none.
double KnobValue(const Vantorel& plug, int paramIdx) {
  IGraphics* editor = plug.GetGraphics();
  for (int i = 0; i < editor->GetNControls(); ++i) {
    // Controls of other kinds give null here and are passed over; the first knob with the index
    // decides.
    auto* knob = dynamic_cast<const IKnobMultiControl*>(editor->GetControl(i));
    if (knob && knob->ParamIdx() == paramIdx) return knob->GetValue();
  }
  return -1;
}

TEST(VantorelProgramFiles, ValueFormFilesOfTheInitPreset) {
  TempFolder folder;
  auto plug = MakeInstrument();
  WDL_String programPath(folder.Path("init.fxp").c_str());
  WDL_String bankPath(folder.Path("init.fxb").c_str());
  ASSERT_TRUE(plug->SaveProgramAsFXP(&programPath));
  ASSERT_TRUE(plug->SaveBankAsFXB(&bankPath));

  const std::vector<unsigned char> program = folder.Read("init.fxp");
  // 28 bytes of header, 28 of name and 23 values of four bytes: 28 + 28 + 92 = 148.
  ASSERT_EQ(program.size(), 148u);
  // The length is passed because the expected text contains zero bytes, where the constructor
  // without it would stop.
  EXPECT_EQ(Text(program, 0, 12), std::string("CcnK\0\0\0\0FxCk", 12));
  EXPECT_EQ(Text(program, 12, 16), std::string("\0\0\0\1Tvq3\0\0\x27\x12\0\0\0\x17", 16))
      << "version 1, 'Tvq3', 10002, 23 parameters";
  EXPECT_EQ(Text(program, 28, 28), std::string("Init") + std::string(24, '\0'));

  const std::vector<unsigned char> bank = folder.Read("init.fxb");
  // One 148-byte program record after 156 bytes of bank header.
  ASSERT_EQ(bank.size(), 304u);
  EXPECT_EQ(Text(bank, 0, 32),
            std::string("CcnK\0\0\0\0FxBk\0\0\0\2Tvq3\0\0\x27\x12\0\0\0\1\0\0\0\0", 32));
  EXPECT_EQ(std::vector<unsigned char>(bank.begin() + 156, bank.end()), program);
}

TEST(VantorelProgramFiles, ALoadedProgramReachesTheEngine) {
  TempFolder folder;
  auto plug = MakeInstrument();
  plug->GetParamAt(Vantorel::kAmpMainVolume)->SetNormalized(0.25);
  plug->GetParamAt(Vantorel::kFuelJetVelocity)->SetNormalized(0.75);
  WDL_String path(folder.Path("p.fxp").c_str());
  ASSERT_TRUE(plug->SaveProgramAsFXP(&path));

  auto other = MakeInstrument();
  ASSERT_TRUE(other->LoadProgramFromFXP(&path));
  for (int i = 0; i < Vantorel::kNumParams; ++i) {
    EXPECT_EQ(Engine(*other, i), Plain(*other, i)) << i;
  }
  // A fresh instance would pass the loop above even if nothing had been loaded; these two values
  // can only have come from the file.
  EXPECT_EQ(Engine(*other, Vantorel::kAmpMainVolume), Plain(*plug, Vantorel::kAmpMainVolume));
  EXPECT_EQ(Engine(*other, Vantorel::kFuelJetVelocity), Plain(*plug, Vantorel::kFuelJetVelocity));
}

// A bank whose second record is bad keeps its first record applied: the engine and the knobs
// follow the parameters, as after any load.
TEST(VantorelProgramFiles, ABankStoppedByABadRecordLeavesTheEngineAndKnobsInStep) {
  TempFolder folder;
  auto source = MakeInstrument();
  source->GetParamAt(Vantorel::kAmpMainVolume)->SetNormalized(0.1);
  source->ModifyCurrentPreset();
  WDL_String path(folder.Path("one.fxb").c_str());
  ASSERT_TRUE(source->SaveBankAsFXB(&path));
  // Two records, the second of them not a program (its program magic is zero).
  std::vector<unsigned char> bank = folder.Read("one.fxb");
  ASSERT_EQ(bank.size(), 304u);
  bank.insert(bank.end(), bank.begin() + 156, bank.end());
  // Bytes 24 to 27 count the records; a saved bank has 1 there.
  SetField(&bank, 24, 2);
  // The second record starts at 304, and a record's program magic lies 8 bytes into it.
  SetField(&bank, 304 + 8, 0);
  WDL_String bad(folder.Write("bad.fxb", bank).c_str());

  auto plug = MakeInstrument();
  EXPECT_FALSE(plug->LoadBankFromFXB(&bad));
  // The file holds 32-bit floats, so 0.1 comes back as the nearest float, not as the double 0.1.
  EXPECT_EQ(Plain(*plug, Vantorel::kAmpMainVolume), static_cast<double>(0.1f));
  for (int i = 0; i < Vantorel::kNumParams; ++i) EXPECT_EQ(Engine(*plug, i), Plain(*plug, i)) << i;
  EXPECT_EQ(KnobValue(*plug, Vantorel::kAmpMainVolume), static_cast<double>(0.1f));
}

}  // namespace

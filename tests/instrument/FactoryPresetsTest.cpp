// The six factory presets as shipped: files the plug-in itself writes (one line, no line feed),
// each a sound of its own, installed by the install command where the preset menu finds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ITextControl.h"
#include "InstrumentFixture.h"
#include "MacFolderRoot.h"
#include "ScratchFolder.h"
#include "Vantorel_presetfile.h"
#include "Vantorel_presetsengine.h"

using namespace vantorel_presets;
using namespace instrument_test;

namespace {

const std::string kSourceDir = VANTOREL_SOURCE_DIR;
const double kDefaults[kNumElements] = {0.3, 0.75, 0.25, 0.5, 0.5, 0, 0.3};

std::vector<double> ValuesOf(const std::string& contents) {
  const PresetLine parsed =
      ParsePresetLine(LastLine(contents, PlatformDialect()), PlatformDialect());
  std::vector<double> values;
  for (int i = 0; i < kNumElements; ++i) {
    EXPECT_TRUE(parsed.Found[i]) << kElements[i].Tag;
    values.push_back(parsed.Values[i]);
  }
  return values;
}

TEST(FactoryPresets, EachIsAPresetFileOfASoundOfItsOwn) {
  std::vector<std::vector<double>> sounds;
  for (const char* item : kFactoryItems) {
    SCOPED_TRACE(item);
    std::string contents;
    ASSERT_TRUE(ReadPresetFile(kSourceDir + "/resources/presets/" + item, &contents));
    const std::vector<double> values = ValuesOf(contents);
    // Written as the plug-in writes its files, so a save of the loaded preset gives it back.
    EXPECT_EQ(FormatPresetFile(values.data()), contents);
    EXPECT_NE(values, std::vector<double>(kDefaults, kDefaults + kNumElements));
    for (const auto& other : sounds) EXPECT_NE(values, other);
    for (double v : values) {
      EXPECT_GE(v, 0.0);
      EXPECT_LE(v, 1.0);
    }
    sounds.push_back(values);
  }
  ASSERT_EQ(sounds.size(), 6u);
  // The jet turbine runs on the jet oscillator: FuelJetType far up.
  EXPECT_GT(sounds[5][2], 0.5);
}

TEST(FactoryPresets, TheInstallCommandPutsThemWhereTheArrowsFindThem) {
  const std::string base = test_support::MacFolderRoot() + "/Users/Shared";
  const std::string command =
      "'" + kSourceDir + "/scripts/install-factory-presets.sh' '" + base + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto plug = MakeInstrument();
  EditorOf(*plug)->OpenWindow(nullptr);
  for (const char* item : kFactoryItems) {
    SCOPED_TRACE(item);
    const std::string shipped = test_support::ReadFile(kSourceDir + "/resources/presets/" + item);
    EXPECT_EQ(test_support::ReadFile(base + kLibraryBelowBase + "/" + item), shipped);
    ClickControl(*plug, kForwardArrow);
    const std::vector<double> values = ValuesOf(shipped);
    for (int i = 0; i < kNumElements; ++i) {
      EXPECT_EQ(Plain(*plug, kElements[i].ParamIdx), values[i]) << kElements[i].Tag;
    }
    EXPECT_EQ(plug->GetPresetNameBar()->GetTextString(), DisplayName(item, PlatformDialect()));
  }
  std::filesystem::remove_all(base + "/TavoAudio");
}

}  // namespace

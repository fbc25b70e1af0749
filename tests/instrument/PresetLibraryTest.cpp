// The preset library's places and files: the library folder, factory item numbers and paths,
// and which files are read and when a write counts as done.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "Vantorel_presetsengine.h"

using namespace vantorel_presets;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

namespace {

TEST(PresetLibrary, TheLibraryFolderLiesBelowTheBase) {
  EXPECT_EQ(LibraryFolder("/Users/Shared", false), "/Users/Shared/TavoAudio/Vantorel/Presets");
  EXPECT_EQ(LibraryFolder("C:/Users/Public/Documents", true),
            "C:\\Users\\Public\\Documents\\TavoAudio\\Vantorel\\Presets");
  // An unknown base gives no folder, not one at the root.
  EXPECT_EQ(LibraryFolder("", false), "");
  EXPECT_EQ(LibraryFolder("", true), "");
}

TEST(PresetLibrary, SelectorValuesChooseFactoryItems) {
  const struct {
    double value;
    int number;
  } cases[] = {
      {-1, 0},   {0, 0}, {0.4, 0}, {0.5, 1},       {1, 1},
      {2.49, 2}, {6, 6}, {7, 7},   {10000, 10000}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FactoryItemNumber(c.value), c.number) << c.value;
}

TEST(PresetLibrary, FactoryItemsAreFilesOfTheLibrarysFactoryFolder) {
  const std::string library = "C:/Users/Public/Documents/TavoAudio/Vantorel/Presets/";
  const char* const files[] = {
      "Factory/WLCM - The Hall Of Flame.vantorelpreset",
      "Factory/SFX - Beach Bonfire.vantorelpreset",
      "Factory/SFX - Firewall.vantorelpreset",
      "Factory/SFX - Frying Pan A.vantorelpreset",
      "Factory/SFX - Frying Pan B.vantorelpreset",
      "Factory/SFX - Jet Turbine.vantorelpreset",
  };
  for (int number = 1; number <= 6; ++number) {
    EXPECT_EQ(FactoryItemPath("C:/Users/Public/Documents", number), library + files[number - 1]);
  }
  // Numbers that name no item give the folder itself, which loads nothing.
  for (int number : {-1, 0, 7, 10000}) {
    EXPECT_EQ(FactoryItemPath("C:/Users/Public/Documents", number), library) << number;
  }
  EXPECT_EQ(FactoryItemPath("", 1), "");
  // No fixed-size buffer: a long base keeps every byte.
  const std::string longBase = "/" + std::string(600, 'd');
  EXPECT_EQ(FactoryItemPath(longBase, 6),
            longBase + "/TavoAudio/Vantorel/Presets/Factory/SFX - Jet Turbine.vantorelpreset");
}

TEST(PresetLibrary, OnlyRegularFilesUpToOneMebibyteAreRead) {
  ScratchFolder folder;
  std::string contents = "old";
  const std::string small = folder / "small.vantorelpreset";
  ASSERT_TRUE(WriteFile(small, "line one\nline two"));
  ASSERT_TRUE(ReadPresetFile(small, &contents));
  EXPECT_EQ(contents, "line one\nline two");

  const std::string limit = folder / "limit.vantorelpreset";
  ASSERT_TRUE(WriteFile(limit, std::string(1 << 20, 'x')));
  ASSERT_TRUE(ReadPresetFile(limit, &contents));
  EXPECT_EQ(contents.size(), 1u << 20);

  const std::string empty = folder / "empty.vantorelpreset";
  ASSERT_TRUE(WriteFile(empty, ""));
  ASSERT_TRUE(ReadPresetFile(empty, &contents));
  EXPECT_EQ(contents, "");

  contents = "kept";
  const std::string large = folder / "large.vantorelpreset";
  ASSERT_TRUE(WriteFile(large, std::string((1 << 20) + 1, 'x')));
  EXPECT_FALSE(ReadPresetFile(large, &contents));
  EXPECT_FALSE(ReadPresetFile(folder.Path(), &contents)) << "a folder";
  EXPECT_FALSE(ReadPresetFile(folder / "missing", &contents));
  EXPECT_FALSE(ReadPresetFile("", &contents));
  // A pipe would block a read for good.
  const std::string pipe = folder / "pipe.vantorelpreset";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(ReadPresetFile(pipe, &contents));
  EXPECT_EQ(contents, "kept");
}

TEST(PresetLibrary, AWriteIsDoneOnlyWhenTheFileHoldsTheText) {
  ScratchFolder folder;
  const std::string path = folder / "preset.vantorelpreset";
  ASSERT_TRUE(WriteFile(path, "a longer text that was there before"));
  EXPECT_TRUE(WritePresetFile(path, "new"));
  EXPECT_EQ(ReadFile(path), "new");

  EXPECT_FALSE(WritePresetFile(folder / "missing/preset.vantorelpreset", "x"));
  EXPECT_FALSE(WritePresetFile(folder.Path(), "x")) << "a folder";
  EXPECT_FALSE(WritePresetFile("", "x"));
  // A device is no file to save to: it is never opened.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(WritePresetFile("/dev/full", std::string(100, 'x')));
  }
}

}  // namespace

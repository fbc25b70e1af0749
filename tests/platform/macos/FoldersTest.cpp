/*
 * Checks folder lookup and the conversion of a folder reference to a path, using a scratch
 * directory as the folder root. The fixture sets that root before each test and deletes it
 * afterwards, so a test starts with no folders and has to request creation before a lookup can
 * succeed.
 */
#include <CoreServices/CoreServices.h>
#include <MacStandIn/SystemQueries.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("vantorel-folders-" + std::to_string(::getpid()));
    // A leftover directory would turn the first expected fnfErr into a success. The root is only
    // named here, not created.
    std::filesystem::remove_all(root_);
    MacStandIn_SetFolderRoot(root_.c_str());
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
};

TEST_F(FoldersTest, SharedUserDataIsCreatedOnRequestAndGivesItsPath) {
  FSRef ref;
  EXPECT_EQ(FSFindFolder(kLocalDomain, kSharedUserDataFolderType, kDontCreateFolder, &ref), fnfErr);
  ASSERT_EQ(FSFindFolder(kLocalDomain, kSharedUserDataFolderType, kCreateFolder, &ref), noErr);
  const std::string expected = (root_ / "Users/Shared").string();
  EXPECT_TRUE(std::filesystem::is_directory(expected));

  UInt8 path[1024];
  ASSERT_EQ(FSRefMakePath(&ref, path, sizeof(path)), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(path)), expected);
  // The size must include the terminating null: a buffer of exactly the path's length is one byte
  // short, and one byte more is enough.
  EXPECT_EQ(FSRefMakePath(&ref, path, static_cast<UInt32>(expected.size())), paramErr);
  EXPECT_EQ(FSRefMakePath(&ref, path, static_cast<UInt32>(expected.size() + 1)), noErr);

  // Now that it exists it is found without creation, as the same reference.
  FSRef again;
  ASSERT_EQ(FSFindFolder(kLocalDomain, kSharedUserDataFolderType, kDontCreateFolder, &again),
            noErr);
  EXPECT_EQ(std::memcmp(&ref, &again, sizeof(FSRef)), 0);
}

TEST_F(FoldersTest, UnknownFoldersAndInvalidArgumentsAreRefused) {
  FSRef ref;
  EXPECT_EQ(FSFindFolder(kUserDomain, kSharedUserDataFolderType, kCreateFolder, &ref), fnfErr);
  EXPECT_EQ(FSFindFolder(kLocalDomain, 0x70726566 /* 'pref' */, kCreateFolder, &ref), fnfErr);
  EXPECT_EQ(FSFindFolder(kLocalDomain, kSharedUserDataFolderType, kCreateFolder, nullptr),
            paramErr);
  FSRef blank = {};
  UInt8 path[64];
  EXPECT_EQ(FSRefMakePath(&blank, path, sizeof(path)), paramErr);
  EXPECT_EQ(FSRefMakePath(nullptr, path, sizeof(path)), paramErr);
  // Refused requests must leave nothing on disk, not even the root, although three of them asked
  // for creation.
  EXPECT_FALSE(std::filesystem::exists(root_));
}

}  // namespace

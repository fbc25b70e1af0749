#include "BinaryFile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "PipeWriteProbe.h"
#include "TempFolder.h"

namespace {
std::vector<unsigned char> Bytes(const ByteChunk& chunk) {
  return std::vector<unsigned char>(chunk.GetData(), chunk.GetData() + chunk.GetSize());
}

// The names in a folder, so that a test sees that a write left nothing of its own behind.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(BinaryFile, BytesRoundTripUntranslated) {
  TempFolder folder;
  // Line ends, end-of-file marks and zeros pass unchanged.
  const std::vector<unsigned char> bytes = {'a', '\r', '\n', 0x1A, 0, '\n', 0xFF, '\r'};
  const std::string path = folder.Path("data.bin");
  ASSERT_TRUE(WriteBinaryFile(path.c_str(), bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(folder.Read("data.bin"), bytes);
  ByteChunk chunk;
  chunk.AppendValue(12345);
  ASSERT_TRUE(ReadBinaryFile(path.c_str(), &chunk));
  EXPECT_EQ(Bytes(chunk), bytes) << "the chunk holds the file only";

  // Writing again empties the file first.
  ASSERT_TRUE(WriteBinaryFile(path.c_str(), "xy", 2));
  EXPECT_EQ(folder.Read("data.bin"), (std::vector<unsigned char>{'x', 'y'}));
  ASSERT_TRUE(WriteBinaryFile(path.c_str(), nullptr, 0));
  ASSERT_TRUE(ReadBinaryFile(path.c_str(), &chunk));
  EXPECT_EQ(chunk.GetSize(), 0);
  EXPECT_TRUE(folder.Exists("data.bin"));
}

TEST(BinaryFile, FilesThatCannotBeReachedFail) {
  TempFolder folder;
  const std::string missing = folder.Path("missing.bin");
  const std::string inMissingFolder = folder.Path("no/such/folder.bin");
  ByteChunk chunk;
  for (const char* path : {static_cast<const char*>(nullptr), "", missing.c_str()}) {
    chunk.AppendValue(7);
    EXPECT_FALSE(ReadBinaryFile(path, &chunk)) << (path ? path : "null");
    EXPECT_EQ(chunk.GetSize(), 0);
  }
  for (const char* path : {static_cast<const char*>(nullptr), "", inMissingFolder.c_str()}) {
    EXPECT_FALSE(WriteBinaryFile(path, "x", 1)) << (path ? path : "null");
  }
  EXPECT_FALSE(WriteBinaryFile(folder.Path("negative.bin").c_str(), "x", -1));
  EXPECT_FALSE(folder.Exists("negative.bin"));
}

// Only regular files within the size asked for are read: a folder or a pipe (which would block
// the reader) is no file, and a file larger than the limit is never taken into memory.
TEST(BinaryFile, OnlyRegularFilesWithinTheLimitAreRead) {
  TempFolder folder;
  const std::string four = folder.Write("four.bin", {1, 2, 3, 4});
  struct Case {
    const char* what;
    std::string path;
    int maxBytes;
    bool read;
  };
  std::vector<Case> cases = {
      {"within the limit", four, 4, true},
      {"one byte above the limit", four, 3, false},
      {"a folder", folder.Path(""), kMaxBinaryFileBytes, false},
  };
#ifndef _WIN32
  const std::string pipe = folder.Path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  cases.push_back({"a pipe", pipe, kMaxBinaryFileBytes, false});
#endif
  for (const auto& c : cases) {
    ByteChunk chunk;
    EXPECT_EQ(ReadBinaryFile(c.path.c_str(), &chunk, c.maxBytes), c.read) << c.what;
    EXPECT_EQ(chunk.GetSize(), c.read ? 4 : 0) << c.what;
  }
}

// Only a new path or an existing regular file is written. A pipe would block the writer until
// some reader came, a device would take the bytes somewhere else: neither is opened at all.
TEST(BinaryFile, OnlyNewPathsAndRegularFilesAreWritten) {
  TempFolder folder;
  const std::string pipe = folder.Path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  bool written = true;
  const test_support::PipeWriteResult result = test_support::ProbePipeWrite(
      pipe, [&] { written = WriteBinaryFile(pipe.c_str(), "abc", 3); });
  EXPECT_TRUE(result.returned) << "the write waited for a reader";
  EXPECT_FALSE(written);
  EXPECT_EQ(result.reached, "");
  EXPECT_TRUE(result.stillAPipe);
  EXPECT_FALSE(WriteBinaryFile("/dev/null", "abc", 3)) << "a device";
  EXPECT_FALSE(WriteBinaryFile(folder.Path("").c_str(), "abc", 3)) << "a folder";
  EXPECT_EQ(Names(folder.Path("")), std::vector<std::string>{"pipe"});
}

// A write that fails part way (here at the file size limit, as on a full disk) leaves the file
// it was to replace as it was, byte for byte, and no file of its own.
TEST(BinaryFile, AWriteThatFailsPartWayLeavesTheOldFile) {
  TempFolder folder;
  const std::vector<unsigned char> old = {'o', 'l', 'd', 0, '\n', 0xFF, 'x', 'y'};
  const std::string path = folder.Write("data.bin", old);
  const std::string fresh = folder.Path("fresh.bin");
  const std::string bytes(100, 'n');
  {
    test_support::FileSizeLimit limit(16);
    ASSERT_TRUE(limit.made);
    EXPECT_FALSE(WriteBinaryFile(path.c_str(), bytes.data(), 100));
    EXPECT_FALSE(WriteBinaryFile(fresh.c_str(), bytes.data(), 100));
    EXPECT_TRUE(WriteBinaryFile(fresh.c_str(), bytes.data(), 16)) << "what fits is written";
  }
  EXPECT_EQ(folder.Read("data.bin"), old);
  EXPECT_EQ(folder.ReadText("fresh.bin"), bytes.substr(0, 16));
  EXPECT_EQ(Names(folder.Path("")), (std::vector<std::string>{"data.bin", "fresh.bin"}));
}

// A file written again is still the user's file in every other way: its permissions stay, and
// a link to it stays a link with the file it leads to holding the new bytes.
TEST(BinaryFile, AFileWrittenAgainKeepsItsPermissionsAndLinks) {
  TempFolder folder;
  const std::string path = folder.Write("private.bin", {1, 2, 3});
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteBinaryFile(path.c_str(), "new", 3));
  EXPECT_EQ(folder.ReadText("private.bin"), "new");
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  const std::string link = folder.Path("link.bin");
  std::filesystem::create_symlink(path, link);
  ASSERT_TRUE(WriteBinaryFile(link.c_str(), "linked", 6));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(folder.ReadText("private.bin"), "linked");
  EXPECT_EQ(Names(folder.Path("")), (std::vector<std::string>{"link.bin", "private.bin"}));
}

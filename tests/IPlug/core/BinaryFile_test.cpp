#include "BinaryFile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <vector>

#include "TempFolder.h"

namespace {
std::vector<unsigned char> Bytes(const ByteChunk& chunk) {
  return std::vector<unsigned char>(chunk.GetData(), chunk.GetData() + chunk.GetSize());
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

// The editor's bitmaps inside the real DLL: every bitmap of resources/img that exists is a "PNG"
// resource under its id, byte for byte, and no other id is there.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EditorBitmapTable.h"
#include "VST3ModuleFixture.h"

namespace {

// Starts from the program's own path, so the bitmap folder is found whatever the working directory
// is.
std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of("\\/"));
}

// Binary mode matters: text mode on Windows would change line endings and break the byte
// comparison. A file that cannot be opened gives false.
bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

TEST(VST3ModuleResources, TheBitmapsThatExistArePngResources) {
  ASSERT_TRUE(vst3_test::Vantorel().IsLoaded()) << vst3_test::Vantorel().Error();
  const std::string binary = vst3_test::Vantorel().BinaryPath();
  // GetModuleHandleA finds a module that is already loaded and adds no reference; Vantorel() keeps
  // it loaded.
  HMODULE module = GetModuleHandleA(binary.c_str());
  ASSERT_NE(module, nullptr) << binary;
  const auto table = EditorBitmapTable();
  ASSERT_EQ(table.size(), 15u);
  int present = 0;
  for (const auto& [id, name] : table) {
    SCOPED_TRACE(name);
    std::string expected;
    // Whether the file exists decides what is expected: a missing bitmap must have no resource
    // either.
    const bool exists =
        ReadFile(ProgramFolder() + "\\" + VANTOREL_BITMAP_DIR_FROM_TESTS + "\\" + name, &expected);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "PNG");
    if (!exists) {
      EXPECT_EQ(resource, nullptr) << id;
      continue;
    }
    ++present;
    ASSERT_NE(resource, nullptr) << id;
    HGLOBAL loaded = LoadResource(module, resource);
    const char* data = static_cast<const char*>(LockResource(loaded));
    ASSERT_NE(data, nullptr);
    // The length comes from SizeofResource, because PNG data contains zero bytes and cannot be
    // read as a terminated string.
    EXPECT_EQ(std::string(data, SizeofResource(module, resource)), expected) << id;
  }
  // Ids outside the table are never used.
  EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(100), "PNG"), nullptr);
  EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(116), "PNG"), nullptr);
  // A missing bitmap passes, so the report records how many were really compared.
  RecordProperty("bitmaps", present);
}

}  // namespace

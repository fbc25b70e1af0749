/*
 * Makes and removes a uniquely named temporary folder and reads and writes whole files in binary,
 * so that bytes pass unchanged.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace test_support {

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X in place, so it needs a string it can write to.
  std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-test-XXXXXX").string();
  if (!mkdtemp(&pattern[0])) throw std::runtime_error("no scratch folder");
  mPath = pattern;
}

// Uses the form of remove_all that reports errors through a code, since an exception leaving a
// destructor would end the program.
ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(mPath, ignored);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  // A failure here is not checked by itself: the file then cannot be opened, and the stream's
  // state gives false.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace test_support

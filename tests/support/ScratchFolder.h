// A fresh folder of the test's own under the system's temporary folder, removed with everything
// in it when the object goes.
#pragma once

#include <string>

namespace test_support {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return mPath; }
  // Path of name inside the folder.
  std::string operator/(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;
};

// Writes bytes as the whole file at path, making its folders; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
// The whole file at path; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace test_support

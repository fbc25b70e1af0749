#include "BinaryFile.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
// Closes the file on every path out of a function.
class OpenFile {
 public:
  OpenFile(const char* path, const char* mode) : File(std::fopen(path, mode)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (File) std::fclose(File);
  }
  std::FILE* Get() const { return File; }
  // Closes now; false when buffered bytes could not be written out.
  bool Close() {
    const bool closed = std::fclose(File) == 0;
    File = nullptr;
    return closed;
  }

 private:
  std::FILE* File;
};

bool IsUsablePath(const char* path) { return path && path[0]; }

// Length of an open file from its end position; -1 when it cannot be told or exceeds an int.
int FileLength(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  if (length < 0 || length > INT_MAX || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return static_cast<int>(length);
}
}  // namespace

bool ReadBinaryFile(const char* path, ByteChunk* chunk, int maxBytes) {
  chunk->RemoveAll();
  if (!IsUsablePath(path)) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  OpenFile file(path, "rb");
  if (!file.Get()) return false;
  const int length = FileLength(file.Get());
  if (length < 0 || length > maxBytes || chunk->SetSize(length) != length) return false;
  if (length > 0 && std::fread(chunk->GetData(), 1, static_cast<std::size_t>(length), file.Get()) !=
                        static_cast<std::size_t>(length)) {
    chunk->RemoveAll();
    return false;
  }
  return true;
}

bool WriteBinaryFile(const char* path, const void* data, int size) {
  if (!IsUsablePath(path) || size < 0) return false;
  OpenFile file(path, "wb");
  if (!file.Get()) return false;
  const std::size_t count = static_cast<std::size_t>(size);
  if (count > 0 && std::fwrite(data, 1, count, file.Get()) != count) return false;
  return file.Close();
}

#include "BinaryFile.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "file_calls.h"

namespace fs = std::filesystem;

namespace {
// Closes the file on every path out of a function.
class OpenFile {
 public:
  explicit OpenFile(std::FILE* file) : File(file) {}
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

// The path that the caller's text names, as every file call here reads it; empty for no text.
fs::path PathOf(const char* text) { return text ? platform_files::PathFromText(text) : fs::path(); }

// Length of an open file from its end position; -1 when it cannot be told or exceeds an int.
int FileLength(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  if (length < 0 || length > INT_MAX || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return static_cast<int>(length);
}

// Where a write to a path lands.
struct WriteTarget {
  bool usable = false;
  fs::path file;            // the file the bytes end up in
  bool replaces = false;    // an existing file, whose place the new one takes
  fs::perms permissions{};  // the replaced file's, which the new one keeps
};

// A new path, or an existing regular file this process may write; through a link, the file it
// leads to, so that the link stays. Anything else (a folder, a pipe, a device, a path that cannot
// be examined) takes no write.
WriteTarget FindWriteTarget(const fs::path& path) {
  WriteTarget target;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    target.usable = true;
    target.file = path;
    return target;
  }
  if (error || status.type() != fs::file_type::regular || !platform_files::MayWriteFile(path)) {
    return target;
  }
  target.file = path;
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    target.file = fs::canonical(path, error);
    if (error) return target;
  }
  target.usable = true;
  target.replaces = true;
  target.permissions = status.permissions();
  return target;
}

// A few names are tried, in case earlier writes that were cut off left theirs behind.
constexpr int kTemporaryNames = 16;

// A new file in the folder of target, under a short name of its own (the target's name may
// already be as long as names get); null when none can be made there.
std::FILE* CreateFileBeside(const fs::path& target, fs::path* temporary) {
  for (int i = 0; i < kTemporaryNames; ++i) {
    // The name is ASCII, which every reading of narrow text agrees on.
    *temporary = target.parent_path() / (".saving-" + std::to_string(i) + ".tmp");
    if (std::FILE* file = platform_files::CreateNewFile(*temporary)) return file;
  }
  return nullptr;
}

// Every byte into the new file and the file closed: only then may it take the target's place.
bool WriteWhole(std::FILE* opened, const void* data, std::size_t count) {
  OpenFile file(opened);
  if (count > 0 && std::fwrite(data, 1, count, file.Get()) != count) return false;
  return file.Close();
}
}  // namespace

bool ReadBinaryFile(const char* text, ByteChunk* chunk, int maxBytes) {
  chunk->RemoveAll();
  const fs::path path = PathOf(text);
  if (path.empty()) return false;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  OpenFile file(platform_files::OpenFileToRead(path));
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

bool WriteBinaryFile(const char* text, const void* data, int size) {
  const fs::path path = PathOf(text);
  if (path.empty() || size < 0) return false;
  const WriteTarget target = FindWriteTarget(path);
  if (!target.usable) return false;
  fs::path temporary;
  std::FILE* file = CreateFileBeside(target.file, &temporary);
  if (!file) return false;
  std::error_code error;
  if (WriteWhole(file, data, static_cast<std::size_t>(size))) {
    if (target.replaces) fs::permissions(temporary, target.permissions, error);
    // Renaming replaces the old file in one step; a failure leaves it as it was.
    fs::rename(temporary, target.file, error);
    if (!error) return true;
  }
  fs::remove(temporary, error);
  return false;
}

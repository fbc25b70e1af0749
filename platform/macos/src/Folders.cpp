// The folder manager over a directory that stands for the file system's root. A folder reference
// holds the index of its path in a process-wide table of the folders found so far.
#include <CarbonCore/Files.h>
#include <CarbonCore/Folders.h>
#include <MacStandIn/SystemQueries.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr UInt32 kFolderRefTag = 0x466F6C64;  // "Fold"

struct FolderState {
  std::mutex mutex;
  std::string root;
  std::vector<std::string> paths;  // each folder found, once
};

FolderState& State() {
  static FolderState* state = [] {
    auto* made = new FolderState;
    const char* root = std::getenv("VANTOREL_MACOS_ROOT");
    made->root = root != nullptr && root[0] != '\0' ? root : "/tmp/vantorel-macos-root";
    return made;
  }();
  return *state;
}

// Where a well-known folder lies below the root, or null when the stand-in does not know it.
const char* RelativeFolderPath(FSVolumeRefNum domain, OSType folderType) {
  if (domain == kLocalDomain && folderType == kSharedUserDataFolderType) return "Users/Shared";
  return nullptr;
}

struct FolderRefContents {
  UInt32 tag;
  UInt32 index;
};

}  // namespace

extern "C" {

OSErr FSFindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder,
                   FSRef* foundRef) {
  if (foundRef == nullptr) return paramErr;
  const char* relative = RelativeFolderPath(vRefNum, folderType);
  if (relative == nullptr) return fnfErr;
  FolderState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  const std::string path = state.root + "/" + relative;
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    if (!createFolder) return fnfErr;
    std::filesystem::create_directories(path, error);
    if (!std::filesystem::is_directory(path, error)) return dirNFErr;
  }
  UInt32 index = 0;
  while (index < state.paths.size() && state.paths[index] != path) ++index;
  if (index == state.paths.size()) state.paths.push_back(path);
  FSRef ref = {};
  const FolderRefContents contents = {kFolderRefTag, index};
  std::memcpy(ref.hidden, &contents, sizeof(contents));
  *foundRef = ref;
  return noErr;
}

OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 pathBufferSize) {
  if (ref == nullptr || path == nullptr) return paramErr;
  FolderRefContents contents;
  std::memcpy(&contents, ref->hidden, sizeof(contents));
  FolderState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (contents.tag != kFolderRefTag || contents.index >= state.paths.size()) return paramErr;
  const std::string& found = state.paths[contents.index];
  if (found.size() + 1 > pathBufferSize) return paramErr;
  std::memcpy(path, found.c_str(), found.size() + 1);
  return noErr;
}

void MacStandIn_SetFolderRoot(const char* path) {
  FolderState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.root = path == nullptr ? "" : path;
}

}  // extern "C"

// File URLs over POSIX paths.
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#include <cstring>

#include "CFStringObject.h"
#include "CFURLObject.h"

// Makes immutable-in-use URL objects from POSIX paths and hands the path back as a string or as
// bytes. Creation strips trailing slashes and keeps the directory flag beside the path, so the
// flag, not the spelling, says what is a directory. The C calls turn a reference into the object
// through AsURL first and answer null or false when that fails.
struct __CFURL : cf_standin::Object {
  __CFURL(std::string file_path, bool directory)
      : cf_standin::Object(cf_standin::kURLTypeID),
        path(std::move(file_path)),
        is_directory(directory) {}
  bool Equals(const cf_standin::Object& other) const override {
    const auto& url = static_cast<const __CFURL&>(other);
    return path == url.path && is_directory == url.is_directory;
  }
  // Hashes the path alone. Equal URLs have equal paths, so they hash alike; a file and a directory
  // of one path collide and Equals tells them apart.
  CFHashCode Hash() const override {
    return static_cast<CFHashCode>(std::hash<std::string>()(path));
  }
  std::string Describe() const override {
    return "file://" + path + (is_directory && path != "/" ? "/" : "");
  }

  std::string path;  // UTF-8, no trailing slash except for the root
  bool is_directory;
};

namespace {

const __CFURL* AsURL(CFURLRef ref) {
  return cf_standin::As<const __CFURL>(ref, cf_standin::kURLTypeID);
}

// Stops at one character, so "/a//" becomes "/a", "///" becomes "/", and an empty path stays
// empty.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

namespace cf_standin {

CFURLRef NewFileURL(CFAllocatorRef allocator, const std::string& path, bool is_directory) {
  if (!CreationAllowed(allocator)) return nullptr;
  return Adopt(new __CFURL(WithoutTrailingSlashes(path), is_directory));
}

}  // namespace cf_standin

extern "C" {

CFTypeID CFURLGetTypeID(void) { return cf_standin::kURLTypeID; }

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory) {
  if (pathStyle != kCFURLPOSIXPathStyle || cf_standin::AsString(filePath) == nullptr)
    return nullptr;
  return cf_standin::NewFileURL(allocator, cf_standin::ToUTF8(filePath), isDirectory != 0);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle) {
  const __CFURL* url = AsURL(anURL);
  if (url == nullptr || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  return cf_standin::NewStringFromUTF8(kCFAllocatorDefault, url->path);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef anURL, Boolean, UInt8* buffer,
                                         CFIndex maxBufLen) {
  const __CFURL* url = AsURL(anURL);
  // The terminating zero needs room too: "/tmp" has 4 bytes and is refused unless maxBufLen is at
  // least 5.
  if (url == nullptr || buffer == nullptr || static_cast<CFIndex>(url->path.size()) >= maxBufLen) {
    return false;
  }
  std::memcpy(buffer, url->path.c_str(), url->path.size() + 1);
  return true;
}

Boolean CFURLHasDirectoryPath(CFURLRef anURL) {
  const __CFURL* url = AsURL(anURL);
  return url != nullptr && url->is_directory;
}

}  // extern "C"

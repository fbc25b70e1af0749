// Files for a write that must neither block nor clobber anything: a new file made under a name
// nothing else has, and whether an existing file may be written. The calls differ per platform.
// Paths are narrow text as fopen takes it: UTF-8 natively and on macOS, the ANSI code page on
// Windows. Main thread.
#pragma once

#include <cstdio>

namespace platform_files {

// Makes the file at path and opens it for binary writing; null when anything at all is there
// already (a file, a folder, a pipe, a link) or it cannot be made. A name already taken is never
// opened, so the call cannot wait on a pipe or write through a link.
std::FILE* CreateNewFile(const char* path);

// Whether this process may write the existing file at path: its permissions (on Windows, its
// read-only attribute) allow it.
bool MayWriteFile(const char* path);

}  // namespace platform_files

// The file calls whose form differs per platform, for a write that must neither block nor clobber
// anything and the read beside it: the path that a program's narrow text names, a file opened to
// read, a new file made under a name nothing else has, and whether an existing file may be
// written. Main thread.
#pragma once

#include <cstdio>
#include <filesystem>

namespace platform_files {

// The path that text names, read as this platform's file dialogs and narrow file calls give it:
// UTF-8 natively and on macOS, the ANSI code page on Windows. Every file call on a path goes
// through it, std::filesystem's too: on Windows that library reads a narrow path byte by byte as
// Latin-1, which names another file wherever the code page differs.
std::filesystem::path PathFromText(const char* text);

// Opens the file at path for binary reading; null when it cannot be opened.
std::FILE* OpenFileToRead(const std::filesystem::path& path);

// Makes the file at path and opens it for binary writing; null when anything at all is there
// already (a file, a folder, a pipe, a link) or it cannot be made. A name already taken is never
// opened, so the call cannot wait on a pipe or write through a link.
std::FILE* CreateNewFile(const std::filesystem::path& path);

// Whether this process may write the existing file at path: its permissions (on Windows, its
// read-only attribute) allow it.
bool MayWriteFile(const std::filesystem::path& path);

}  // namespace platform_files

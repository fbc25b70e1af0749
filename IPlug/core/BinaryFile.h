// Whole-file reads and writes in binary mode: the bytes on disk are exactly the bytes in memory,
// with no line-end translation on any platform.
#pragma once

#include "ByteChunk.h"

// Files larger than this are not read unless a caller asks for more: program and bank files of
// any plug-in stay far below it, and a path to something huge must not take the memory.
constexpr int kMaxBinaryFileBytes = 64 * 1024 * 1024;

// Replaces the contents of chunk with every byte of the regular file at path. False (chunk
// emptied) when the path is null or empty, names no regular file (a folder, or a pipe that would
// block), the file holds more than maxBytes, or it cannot be opened, sized or read whole.
// Main thread.
bool ReadBinaryFile(const char* path, ByteChunk* chunk, int maxBytes = kMaxBinaryFileBytes);

// Creates or empties the file at path and writes size bytes of data to it. False when the path
// is null or empty, or the file cannot be created or written and closed whole. Main thread.
bool WriteBinaryFile(const char* path, const void* data, int size);

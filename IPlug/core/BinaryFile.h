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

// Makes the file at path hold the size bytes of data. The bytes go into a new file beside it,
// which takes the place of the old one only once every byte is written and the file closed, so a
// write that fails part way leaves the old file as it was. Only a new path or an existing regular
// file that may be written is written (a link's file, keeping the link; a replaced file's
// permissions stay); nothing else is ever opened, so a pipe or a device neither blocks the call
// nor takes the bytes. False when the path is null or empty, names anything else, or the bytes
// cannot be written whole. Main thread.
bool WriteBinaryFile(const char* path, const void* data, int size);

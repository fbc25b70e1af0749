// Whole-file reads and writes in binary mode: the bytes on disk are exactly the bytes in memory,
// with no line-end translation on any platform.
#pragma once

#include "ByteChunk.h"

// Replaces the contents of chunk with every byte of the file at path. False (chunk emptied) when
// the path is null or empty, or the file cannot be opened, sized or read whole. Main thread.
bool ReadBinaryFile(const char* path, ByteChunk* chunk);

// Creates or empties the file at path and writes size bytes of data to it. False when the path
// is null or empty, or the file cannot be created or written and closed whole. Main thread.
bool WriteBinaryFile(const char* path, const void* data, int size);

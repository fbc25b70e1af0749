// Big-endian 32-bit fields in a ByteChunk, as program and bank files store them: integers,
// four-character codes and IEEE-754 singles, most significant byte first on every target.
#pragma once

#include <cstdint>

#include "ByteChunk.h"

// Appends fields one after another. After the first append that runs out of memory the writer
// stays failed and appends nothing more. Main thread.
class BigEndianWriter {
 public:
  explicit BigEndianWriter(ByteChunk* chunk) : Chunk(chunk) {}

  void PutInt(int32_t value);
  void PutFloat(float value);  // the single's bits, as PutInt stores them
  // Raw bytes in their order (texts, nested chunks); count must not be negative.
  void PutBytes(const void* data, int count);
  void PutZeros(int count);
  bool Ok() const { return Succeeded; }

 private:
  ByteChunk* Chunk;
  bool Succeeded = true;
};

// Reads fields one after another from a start position. A field that does not lie wholly inside
// the chunk reads as 0 (raw bytes as zeros), and so does every field after it; Ok() then stays
// false, so a caller can refuse data shorter than the fields it claims. Any thread.
class BigEndianReader {
 public:
  BigEndianReader(const ByteChunk& chunk, int pos) : Chunk(chunk), Pos(pos) {}

  int32_t GetInt();
  float GetFloat();
  void GetBytes(void* dest, int count);
  void Skip(int count);
  bool Ok() const { return Pos >= 0; }
  // Position of the next field, -1 after a field that did not fit.
  int GetPos() const { return Pos; }
  // Bytes from the next field to the end of the chunk, 0 after a field that did not fit.
  int Remaining() const { return Pos >= 0 ? Chunk.GetSize() - Pos : 0; }

 private:
  const ByteChunk& Chunk;
  int Pos;
};

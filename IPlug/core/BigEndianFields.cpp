#include "BigEndianFields.h"

#include <cstring>

static_assert(sizeof(float) == 4, "singles are stored as four bytes");

void BigEndianWriter::PutInt(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
      static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
  PutBytes(bytes, 4);
}

void BigEndianWriter::PutFloat(float value) {
  int32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  PutInt(bits);
}

void BigEndianWriter::PutBytes(const void* data, int count) {
  if (!Succeeded) return;
  const int before = Chunk->GetSize();
  Succeeded = count >= 0 && Chunk->AppendBytes(data, count) == before + count;
}

void BigEndianWriter::PutZeros(int count) {
  if (!Succeeded) return;
  const int before = Chunk->GetSize();
  Succeeded = count >= 0 && count <= 0x7fffffff - before &&
              Chunk->SetSize(before + count) == before + count;
  if (Succeeded && count > 0)
    std::memset(Chunk->GetData() + before, 0, static_cast<std::size_t>(count));
}

int32_t BigEndianReader::GetInt() {
  unsigned char bytes[4];
  GetBytes(bytes, 4);
  const uint32_t bits = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                        (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
  return static_cast<int32_t>(bits);
}

float BigEndianReader::GetFloat() {
  const int32_t bits = GetInt();
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

void BigEndianReader::GetBytes(void* dest, int count) {
  if (Pos >= 0) Pos = Chunk.ReadBytes(dest, count, Pos);
  if (Pos < 0 && count > 0) std::memset(dest, 0, static_cast<std::size_t>(count));
}

void BigEndianReader::Skip(int count) {
  if (Pos >= 0 && (count < 0 || count > Chunk.GetSize() - Pos)) Pos = -1;
  if (Pos >= 0) Pos += count;
}

#include "ByteChunk.h"

#include <cstdint>

#include "WDL_String.h"

int ByteChunk::AppendBytes(const void* data, int count) {
  Bytes.Add(static_cast<const unsigned char*>(data), count);
  return GetSize();
}

int ByteChunk::AppendString(const char* text) {
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  const int32_t stored = length;
  const int oldSize = GetSize();
  // Length and characters grow the chunk together or not at all.
  if (!Bytes.Resize(oldSize + static_cast<int>(sizeof(stored)) + length)) return oldSize;
  std::memcpy(Bytes.Get() + oldSize, &stored, sizeof(stored));
  if (length > 0) std::memcpy(Bytes.Get() + oldSize + sizeof(stored), text, length);
  return GetSize();
}

int ByteChunk::AppendString(const WDL_String& text) { return AppendString(text.Get()); }

int ByteChunk::AppendChunk(const ByteChunk* other) {
  if (other == this) {
    // Appending to itself: the source would move while the chunk grows.
    const int size = GetSize();
    if (size > 0 && Bytes.Resize(size * 2)) std::memcpy(Bytes.Get() + size, Bytes.Get(), size);
    return GetSize();
  }
  return AppendBytes(other->GetData(), other->GetSize());
}

int ByteChunk::ReadBytes(void* dest, int count, int pos) const {
  if (pos < 0 || count < 0 || count > GetSize() - pos) return -1;
  if (count > 0) std::memcpy(dest, Bytes.Get() + pos, static_cast<std::size_t>(count));
  return pos + count;
}

int ByteChunk::ReadString(WDL_String* text, int pos) const {
  int32_t length = 0;
  pos = ReadValue(&length, pos);
  if (pos < 0) return -1;
  if (length < 0 || length > GetSize() - pos) return -1;
  if (length > 0) text->Set(reinterpret_cast<const char*>(Bytes.Get() + pos), length);
  return pos + length;
}

int ByteChunk::SetSize(int size) {
  Bytes.Resize(size);
  return GetSize();
}

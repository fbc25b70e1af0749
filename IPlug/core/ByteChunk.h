// Growable byte buffer for state: values are appended as their raw bytes in host byte order
// (little-endian on every target) and read back from explicit positions. Appends that cannot get
// memory append nothing, so callers see the failure in the returned size.
#pragma once

#include <cstring>

#include "WDL_HeapBuf.h"

class WDL_String;

class ByteChunk {
 public:
  // Appends the bytes of a fixed-size value; returns the new size. Main thread.
  template <class T>
  int AppendValue(const T& value) {
    return AppendBytes(&value, static_cast<int>(sizeof(T)));
  }
  // Appends count bytes from data; returns the new size.
  int AppendBytes(const void* data, int count);
  // Appends a 32-bit length (strlen) and the characters without terminator; returns the new
  // size. Null counts as empty.
  int AppendString(const char* text);
  int AppendString(const WDL_String& text);
  // Appends every byte of other; returns the new size.
  int AppendChunk(const ByteChunk* other);

  // Reads a value at pos; returns the position after it, or -1 (value untouched) when it does
  // not lie wholly inside the chunk. Any thread.
  template <class T>
  int ReadValue(T* value, int pos) const {
    return ReadBytes(value, static_cast<int>(sizeof(T)), pos);
  }
  // Reads count raw bytes at pos into dest; position after them, or -1.
  int ReadBytes(void* dest, int count, int pos) const;
  // Reads a string written by AppendString; the text stops at its first zero byte. Returns the
  // position after it, or -1 when the length is negative or the text runs past the chunk (text
  // then untouched). A length of 0 leaves text untouched.
  int ReadString(WDL_String* text, int pos) const;

  // Empties the chunk (its memory is kept).
  void RemoveAll() { Bytes.Resize(0); }
  int GetSize() const { return Bytes.GetSize(); }
  // Sets the size (new bytes undefined); returns the new size.
  int SetSize(int size);
  // First byte, null when empty.
  unsigned char* GetData() const { return GetSize() ? Bytes.Get() : nullptr; }

 private:
  WDL_TypedBuf<unsigned char> Bytes;
};

// Growable byte buffer and its typed form. Growth never throws: a resize that cannot get memory
// answers null and leaves size and contents as they were.
#pragma once

#include <cstring>

// A resizable block of bytes; capacity grows geometrically so repeated appends are amortised.
class WDL_HeapBuf {
 public:
  WDL_HeapBuf() = default;
  WDL_HeapBuf(const WDL_HeapBuf&) = delete;
  WDL_HeapBuf& operator=(const WDL_HeapBuf&) = delete;
  ~WDL_HeapBuf();

  // First byte, null while nothing was ever allocated. Any thread.
  void* Get() const { return m_data; }
  // Size in bytes. Any thread.
  int GetSize() const { return m_size; }
  // Sets the size in bytes (new bytes undefined); shrinking keeps the memory. False, with the
  // size unchanged, when newSize is negative or memory runs out. Main thread.
  bool Resize(int newSize);
  // Makes sure newSize bytes fit without a later allocation; false when memory runs out.
  bool Reserve(int newSize);

 private:
  char* m_data = nullptr;
  int m_size = 0;
  int m_capacity = 0;
};

// A resizable array of trivially copyable T, counted in elements.
template <class T>
class WDL_TypedBuf {
 public:
  // First element, null while nothing was ever allocated. Any thread.
  T* Get() const { return static_cast<T*>(m_buf.Get()); }
  // Number of elements. Any thread.
  int GetSize() const { return m_buf.GetSize() / static_cast<int>(sizeof(T)); }
  // Sets the number of elements (new ones undefined); false when it cannot (size unchanged).
  bool Resize(int count) {
    return count >= 0 && count <= kMaxCount && m_buf.Resize(count * static_cast<int>(sizeof(T)));
  }
  // Makes room for count elements without changing the size; false when memory runs out.
  bool Reserve(int count) {
    return count >= 0 && count <= kMaxCount && m_buf.Reserve(count * static_cast<int>(sizeof(T)));
  }
  // Appends count elements copied from data; false when it cannot (nothing appended).
  bool Add(const T* data, int count) {
    const int oldCount = GetSize();
    if (count < 0 || count > kMaxCount - oldCount || !Resize(oldCount + count)) return false;
    if (count > 0 && data) std::memcpy(Get() + oldCount, data, sizeof(T) * count);
    return true;
  }
  // Appends one element; false when memory runs out.
  bool Add(const T& value) { return Add(&value, 1); }

 private:
  static constexpr int kMaxCount = 0x7fffffff / static_cast<int>(sizeof(T));
  WDL_HeapBuf m_buf;
};

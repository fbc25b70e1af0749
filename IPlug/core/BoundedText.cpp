#include "BoundedText.h"

#include <cstring>

void CopyBounded(char* dest, const char* src, int destSize) {
  if (!dest || destSize <= 0) return;
  int length = 0;
  if (src) {
    while (length < destSize - 1 && src[length]) ++length;
    std::memcpy(dest, src, static_cast<std::size_t>(length));
  }
  dest[length] = 0;
}

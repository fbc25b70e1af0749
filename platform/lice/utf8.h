// Reading UTF-8 text one code point at a time.
#pragma once

namespace lice_internal {

// Decodes the code point at *p (never reading at or past end) and advances *p past it. A byte
// that does not start a valid sequence stands for itself (as Latin-1), so no text is lost.
char32_t NextCodePoint(const char** p, const char* end);

}  // namespace lice_internal

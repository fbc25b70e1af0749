// The libpng part of PNG loading, kept apart because it runs under libpng's setjmp/longjmp error
// handling: nothing with a destructor may live in the frames that a longjmp crosses.
#pragma once

#include <cstddef>

namespace lice_internal {

// A decoded image: width x height pixels of 4 bytes R, G, B, A, rows packed. The pixel memory is
// from malloc and belongs to the caller (free it with std::free).
struct DecodedPng {
  unsigned char* rgba;
  unsigned width;
  unsigned height;
};

// Largest width and height accepted, and largest pixel count (64 MiB of RGBA, about four times
// the largest editor bitmap): larger images are refused before any pixel memory is taken, so a
// few bytes of header cannot make the loader ask for gigabytes.
constexpr unsigned kMaxPngSide = 16384;
constexpr unsigned long long kMaxPngPixels = 4096ULL * 4096ULL;

// Decodes size bytes at data. Returns false (with nothing to free) when the data is not a
// complete, valid PNG.
bool DecodePng(const unsigned char* data, size_t size, DecodedPng* out);

}  // namespace lice_internal

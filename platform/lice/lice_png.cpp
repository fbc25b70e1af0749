/*
 * Loads a PNG from a file or from memory into a bitmap. A file is read whole and then takes the
 * memory path, which decodes to RGBA bytes and repacks them into pixels. The file buffer and the
 * decoded bytes are freed here, while a bitmap made because bmp was null passes to the caller.
 */
#include "lice_png.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "lice_bitmap.h"
#include "png_decoder.h"

namespace {

// Largest PNG file read: well above any editor bitmap.
constexpr long kMaxPngFileBytes = 64L * 1024 * 1024;

// The whole file in memory from malloc (the caller frees it), or null.
unsigned char* ReadWholeFile(const char* path, long* size) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  unsigned char* bytes = nullptr;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  *size = ok ? std::ftell(file) : -1;
  // An empty file and ftell's failure value of -1 both fail the size test, and the upper limit
  // keeps the size within an int for LICE_LoadPNG.
  ok = ok && *size > 0 && *size <= kMaxPngFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) bytes = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(*size)));
  if (bytes &&
      std::fread(bytes, 1, static_cast<size_t>(*size), file) != static_cast<size_t>(*size)) {
    std::free(bytes);
    bytes = nullptr;
  }
  std::fclose(file);
  return bytes;
}

// Moves decoded RGBA bytes into a bitmap in its pixel order.
LICE_IBitmap* FillBitmap(const lice_internal::DecodedPng& image, LICE_IBitmap* bmp) {
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  LICE_IBitmap* target = bmp ? bmp : new (std::nothrow) LICE_MemBitmap(w, h);
  if (!target) return nullptr;
  if (bmp) bmp->resize(w, h);
  if (!target->getBits() || target->getWidth() != w || target->getHeight() != h) {
    // Only a bitmap made here is deleted; one passed in stays with its caller, though it may
    // already have been resized.
    if (!bmp) delete target;
    return nullptr;
  }
  const unsigned char* in = image.rgba;
  for (int y = 0; y < h; ++y) {
    LICE_pixel* row = target->getBits() + static_cast<long long>(y) * target->getRowSpan();
    for (int x = 0; x < w; ++x, in += 4) row[x] = LICE_RGBA(in[0], in[1], in[2], in[3]);
  }
  return target;
}

}  // namespace

// The bitmap passed in is not touched before decoding succeeds, so data that cannot be decoded
// leaves its old pixels in place.
LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, int length, LICE_IBitmap* bmp) {
  if (!data || length <= 0) return nullptr;
  lice_internal::DecodedPng image;
  if (!lice_internal::DecodePng(static_cast<const unsigned char*>(data),
                                static_cast<size_t>(length), &image)) {
    return nullptr;
  }
  LICE_IBitmap* result = FillBitmap(image, bmp);
  std::free(image.rgba);
  return result;
}

LICE_IBitmap* LICE_LoadPNG(const char* path, LICE_IBitmap* bmp) {
  if (!path) return nullptr;
  long size = 0;
  unsigned char* bytes = ReadWholeFile(path, &size);
  if (!bytes) return nullptr;
  LICE_IBitmap* result = LICE_LoadPNGFromMemory(bytes, static_cast<int>(size), bmp);
  std::free(bytes);
  return result;
}

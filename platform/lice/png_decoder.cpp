// libpng reports errors by longjmp back to the setjmp in DecodeInto. Every resource is therefore
// held in a plain struct owned by the caller, never in a local with a destructor, and locals
// changed after setjmp are not relied on afterwards. Error and warning messages are dropped: a
// bad file is an ordinary outcome here, not something to print.
#include "png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace lice_internal {
namespace {

struct MemoryReader {
  const unsigned char* data;
  size_t size;
  size_t position;
};

// Everything that must be released whether decoding succeeds or fails.
struct DecodeState {
  png_structp png;
  png_infop info;
  png_bytep* rows;
  unsigned char* pixels;
  MemoryReader reader;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  MemoryReader* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->position) png_error(png, "truncated");
  std::memcpy(out, reader->data + reader->position, length);
  reader->position += length;
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Asks libpng to turn any input format into 8-bit RGBA.
void RequestRgba8(png_structp png, png_infop info) {
  const png_byte colourType = png_get_color_type(png, info);
  const png_byte bitDepth = png_get_bit_depth(png, info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) {
#ifdef PNG_READ_SCALE_16_TO_8_SUPPORTED
    png_set_scale_16(png);
#else
    png_set_strip_16(png);
#endif
  }
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Runs libpng over the state's reader; true when the whole image and the end of the file were
// read. On false the state may hold partially made resources for the caller to release.
bool DecodeInto(DecodeState* st, DecodedPng* out) {
  if (setjmp(png_jmpbuf(st->png))) return false;
  png_set_read_fn(st->png, &st->reader, ReadFromMemory);
  png_set_user_limits(st->png, kMaxPngSide, kMaxPngSide);
  png_read_info(st->png, st->info);
  const png_uint_32 width = png_get_image_width(st->png, st->info);
  const png_uint_32 height = png_get_image_height(st->png, st->info);
  if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide) return false;
  if (static_cast<unsigned long long>(width) * height > kMaxPngPixels) return false;
  RequestRgba8(st->png, st->info);
  if (png_get_rowbytes(st->png, st->info) != static_cast<png_size_t>(width) * 4) return false;
  st->pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * height * 4));
  st->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!st->pixels || !st->rows) return false;
  for (png_uint_32 y = 0; y < height; ++y)
    st->rows[y] = st->pixels + static_cast<size_t>(y) * width * 4;
  png_read_image(st->png, st->rows);
  png_read_end(st->png, nullptr);
  out->width = width;
  out->height = height;
  return true;
}

}  // namespace

bool DecodePng(const unsigned char* data, size_t size, DecodedPng* out) {
  out->rgba = nullptr;
  out->width = out->height = 0;
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  DecodeState st = {nullptr, nullptr, nullptr, nullptr, {data, size, 0}};
  st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!st.png) return false;
  st.info = png_create_info_struct(st.png);
  const bool ok = st.info && DecodeInto(&st, out);
  png_destroy_read_struct(&st.png, st.info ? &st.info : nullptr, nullptr);
  std::free(st.rows);
  if (!ok) {
    std::free(st.pixels);
    out->width = out->height = 0;
    return false;
  }
  out->rgba = st.pixels;
  return true;
}

}  // namespace lice_internal

// libpng reports write errors by longjmp, so the encoder is written in plain C style: the frame
// that calls setjmp holds nothing with a destructor, and its output buffer is a malloc'd block.
#include "png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace lice_testing {
namespace {

// The file encoded so far: size bytes used of capacity allocated. EncodePng frees data after
// success and failure alike.
struct OutBuffer {
  unsigned char* data;
  size_t size;
  size_t capacity;
};

void WriteToBuffer(png_structp png, png_bytep in, png_size_t length) {
  OutBuffer* out = static_cast<OutBuffer*>(png_get_io_ptr(png));
  if (out->size + length > out->capacity) {
    // Doubling what is needed keeps reallocations few: 8 bytes held and 25 arriving give a
    // capacity of 66.
    const size_t capacity = (out->size + length) * 2;
    unsigned char* grown = static_cast<unsigned char*>(std::realloc(out->data, capacity));
    // png_error does not return but jumps to the setjmp in WriteInto. A failed realloc leaves the
    // old block in out->data, where EncodePng can still free it.
    if (!grown) png_error(png, "out of memory");
    out->data = grown;
    out->capacity = capacity;
  }
  std::memcpy(out->data + out->size, in, length);
  out->size += length;
}

// Given to libpng in place of its default flush, which works on a stdio FILE.
void FlushNothing(png_structp) {}

// Lives on the heap so that its pointers stay valid for cleanup after a longjmp.
struct WriteState {
  png_structp png;
  png_infop info;
  png_bytep* rows;
  png_color palette[256];
};

void SetTransparency(WriteState* st, const PngImage* image) {
  if (!image->paletteAlpha.empty()) {
    png_set_tRNS(st->png, st->info, image->paletteAlpha.data(),
                 static_cast<int>(image->paletteAlpha.size()), nullptr);
  }
  if (image->hasTransparentColour) {
    png_color_16 key = {};
    // Grey and RGB values are both filled in; libpng writes the ones that fit the colour type.
    key.gray = image->transparentGrey;
    key.red = image->transparentRgb[0];
    key.green = image->transparentRgb[1];
    key.blue = image->transparentRgb[2];
    png_set_tRNS(st->png, st->info, nullptr, 0, &key);
  }
}

bool WriteInto(WriteState* st, const PngImage* image, OutBuffer* out) {
  // An error raised by the libpng calls below returns here with a non-zero value and becomes a
  // false result.
  if (setjmp(png_jmpbuf(st->png))) return false;
  png_set_write_fn(st->png, out, WriteToBuffer, FlushNothing);
  png_set_IHDR(st->png, st->info, image->width, image->height, image->bitDepth, image->colourType,
               image->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const int count = static_cast<int>(image->palette.size() / 3);
  // st->palette has 256 entries, so a longer palette is left out. Leftover bytes that make no full
  // triple are dropped by the division.
  if (count > 0 && count <= 256) {
    for (int i = 0; i < count; ++i) {
      st->palette[i].red = image->palette[3 * i];
      st->palette[i].green = image->palette[3 * i + 1];
      st->palette[i].blue = image->palette[3 * i + 2];
    }
    png_set_PLTE(st->png, st->info, st->palette, count);
  }
  SetTransparency(st, image);
  // Writes the header chunks from what has been set so far, so the palette and transparency must
  // come first.
  png_write_info(st->png, st->info);
  png_write_image(st->png, st->rows);
  png_write_end(st->png, st->info);
  return true;
}

}  // namespace

std::vector<unsigned char> EncodePng(const PngImage& image) {
  // Height is tested before it divides. With 3 rows, 12 bytes give 4 per row, while 13 bytes do
  // not divide and give an empty result.
  if (image.height <= 0 || image.rows.size() % image.height != 0) return {};
  const size_t rowBytes = image.rows.size() / image.height;
  OutBuffer out = {nullptr, 0, 0};
  WriteState* st = static_cast<WriteState*>(std::calloc(1, sizeof(WriteState)));
  bool ok = st != nullptr;
  if (ok) {
    st->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    st->info = st->png ? png_create_info_struct(st->png) : nullptr;
    st->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * image.height));
    ok = st->png && st->info && st->rows;
  }
  if (ok) {
    for (int y = 0; y < image.height; ++y) {
      st->rows[y] = const_cast<png_bytep>(image.rows.data() + rowBytes * y);
    }
    ok = WriteInto(st, &image, &out);
  }
  if (st) {
    // Accepts null pointers in the state, so a partly built one is released too.
    png_destroy_write_struct(&st->png, &st->info);
    std::free(st->rows);
    std::free(st);
  }
  std::vector<unsigned char> file;
  // After an error the buffer may hold part of a file, which is not returned.
  if (ok) file.assign(out.data, out.data + out.size);
  std::free(out.data);
  return file;
}

void FixChunkCrc(std::vector<unsigned char>* file, size_t dataOffset, size_t length) {
  // The CRC covers the 4-byte chunk type before the data and the data itself.
  const unsigned long crc = crc32(0L, file->data() + dataOffset - 4, static_cast<uInt>(length + 4));
  // The CRC follows the data directly, most significant byte first. The vector must already hold
  // those four bytes, and dataOffset must be at least 4.
  unsigned char* out = file->data() + dataOffset + length;
  out[0] = static_cast<unsigned char>(crc >> 24);
  out[1] = static_cast<unsigned char>(crc >> 16);
  out[2] = static_cast<unsigned char>(crc >> 8);
  out[3] = static_cast<unsigned char>(crc);
}

}  // namespace lice_testing

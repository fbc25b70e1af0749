// The system bitmap of the native build: unpadded memory rows and no device context, so that the
// editor's draw surface has the row span the Windows DIB section has (its width).
#include "lice_bitmap.h"
#include "pixel_buffer.h"

LICE_SysBitmap::LICE_SysBitmap(int width, int height) { resize(width, height); }

LICE_SysBitmap::~LICE_SysBitmap() { lice_internal::FreePixels(pixels_); }

bool LICE_SysBitmap::resize(int width, int height) {
  if (width <= 0 || height <= 0) width = height = 0;
  if (width == width_ && height == height_) return false;
  lice_internal::FreePixels(pixels_);
  pixels_ = nullptr;
  width_ = height_ = 0;
  if (width == 0) return true;
  pixels_ = lice_internal::AllocatePixels(width, height);
  if (pixels_) {
    width_ = width;
    height_ = height;
  }
  return true;
}

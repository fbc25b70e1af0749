/*
 * Keeps one pixel block per bitmap, which resize replaces when the size changes and the destructor
 * frees; the size stays 0 by 0 until an allocation succeeds.
 */
#include "lice_bitmap.h"
#include "pixel_buffer.h"

LICE_MemBitmap::LICE_MemBitmap(int width, int height, unsigned int lineAlign)
    : lineAlign_(lineAlign > 0 && lineAlign <= 64 ? lineAlign : 1) {
  resize(width, height);
}

LICE_MemBitmap::~LICE_MemBitmap() { lice_internal::FreePixels(pixels_); }

bool LICE_MemBitmap::resize(int width, int height) {
  if (width <= 0 || height <= 0) width = height = 0;
  if (width == width_ && height == height_) return false;
  lice_internal::FreePixels(pixels_);
  pixels_ = nullptr;
  width_ = height_ = rowSpan_ = 0;
  if (width == 0) return true;
  // Rounds the width up to a multiple of lineAlign_: 5 with 4 gives (5 + 3) / 4 * 4 = 8.
  const long long padded =
      (static_cast<long long>(width) + lineAlign_ - 1) / lineAlign_ * lineAlign_;
  if (padded > lice_internal::kMaxBitmapSide) return true;
  pixels_ = lice_internal::AllocatePixels(static_cast<int>(padded), height);
  if (pixels_) {
    width_ = width;
    height_ = height;
    rowSpan_ = static_cast<int>(padded);
  }
  return true;
}

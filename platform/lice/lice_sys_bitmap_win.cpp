// The system bitmap of the windows build: a top-down 32-bit DIB section selected into a memory
// device context of its own, so that the editor window copies it to the screen with one BitBlt.
// Its row span is its width, as a DIB section's rows of 32-bit pixels are never padded.
#include "lice_bitmap.h"

LICE_SysBitmap::LICE_SysBitmap(int width, int height) {
  dc_ = CreateCompatibleDC(nullptr);
  resize(width, height);
}

LICE_SysBitmap::~LICE_SysBitmap() {
  if (dc_ && firstBitmap_) SelectObject(dc_, firstBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  if (dc_) DeleteDC(dc_);
}

bool LICE_SysBitmap::resize(int width, int height) {
  if (width <= 0 || height <= 0) width = height = 0;
  if (width == width_ && height == height_) return false;
  if (bitmap_) {
    SelectObject(dc_, firstBitmap_);
    DeleteObject(bitmap_);
  }
  bitmap_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
  if (width == 0 || !dc_) return true;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: the top row first, as every bitmap here
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_ || !bits) {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    return true;
  }
  HGDIOBJ previous = SelectObject(dc_, bitmap_);
  if (!firstBitmap_) firstBitmap_ = previous;
  pixels_ = static_cast<LICE_pixel*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

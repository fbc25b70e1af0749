// Bitmaps of 32-bit pixels: the interface every drawing call takes, a plain memory bitmap and the
// system bitmap that an editor window copies to the screen.
#pragma once

#include "gdi_fonts.h"
#include "lice_pixel.h"

// A rectangle of pixels stored row after row, top row first. // any thread, one at a time
class LICE_IBitmap {
 public:
  virtual ~LICE_IBitmap() {}
  // First pixel of the top row; null when the bitmap has no pixels.
  virtual LICE_pixel* getBits() = 0;
  // Size in pixels.
  virtual int getWidth() = 0;
  virtual int getHeight() = 0;
  // Distance from one row to the next, in pixels (at least the width).
  virtual int getRowSpan() = 0;
  // Whether rows are stored bottom row first; never true for the bitmaps of this layer.
  virtual bool isFlipped() { return false; }
  // Changes the size; the pixels become undefined. Returns whether the size changed. A size that
  // cannot be allocated leaves an empty bitmap (0 by 0).
  virtual bool resize(int width, int height) = 0;
  // Device context of a system bitmap where the platform has one, else null.
  virtual HDC getDC() { return nullptr; }
};

// A bitmap in ordinary memory; rows are padded to a multiple of lineAlign pixels.
class LICE_MemBitmap : public LICE_IBitmap {
 public:
  // Makes a bitmap of width by height pixels (0 by 0 when either is not positive). // any thread
  explicit LICE_MemBitmap(int width = 0, int height = 0, unsigned int lineAlign = 4);
  ~LICE_MemBitmap() override;
  LICE_MemBitmap(const LICE_MemBitmap&) = delete;
  LICE_MemBitmap& operator=(const LICE_MemBitmap&) = delete;

  LICE_pixel* getBits() override { return pixels_; }
  int getWidth() override { return width_; }
  int getHeight() override { return height_; }
  int getRowSpan() override { return rowSpan_; }
  bool resize(int width, int height) override;

 private:
  LICE_pixel* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int rowSpan_ = 0;
  unsigned int lineAlign_ = 1;
};

// The surface an editor draws into and its window copies to the screen. On Windows it is a DIB
// section with a device context; in the native build it is memory with no device context.
class LICE_SysBitmap : public LICE_IBitmap {
 public:
  // Makes a bitmap of width by height pixels (0 by 0 when either is not positive). // any thread
  explicit LICE_SysBitmap(int width = 0, int height = 0);
  ~LICE_SysBitmap() override;
  LICE_SysBitmap(const LICE_SysBitmap&) = delete;
  LICE_SysBitmap& operator=(const LICE_SysBitmap&) = delete;

  LICE_pixel* getBits() override { return pixels_; }
  int getWidth() override { return width_; }
  int getHeight() override { return height_; }
  int getRowSpan() override { return width_; }
  bool resize(int width, int height) override;
  HDC getDC() override { return dc_; }

 private:
  LICE_pixel* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  HDC dc_ = nullptr;
#ifdef _WIN32
  HBITMAP bitmap_ = nullptr;       // the DIB section selected into dc_
  HGDIOBJ firstBitmap_ = nullptr;  // what dc_ held before, put back before dc_ is deleted
#endif
};

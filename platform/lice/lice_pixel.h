// 32-bit pixels of the imaging layer: channel order, channel macros and blit mode flags.
#pragma once

#include <cstdint>

// One pixel: four 8-bit channels, straight (not premultiplied) alpha.
typedef unsigned int LICE_pixel;
// One channel of a pixel.
typedef unsigned char LICE_pixel_chan;

// Byte positions of the channels inside a pixel, counted from the lowest byte. macOS keeps alpha
// lowest and blue highest (what its screen copy expects); Windows and the native build keep blue
// lowest and alpha highest (the layout of a 32-bit GDI DIB section). A build that must share the
// macOS layout off a Mac (the GNUstep editor) defines LICE_MACOS_PIXEL_ORDER for every target.
#if defined(__APPLE__) || defined(LICE_MACOS_PIXEL_ORDER)
#define LICE_PIXEL_A 0
#define LICE_PIXEL_R 1
#define LICE_PIXEL_G 2
#define LICE_PIXEL_B 3
#else
#define LICE_PIXEL_B 0
#define LICE_PIXEL_G 1
#define LICE_PIXEL_R 2
#define LICE_PIXEL_A 3
#endif

// Builds a pixel from channel values 0..255 (each masked to 8 bits).
#define LICE_RGBA(r, g, b, a)                        \
  ((((LICE_pixel)(r)&0xffu) << (8 * LICE_PIXEL_R)) | \
   (((LICE_pixel)(g)&0xffu) << (8 * LICE_PIXEL_G)) | \
   (((LICE_pixel)(b)&0xffu) << (8 * LICE_PIXEL_B)) | \
   (((LICE_pixel)(a)&0xffu) << (8 * LICE_PIXEL_A)))

#define LICE_GETR(v) ((((LICE_pixel)(v)) >> (8 * LICE_PIXEL_R)) & 0xffu)
#define LICE_GETG(v) ((((LICE_pixel)(v)) >> (8 * LICE_PIXEL_G)) & 0xffu)
#define LICE_GETB(v) ((((LICE_pixel)(v)) >> (8 * LICE_PIXEL_B)) & 0xffu)
#define LICE_GETA(v) ((((LICE_pixel)(v)) >> (8 * LICE_PIXEL_A)) & 0xffu)

// Blit mode: the low byte chooses how source and destination combine.
#define LICE_BLIT_MODE_MASK 0xff
#define LICE_BLIT_MODE_COPY 0
#define LICE_BLIT_MODE_ADD 1
#define LICE_BLIT_MODE_DODGE 2

// Blit mode: the second byte chooses the filter of scaled and rotated blits.
#define LICE_BLIT_FILTER_MASK 0xff00
#define LICE_BLIT_FILTER_NONE 0
#define LICE_BLIT_FILTER_BILINEAR 0x100

// Blit mode flag: the source alpha scales the weight of every pixel.
#define LICE_BLIT_USE_ALPHA 0x10000

// PNG decoding into bitmaps through libpng. Every input colour type and bit depth (palette, grey,
// grey with alpha, RGB, RGBA; 1 to 16 bits; tRNS transparency; interlaced or not) becomes 8-bit
// straight-alpha pixels. A file that is not a PNG, is corrupt or is truncated gives null, never a
// partial image. // any thread
#pragma once

#include "lice_bitmap.h"

// Decodes the PNG file at path. With bmp null the result is a new LICE_MemBitmap the caller
// owns; otherwise bmp is resized, filled and returned. Null on any failure (bmp, if given, is
// then left in an unspecified state but still owned by the caller).
LICE_IBitmap* LICE_LoadPNG(const char* path, LICE_IBitmap* bmp = nullptr);

// The same for a PNG held in memory (length bytes at data).
LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, int length, LICE_IBitmap* bmp = nullptr);

#ifdef _WIN32
// The same for the resource of type "PNG" with identifier resourceId in module (a module
// handle, or null for the program's own file); null when the module has no such resource.
LICE_IBitmap* LICE_LoadPNGFromResource(HINSTANCE module, const char* resourceId,
                                       LICE_IBitmap* bmp = nullptr);
#endif

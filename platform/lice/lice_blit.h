// Whole-bitmap copies, clears and unscaled blits. Every call clips to both bitmaps; null or empty
// bitmaps draw nothing. // any thread, one caller per destination bitmap
#pragma once

#include "lice_bitmap.h"

// Makes dest the size of src and copies every pixel unchanged.
void LICE_Copy(LICE_IBitmap* dest, LICE_IBitmap* src);

// Sets every pixel of dest to colour.
void LICE_Clear(LICE_IBitmap* dest, LICE_pixel colour);

// Sets each pixel p of the rectangle (x, y, w by h) to (p & mask) | orBits.
void LICE_ClearRect(LICE_IBitmap* dest, int x, int y, int w, int h, LICE_pixel mask = 0,
                    LICE_pixel orBits = 0);

// Blends the srcw by srch pixels of src at (srcx, srcy) onto dest at (dstx, dsty) with weight
// alpha (0..1) and a blit mode (LICE_BLIT_MODE_* | LICE_BLIT_USE_ALPHA; filters do not apply).
// The rectangle is clipped to src and to dest; dest and src may be the same bitmap.
void LICE_Blit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int srcx, int srcy,
               int srcw, int srch, float alpha, int mode);

// The same with the source rectangle as a RECT (right and bottom exclusive); null is all of src.
void LICE_Blit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, const RECT* srcRect,
               float alpha, int mode);

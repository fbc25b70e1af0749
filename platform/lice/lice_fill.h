// Pixel access and filled areas with straight edges. Colours are blended with weight alpha (0..1)
// and a blit mode (LICE_BLIT_MODE_* | LICE_BLIT_USE_ALPHA, the colour's own alpha being the
// source alpha); everything is clipped to the bitmap. Integer vertices name pixels, and a pixel
// on an edge is filled. // any thread, one caller per destination bitmap
#pragma once

#include "lice_bitmap.h"

// The pixel at (x, y), or 0 (transparent black) outside the bitmap.
LICE_pixel LICE_GetPixel(LICE_IBitmap* bm, int x, int y);

// Blends colour into the pixel at (x, y); outside the bitmap nothing happens.
void LICE_PutPixel(LICE_IBitmap* bm, int x, int y, LICE_pixel colour, float alpha, int mode);

// Fills the w by h rectangle whose top-left pixel is (x, y).
void LICE_FillRect(LICE_IBitmap* dest, int x, int y, int w, int h, LICE_pixel colour,
                   float alpha = 1.0f, int mode = 0);

// Fills the triangle with the three corners given, edges included.
void LICE_FillTriangle(LICE_IBitmap* dest, int x1, int y1, int x2, int y2, int x3, int y3,
                       LICE_pixel colour, float alpha = 1.0f, int mode = 0);

// Fills the convex polygon of npoints corners (xs[i], ys[i]), edges included; every pixel is
// blended once. Fewer than one point draws nothing.
void LICE_FillConvexPolygon(LICE_IBitmap* dest, const int* xs, const int* ys, int npoints,
                            LICE_pixel colour, float alpha = 1.0f, int mode = 0);

// Lines and curved outlines. Colours blend as for fills (weight alpha 0..1, a blit mode, the
// colour's alpha as source alpha); everything is clipped to the bitmap. Pixel (x, y) is the point
// (x, y): a circle about (5, 5) of radius 2 passes through pixel (3, 5). With aa the edges are
// antialiased by coverage, otherwise a pixel is either drawn or not. Every pixel is blended at
// most once per call. Angles are radians, 0 pointing up and growing clockwise.
// // any thread, one caller per destination bitmap
#pragma once

#include "lice_bitmap.h"

// The line from (x1, y1) to (x2, y2), both end pixels included.
void LICE_Line(LICE_IBitmap* dest, int x1, int y1, int x2, int y2, LICE_pixel colour,
               float alpha = 1.0f, int mode = 0, bool aa = true);

// The outline of the circle of radius r about (cx, cy), one pixel wide.
void LICE_Circle(LICE_IBitmap* dest, float cx, float cy, float r, LICE_pixel colour,
                 float alpha = 1.0f, int mode = 0, bool aa = true);

// The filled circle of radius r about (cx, cy): every pixel at most r away.
void LICE_FillCircle(LICE_IBitmap* dest, float cx, float cy, float r, LICE_pixel colour,
                     float alpha = 1.0f, int mode = 0, bool aa = true);

// The part of the circle outline from minAngle to maxAngle (a span of 2 pi or more is the whole
// circle; maxAngle below minAngle draws nothing).
void LICE_Arc(LICE_IBitmap* dest, float cx, float cy, float r, float minAngle, float maxAngle,
              LICE_pixel colour, float alpha = 1.0f, int mode = 0, bool aa = true);

// The outline of the w by h rectangle whose top-left pixel is (x, y) (so its last column is
// x + w - 1), with quarter-circle corners of cornerRadius (limited to fit).
void LICE_RoundRect(LICE_IBitmap* dest, float x, float y, float w, float h, int cornerRadius,
                    LICE_pixel colour, float alpha = 1.0f, int mode = 0, bool aa = true);

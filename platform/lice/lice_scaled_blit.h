// Scaled and rotated blits. The source rectangle takes float coordinates; filtering is chosen
// with LICE_BLIT_FILTER_BILINEAR in the mode (otherwise nearest pixel). Only destination pixels
// inside the destination rectangle and the destination bitmap are written, and only source
// pixels inside the source bitmap are read. // any thread, one caller per destination bitmap
#pragma once

#include "lice_bitmap.h"

// Draws the source rectangle (srcx, srcy, srcw by srch) stretched over the destination rectangle
// (dstx, dsty, dstw by dsth) with weight alpha and a blit mode. Destination pixels whose sample
// position falls outside the source bitmap are left alone; non-positive sizes draw nothing.
void LICE_ScaledBlit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int dstw, int dsth,
                     float srcx, float srcy, float srcw, float srch, float alpha, int mode);

// Draws the source rectangle mapped onto the destination rectangle and rotated by angle radians
// (clockwise on screen) about the rectangle's centre moved by (rotxcent, rotycent) source pixels.
// The result is cut to the destination rectangle. With clipToSourceRect only pixels of the
// source rectangle are read, otherwise any pixel of the source bitmap.
void LICE_RotatedBlit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int dstw, int dsth,
                      float srcx, float srcy, float srcw, float srch, float angle,
                      bool clipToSourceRect, float alpha, int mode, float rotxcent = 0.0f,
                      float rotycent = 0.0f);

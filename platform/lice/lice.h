// The imaging layer: bitmaps of 32-bit pixels, blits with blend modes and weights, fills and
// shapes, pixel access, PNG loading and cached fonts.
#pragma once

#include "gdi_fonts.h"
#include "lice_bitmap.h"
#include "lice_blit.h"
#include "lice_fill.h"
#include "lice_font.h"
#include "lice_pixel.h"
#include "lice_png.h"
#include "lice_scaled_blit.h"
#include "lice_shapes.h"

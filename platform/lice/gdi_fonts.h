// The GDI-style names that text drawing is written against: rectangles, font handles, CreateFont
// and the DrawText format flags. Windows supplies them itself; elsewhere this small stand-in does,
// with the Win32 names and values, so that the same calling code compiles on every platform.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else

// Integer rectangle, right and bottom exclusive.
struct RECT {
  int left, top, right, bottom;
};

// Opaque handles; a font handle comes from CreateFont and is freed with DeleteObject.
typedef struct HFONT__* HFONT;
typedef struct HDC__* HDC;

// DrawText format flags (horizontal and vertical alignment, layout, measuring).
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// Font weights.
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700

// Font qualities.
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

// Background modes of text drawing.
#define TRANSPARENT 1
#define OPAQUE 2

// Creates a font. A positive height is the cell height (ascent plus descent) in pixels, a
// negative one the em height; 0 picks a default. Weight 600 and above selects bold, a non-zero
// italic the italic face, NONANTIALIASED_QUALITY unsmoothed glyphs. Width, escapement,
// orientation, underline, strike-out, character set, precisions and pitch are accepted and not
// used. Returns null when no face can be found. // any thread
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 unsigned italic, unsigned underline, unsigned strikeOut, unsigned charSet,
                 unsigned outputPrecision, unsigned clipPrecision, unsigned quality,
                 unsigned pitchAndFamily, const char* faceName);

// Frees a font made by CreateFont; null is ignored. Returns whether a font was freed. // any thread
bool DeleteObject(HFONT font);

#endif

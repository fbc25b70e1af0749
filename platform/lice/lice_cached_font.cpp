/*
 * Lays out UTF-8 text and blends it into a bitmap from glyph coverage kept per code point. Text is
 * cut into lines and measured with the same advances that later place the glyphs, so alignment
 * agrees with what is drawn. The glyph cache belongs to the current face and is emptied when the
 * handle changes. One non-recursive mutex guards handle, face and cache: the public calls that
 * need the face take it, and the private helpers do not lock themselves.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "blend.h"
#include "clip.h"
#include "lice_fill.h"
#include "lice_font.h"
#include "utf8.h"

namespace {

// Floor of a / 2 for any sign, so that centring is symmetric about the rectangle.
int HalfFloor(long long a) { return static_cast<int>(a >= 0 ? a / 2 : -((-a + 1) / 2)); }

}  // namespace

LICE_CachedFont::LICE_CachedFont()
    : textColour_(LICE_RGBA(0, 0, 0, 255)), bkColour_(LICE_RGBA(255, 255, 255, 255)) {}

LICE_CachedFont::~LICE_CachedFont() { ReleaseFont(); }

// Expects the mutex to be held, except in the destructor. The glyphs go with the face that
// rendered them, and a handle that is not owned is left for its owner to delete.
void LICE_CachedFont::ReleaseFont() {
  if (ownsFont_) DeleteObject(font_);
  font_ = nullptr;
  face_ = nullptr;
  ownsFont_ = false;
  glyphs_.clear();
}

void LICE_CachedFont::SetFromHFont(HFONT font, int flags) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (font == font_) {
    // Setting the same handle again keeps the cached glyphs. It can add ownership but not take it
    // away, so a later call without the flag still leaves the handle to be deleted here.
    ownsFont_ = ownsFont_ || (flags & LICE_FONT_FLAG_OWNS_HFONT) != 0;
    return;
  }
  ReleaseFont();
  font_ = font;
  face_ = lice::FontFaceOf(font);
  ownsFont_ = font && (flags & LICE_FONT_FLAG_OWNS_HFONT) != 0;
}

LICE_pixel LICE_CachedFont::SetTextColor(LICE_pixel colour) {
  std::swap(textColour_, colour);
  return colour;
}

LICE_pixel LICE_CachedFont::SetBkColor(LICE_pixel colour) {
  std::swap(bkColour_, colour);
  return colour;
}

int LICE_CachedFont::SetBkMode(int mode) {
  std::swap(bkMode_, mode);
  return mode;
}

void LICE_CachedFont::SetCombineMode(int mode, float alpha) {
  combineMode_ = mode;
  combineAlpha_ = alpha;
}

int LICE_CachedFont::GetLineHeight() {
  std::lock_guard<std::mutex> lock(mutex_);
  return face_ ? face_->Ascent() + face_->Descent() : 0;
}

// Returns a pointer into the cache that stays valid until ReleaseFont, since an unordered_map does
// not move its elements when it grows. Needs face_ to be set. A failed render is stored too, as an
// empty glyph, so the face is not asked again.
const lice::GlyphImage* LICE_CachedFont::Glyph(char32_t codePoint) {
  auto found = glyphs_.find(codePoint);
  if (found != glyphs_.end()) return &found->second;
  lice::GlyphImage glyph;
  // Control characters take no room; a code point the face cannot render is skipped.
  if (codePoint >= 0x20 && !face_->RenderGlyph(codePoint, &glyph)) glyph = lice::GlyphImage();
  return &glyphs_.emplace(codePoint, std::move(glyph)).first->second;
}

int LICE_CachedFont::LineWidth(const char* begin, const char* end) {
  int width = 0;
  for (const char* p = begin; p < end;)
    width += Glyph(lice_internal::NextCodePoint(&p, end))->advance;
  return width;
}

int LICE_CachedFont::DrawText(LICE_IBitmap* bm, const char* str, int strcnt, RECT* rect,
                              unsigned int dtFlags) {
  if (!str || !rect) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!face_) return 0;
  const char* end = str + std::strlen(str);
  if (strcnt >= 0) {
    const void* zero = std::memchr(str, 0, static_cast<size_t>(strcnt));
    end = zero ? static_cast<const char*>(zero) : str + strcnt;
  }
  if (end == str) return 0;
  const bool singleLine = (dtFlags & DT_SINGLELINE) != 0;
  std::vector<Line> lines;
  int widest = 0;
  // A newline at the very end adds an empty line, so "a\n" counts as two lines in the height. With
  // DT_SINGLELINE line breaks stay in the text and are treated as control characters.
  for (const char* begin = str;;) {
    const char* stop = singleLine ? end : std::find(begin, end, '\n');
    const char* trimmed = stop > begin && stop[-1] == '\r' && !singleLine ? stop - 1 : stop;
    lines.push_back(Line{begin, trimmed, LineWidth(begin, trimmed)});
    widest = std::max(widest, lines.back().width);
    if (stop == end) break;
    begin = stop + 1;
  }
  const int lineHeight = face_->Ascent() + face_->Descent();
  const int height = static_cast<int>(lines.size()) * lineHeight;
  // Measuring comes before the bitmap check, so it works with a null bm.
  if (dtFlags & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  if (!lice_internal::HasPixels(bm)) return height;
  RECT clip = {0, 0, bm->getWidth(), bm->getHeight()};
  // DT_NOCLIP lifts only the limit set by rect. The bitmap's own bounds stay, because DrawGlyph
  // relies on clip alone to keep its writes inside.
  if (!(dtFlags & DT_NOCLIP)) {
    clip = RECT{std::max(clip.left, rect->left), std::max(clip.top, rect->top),
                std::min(clip.right, rect->right), std::min(clip.bottom, rect->bottom)};
  }
  long long top = rect->top;
  if (singleLine && (dtFlags & DT_VCENTER)) {
    top += HalfFloor(static_cast<long long>(rect->bottom) - rect->top - height);
  } else if (singleLine && (dtFlags & DT_BOTTOM)) {
    top = static_cast<long long>(rect->bottom) - height;
  }
  for (const Line& line : lines) {
    long long x = rect->left;
    if (dtFlags & DT_CENTER) {
      x += HalfFloor(static_cast<long long>(rect->right) - rect->left - line.width);
    } else if (dtFlags & DT_RIGHT) {
      x = static_cast<long long>(rect->right) - line.width;
    }
    // The cell is filled before the line's glyphs are drawn, or it would cover them.
    if (bkMode_ == OPAQUE) {
      const RECT cell = {static_cast<int>(x), static_cast<int>(top),
                         static_cast<int>(x + line.width), static_cast<int>(top + lineHeight)};
      const int x0 = std::max(cell.left, clip.left), x1 = std::min(cell.right, clip.right);
      const int y0 = std::max(cell.top, clip.top), y1 = std::min(cell.bottom, clip.bottom);
      if (x1 > x0 && y1 > y0) LICE_FillRect(bm, x0, y0, x1 - x0, y1 - y0, bkColour_, 1.0f, 0);
    }
    DrawLine(bm, line, static_cast<int>(x), static_cast<int>(top + face_->Ascent()), clip, dtFlags);
    top += lineHeight;
  }
  return height;
}

void LICE_CachedFont::DrawLine(LICE_IBitmap* bm, const Line& line, int x, int baseline,
                               const RECT& clip, unsigned int dtFlags) {
  LICE_pixel colour = textColour_;
  if (!(dtFlags & LICE_DT_USEFGALPHA)) {
    colour = LICE_RGBA(LICE_GETR(colour), LICE_GETG(colour), LICE_GETB(colour), 255);
  }
  for (const char* p = line.begin; p < line.end;) {
    const lice::GlyphImage& glyph = *Glyph(lice_internal::NextCodePoint(&p, line.end));
    DrawGlyph(bm, glyph, x + glyph.left, baseline - glyph.top, clip, colour);
    x += glyph.advance;
  }
}

// Each coverage value becomes the source alpha of the text colour (scaled by the colour's own
// alpha when translucent text was asked for), blended with the font's combine mode.
void LICE_CachedFont::DrawGlyph(LICE_IBitmap* bm, const lice::GlyphImage& glyph, int x, int y,
                                const RECT& clip, LICE_pixel colour) {
  const int weight = lice_internal::WeightToByte(combineAlpha_);
  const int mode = (combineMode_ & LICE_BLIT_MODE_MASK) | LICE_BLIT_USE_ALPHA;
  const unsigned colourAlpha = LICE_GETA(colour);
  // RECT's fields are LONG on Windows.
  const int gx0 = std::max<int>(0, clip.left - x), gy0 = std::max<int>(0, clip.top - y);
  // Parts outside clip are skipped within the glyph: x 3 with clip.left 5 starts at glyph column
  // 2. An empty glyph, or one fully outside, leaves an empty range and draws nothing.
  const int gx1 = std::min<int>(glyph.width, clip.right - x),
            gy1 = std::min<int>(glyph.height, clip.bottom - y);
  for (int gy = gy0; gy < gy1; ++gy) {
    LICE_pixel* row = lice_internal::PixelAt(bm, 0, y + gy);
    const unsigned char* coverage = glyph.coverage.data() + static_cast<size_t>(gy) * glyph.width;
    for (int gx = gx0; gx < gx1; ++gx) {
      if (coverage[gx] == 0) continue;
      // Adding 127 rounds to the nearest value: coverage 129 with alpha 128 is 16512 / 255, stored
      // as 65 rather than 64. An alpha of 255 keeps the coverage unchanged.
      const unsigned alpha = (coverage[gx] * colourAlpha + 127u) / 255u;
      const LICE_pixel source =
          LICE_RGBA(LICE_GETR(colour), LICE_GETG(colour), LICE_GETB(colour), alpha);
      row[x + gx] = lice_internal::BlendPixel(row[x + gx], source, weight, mode);
    }
  }
}

// Fonts that draw text into bitmaps: the font interface and the cached font, which keeps every
// glyph it has rendered. Text is UTF-8.
#pragma once

#include <mutex>
#include <unordered_map>

#include "font_face.h"
#include "gdi_fonts.h"
#include "lice_bitmap.h"

// SetFromHFont flags: the font deletes the handle when it is replaced or destroyed; prefer the
// platform's renderer (every font of this layer renders through its platform face anyway).
#define LICE_FONT_FLAG_OWNS_HFONT 512
#define LICE_FONT_FLAG_FORCE_NATIVE 1024

// DrawText flags beside the DT_* ones: the text colour's alpha scales the glyph coverage, so
// that text can be drawn translucent; the destination alpha channel is wanted (it always is).
#define LICE_DT_USEFGALPHA 0x40000000u
#define LICE_DT_NEEDALPHA 0x80000000u

// A font that draws text into bitmaps. // main thread (one font may be shared by editors)
class LICE_IFont {
 public:
  virtual ~LICE_IFont() {}
  // Uses the font handle from now on (see LICE_FONT_FLAG_OWNS_HFONT); null leaves no font.
  virtual void SetFromHFont(HFONT font, int flags = 0) = 0;
  // Colours and modes of the following DrawText calls; the setters return the previous value.
  virtual LICE_pixel SetTextColor(LICE_pixel colour) = 0;
  virtual LICE_pixel SetBkColor(LICE_pixel colour) = 0;
  virtual int SetBkMode(int mode) = 0;  // TRANSPARENT (default) or OPAQUE
  // How glyphs combine with the bitmap: a blit mode and a weight 0..1 (the glyph coverage is
  // always used as source alpha).
  virtual void SetCombineMode(int mode, float alpha = 1.0f) = 0;
  // Draws (or with DT_CALCRECT measures) strcnt bytes of str (-1: up to the terminating zero)
  // in rect with DT_* and LICE_DT_* flags. Returns the height of the text in pixels; 0 when
  // there is no font or no text. Measuring sets rect's right and bottom to left + width and
  // top + height and draws nothing.
  virtual int DrawText(LICE_IBitmap* bm, const char* str, int strcnt, RECT* rect,
                       unsigned int dtFlags) = 0;
  virtual LICE_pixel GetTextColor() = 0;
  virtual LICE_pixel GetBkColor() = 0;
  virtual HFONT GetHFont() = 0;
  // Pixels from one line of text to the next (ascent plus descent); 0 without a font.
  virtual int GetLineHeight() = 0;
};

// The font of this layer: renders each glyph once through the handle's face and keeps it.
class LICE_CachedFont : public LICE_IFont {
 public:
  LICE_CachedFont();
  ~LICE_CachedFont() override;
  LICE_CachedFont(const LICE_CachedFont&) = delete;
  LICE_CachedFont& operator=(const LICE_CachedFont&) = delete;

  void SetFromHFont(HFONT font, int flags = 0) override;
  LICE_pixel SetTextColor(LICE_pixel colour) override;
  LICE_pixel SetBkColor(LICE_pixel colour) override;
  int SetBkMode(int mode) override;
  void SetCombineMode(int mode, float alpha = 1.0f) override;
  int DrawText(LICE_IBitmap* bm, const char* str, int strcnt, RECT* rect,
               unsigned int dtFlags) override;
  LICE_pixel GetTextColor() override { return textColour_; }
  LICE_pixel GetBkColor() override { return bkColour_; }
  HFONT GetHFont() override { return font_; }
  int GetLineHeight() override;

 private:
  struct Line {
    const char* begin;
    const char* end;
    int width;
  };

  void ReleaseFont();
  const lice::GlyphImage* Glyph(char32_t codePoint);
  int LineWidth(const char* begin, const char* end);
  void DrawLine(LICE_IBitmap* bm, const Line& line, int x, int baseline, const RECT& clip,
                unsigned int dtFlags);
  void DrawGlyph(LICE_IBitmap* bm, const lice::GlyphImage& glyph, int x, int y, const RECT& clip,
                 LICE_pixel colour);

  std::mutex mutex_;  // glyph cache and drawing: one font may be shared by several editors
  HFONT font_ = nullptr;
  lice::FontFace* face_ = nullptr;
  bool ownsFont_ = false;
  LICE_pixel textColour_;
  LICE_pixel bkColour_;
  int bkMode_ = TRANSPARENT;
  int combineMode_ = 0;
  float combineAlpha_ = 1.0f;
  std::unordered_map<char32_t, lice::GlyphImage> glyphs_;
};

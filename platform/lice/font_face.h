// The seam between text drawing and the platform's fonts. CreateFont turns its arguments into a
// FontRequest and asks the current factory for a FontFace; LICE_CachedFont draws with whatever
// face the handle holds. Tests install a factory of fixed-metric faces here; nothing else needs
// to change for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi_fonts.h"

namespace lice {

// What a caller of CreateFont asked for.
struct FontRequest {
  int height = 0;          // pixels: > 0 cell height (ascent + descent), < 0 em height, 0 default
  int weight = FW_NORMAL;  // 1..1000, FW_BOLD (700) is bold
  bool italic = false;
  bool antialiased = true;  // false for NONANTIALIASED_QUALITY
  std::string faceName;     // family name, for example "Arial"
};

// One rendered glyph: width by height coverage values (0..255, rows packed) whose top-left pixel
// sits at (pen x + left, baseline - top); the pen then moves right by advance pixels.
struct GlyphImage {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> coverage;
};

// A font at one size and style: the source of glyph images. Used by one thread at a time.
class FontFace {
 public:
  virtual ~FontFace() = default;
  // Pixels above the baseline and below it; their sum is the line height.
  virtual int Ascent() const = 0;
  virtual int Descent() const = 0;
  // The family actually used (after the platform's substitutions).
  virtual std::string FamilyName() const = 0;
  // Renders one Unicode code point; false when the face cannot.
  virtual bool RenderGlyph(char32_t codePoint, GlyphImage* glyph) = 0;
};

// Makes the face for a request, or null when there is none.
using FontFaceFactory = std::unique_ptr<FontFace> (*)(const FontRequest& request);

// Native build only: the windows build's CreateFont is GDI's own, so it has no factory to replace.
// Replaces the factory behind CreateFont and returns the previous one; null restores the
// platform's factory. // any thread, before the fonts it should affect are created
FontFaceFactory SetFontFaceFactory(FontFaceFactory factory);

// The platform's face for a request: FreeType and fontconfig, native build only. // any thread
std::unique_ptr<FontFace> CreatePlatformFontFace(const FontRequest& request);

// The face held by a font handle from CreateFont; null for null. // any thread
FontFace* FontFaceOf(HFONT font);

}  // namespace lice

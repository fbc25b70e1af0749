// Fonts of the native build: fontconfig finds the installed face that best matches the request
// (its metric aliases map "Arial" to Liberation Sans), FreeType renders it. One process-wide
// FreeType library serves every face, so every FreeType call is made under one mutex.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <mutex>

#include "font_face.h"

namespace lice {
namespace {

std::mutex& FreeTypeMutex() {
  static std::mutex mutex;
  return mutex;
}

// The process-wide library, made on first use; null when FreeType cannot start. It is never
// freed: fonts in the editor's process-wide cache are deleted at module unload, in an order
// relative to this file's statics that nobody controls.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

// The fontconfig configuration of this layer, loaded on first use. Owning it (rather than using
// fontconfig's implicit default) lets it be released at exit; afterwards lookups find nothing.
struct FontConfig {
  FcConfig* config = nullptr;
  bool loaded = false;
  ~FontConfig() {
    if (config) FcConfigDestroy(config);
    config = nullptr;
  }
};
FontConfig g_fontConfig;

FcConfig* Config() {
  if (!g_fontConfig.loaded) {
    g_fontConfig.loaded = true;
    g_fontConfig.config = FcInitLoadConfigAndFonts();
  }
  return g_fontConfig.config;
}

// Where a face lives on disk.
struct FaceLocation {
  std::string path;
  int index = 0;
};

bool FindFace(const FontRequest& request, FaceLocation* where) {
  FcConfig* config = Config();
  FcPattern* pattern = config ? FcPatternCreate() : nullptr;
  if (!pattern) return false;
  const char* family = request.faceName.empty() ? "sans-serif" : request.faceName.c_str();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT,
                      request.weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  int index = 0;
  const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (found) {
    where->path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) where->index = index;
  }
  FcPatternDestroy(match);
  return found;
}

// Sizes a face as GDI does: a positive height is the cell (ascent plus descent of the design),
// a negative one the em. False when the face has no usable metrics.
bool SizeFace(FT_Face face, int height, int* ascent, int* descent) {
  const double designCell = static_cast<double>(face->ascender) - face->descender;
  if (face->units_per_EM == 0 || designCell <= 0) return false;
  const double em = height > 0 ? height * face->units_per_EM / designCell : -height;
  if (!(em >= 1.0)) return false;
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 72, 72) != 0) {
    return false;
  }
  const double scale = em / face->units_per_EM;
  *ascent = static_cast<int>(std::lround(face->ascender * scale));
  *descent = static_cast<int>(std::lround(-face->descender * scale));
  return true;
}

class FreeTypeFontFace : public FontFace {
 public:
  // Takes ownership of a sized face.
  FreeTypeFontFace(FT_Face face, int ascent, int descent, bool antialiased)
      : face_(face), ascent_(ascent), descent_(descent), antialiased_(antialiased) {}
  ~FreeTypeFontFace() override {
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    FT_Done_Face(face_);
  }
  FreeTypeFontFace(const FreeTypeFontFace&) = delete;
  FreeTypeFontFace& operator=(const FreeTypeFontFace&) = delete;

  int Ascent() const override { return ascent_; }
  int Descent() const override { return descent_; }
  std::string FamilyName() const override { return face_->family_name ? face_->family_name : ""; }

  bool RenderGlyph(char32_t codePoint, GlyphImage* glyph) override {
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    const FT_Int32 flags =
        FT_LOAD_RENDER |
        (antialiased_ ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME));
    if (FT_Load_Char(face_, codePoint, flags) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = static_cast<int>(bitmap.width);
    glyph->height = static_cast<int>(bitmap.rows);
    const bool readable = bitmap.pitch >= 0 && (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ||
                                                bitmap.pixel_mode == FT_PIXEL_MODE_MONO);
    if (!readable) glyph->width = glyph->height = 0;
    glyph->coverage.assign(static_cast<size_t>(glyph->width) * glyph->height, 0);
    for (int y = 0; y < glyph->height; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<long long>(y) * bitmap.pitch;
      unsigned char* out = glyph->coverage.data() + static_cast<size_t>(y) * glyph->width;
      for (int x = 0; x < glyph->width; ++x) {
        out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                     ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                     : row[x];
      }
    }
    return true;
  }

 private:
  FT_Face face_;
  int ascent_;
  int descent_;
  bool antialiased_;
};

}  // namespace

std::unique_ptr<FontFace> CreatePlatformFontFace(const FontRequest& request) {
  std::lock_guard<std::mutex> lock(FreeTypeMutex());
  FaceLocation where;
  if (!Library() || !FindFace(request, &where)) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), where.path.c_str(), where.index, &face) != 0) return nullptr;
  int ascent = 0, descent = 0;
  if (!SizeFace(face, request.height, &ascent, &descent)) {
    FT_Done_Face(face);
    return nullptr;
  }
  return std::make_unique<FreeTypeFontFace>(face, ascent, descent, request.antialiased);
}

}  // namespace lice

// The windows build's font seam: CreateFont and DeleteObject are GDI's own, and the face behind
// a font handle renders through GDI's glyph outlines into coverage images. A face keeps its own
// copy of the font (made from the handle's LOGFONT) and its own memory device context, so it
// does not depend on how long the caller keeps the handle. Faces are kept per font description
// (the handle's LOGFONT) for the life of the process and never replaced: a cached font keeps
// drawing with its face after its handle was deleted, and GDI may hand the same handle out again
// for another font.
#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "font_face.h"

namespace lice {
namespace {

// GetGlyphOutline's grey levels run from 0 to 64.
constexpr int kGrayLevels = 64;

const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

class GdiFontFace : public FontFace {
 public:
  explicit GdiFontFace(const LOGFONTA& logFont)
      : dc_(CreateCompatibleDC(nullptr)), font_(CreateFontIndirectA(&logFont)) {
    antialiased_ = logFont.lfQuality != NONANTIALIASED_QUALITY;
    if (dc_ && font_) {
      previous_ = SelectObject(dc_, font_);
      usable_ = GetTextMetricsA(dc_, &metrics_) != 0;
      char name[LF_FACESIZE] = {};
      if (GetTextFaceA(dc_, LF_FACESIZE, name) > 0) family_ = name;
    }
  }
  ~GdiFontFace() override {
    if (dc_ && previous_) SelectObject(dc_, previous_);
    if (font_) DeleteObject(font_);
    if (dc_) DeleteDC(dc_);
  }
  GdiFontFace(const GdiFontFace&) = delete;
  GdiFontFace& operator=(const GdiFontFace&) = delete;

  bool Usable() const { return usable_; }
  int Ascent() const override { return metrics_.tmAscent; }
  int Descent() const override { return metrics_.tmDescent; }
  std::string FamilyName() const override { return family_; }

  bool RenderGlyph(char32_t codePoint, GlyphImage* glyph) override {
    if (codePoint > 0xFFFF) return false;  // GDI's outlines take UTF-16 units only
    const UINT format = antialiased_ ? GGO_GRAY8_BITMAP : GGO_BITMAP;
    GLYPHMETRICS gm = {};
    const DWORD size = GetGlyphOutlineW(dc_, codePoint, format, &gm, 0, nullptr, &kIdentity);
    if (size == GDI_ERROR) return false;
    glyph->advance = gm.gmCellIncX;
    glyph->left = gm.gmptGlyphOrigin.x;
    glyph->top = gm.gmptGlyphOrigin.y;
    glyph->width = glyph->height = 0;
    glyph->coverage.clear();
    if (size == 0) return true;  // a blank glyph such as the space
    std::string bits(size, '\0');
    if (GetGlyphOutlineW(dc_, codePoint, format, &gm, size, &bits[0], &kIdentity) == GDI_ERROR) {
      return false;
    }
    glyph->width = static_cast<int>(gm.gmBlackBoxX);
    glyph->height = static_cast<int>(gm.gmBlackBoxY);
    // Rows are padded to 4 bytes: one byte a pixel in grey, one bit a pixel in black and white.
    const size_t pitch =
        antialiased_ ? (glyph->width + 3u) & ~3u : ((glyph->width + 31u) / 32u) * 4u;
    if (pitch * glyph->height > size) {
      glyph->width = glyph->height = 0;
      return true;
    }
    glyph->coverage.assign(static_cast<size_t>(glyph->width) * glyph->height, 0);
    for (int y = 0; y < glyph->height; ++y) {
      const unsigned char* row = reinterpret_cast<const unsigned char*>(bits.data()) + y * pitch;
      unsigned char* out = glyph->coverage.data() + static_cast<size_t>(y) * glyph->width;
      for (int x = 0; x < glyph->width; ++x) {
        out[x] = antialiased_
                     ? static_cast<unsigned char>((row[x] >= kGrayLevels ? kGrayLevels : row[x]) *
                                                  255 / kGrayLevels)
                     : ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255;
      }
    }
    return true;
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ previous_ = nullptr;
  TEXTMETRICA metrics_ = {};
  std::string family_;
  bool antialiased_ = true;
  bool usable_ = false;
};

// Orders font descriptions by their bytes. Two handles of one font whose descriptions differ
// only after the end of the face name get two faces, which is harmless.
struct LogFontLess {
  bool operator()(const LOGFONTA& a, const LOGFONTA& b) const {
    return std::memcmp(&a, &b, sizeof a) < 0;
  }
};

std::mutex g_facesMutex;
// Never freed: see above.
auto* g_faces = new std::map<LOGFONTA, std::unique_ptr<GdiFontFace>, LogFontLess>;

}  // namespace

FontFace* FontFaceOf(HFONT font) {
  LOGFONTA logFont = {};
  if (!font || GetObjectA(font, sizeof(logFont), &logFont) != sizeof(logFont)) return nullptr;
  std::lock_guard<std::mutex> lock(g_facesMutex);
  std::unique_ptr<GdiFontFace>& face = (*g_faces)[logFont];
  if (!face) face = std::make_unique<GdiFontFace>(logFont);
  return face->Usable() ? face.get() : nullptr;
}

}  // namespace lice

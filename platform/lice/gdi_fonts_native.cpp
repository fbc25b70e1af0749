// CreateFont and DeleteObject of the native build: a font handle owns the face that the current
// factory made for it.
#include <atomic>
#include <utility>

#include "font_face.h"
#include "gdi_fonts.h"

struct HFONT__ {
  std::unique_ptr<lice::FontFace> face;
};

namespace {

std::atomic<lice::FontFaceFactory> g_factory{nullptr};

// GDI's own default when a caller leaves the height to it.
constexpr int kDefaultCellHeight = 16;

}  // namespace

namespace lice {

FontFaceFactory SetFontFaceFactory(FontFaceFactory factory) { return g_factory.exchange(factory); }

FontFace* FontFaceOf(HFONT font) { return font ? font->face.get() : nullptr; }

}  // namespace lice

HFONT CreateFont(int height, int, int, int, int weight, unsigned italic, unsigned, unsigned,
                 unsigned, unsigned, unsigned, unsigned quality, unsigned, const char* faceName) {
  lice::FontRequest request;
  request.height = height == 0 ? kDefaultCellHeight : height;
  request.weight = weight <= 0 ? FW_NORMAL : weight;
  request.italic = italic != 0;
  request.antialiased = quality != NONANTIALIASED_QUALITY;
  request.faceName = faceName ? faceName : "";
  const lice::FontFaceFactory factory = g_factory.load();
  std::unique_ptr<lice::FontFace> face =
      factory ? factory(request) : lice::CreatePlatformFontFace(request);
  if (!face) return nullptr;
  return new HFONT__{std::move(face)};
}

bool DeleteObject(HFONT font) {
  if (!font) return false;
  delete font;
  return true;
}

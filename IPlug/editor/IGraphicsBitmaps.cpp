// Bitmaps and fonts of the editor, through the process-wide caches.
#include <algorithm>

#include "IGraphics.h"
#include "IGraphicsCaches.h"
#include "IPlugPlatform.h"
#include "lice.h"

namespace {

// Under these flags the cached font owns the native font and renders through it.
constexpr int kCachedFontFlags = LICE_FONT_FLAG_OWNS_HFONT | LICE_FONT_FLAG_FORCE_NATIVE;

// macOS renders through the GDI emulation, which knows only default and antialiased text.
unsigned MacFontQuality(int quality) {
  switch (quality) {
    case IText::kQualityDefault:
    case IText::kQualityNonAntiAliased:
      return DEFAULT_QUALITY;
    case IText::kQualityAntiAliased:
    case IText::kQualityClearType:
      return ANTIALIASED_QUALITY;
    default:
      return NONANTIALIASED_QUALITY;
  }
}

unsigned WinFontQuality(int quality) {
  switch (quality) {
    case IText::kQualityDefault:
      return DEFAULT_QUALITY;
    case IText::kQualityNonAntiAliased:
      return NONANTIALIASED_QUALITY;
    case IText::kQualityAntiAliased:
      return ANTIALIASED_QUALITY;
    case IText::kQualityClearType:
      return CLEARTYPE_QUALITY;
    default:
      return NONANTIALIASED_QUALITY;
  }
}

// The native font for a style at a pixel height, handed to font (which then owns it); false
// when the platform makes no font.
bool SetNativeFont(LICE_IFont* font, const IText* text, int height) {
  const int angle = text->Orientation * 10;  // tenths of a degree
  const int weight = text->Style == IText::kStyleBold ? FW_BOLD : FW_NORMAL;
  const unsigned italic = text->Style == IText::kStyleItalic ? 1 : 0;
  const unsigned quality =
      VANTOREL_WINDOWS ? WinFontQuality(text->Quality) : MacFontQuality(text->Quality);
  HFONT native =
      CreateFont(height, 0, angle, angle, weight, italic, 0, 0, 0, 0, 0, quality, 0, text->Font);
  if (!native) return false;
  font->SetFromHFont(native, kCachedFontFlags);
  return true;
}

}  // namespace

IBitmap IGraphics::LoadIBitmap(int id, const char* name, int frameCount, bool horizontal) {
  LICE_IBitmap* bitmap = s_bitmapCache.Find(id);
  if (!bitmap) {
    // Decoding runs outside the cache's mutex: two editors may both decode an identifier; the
    // first entry wins later lookups and both are freed at unload.
    bitmap = OSLoadBitmap(id, name);
    // A bitmap that could not be loaded is not cached, so that a later call may try again.
    if (!bitmap || !s_bitmapCache.Add(bitmap, id))
      return IBitmap(nullptr, 0, 0, frameCount, horizontal);
  }
  return IBitmap(bitmap, bitmap->getWidth(), bitmap->getHeight(), frameCount, horizontal);
}

void IGraphics::RetainBitmap(IBitmap* bitmap) { s_bitmapCache.Add(bitmap->Bitmap, -1); }

void IGraphics::ReleaseBitmap(IBitmap* bitmap) { s_bitmapCache.Remove(bitmap->Bitmap); }

IBitmap IGraphics::ScaleBitmap(IBitmap* bitmap, int width, int height) {
  auto* scaled = new LICE_MemBitmap(width, height);
  LICE_ScaledBlit(scaled, bitmap->Bitmap, 0, 0, width, height, 0.0f, 0.0f,
                  static_cast<float>(bitmap->W), static_cast<float>(bitmap->H), 1.0f,
                  LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR);
  if (!s_bitmapCache.Add(scaled, -1)) return IBitmap(nullptr, 0, 0, bitmap->FrameCount);
  return IBitmap(scaled, scaled->getWidth(), scaled->getHeight(), bitmap->FrameCount,
                 bitmap->FramesAreHorizontal);
}

IBitmap IGraphics::CropBitmap(IBitmap* bitmap, IRECT* rect) {
  const IRECT whole(0, 0, bitmap->W, bitmap->H);
  const IRECT part(std::max(rect->Left, 0), std::max(rect->Top, 0),
                   std::min(rect->Right, whole.Right), std::min(rect->Bottom, whole.Bottom));
  if (!bitmap->Bitmap || part.W() <= 0 || part.H() <= 0) {
    return IBitmap(nullptr, 0, 0, bitmap->FrameCount, bitmap->FramesAreHorizontal);
  }
  auto* cropped = new LICE_MemBitmap(part.W(), part.H());
  LICE_Blit(cropped, bitmap->Bitmap, 0, 0, part.Left, part.Top, part.W(), part.H(), 1.0f,
            LICE_BLIT_MODE_COPY);
  if (!s_bitmapCache.Add(cropped, -1)) return IBitmap(nullptr, 0, 0, bitmap->FrameCount);
  return IBitmap(cropped, cropped->getWidth(), cropped->getHeight(), bitmap->FrameCount,
                 bitmap->FramesAreHorizontal);
}

LICE_IFont* IGraphics::CacheFont(IText* text) {
  LICE_IFont* font = s_fontCache.Find(text);
  if (!font) {
    font = CreateCachedFont(text);
    if (!font || !s_fontCache.Add(font, text)) return nullptr;
  }
  text->Cached = font;
  return font;
}

LICE_IFont* IGraphics::CreateCachedFont(const IText* text) {
  auto* font = new LICE_CachedFont();
  // GDI takes the size as the cell height; the emulation on macOS needs at least 2 pixels.
  int height = VANTOREL_WINDOWS ? text->Size : std::max(text->Size, 2);
  if (!SetNativeFont(font, text, height)) {
    delete font;
    return nullptr;
  }
  const int lineHeight = font->GetLineHeight();
  if (!VANTOREL_WINDOWS && lineHeight > 0 && lineHeight != height) {
    // One correction so that the line height comes out as the size asked for; the second font
    // is kept whatever its line height.
    height = std::max(2, static_cast<int>(static_cast<double>(height) * height / lineHeight + 0.5));
    if (!SetNativeFont(font, text, height)) {
      delete font;
      return nullptr;
    }
  }
  return font;
}

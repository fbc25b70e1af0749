/*
 * Produces solid glyph blocks and derives the face's metrics from the requested height.
 */
#include "fixed_metrics_font_face.h"

#include <cstdlib>

namespace lice_testing {

bool FixedMetricsFontFace::RenderGlyph(char32_t codePoint, lice::GlyphImage* glyph) {
  glyph->advance = advance_;
  glyph->left = 0;
  glyph->top = ascent_;
  const bool blank = codePoint == U' ';
  glyph->width = blank ? 0 : advance_;
  glyph->height = blank ? 0 : ascent_;
  glyph->coverage.assign(static_cast<size_t>(glyph->width) * glyph->height, 255);
  return true;
}

std::unique_ptr<lice::FontFace> MakeFixedMetricsFace(const lice::FontRequest& request) {
  if (request.faceName == "missing") return nullptr;
  const int h = std::abs(request.height);
  // The ascent takes what the rounded-down descent leaves, so they add up to h: 18 gives 14 and 4,
  // with advance 9.
  return std::make_unique<FixedMetricsFontFace>(h - h / 4, h / 4, h / 2);
}

}  // namespace lice_testing

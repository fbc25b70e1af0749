// A font face with exact, known metrics for tests of text layout: every glyph but the space is a
// solid block as wide as its advance and as tall as the ascent, sitting on the baseline.
#pragma once

#include <memory>

#include "font_face.h"

namespace lice_testing {

class FixedMetricsFontFace : public lice::FontFace {
 public:
  FixedMetricsFontFace(int ascent, int descent, int advance)
      : ascent_(ascent), descent_(descent), advance_(advance) {}
  int Ascent() const override { return ascent_; }
  int Descent() const override { return descent_; }
  std::string FamilyName() const override { return "Fixed Metrics"; }
  bool RenderGlyph(char32_t codePoint, lice::GlyphImage* glyph) override;

 private:
  int ascent_;
  int descent_;
  int advance_;
};

// The factory to install with lice::SetFontFaceFactory: a request of height h (cell height, or
// em height when negative) gives line height |h| with ascent |h| - |h| / 4, descent |h| / 4 and
// advance |h| / 2; a face name of "missing" gives no face.
std::unique_ptr<lice::FontFace> MakeFixedMetricsFace(const lice::FontRequest& request);

}  // namespace lice_testing

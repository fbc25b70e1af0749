// The one place where a source pixel is combined with a destination pixel. Every blit, fill,
// shape and glyph of this layer gives the result of BlendPixel, so the arithmetic below is the
// whole colour behaviour of the layer.
//
// Notation: channels are integers 0..255; s is the source pixel, d the destination pixel.
//   W  = the operation's weight (opacity) 0.0..1.0, quantised to w = round(W x 255);
//        a NaN or negative weight is 0, a weight above 1 is 1.
//   k  = w                           without LICE_BLIT_USE_ALPHA,
//        round(w x s.a / 255)        with LICE_BLIT_USE_ALPHA (k is 0..255).
// Colour channels c in R, G, B:
//   copy  (mode 0): out.c = round((d.c x (255 - k) + s.c x k) / 255)
//   add   (mode 1): out.c = min(255, d.c + round(s.c x k / 255))
//   dodge (mode 2): out.c = round((d.c x (255 - k) + t x k) / 255),
//                   t = 255 when s.c = 255, else min(255, floor(d.c x 255 / (255 - s.c)))
//   any other mode value is treated as copy.
// Alpha channel:
//   opaque copy (mode 0 without LICE_BLIT_USE_ALPHA):
//     out.a = round((d.a x (255 - k) + s.a x k) / 255), so weight 1 copies all four channels;
//   every other case: out.a = round((d.a x (255 - k) + 255 x k) / 255), the coverage of "source
//     over destination", so that drawing onto a cleared (alpha 0) scratch bitmap leaves in its
//     alpha how much of it was covered.
// round(x / 255) is (x + 127) / 255 in integers. k = 0 leaves d unchanged and k = 255 in copy mode
// gives s exactly.
// Blits and fills run whole rows through the loops of blend_rows.h, which give the same results
// with the mode chosen once per row; BlendPixel stays the statement of the arithmetic.
#pragma once

#include "lice_pixel.h"

namespace lice_internal {

// The operation's weight quantised to 0..255 (see above).
inline int WeightToByte(float weight) {
  if (!(weight > 0.0f)) return 0;
  if (weight >= 1.0f) return 255;
  return static_cast<int>(weight * 255.0f + 0.5f);
}

inline unsigned Channel(LICE_pixel p, int bytePos) { return (p >> (8 * bytePos)) & 0xffu; }

inline unsigned Mix255(unsigned d, unsigned s, unsigned k) {
  return (d * (255u - k) + s * k + 127u) / 255u;
}

inline unsigned DodgeTarget(unsigned d, unsigned s) {
  if (s >= 255u) return 255u;
  const unsigned t = d * 255u / (255u - s);
  return t > 255u ? 255u : t;
}

inline unsigned CombineChannel(unsigned d, unsigned s, unsigned k, int op) {
  switch (op) {
    case LICE_BLIT_MODE_ADD: {
      const unsigned sum = d + (s * k + 127u) / 255u;
      return sum > 255u ? 255u : sum;
    }
    case LICE_BLIT_MODE_DODGE:
      return Mix255(d, DodgeTarget(d, s), k);
    default:
      return Mix255(d, s, k);
  }
}

// Combines s into d with weight w (0..255, from WeightToByte) and a blit mode.
inline LICE_pixel BlendPixel(LICE_pixel d, LICE_pixel s, int w, int mode) {
  const bool useAlpha = (mode & LICE_BLIT_USE_ALPHA) != 0;
  const unsigned k = useAlpha ? (static_cast<unsigned>(w) * Channel(s, LICE_PIXEL_A) + 127u) / 255u
                              : static_cast<unsigned>(w);
  if (k == 0) return d;
  const int op = mode & LICE_BLIT_MODE_MASK;
  const unsigned r = CombineChannel(Channel(d, LICE_PIXEL_R), Channel(s, LICE_PIXEL_R), k, op);
  const unsigned g = CombineChannel(Channel(d, LICE_PIXEL_G), Channel(s, LICE_PIXEL_G), k, op);
  const unsigned b = CombineChannel(Channel(d, LICE_PIXEL_B), Channel(s, LICE_PIXEL_B), k, op);
  const bool opaqueCopy = !useAlpha && (op != LICE_BLIT_MODE_ADD && op != LICE_BLIT_MODE_DODGE);
  const unsigned a =
      Mix255(Channel(d, LICE_PIXEL_A), opaqueCopy ? Channel(s, LICE_PIXEL_A) : 255u, k);
  return LICE_RGBA(r, g, b, a);
}

}  // namespace lice_internal

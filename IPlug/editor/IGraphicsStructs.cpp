/*
 * Holds the rectangle arithmetic, the text-style constructors and two pure conversions, from a
 * normalised value to a strip frame and from a character to a key number.
 */
#include "IGraphicsStructs.h"

#include <algorithm>
#include <cmath>

#include "BoundedText.h"
#include "IPlugPlatform.h"

IRECT IRECT::Intersect(const IRECT& other) const {
  // The order matters when edges touch: (0, 0, 10, 10) with (10, 0, 20, 10) gives (10, 0, 10, 10),
  // which has no width but isn't Empty, while the reverse call gives the empty rectangle.
  if (!Intersects(other)) return IRECT();
  return IRECT(std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
               std::min(Bottom, other.Bottom));
}

IRECT IRECT::Union(const IRECT& other) const {
  // Without these two checks an empty rectangle would stretch the union to the origin.
  if (Empty()) return other;
  if (other.Empty()) return *this;
  return IRECT(std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
               std::max(Bottom, other.Bottom));
}

IText::IText()
    : IText(VANTOREL_WINDOWS ? 12 : 10, nullptr, VANTOREL_WINDOWS ? "Verdana" : "Monaco") {}

IText::IText(int size, const IColor* color, const char* font, int style, int align, int orientation,
             int quality, const IColor* textEntryBG, const IColor* textEntryFG)
    : Size(size), Style(style), Align(align), Orientation(orientation), Quality(quality) {
  CopyBounded(Font, font ? font : (VANTOREL_WINDOWS ? "Verdana" : "Monaco"), kFontNameSize);
  // A null pointer leaves the colour from the member's initialiser in place.
  if (color) Color = *color;
  if (textEntryBG) TextEntryBGColor = *textEntryBG;
  if (textEntryFG) TextEntryFGColor = *textEntryFG;
}

int FrameForValue(int frameCount, double value) {
  // Converting NaN to an integer is undefined; a control that has no value yet shows frame 1.
  if (std::isnan(value)) return 1;
  // With 5 frames, 0.6 gives 4 * 0.6 + 0.5 = 2.9, cut to 2, so frame 3.
  const double step = (frameCount - 1) * value + 0.5;
  // Limits are tested on the double, because converting an out-of-range value to int is undefined.
  if (step < 0.0) return 1;
  if (step >= frameCount) return frameCount;
  const int i = static_cast<int>(step);
  if (i < 0) return 1;
  if (i >= frameCount) return frameCount;
  return i + 1;
}

int KeyNumberForCharacter(int character) {
  // Plain ASCII ranges: the locale must not decide which keys the editor sees.
  if (character == ' ') return kKeySpace;
  if (character >= '0' && character <= '9') return kKeyDigit0 + (character - '0');
  if (character >= 'A' && character <= 'Z') return kKeyAlphaA + (character - 'A');
  // Both cases share a number: 'c' and 'C' give 17.
  if (character >= 'a' && character <= 'z') return kKeyAlphaA + (character - 'a');
  return -1;
}

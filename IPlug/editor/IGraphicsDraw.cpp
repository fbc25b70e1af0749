// The drawing operations: the framework's colours, rectangles and blends mapped onto the
// imaging layer, all drawing into the editor's draw bitmap.
#include <algorithm>
#include <cmath>

#include "IGraphics.h"
#include "lice.h"

namespace {

// Operations that take no blend draw opaque copies at full weight, without antialiasing.
constexpr int kOpaqueMode = LICE_BLIT_MODE_COPY;
constexpr float kFullWeight = 1.0f;
constexpr double kPi = 3.14159265358979323846;

// IColor puts alpha first while LICE_RGBA takes it last, so the channels are passed by name.
LICE_pixel ToPixel(const IColor* colour) {
  return LICE_RGBA(colour->R, colour->G, colour->B, colour->A);
}

// The imaging layer's blit mode for a blend: a source-alpha copy without one, and for any
// method it does not know.
int BlendMode(const IChannelBlend* blend) {
  if (!blend) return LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA;
  switch (blend->Method) {
    // The only method without the source-alpha flag: transparent source pixels overwrite the
    // destination too.
    case IChannelBlend::kBlendClobber:
      return LICE_BLIT_MODE_COPY;
    case IChannelBlend::kBlendAdd:
      return LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA;
    case IChannelBlend::kBlendColorDodge:
      return LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA;
    default:
      return LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA;
  }
}

float BlendWeight(const IChannelBlend* blend) { return blend ? blend->Weight : kFullWeight; }

}  // namespace

// Draws the part of src that falls inside both dest and DrawRECT, the area the redraw pass is
// working on. The source origin moves by as much as the left and top edges were cut, so the image
// stays in place. With dest (10, 10, 50, 50) and DrawRECT (20, 0, 100, 100), r is (20, 10, 50, 50)
// and reading starts 10 pixels further right in the source.
void IGraphics::BlitClipped(LICE_IBitmap* src, const IRECT& dest, int sourceX, int sourceY,
                            const IChannelBlend* blend) {
  const IRECT r = dest.Intersect(DrawRECT);
  if (r.Empty()) return;
  // The imaging layer also clips to both bitmaps, so that a destination larger than the source
  // (or than the surface) never reads or writes outside either.
  LICE_Blit(DrawBitmapSurface, src, r.Left, r.Top, sourceX + (r.Left - dest.Left),
            sourceY + (r.Top - dest.Top), r.W(), r.H(), BlendWeight(blend), BlendMode(blend));
}

// Copies without scaling: dest gives the position and the largest size, sourceX and sourceY the
// first pixel read.
bool IGraphics::DrawBitmap(IBitmap* bitmap, IRECT* dest, int sourceX, int sourceY,
                           const IChannelBlend* blend) {
  BlitClipped(bitmap->Bitmap, *dest, sourceX, sourceY, blend);
  return true;
}

// Frames are counted from 1. Frame 1 and anything below it, or a strip of fewer than two frames,
// starts at offset 0. Otherwise the offset is rounded to the nearest pixel: in a vertical strip 10
// pixels high with 4 frames, frame 2 starts at 1 * 10 / 4 + 0.5 = 3.0, so row 3.
bool IGraphics::DrawBitmap(IBitmap* bitmap, IRECT* dest, int frame, const IChannelBlend* blend) {
  int sourceX = 0, sourceY = 0;
  if (frame >= 2 && bitmap->FrameCount >= 2) {
    // Multiplied before divided: in a strip whose size is not a multiple of the frame count the
    // exact quotient may lie on a half, which the other order can miss by one ulp.
    const double steps = frame - 1;
    if (bitmap->FramesAreHorizontal) {
      sourceX = static_cast<int>(steps * bitmap->W / bitmap->FrameCount + 0.5);
    } else {
      sourceY = static_cast<int>(steps * bitmap->H / bitmap->FrameCount + 0.5);
    }
  }
  return DrawBitmap(bitmap, dest, sourceX, sourceY, blend);
}

// Draws the whole image turned by angle, in radians, around a point pivotOffsetY pixels below the
// image's centre (above it when negative). Unlike the plain blits, this doesn't clip to DrawRECT.
bool IGraphics::DrawRotatedBitmap(IBitmap* bitmap, int centreX, int centreY, double angle,
                                  int pivotOffsetY, const IChannelBlend* blend) {
  const int w = bitmap->W, h = bitmap->H;
  // The halves are integer divisions: an image 33 pixels wide starts 16 pixels left of centreX.
  LICE_RotatedBlit(DrawBitmapSurface, bitmap->Bitmap, centreX - w / 2, centreY - h / 2, w, h, 0.0f,
                   0.0f, static_cast<float>(w), static_cast<float>(h), static_cast<float>(angle),
                   false, BlendWeight(blend), BlendMode(blend) | LICE_BLIT_FILTER_BILINEAR, 0.0f,
                   static_cast<float>(pivotOffsetY));
  return true;
}

// Composes a knob in the scratch bitmap and blits the result once with its top left corner at (x,
// y). The base supplies colour, the rotated mask adds the alpha that decides where it shows, and
// the rotated top is laid over both. Here angle is in degrees, unlike in DrawRotatedBitmap.
bool IGraphics::DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y,
                                double angle, const IChannelBlend* blend) {
  const int w = base->W, h = base->H;
  // Made on first use and kept for later calls; LICE_Copy resizes it to the base, so knobs of
  // different sizes can share it.
  if (!TmpBitmap) TmpBitmap = new LICE_MemBitmap();
  LICE_Copy(TmpBitmap, base->Bitmap);
  // All bits set except alpha. ClearRect ANDs each pixel with this value, which keeps the base's
  // colour and sets its alpha to 0, so the additive mask pass starts from a fully transparent
  // image.
  const LICE_pixel keepColour = ~LICE_RGBA(0, 0, 0, 255);
  LICE_ClearRect(TmpBitmap, 0, 0, w, h, keepColour);
  const float radians = static_cast<float>(angle * kPi / 180.0);
  // An odd width has its centre between two pixels' centres.
  const float centreShiftX = (w % 2) ? -0.5f : 0.0f;
  // Must run before the top is drawn: this pass adds to what is there, while the next one
  // composites over it.
  LICE_RotatedBlit(TmpBitmap, mask->Bitmap, 0, 0, w, h, 0.0f, 0.0f, static_cast<float>(w),
                   static_cast<float>(h), radians, true, 1.0f,
                   LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR,
                   centreShiftX, 0.0f);
  LICE_RotatedBlit(TmpBitmap, top->Bitmap, 0, 0, w, h, 0.0f, 0.0f, static_cast<float>(w),
                   static_cast<float>(h), radians, true, 1.0f,
                   LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR,
                   centreShiftX, 0.0f);
  // The caller's blend applies only here; the passes above work at full weight with fixed modes.
  // This is also the step that is limited to DrawRECT.
  BlitClipped(TmpBitmap, IRECT(x, y, x + w, y + h), 0, 0, blend);
  return true;
}

// Rounds to the nearest pixel, so x = 2.6 lands in column 3. The unnamed antialiasing argument has
// no effect.
bool IGraphics::DrawPoint(const IColor* colour, float x, float y, const IChannelBlend* blend,
                          bool) {
  LICE_PutPixel(DrawBitmapSurface, static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f),
                ToPixel(colour), BlendWeight(blend), BlendMode(blend));
  return true;
}

// Overwrites one pixel with no blending, alpha included. It writes straight into the pixel memory,
// so it does its own bounds check; a point outside, or a missing surface, is ignored and still
// reported as true.
bool IGraphics::ForcePixel(const IColor* colour, int x, int y) {
  LICE_IBitmap* bm = DrawBitmapSurface;
  if (!bm || !bm->getBits() || x < 0 || y < 0 || x >= bm->getWidth() || y >= bm->getHeight()) {
    return true;
  }
  // Rows are getRowSpan() pixels apart, which may be more than the width. The product is widened
  // first so that it can't overflow an int.
  bm->getBits()[static_cast<long long>(y) * bm->getRowSpan() + x] = ToPixel(colour);
  return true;
}

// Coordinates are truncated, not rounded as in DrawPoint: an end at x = 2.6 goes to column 2.
bool IGraphics::DrawLine(const IColor* colour, float x1, float y1, float x2, float y2,
                         const IChannelBlend* blend, bool antiAlias) {
  LICE_Line(DrawBitmapSurface, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
            static_cast<int>(y2), ToPixel(colour), BlendWeight(blend), BlendMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawArc(const IColor* colour, float cx, float cy, float r, float angleFrom,
                        float angleTo, const IChannelBlend* blend, bool antiAlias) {
  LICE_Arc(DrawBitmapSurface, cx, cy, r, angleFrom, angleTo, ToPixel(colour), BlendWeight(blend),
           BlendMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawCircle(const IColor* colour, float cx, float cy, float r,
                           const IChannelBlend* blend, bool antiAlias) {
  LICE_Circle(DrawBitmapSurface, cx, cy, r, ToPixel(colour), BlendWeight(blend), BlendMode(blend),
              antiAlias);
  return true;
}

bool IGraphics::RoundRect(const IColor* colour, IRECT* rect, const IChannelBlend* blend, int radius,
                          bool antiAlias) {
  LICE_RoundRect(DrawBitmapSurface, static_cast<float>(rect->Left), static_cast<float>(rect->Top),
                 static_cast<float>(rect->W()), static_cast<float>(rect->H()), radius,
                 ToPixel(colour), BlendWeight(blend), BlendMode(blend), antiAlias);
  return true;
}

// Builds the shape from a full-height middle column, two side strips between the corners, and a
// circle in each corner. For (0, 0, 20, 10) with cr = 3, the column covers x 3 to 16, the strips
// are 3 wide and cover y 3 to 6, and the circles centre on x 3 or 16 and y 3 or 6. Twice cr must
// not exceed the width or height, or the strip sizes turn negative.
bool IGraphics::FillRoundRect(const IColor* colour, IRECT* rect, const IChannelBlend* blend, int cr,
                              bool antiAlias) {
  const int l = rect->Left, t = rect->Top, r = rect->Right, b = rect->Bottom;
  const int w = rect->W(), h = rect->H();
  const LICE_pixel pixel = ToPixel(colour);
  const float weight = BlendWeight(blend);
  const int mode = BlendMode(blend);
  LICE_FillRect(DrawBitmapSurface, l + cr, t, w - 2 * cr, h, pixel, weight, mode);
  LICE_FillRect(DrawBitmapSurface, l, t + cr, cr, h - 2 * cr, pixel, weight, mode);
  LICE_FillRect(DrawBitmapSurface, r - cr, t + cr, cr, h - 2 * cr, pixel, weight, mode);
  const float radius = static_cast<float>(cr);
  // Right and Bottom lie outside the rectangle, so the last column is r - 1; the extra -1 makes
  // the circle end there.
  const float left = static_cast<float>(l + cr), right = static_cast<float>(r - cr - 1);
  const float upper = static_cast<float>(t + cr), lower = static_cast<float>(b - cr - 1);
  LICE_FillCircle(DrawBitmapSurface, left, upper, radius, pixel, weight, mode, antiAlias);
  LICE_FillCircle(DrawBitmapSurface, right, lower, radius, pixel, weight, mode, antiAlias);
  LICE_FillCircle(DrawBitmapSurface, right, upper, radius, pixel, weight, mode, antiAlias);
  LICE_FillCircle(DrawBitmapSurface, left, lower, radius, pixel, weight, mode, antiAlias);
  return true;
}

bool IGraphics::FillIRect(const IColor* colour, IRECT* rect, const IChannelBlend* blend) {
  LICE_FillRect(DrawBitmapSurface, rect->Left, rect->Top, rect->W(), rect->H(), ToPixel(colour),
                BlendWeight(blend), BlendMode(blend));
  return true;
}

bool IGraphics::FillCircle(const IColor* colour, int cx, int cy, float r,
                           const IChannelBlend* blend, bool antiAlias) {
  LICE_FillCircle(DrawBitmapSurface, static_cast<float>(cx), static_cast<float>(cy), r,
                  ToPixel(colour), BlendWeight(blend), BlendMode(blend), antiAlias);
  return true;
}

bool IGraphics::FillTriangle(const IColor* colour, int x1, int y1, int x2, int y2, int x3, int y3,
                             IChannelBlend* blend) {
  LICE_FillTriangle(DrawBitmapSurface, x1, y1, x2, y2, x3, y3, ToPixel(colour), BlendWeight(blend),
                    BlendMode(blend));
  return true;
}

// Both arrays must hold count vertices, given in order around a convex outline.
bool IGraphics::FillIConvexPolygon(const IColor* colour, int* xs, int* ys, int count,
                                   const IChannelBlend* blend) {
  LICE_FillConvexPolygon(DrawBitmapSurface, xs, ys, count, ToPixel(colour), BlendWeight(blend),
                         BlendMode(blend));
  return true;
}

// Opaque at full weight: the colour's alpha is written to the surface rather than used for mixing.
bool IGraphics::DrawVerticalLine(const IColor* colour, int x, int yFrom, int yTo) {
  LICE_Line(DrawBitmapSurface, x, yFrom, x, yTo, ToPixel(colour), kFullWeight, kOpaqueMode, false);
  return true;
}

bool IGraphics::DrawHorizontalLine(const IColor* colour, int y, int xFrom, int xTo) {
  LICE_Line(DrawBitmapSurface, xFrom, y, xTo, y, ToPixel(colour), kFullWeight, kOpaqueMode, false);
  return true;
}

// Here x is a fraction of the width, limited to 0..1. In a rectangle from 10 to 50, 0.5 gives
// column 30 and 1.0 gives column 50, which is Right itself.
bool IGraphics::DrawVerticalLine(const IColor* colour, IRECT* rect, float x) {
  const float f = std::min(std::max(x, 0.0f), 1.0f);
  const int lineX = rect->Left + static_cast<int>(rect->W() * f);
  return DrawVerticalLine(colour, lineX, rect->Top, rect->Bottom);
}

// The fraction is measured upwards from the bottom edge: between Top 0 and Bottom 100, 0.25 gives
// row 75.
bool IGraphics::DrawHorizontalLine(const IColor* colour, IRECT* rect, float y) {
  const float f = std::min(std::max(y, 0.0f), 1.0f);
  const int lineY = rect->Bottom - static_cast<int>(rect->H() * f);
  return DrawHorizontalLine(colour, lineY, rect->Left, rect->Right);
}

// The lines run along Right and Bottom themselves, so the outline reaches one pixel further than
// FillIRect does for the same rectangle.
bool IGraphics::DrawRect(const IColor* colour, IRECT* rect) {
  DrawHorizontalLine(colour, rect->Top, rect->Left, rect->Right);
  DrawHorizontalLine(colour, rect->Bottom, rect->Left, rect->Right);
  DrawVerticalLine(colour, rect->Left, rect->Top, rect->Bottom);
  DrawVerticalLine(colour, rect->Right, rect->Top, rect->Bottom);
  return true;
}

// Angle 0 points up and growing angles turn clockwise, because y grows downwards. At centre (50,
// 50), angle 0 and radii 5 to 10, the line runs from (50, 45) to (50, 40).
bool IGraphics::DrawRadialLine(const IColor* colour, float cx, float cy, float angle,
                               float radiusFrom, float radiusTo, const IChannelBlend* blend,
                               bool antiAlias) {
  const float s = std::sin(angle), c = std::cos(angle);
  return DrawLine(colour, cx + s * radiusFrom, cy - c * radiusFrom, cx + s * radiusTo,
                  cy - c * radiusTo, blend, antiAlias);
}

// Reads a pixel back, with the same bounds check as ForcePixel. A point outside gives
// COLOR_TRANSPARENT, which a caller can't tell from a pixel that holds that value.
IColor IGraphics::GetPoint(int x, int y) {
  LICE_IBitmap* bm = DrawBitmapSurface;
  if (!bm || !bm->getBits() || x < 0 || y < 0 || x >= bm->getWidth() || y >= bm->getHeight()) {
    return COLOR_TRANSPARENT;
  }
  const LICE_pixel p = bm->getBits()[static_cast<long long>(y) * bm->getRowSpan() + x];
  return IColor(static_cast<int>(LICE_GETA(p)), static_cast<int>(LICE_GETR(p)),
                static_cast<int>(LICE_GETG(p)), static_cast<int>(LICE_GETB(p)));
}

void* IGraphics::GetBits() { return DrawBitmapSurface ? DrawBitmapSurface->getBits() : nullptr; }

// Draws str inside rect, or with measure set draws nothing and shrinks or grows rect to the text.
// A null or empty string succeeds and leaves rect as it was, even when measuring; false means that
// no font could be had.
bool IGraphics::DrawIText(IText* text, char* str, IRECT* rect, bool measure) {
  if (!str || !*str) return true;
  // A cached font is used as it is, so changing the size, style or face of a text already drawn
  // shows only once Cached is reset.
  LICE_IFont* font = text->Cached ? text->Cached : CacheFont(text);
  if (!font) return false;
  // Colour isn't part of the font cache's key, so texts of different colours can share one font
  // and the colour has to be set on every call.
  font->SetTextColor(ToPixel(&text->Color));
  unsigned flags = DT_NOCLIP;
  if (text->Align == IText::kAlignNear) {
    flags |= DT_LEFT;
  } else if (text->Align == IText::kAlignCenter) {
    flags |= DT_CENTER;
  } else {
    flags |= DT_RIGHT;
  }
  // Without this flag the text colour's alpha would be ignored.
  if (text->Color.A < 255) flags |= LICE_DT_USEFGALPHA;
  if (!measure) {
    RECT r = {rect->Left, rect->Top, rect->Right, rect->Bottom};
    font->DrawText(DrawBitmapSurface, str, -1, &r, flags);
    return true;
  }
  // The extent is computed from an empty rectangle, so its size depends on the text and font alone
  // and not on rect.
  RECT extent = {0, 0, 0, 0};
  font->DrawText(DrawBitmapSurface, str, -1, &extent, flags | DT_CALCRECT);
  const int w = extent.right - extent.left, h = extent.bottom - extent.top;
  // The edge or centre that the alignment refers to stays put, and Top never moves. Centred text
  // 20 wide in 10..50 gets Left = 30 - 10 = 20 and Right = 40.
  if (text->Align == IText::kAlignNear) {
    rect->Right = rect->Left + w;
  } else if (text->Align == IText::kAlignCenter) {
    rect->Left = static_cast<int>((rect->Left + rect->Right) * 0.5f) - w / 2;
    rect->Right = rect->Left + w;
  } else {
    rect->Left = rect->Right - w;
  }
  rect->Bottom = rect->Top + h;
  return true;
}

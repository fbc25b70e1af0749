/*
 * Moves pixels between bitmaps row by row, without scaling. A blit first reduces its arguments to
 * one clipped source box and a destination origin, and only then takes pixel pointers, so the row
 * loops need no bounds checks. The RECT form converts its rectangle and hands over to the form
 * with separate coordinates. Rows are reached through each bitmap's row span, since bitmaps of
 * equal width may be padded differently.
 */
#include "lice_blit.h"

#include <cstdlib>
#include <cstring>

#include "blend.h"
#include "blend_rows.h"
#include "clip.h"

using lice_internal::Box;

void LICE_Copy(LICE_IBitmap* dest, LICE_IBitmap* src) {
  // Copying a bitmap onto itself must stop here, because a resize may leave the pixels undefined
  // before they are read.
  if (!dest || !src || dest == src) return;
  const int w = src->getWidth(), h = src->getHeight();
  dest->resize(w, h);
  if (!lice_internal::HasPixels(src) || !lice_internal::HasPixels(dest)) return;
  // The loop copies w by h pixels, so a dest that did not take that size is left alone.
  if (dest->getWidth() != w || dest->getHeight() != h) return;
  for (int y = 0; y < h; ++y) {
    std::memcpy(lice_internal::PixelAt(dest, 0, y), lice_internal::PixelAt(src, 0, y),
                sizeof(LICE_pixel) * static_cast<size_t>(w));
  }
}

void LICE_Clear(LICE_IBitmap* dest, LICE_pixel colour) {
  if (!lice_internal::HasPixels(dest)) return;
  for (int y = 0; y < dest->getHeight(); ++y) {
    LICE_pixel* row = lice_internal::PixelAt(dest, 0, y);
    for (int x = 0; x < dest->getWidth(); ++x) row[x] = colour;
  }
}

void LICE_ClearRect(LICE_IBitmap* dest, int x, int y, int w, int h, LICE_pixel mask,
                    LICE_pixel orBits) {
  if (!lice_internal::HasPixels(dest)) return;
  const Box b = lice_internal::ClipToSize(Box{x, y, w, h}, dest->getWidth(), dest->getHeight());
  if (b.Empty()) return;
  for (long long row = b.y; row < b.y + b.h; ++row) {
    LICE_pixel* p = lice_internal::PixelAt(dest, b.x, row);
    // A mask of 0 overwrites the pixel, while 0x00ffffff with orBits 0xff000000 turns 0x80112233
    // into 0xff112233.
    for (long long i = 0; i < b.w; ++i) p[i] = (p[i] & mask) | orBits;
  }
}

namespace {

// Where a clipped blit reads and writes: the source box and the destination origin.
struct BlitPlan {
  Box src;
  long long dstx = 0, dsty = 0;
};

// Clips the source rectangle to src, then moves the destination by the same amount and clips the
// result to dest, moving the source along with it.
BlitPlan PlanBlit(LICE_IBitmap* dest, LICE_IBitmap* src, long long dstx, long long dsty, Box s) {
  const Box inSrc = lice_internal::ClipToSize(s, src->getWidth(), src->getHeight());
  // Cutting the left or top of the source shifts the destination equally. With srcx -2, width 5
  // and dstx 0, source columns 0 to 2 remain and dstx becomes 2; a dest 4 wide then keeps two of
  // them.
  dstx += inSrc.x - s.x;
  dsty += inSrc.y - s.y;
  const Box inDest = lice_internal::ClipToSize(Box{dstx, dsty, inSrc.w, inSrc.h}, dest->getWidth(),
                                               dest->getHeight());
  BlitPlan plan;
  // The difference inDest.x - dstx is what dest cut off at its left: dstx -3 gives 3, so reading
  // starts three source columns later.
  plan.src = Box{inSrc.x + (inDest.x - dstx), inSrc.y + (inDest.y - dsty), inDest.w, inDest.h};
  plan.dstx = inDest.x;
  plan.dsty = inDest.y;
  return plan;
}

void BlendRows(LICE_pixel* dst, long long dstSpan, const LICE_pixel* src, long long srcSpan,
               const Box& size, int weight, int mode) {
  // Only full weight, copy mode and no source alpha together make the result equal to the source,
  // so whole rows can be moved.
  const bool plainCopy = weight == 255 && (mode & LICE_BLIT_MODE_MASK) == LICE_BLIT_MODE_COPY &&
                         !(mode & LICE_BLIT_USE_ALPHA);
  const lice_internal::BlendRowFn blendRow = lice_internal::ChooseBlendRow(mode);
  for (long long y = 0; y < size.h; ++y, dst += dstSpan, src += srcSpan) {
    if (plainCopy) {
      std::memmove(dst, src, sizeof(LICE_pixel) * static_cast<size_t>(size.w));
    } else {
      blendRow(dst, src, size.w, static_cast<unsigned>(weight));
    }
  }
}

}  // namespace

void LICE_Blit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int srcx, int srcy,
               int srcw, int srch, float alpha, int mode) {
  if (!lice_internal::HasPixels(dest) || !lice_internal::HasPixels(src)) return;
  const BlitPlan plan = PlanBlit(dest, src, dstx, dsty, Box{srcx, srcy, srcw, srch});
  if (plan.src.Empty()) return;
  const int weight = lice_internal::WeightToByte(alpha);
  if (weight == 0) return;
  LICE_pixel* dst = lice_internal::PixelAt(dest, plan.dstx, plan.dsty);
  const LICE_pixel* from = lice_internal::PixelAt(src, plan.src.x, plan.src.y);
  long long fromSpan = src->getRowSpan();
  LICE_pixel* copy = nullptr;
  if (dest == src) {
    // Overlapping areas of one bitmap: read from a snapshot so no pixel is read after it was
    // written.
    const size_t count = static_cast<size_t>(plan.src.w * plan.src.h);
    copy = static_cast<LICE_pixel*>(std::malloc(count * sizeof(LICE_pixel)));
    if (!copy) return;
    for (long long y = 0; y < plan.src.h; ++y) {
      std::memcpy(copy + y * plan.src.w, from + y * fromSpan,
                  sizeof(LICE_pixel) * static_cast<size_t>(plan.src.w));
    }
    from = copy;
    // The snapshot holds just the clipped box without padding, so its rows lie plan.src.w pixels
    // apart.
    fromSpan = plan.src.w;
  }
  BlendRows(dst, dest->getRowSpan(), from, fromSpan, plan.src, weight, mode);
  std::free(copy);
}

void LICE_Blit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, const RECT* srcRect,
               float alpha, int mode) {
  if (!src) return;
  if (!srcRect) {
    LICE_Blit(dest, src, dstx, dsty, 0, 0, src->getWidth(), src->getHeight(), alpha, mode);
    return;
  }
  // The subtraction is done in 64 bits because it may not fit an int: -2000000000 to 2000000000
  // gives 4000000000, which is refused below.
  const long long w = static_cast<long long>(srcRect->right) - srcRect->left;
  const long long h = static_cast<long long>(srcRect->bottom) - srcRect->top;
  if (w <= 0 || h <= 0 || w > 0x7fffffff || h > 0x7fffffff) return;
  LICE_Blit(dest, src, dstx, dsty, srcRect->left, srcRect->top, static_cast<int>(w),
            static_cast<int>(h), alpha, mode);
}

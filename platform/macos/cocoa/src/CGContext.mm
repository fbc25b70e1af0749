// Core Graphics drawing over AppKit. A CGContextRef is the graphics port of an AppKit graphics
// context: GNUstep's contexts have no Core Graphics port, so this gives them one, and wrapping a
// port in a context (graphicsContextWithGraphicsPort:flipped:) answers the context the port
// belongs to. An image drawn into a port is drawn through AppKit into that context, so the
// picture reaches the window (or the bitmap of a cached display).
#import <AppKit/AppKit.h>
#include <CoreGraphics/CoreGraphics.h>
#include <MacStandIn/Graphics.h>

#include <map>
#include <vector>

#include "CGImageObject.h"

struct CGContext {
  NSGraphicsContext* owner;  // not retained: the port lives as long as its context's address
};

namespace {

// Ports by context. A context's port is made once and kept: a later context at the same
// address is the same drawing surface as far as a port can tell.
std::map<NSGraphicsContext*, CGContext*>& Ports() {
  static auto* ports = new std::map<NSGraphicsContext*, CGContext*>;
  return *ports;
}

CGContext* PortOf(NSGraphicsContext* context) {
  CGContext*& port = Ports()[context];
  if (port == nullptr) port = new CGContext{context};
  return port;
}

bool IsPort(void* candidate) {
  for (const auto& entry : Ports()) {
    if (entry.second == candidate) return true;
  }
  return false;
}

CGFloat deviceScale = 1.0;
UInt32 drawCount = 0;
MacStandInImageDraw lastDraw = {};

// Byte positions of red, green and blue inside a 32-bit pixel of the image's layout; false for
// layouts the stand-in does not draw.
bool ChannelOffsets(CGBitmapInfo info, int* r, int* g, int* b) {
  const CGBitmapInfo alpha = info & kCGBitmapAlphaInfoMask;
  const CGBitmapInfo order = info & kCGBitmapByteOrderMask;
  const bool alphaFirst = alpha == kCGImageAlphaNoneSkipFirst || alpha == kCGImageAlphaFirst ||
                          alpha == kCGImageAlphaPremultipliedFirst;
  const bool alphaLast = alpha == kCGImageAlphaNoneSkipLast || alpha == kCGImageAlphaLast ||
                         alpha == kCGImageAlphaPremultipliedLast;
  if (!alphaFirst && !alphaLast) return false;
  // In the big-endian (default) order the bytes run as the name reads: A R G B or R G B A.
  int first = alphaFirst ? 1 : 0;
  if (order == kCGBitmapByteOrderDefault || order == kCGBitmapByteOrder32Big) {
    *r = first, *g = first + 1, *b = first + 2;
    return true;
  }
  if (order == kCGBitmapByteOrder32Little) {
    first = alphaFirst ? 2 : 3;
    *r = first, *g = first - 1, *b = first - 2;
    return true;
  }
  return false;
}

NSBitmapImageRep* NewRGBCopy(const CGImage& image) {
  int r = 0, g = 0, b = 0;
  if (image.bitsPerComponent != 8 || image.bitsPerPixel != 32) return nil;
  if (!ChannelOffsets(image.bitmapInfo, &r, &g, &b)) return nil;
  NSBitmapImageRep* rep =
      [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:NULL
                                              pixelsWide:(NSInteger)image.width
                                              pixelsHigh:(NSInteger)image.height
                                           bitsPerSample:8
                                         samplesPerPixel:3
                                                hasAlpha:NO
                                                isPlanar:NO
                                          colorSpaceName:NSDeviceRGBColorSpace
                                             bytesPerRow:(NSInteger)image.width * 3
                                            bitsPerPixel:24];
  unsigned char* out = [rep bitmapData];
  const auto* in = static_cast<const unsigned char*>(image.provider->data);
  for (size_t y = 0; y < image.height; ++y) {
    const unsigned char* row = in + y * image.bytesPerRow;
    for (size_t x = 0; x < image.width; ++x, out += 3) {
      out[0] = row[x * 4 + r];
      out[1] = row[x * 4 + g];
      out[2] = row[x * 4 + b];
    }
  }
  return rep;
}

}  // namespace

@interface NSGraphicsContext (CoreGraphicsPort)
@end

@implementation NSGraphicsContext (CoreGraphicsPort)

- (void*)graphicsPort {
  return PortOf(self);
}

+ (NSGraphicsContext*)graphicsContextWithGraphicsPort:(void*)port flipped:(BOOL)flipped {
  (void)flipped;  // flipping concerns AppKit drawing; Core Graphics keeps y upwards
  return IsPort(port) ? static_cast<CGContext*>(port)->owner : nil;
}

@end

extern "C" {

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image) {
  const CGImage* source = cf_standin::AsImage(image);
  if (c == nullptr || !IsPort(c) || source == nullptr) return;
  lastDraw = {source->width,          source->height,      source->bitsPerComponent,
              source->bitsPerPixel,   source->bytesPerRow, source->bitmapInfo,
              source->provider->data, source->space,       rect};
  ++drawCount;
  NSBitmapImageRep* rep = NewRGBCopy(*source);
  if (rep == nil) return;
  [NSGraphicsContext saveGraphicsState];
  [NSGraphicsContext setCurrentContext:c->owner];
  [rep drawInRect:NSMakeRect(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height)];
  [NSGraphicsContext restoreGraphicsState];
  [rep release];
}

CGSize CGContextConvertSizeToDeviceSpace(CGContextRef, CGSize size) {
  return CGSizeMake(size.width * deviceScale, size.height * deviceScale);
}

void MacStandIn_SetDeviceScale(CGFloat scale) { deviceScale = scale; }

UInt32 MacStandIn_ImageDrawCount(void) { return drawCount; }

Boolean MacStandIn_LastImageDraw(MacStandInImageDraw* out) {
  if (drawCount == 0 || out == nullptr) return false;
  *out = lastDraw;
  return true;
}

}  // extern "C"

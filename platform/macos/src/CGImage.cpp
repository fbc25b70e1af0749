// Colour spaces, data providers and images: descriptions of pixels, drawn by CGContextDrawImage.
#include <CoreFoundation/CFBase.h>
#include <MacStandIn/Graphics.h>

#include <atomic>

#include "CGImageObject.h"

namespace {

// Creates reference-counted colour spaces, data providers and images, and counts the colour spaces
// made by kind. An image copies no pixels: it holds references to its provider and optional colour
// space, and gives them back in Finalize. Callers may therefore release their own references once
// the image exists.
std::atomic<UInt32> profileSpaces{0};
std::atomic<UInt32> deviceSpaces{0};

CGColorSpaceRef NewColorSpace(bool fromProfile) {
  // Checked before counting, so a refused creation does not show up in the totals.
  if (!cf_standin::CreationAllowed(nullptr)) return nullptr;
  ++(fromProfile ? profileSpaces : deviceSpaces);
  return cf_standin::Adopt(new CGColorSpace(fromProfile));
}

}  // namespace

// Balances the two retains in CGImageCreate. The space may be null, as an image can be made
// without one.
void CGImage::Finalize() {
  if (space != nullptr) CFRelease(space);
  if (provider != nullptr) CFRelease(provider);
}

extern "C" {

CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void) { return NewColorSpace(false); }

// The platform space is only tested for null; its contents are not read.
CGColorSpaceRef CGColorSpaceCreateWithPlatformColorSpace(const void* ref) {
  return ref == nullptr ? nullptr : NewColorSpace(true);
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
  if (space != nullptr) CFRelease(space);
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData) {
  if (!cf_standin::CreationAllowed(nullptr)) return nullptr;
  return cf_standin::Adopt(new CGDataProvider(info, data, size, releaseData));
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  if (provider != nullptr) CFRelease(provider);
}

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat*, bool, CGColorRenderingIntent) {
  auto* source = cf_standin::As<CGDataProvider>(provider, cf_standin::kDataProviderTypeID);
  if (source == nullptr || width == 0 || height == 0 || bitsPerComponent == 0) return nullptr;
  // A row must hold all its pixels: 100 pixels of 32 bits are 3200 bits, so bytesPerRow must be at
  // least 400. Larger values are accepted as row padding.
  if (bitsPerPixel < bitsPerComponent || bytesPerRow * 8 < width * bitsPerPixel) return nullptr;
  // Every row counts in full, the last one's padding included: 400 bytes by 50 rows needs a
  // provider of at least 20000 bytes.
  if (bytesPerRow * height > source->size) return nullptr;
  if (!cf_standin::CreationAllowed(nullptr)) return nullptr;
  auto* image = cf_standin::Adopt(new CGImage);
  image->width = width;
  image->height = height;
  image->bitsPerComponent = bitsPerComponent;
  image->bitsPerPixel = bitsPerPixel;
  image->bytesPerRow = bytesPerRow;
  image->bitmapInfo = bitmapInfo;
  image->space =
      space != nullptr ? static_cast<CGColorSpaceRef>(const_cast<void*>(CFRetain(space))) : nullptr;
  // Keeps the provider, and with it the release callback, waiting until the image is finished with
  // the data.
  CFRetain(provider);
  image->provider = source;
  return image;
}

void CGImageRelease(CGImageRef image) {
  if (image != nullptr) CFRelease(image);
}

UInt32 MacStandIn_ProfileColorSpacesMade(void) { return profileSpaces.load(); }
UInt32 MacStandIn_DeviceRGBColorSpacesMade(void) { return deviceSpaces.load(); }

}  // extern "C"

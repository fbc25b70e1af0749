// The Core Graphics objects behind CGColorSpaceRef, CGDataProviderRef and CGImageRef: Core
// Foundation objects, so that the live-object counts cover them. Shared with the drawing code.
#ifndef VANTOREL_MACOS_SRC_CGIMAGEOBJECT_H
#define VANTOREL_MACOS_SRC_CGIMAGEOBJECT_H

#include <CoreGraphics/CGImage.h>

#include "CFObject.h"

struct CGColorSpace : cf_standin::Object {
  explicit CGColorSpace(bool fromProfile)
      : cf_standin::Object(cf_standin::kColorSpaceTypeID), fromDisplayProfile(fromProfile) {}
  bool fromDisplayProfile;
};

struct CGDataProvider : cf_standin::Object {
  CGDataProvider(void* owner, const void* bytes, size_t length,
                 CGDataProviderReleaseDataCallback release)
      : cf_standin::Object(cf_standin::kDataProviderTypeID),
        info(owner),
        data(bytes),
        size(length),
        releaseData(release) {}
  void Finalize() override {
    if (releaseData != nullptr) releaseData(info, data, size);
  }
  void* info;
  const void* data;
  size_t size;
  CGDataProviderReleaseDataCallback releaseData;
};

struct CGImage : cf_standin::Object {
  CGImage() : cf_standin::Object(cf_standin::kImageTypeID) {}
  void Finalize() override;
  size_t width = 0, height = 0, bitsPerComponent = 0, bitsPerPixel = 0, bytesPerRow = 0;
  CGBitmapInfo bitmapInfo = 0;
  CGColorSpaceRef space = nullptr;     // retained
  CGDataProvider* provider = nullptr;  // retained
};

namespace cf_standin {

// The image behind a reference when it is a live one; null otherwise.
inline const CGImage* AsImage(CGImageRef ref) { return As<const CGImage>(ref, kImageTypeID); }

}  // namespace cf_standin

#endif

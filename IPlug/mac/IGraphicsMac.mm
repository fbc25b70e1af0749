// The macOS editor back-end: the view's life, the copy of the draw bitmap to the screen, bitmaps
// from the bundle, menus and text entry through the view, tooltips and the host sub-window.
#import "IGraphicsMac.h"

#import <AppKit/AppKit.h>
#include <ApplicationServices/ApplicationServices.h>
#include <CoreServices/CoreServices.h>
#include <strings.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "IControl.h"
#import "IGraphicsCocoa.h"
#include "IPlugBase.h"
#include "ModalUnlock.h"
#include "lice.h"

namespace {

// The first system whose display profile the screen copy uses: 10.7.0; 10.4 when unknown.
constexpr SInt32 kFirstProfileSystem = 0x1070;
constexpr SInt32 kAssumedSystem = 0x1040;
// A device size above this per point means a high-resolution screen.
constexpr CGFloat kHighResolutionScale = 1.9;
constexpr int kBufferAlignment = 32;

IGraphicsCocoa_vVantorel_au* ViewOf(void* view) {
  return static_cast<IGraphicsCocoa_vVantorel_au*>(view);
}

}  // namespace

// A borderless window that may still become the key window, so the editor gets the keyboard.
@interface CustomCocoaWindow_vVantorel_au : NSWindow
@end

@implementation CustomCocoaWindow_vVantorel_au
- (BOOL)canBecomeKeyWindow {
  return YES;
}
@end

IGraphicsMac::IGraphicsMac(IPlugBase* plug, int width, int height, int fps)
    : IGraphics(plug, width, height, fps) {
  NSApplicationLoad();
}

IGraphicsMac::~IGraphicsMac() {
  CloseWindow();
  if (mColorSpace) CGColorSpaceRelease(mColorSpace);
}

int IGraphicsMac::GetUserOSVersion() {
  SInt32 version = 0;
  return Gestalt(gestaltSystemVersion, &version) == noErr ? version : 0;
}

void IGraphicsMac::MakeColorSpace() {
  SInt32 system = 0;
  if (Gestalt(gestaltSystemVersion, &system) != noErr) system = kAssumedSystem;
  if (system >= kFirstProfileSystem) {
    CMProfileRef profile = nullptr;
    if (CMGetSystemProfile(&profile) == noErr && profile) {
      mColorSpace = CGColorSpaceCreateWithPlatformColorSpace(profile);
      CMCloseProfile(profile);
    }
  }
  if (!mColorSpace) mColorSpace = CGColorSpaceCreateDeviceRGB();
}

// The draw bitmap with every pixel doubled both ways, in rows rounded up to 4 pixels; null when
// the buffer cannot grow (the caller then draws at normal resolution).
const void* IGraphicsMac::HighResolutionPixels(int* rowPixels) {
  LICE_IBitmap* bitmap = GetDrawBitmap();
  const int width = bitmap->getWidth(), height = bitmap->getHeight();
  const int span = bitmap->getRowSpan();
  const int w2 = (2 * width + 3) & ~3;
  const int bytes = 2 * height * w2 * 4 + kBufferAlignment;
  mHighResBuffer.Resize(bytes);
  if (mHighResBuffer.GetSize() != bytes) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(mHighResBuffer.Get());
  auto* out = reinterpret_cast<LICE_pixel*>((start + kBufferAlignment - 1) &
                                            ~static_cast<uintptr_t>(kBufferAlignment - 1));
  const LICE_pixel* in = bitmap->getBits();
  for (int y = 0; y < height; ++y, in += span) {
    LICE_pixel* top = out + 2 * y * w2;
    LICE_pixel* bottom = top + w2;
    for (int c = 0; c < width; ++c) {
      top[2 * c] = top[2 * c + 1] = bottom[2 * c] = bottom[2 * c + 1] = in[c];
    }
  }
  *rowPixels = w2;
  return out;
}

bool IGraphicsMac::CopyToContext(void* cgContext) {
  CGContextRef context = static_cast<CGContextRef>(cgContext);
  if (!mColorSpace) MakeColorSpace();
  LICE_IBitmap* bitmap = GetDrawBitmap();
  if (!bitmap) return false;
  size_t width = bitmap->getWidth(), height = bitmap->getHeight();
  size_t rowBytes = 4 * bitmap->getRowSpan();
  const void* pixels = bitmap->getBits();
  if (CGContextConvertSizeToDeviceSpace(context, CGSizeMake(1, 1)).width > kHighResolutionScale) {
    int rowPixels = 0;
    if (const void* doubled = HighResolutionPixels(&rowPixels)) {
      pixels = doubled;
      width *= 2;
      height *= 2;
      rowBytes = 4 * rowPixels;
    }
  }
  CGDataProviderRef provider =
      CGDataProviderCreateWithData(nullptr, pixels, rowBytes * height, nullptr);
  CGImageRef image =
      CGImageCreate(width, height, 8, 32, rowBytes, mColorSpace, kCGImageAlphaNoneSkipFirst,
                    provider, nullptr, false, kCGRenderingIntentDefault);
  CGDataProviderRelease(provider);
  if (!image) return true;
  CGContextDrawImage(context, CGRectMake(0, 0, Width(), Height()), image);
  CGImageRelease(image);
  return true;
}

// The whole bitmap is copied each time: the view's clipping keeps the paint to its area.
bool IGraphicsMac::DrawScreen(IRECT*) {
  if (!mView) return false;
  NSGraphicsContext* current = [NSGraphicsContext currentContext];
  NSGraphicsContext* flipped =
      [NSGraphicsContext graphicsContextWithGraphicsPort:[current graphicsPort] flipped:YES];
  void* context = [flipped graphicsPort];
  if (!context) return false;
  return CopyToContext(context);
}

bool IGraphicsMac::MeasureIText(IText* text, char* str, IRECT* rect) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const bool measured = DrawIText(text, str, rect, true);
  [pool release];
  return measured;
}

void IGraphicsMac::ForceEndUserEdit() {
  if (mView) [ViewOf(mView) endUserInput];
}

void IGraphicsMac::Resize(int w, int h) {
  if (w == Width() && h == Height()) return;
  IGraphics::Resize(w, h);
  if (mView) [ViewOf(mView) setFrameSize:NSMakeSize(w, h)];
}

IPopupMenu* IGraphicsMac::CreateIPopupMenu(IPopupMenu* menu, IRECT* area) {
  ReleaseMouseCapture();
  if (!mView || !menu || !area) return nullptr;
  ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
  return [ViewOf(mView) createIPopupMenu:(menu):(ToNSRect(*area, Height()))];
}

void IGraphicsMac::CreateTextEntry(IControl* control, IText* text, IRECT* area, const char* str,
                                   IParam* param) {
  if (!mView || !area) return;
  [ViewOf(mView) createTextEntry:(control):(param):(text):(str):(ToNSRect(*area, Height()))];
}

void* IGraphicsMac::OpenWindow(void* parent) {
  CloseWindow();
  IGraphicsCocoa_vVantorel_au* view = [[IGraphicsCocoa_vVantorel_au alloc] initWithIGraphics:this];
  if (!view) return nullptr;
  mView = view;
  if (parent) [static_cast<NSView*>(parent) addSubview:view];
  UpdateTooltips();
  return [view autorelease];
}

void IGraphicsMac::CloseWindow() {
  if (!mView) return;
  IGraphicsCocoa_vVantorel_au* view = [ViewOf(mView) retain];  // the timer may hold the last ref
  [view removeAllToolTips];
  [view killTimer];
  mView = nullptr;
  if ([view graphics]) {
    [view detachGraphics];
    [view removeFromSuperview];
  }
  [view release];
}

void IGraphicsMac::AttachSubWindow(void* hostWindowRef) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSWindow* host = [[[NSWindow alloc] initWithWindowRef:hostWindowRef] retain];
  [host setCanHide:YES];
  [host setReleasedWhenClosed:YES];
  const NSRect frame = host ? [host frame] : NSZeroRect;
  const int offset = frame.size.width > Width()
                         ? static_cast<int>(std::floor((frame.size.width - Width()) * 0.5))
                         : 0;
  NSWindow* child = [[CustomCocoaWindow_vVantorel_au alloc]
      initWithContentRect:NSMakeRect(frame.origin.x + offset, frame.origin.y, Width(), Height())
                styleMask:0
                  backing:NSBackingStoreBuffered
                    defer:NO];
  [child retain];
  [child setOpaque:YES];
  [child setCanHide:YES];
  [child setHasShadow:NO];
  [child setReleasedWhenClosed:YES];
  OpenWindow([child contentView]);
  [host addChildWindow:child ordered:NSWindowAbove];
  [host orderFront:nil];
  [host display];
  [child performSelector:@selector(orderFront:) withObject:nil afterDelay:0.05];
  mHostWindow = host;
  [pool release];
}

void IGraphicsMac::RemoveSubWindow() {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSWindow* host = static_cast<NSWindow*>(mHostWindow);
  NSArray* children = [host childWindows];
  NSWindow* child = [children count] ? [children objectAtIndex:0] : nil;
  CloseWindow();
  [child orderOut:nil];
  [host orderOut:nil];
  [child close];
  [host removeChildWindow:child];
  [host close];
  mHostWindow = nullptr;
  [pool release];
}

void IGraphicsMac::UpdateTooltips() {
  if (!mView || !TooltipsEnabled()) return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  IGraphicsCocoa_vVantorel_au* view = ViewOf(mView);
  [view removeAllToolTips];
  for (int i = 0; i < GetNControls(); ++i) {
    IControl* control = GetControl(i);
    IRECT* target = control->GetTargetRECT();
    if (!control->IsHidden() && !target->Empty()) [view registerToolTip:target];
  }
  [pool release];
}

LICE_IBitmap* IGraphicsMac::OSLoadBitmap(int, const char* name) {
  return LoadImgFromResourceOSX(mBundleID.Get(), name);
}

LICE_IBitmap* LoadImgFromResourceOSX(const char* bundleID, const char* fileName) {
  if (!fileName) return nullptr;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const char* dot = std::strrchr(fileName, '.');
  const char* extension = dot ? dot + 1 : fileName;
  LICE_IBitmap* bitmap = nullptr;
  if (strcasecmp(extension, "png") == 0) {
    NSBundle* bundle = [NSBundle bundleWithIdentifier:ToNSString(bundleID)];
    NSString* name = [[ToNSString(fileName) lastPathComponent] stringByDeletingPathExtension];
    NSString* path = bundle && [name length] ? [bundle pathForResource:name ofType:@"png"] : nil;
    if ([path length]) bitmap = LICE_LoadPNG([path fileSystemRepresentation]);
  }
  [pool release];
  return bitmap;
}

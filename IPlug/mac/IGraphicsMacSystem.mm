// The macOS editor's dealings with the system: alerts, panels, folders, the web, the clipboard
// and the cursor.
#import "IGraphicsMac.h"

#import <AppKit/AppKit.h>
#include <ApplicationServices/ApplicationServices.h>
#include <strings.h>

#import "CocoaModalCalls.h"
#import "IGraphicsCocoa.h"
#include "IPlugBase.h"
#include "ModalUnlock.h"

namespace {

// Windows' message-box codes, fixed by button position (the first button answers OK).
constexpr int kFirstButton = 1;
constexpr int kSecondButton = 7;
constexpr int kThirdButton = 2;

// Text in an alert: UTF-8, or Mac Roman for bytes that are not UTF-8. A new string or null.
CFStringRef NewAlertText(const char* text) {
  if (!text) text = "";
  CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
  return string ? string : CFStringCreateWithCString(nullptr, text, kCFStringEncodingMacRoman);
}

NSBundle* EditorBundle(const WDL_String& identifier) {
  return [NSBundle bundleWithIdentifier:ToNSString(identifier.Get())];
}

// The first folder of a search, tilde expanded, without a trailing "/"; nil when none.
NSString* FirstSearchPath(NSSearchPathDirectory directory, NSSearchPathDomainMask domain) {
  NSArray* paths = NSSearchPathForDirectoriesInDomains(directory, domain, YES);
  return [paths count] ? [paths objectAtIndex:0] : nil;
}

void SetFromNSString(WDL_String* out, NSString* text) {
  if (text) out->Set([text UTF8String]);
}

bool HasWebScheme(const char* text) {
  return strncasecmp(text, "http:", 5) == 0 || strncasecmp(text, "https:", 6) == 0;
}

}  // namespace

NSURL* URLForText(const char* text) {
  if (!text || !*text) return nil;
  NSString* string = ToNSString(text);
  if (HasWebScheme(text)) return [NSURL URLWithString:string];
  return [string length] ? [NSURL fileURLWithPath:string] : nil;
}

int IGraphicsMac::ShowMessageBox(const char* text, const char* caption, int type) {
  CFStringRef header = NewAlertText(caption);
  CFStringRef message = NewAlertText(text);
  CFStringRef defaultButton = nullptr, alternateButton = nullptr, otherButton = nullptr;
  switch (type) {
    case 4:
      defaultButton = CFSTR("Yes");
      alternateButton = CFSTR("No");
      break;
    case 3:
      defaultButton = CFSTR("Yes");
      alternateButton = CFSTR("No");
      otherButton = CFSTR("Cancel");
      break;
    case 1:
      alternateButton = CFSTR("Cancel");
      break;
    default:
      break;
  }
  CFOptionFlags response = kCFUserNotificationCancelResponse;
  {
    ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
    CFUserNotificationDisplayAlert(0, kCFUserNotificationNoteAlertLevel, nullptr, nullptr, nullptr,
                                   header, message, defaultButton, alternateButton, otherButton,
                                   &response);
  }
  if (header) CFRelease(header);
  if (message) CFRelease(message);
  switch (response) {
    case kCFUserNotificationDefaultResponse:
      return kFirstButton;
    case kCFUserNotificationAlternateResponse:
      return kSecondButton;
    case kCFUserNotificationOtherResponse:
      return kThirdButton;
    default:
      return 0;
  }
}

void IGraphicsMac::HostPath(WDL_String* path) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SetFromNSString(path, [EditorBundle(mBundleID) executablePath]);
  [pool release];
}

void IGraphicsMac::PluginPath(WDL_String* path) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSString* bundlePath = [EditorBundle(mBundleID) bundlePath];
  if (bundlePath) {
    SetFromNSString(path,
                    [[bundlePath stringByDeletingLastPathComponent] stringByAppendingString:@"/"]);
  }
  [pool release];
}

void IGraphicsMac::DesktopPath(WDL_String* path) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SetFromNSString(path, FirstSearchPath(NSDesktopDirectory, NSUserDomainMask));
  [pool release];
}

void IGraphicsMac::AppSupportPath(WDL_String* path, bool systemWide) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SetFromNSString(path, FirstSearchPath(NSApplicationSupportDirectory,
                                        systemWide ? NSSystemDomainMask : NSUserDomainMask));
  [pool release];
}

void IGraphicsMac::SandboxSafeAppSupportPath(WDL_String* path) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SetFromNSString(path, [NSHomeDirectory() stringByAppendingString:@"/Music"]);
  [pool release];
}

void IGraphicsMac::PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder,
                                 char* extensions) {
  if (!WindowIsOpen()) {
    file->Set("");
    return;
  }
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSString* proposed = ToNSString(file->Get());
  if (folder && !folder->GetLength()) folder->Set("~/Desktop");
  NSString* start = folder ? ToNSString(folder->Get()) : @"~/Desktop";
  file->Set("");
  NSArray* types = [ToNSString(extensions) componentsSeparatedByString:@" "];
  NSString* chosen = nil;
  {
    ModalUnlock unlock(Plug ? Plug->GetInstanceMutex() : nullptr);
    if (action == kFileSave) {
      NSSavePanel* panel = [NSSavePanel savePanel];
      [panel setAllowedFileTypes:types];
      [panel setAllowsOtherFileTypes:NO];
      chosen = CocoaModal().runSavePanel(panel, start, proposed);
    } else {
      NSOpenPanel* panel = [NSOpenPanel openPanel];
      [panel setCanChooseFiles:YES];
      [panel setCanChooseDirectories:NO];
      [panel setResolvesAliases:YES];
      chosen = CocoaModal().runOpenPanel(panel, start, proposed, types);
    }
  }
  if (chosen) {
    file->Set([chosen UTF8String]);
    if (folder) {
      folder->Set(
          [[[chosen stringByDeletingLastPathComponent] stringByAppendingString:@"/"] UTF8String]);
    }
  }
  [pool release];
}

bool IGraphicsMac::OpenURL(const char* url, const char*, const char*, const char*) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSURL* target = URLForText(url);
  const bool opened = target && [[NSWorkspace sharedWorkspace] openURL:target];
  [pool release];
  return opened;
}

bool IGraphicsMac::GetTextFromClipboard(WDL_String* text) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSString* string = [[NSPasteboard generalPasteboard] stringForType:NSStringPboardType];
  text->Set(string ? [string UTF8String] : "");
  [pool release];
  return string != nil;
}

void IGraphicsMac::HideMouseCursor() {
  if (CursorHidden) return;
  const CGDirectDisplayID display = CGMainDisplayID();
  if (CGDisplayHideCursor(display) == kCGErrorSuccess) CursorHidden = true;
  const NSPoint p = [NSEvent mouseLocation];
  HiddenCursorX = static_cast<int>(p.x);
  HiddenCursorY = static_cast<int>(CGDisplayPixelsHigh(display) - p.y);
}

void IGraphicsMac::ShowMouseCursor() {
  if (!CursorHidden) return;
  const CGDirectDisplayID display = CGMainDisplayID();
  CGDisplayMoveCursorToPoint(display, CGPointMake(HiddenCursorX, HiddenCursorY));
  if (CGDisplayShowCursor(display) == kCGErrorSuccess) CursorHidden = false;
}

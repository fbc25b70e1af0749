#import "IGraphicsCocoa.h"

#include <cmath>

#include "IControl.h"
#include "IGraphicsMac.h"
#include "IPlugBase.h"
#include "WDL_Mutex.h"

namespace {

// Platform key codes of the keys that type no usable character.
constexpr unsigned short kCodeSpace = 49;
constexpr unsigned short kCodeLeft = 123;
constexpr unsigned short kCodeRight = 124;
constexpr unsigned short kCodeDown = 125;
constexpr unsigned short kCodeUp = 126;

WDL_Mutex* MutexOf(IGraphicsMac* graphics) {
  IPlugBase* plug = graphics ? graphics->GetPlug() : nullptr;
  return plug ? plug->GetInstanceMutex() : nullptr;
}

}  // namespace

NSRect ToNSRect(const IRECT& r, int editorHeight) {
  return NSMakeRect(r.Left, editorHeight - 1 - r.Bottom, r.W() + 1, r.H() + 1);
}

IRECT FromPaintRect(NSRect rect, int editorHeight) {
  const int x = static_cast<int>(rect.origin.x), y = static_cast<int>(rect.origin.y);
  const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
  return IRECT(x, editorHeight - (h + y), w + x, editorHeight - y);
}

void ToEditorPoint(NSPoint p, int editorHeight, int* x, int* y) {
  *x = static_cast<int>(std::trunc(p.x)) - 2;
  *y = editorHeight - static_cast<int>(std::trunc(p.y)) - 3;
}

int KeyNumberFor(unsigned short keyCode, unichar c) {
  switch (keyCode) {
    case kCodeSpace:
      return kKeySpace;  // whatever character the layout gives it
    case kCodeLeft:
      return kKeyLeftArrow;
    case kCodeRight:
      return kKeyRightArrow;
    case kCodeDown:
      return kKeyDownArrow;
    case kCodeUp:
      return kKeyUpArrow;
    default:
      break;
  }
  // Only the space key is the space bar: a blank typed by another key is not the editor's.
  return c == ' ' ? -1 : KeyNumberForCharacter(c);
}

IMouseMod ModifiersFor(NSUInteger flags, bool rightButton) {
  const bool command = (flags & NSCommandKeyMask) != 0;
  return IMouseMod(!rightButton, rightButton || command, (flags & NSShiftKeyMask) != 0,
                   (flags & NSControlKeyMask) != 0, (flags & NSAlternateKeyMask) != 0);
}

NSString* ToNSString(const char* text) {
  NSString* string = text ? [NSString stringWithUTF8String:text] : nil;
  return string ? string : @"";
}

@implementation IGraphicsCocoa_vVantorel_au

- (id)init {
  self = [super init];
  if (self) {
    mGraphics = nullptr;
    mTimer = nil;
    mPrevX = 0;
    mPrevY = 0;
  }
  return self;
}

- (id)initWithIGraphics:(IGraphicsMac*)graphics {
  self = [super initWithFrame:NSMakeRect(0, 0, graphics->Width(), graphics->Height())];
  if (self) {
    mGraphics = graphics;
    mTimer = [NSTimer timerWithTimeInterval:1.0 / graphics->FPS()
                                     target:self
                                   selector:@selector(onTimer:)
                                   userInfo:nil
                                    repeats:YES];
    // The modes a run loop's common set holds, named one by one (GNUstep runs no timer added
    // to the common set itself): the editor keeps drawing while the platform tracks a drag or a
    // menu, or runs a panel.
    NSRunLoop* loop = [NSRunLoop currentRunLoop];
    [loop addTimer:mTimer forMode:NSDefaultRunLoopMode];
    [loop addTimer:mTimer forMode:NSEventTrackingRunLoopMode];
    [loop addTimer:mTimer forMode:NSModalPanelRunLoopMode];
  }
  return self;
}

- (BOOL)isOpaque {
  return mGraphics ? YES : NO;
}

- (BOOL)acceptsFirstResponder {
  return YES;
}

- (BOOL)acceptsFirstMouse:(NSEvent*)event {
  return YES;
}

- (void)viewDidMoveToWindow {
  NSWindow* window = [self window];
  if (window) {
    [window makeFirstResponder:self];
    [window setAcceptsMouseMovedEvents:YES];
  }
}

- (void)drawRect:(NSRect)rect {
  WDL_MutexLock lock(MutexOf(mGraphics));
  if (!mGraphics) return;
  IRECT r = FromPaintRect(rect, mGraphics->Height());
  mGraphics->Draw(&r);
}

- (void)onTimer:(NSTimer*)timer {
  if (timer != mTimer) return;
  WDL_MutexLock lock(MutexOf(mGraphics));
  if (!mGraphics) return;
  IRECT r;
  if (mGraphics->IsDirty(&r)) [self setNeedsDisplayInRect:ToNSRect(r, mGraphics->Height())];
}

- (void)getMouseXY:(NSEvent*)event x:(int*)x y:(int*)y {
  if (!mGraphics) return;
  const NSPoint p = [self convertPoint:[event locationInWindow] fromView:nil];
  ToEditorPoint(p, mGraphics->Height(), x, y);
  mPrevX = *x;
  mPrevY = *y;
}

// Runs one dispatch into the editor for a mouse event, under the instance mutex.
- (void)dispatchMouse:(NSEvent*)event
                right:(bool)right
                 call:(void (*)(IGraphicsMac*, int, int, IMouseMod*, NSEvent*))call {
  if (!mGraphics) return;
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = ModifiersFor([event modifierFlags], right);
  WDL_MutexLock lock(MutexOf(mGraphics));
  if (mGraphics) call(mGraphics, x, y, &mod, event);
}

- (void)mouseDown:(NSEvent*)event {
  [self dispatchMouse:event
                right:false
                 call:[](IGraphicsMac* g, int x, int y, IMouseMod* mod, NSEvent* e) {
                   if ([e clickCount] < 2) {
                     g->OnMouseDown(x, y, mod);
                   } else {
                     g->OnMouseDblClick(x, y, mod);
                   }
                 }];
}

- (void)mouseUp:(NSEvent*)event {
  [self dispatchMouse:event
                right:false
                 call:[](IGraphicsMac* g, int x, int y, IMouseMod* mod, NSEvent*) {
                   g->OnMouseUp(x, y, mod);
                 }];
}

- (void)mouseDragged:(NSEvent*)event {
  if (mTextFieldView) {
    int x = 0, y = 0;
    [self getMouseXY:event x:&x y:&y];
    return;
  }
  [self dispatchMouse:event
                right:false
                 call:[](IGraphicsMac* g, int x, int y, IMouseMod* mod, NSEvent*) {
                   g->OnMouseDrag(x, y, mod);
                 }];
}

- (void)rightMouseDown:(NSEvent*)event {
  [self dispatchMouse:event
                right:true
                 call:[](IGraphicsMac* g, int x, int y, IMouseMod* mod, NSEvent*) {
                   g->OnMouseDown(x, y, mod);
                 }];
}

- (void)rightMouseUp:(NSEvent*)event {
  [self dispatchMouse:event
                right:true
                 call:[](IGraphicsMac* g, int x, int y, IMouseMod* mod, NSEvent*) {
                   g->OnMouseUp(x, y, mod);
                 }];
}

- (void)rightMouseDragged:(NSEvent*)event {
  if (mTextFieldView) {
    int x = 0, y = 0;
    [self getMouseXY:event x:&x y:&y];
    return;
  }
  [self dispatchMouse:event
                right:true
                 call:[](IGraphicsMac* g, int x, int y, IMouseMod* mod, NSEvent*) {
                   g->OnMouseDrag(x, y, mod);
                 }];
}

- (void)mouseMoved:(NSEvent*)event {
  [self dispatchMouse:event
                right:false
                 call:[](IGraphicsMac* g, int x, int y, IMouseMod* mod, NSEvent*) {
                   g->OnMouseOver(x, y, mod);
                 }];
}

- (void)keyDown:(NSEvent*)event {
  NSString* s = [event charactersIgnoringModifiers];
  // A dead key or a composed sequence types no single character: nobody hears of it.
  if ([s length] != 1) return;
  const int key = KeyNumberFor([event keyCode], [s characterAtIndex:0]);
  if (key < 0) {
    [[self nextResponder] keyDown:event];
    return;
  }
  bool taken = false;
  {
    WDL_MutexLock lock(MutexOf(mGraphics));
    if (mGraphics) taken = mGraphics->OnKeyDown(mPrevX, mPrevY, key);
  }
  if (!taken) [[self nextResponder] keyDown:event];
}

- (void)scrollWheel:(NSEvent*)event {
  if (!mGraphics) return;
  if (mTextFieldView) [self endUserInput];
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = ModifiersFor([event modifierFlags], false);
  const int d = static_cast<int>([event deltaY]);
  WDL_MutexLock lock(MutexOf(mGraphics));
  if (mGraphics) mGraphics->OnMouseWheel(x, y, &mod, d);
}

- (void)killTimer {
  [mTimer invalidate];
  mTimer = nil;
}

- (void)removeFromSuperview {
  // An open entry ends here even for a view that has lost its superview: the editor, closing
  // after the host's window went, reaches the view only this way.
  if (mTextFieldView) [self endUserInput];
  // A view not yet in a window is not being closed: AppKit also sends this to a view it is about
  // to insert.
  if (![self superview]) {
    [super removeFromSuperview];
    return;
  }
  {
    WDL_MutexLock lock(MutexOf(mGraphics));
    if (mGraphics) {
      IGraphicsMac* graphics = mGraphics;
      mGraphics = nullptr;
      graphics->CloseWindow();
    }
  }
  [super removeFromSuperview];
}

- (NSString*)view:(NSView*)view
    stringForToolTip:(NSToolTipTag)tag
               point:(NSPoint)point
            userData:(void*)userData {
  WDL_MutexLock lock(MutexOf(mGraphics));
  if (!mGraphics || mGraphics->GetMouseOver() < 0) return @"";
  IControl* control = mGraphics->GetControl(mGraphics->GetMouseOver());
  return control ? ToNSString(control->GetTooltip()) : @"";
}

- (void)registerToolTip:(IRECT*)rect {
  if (!mGraphics) return;
  [self addToolTipRect:ToNSRect(*rect, mGraphics->Height()) owner:self userData:nil];
}

- (IGraphicsMac*)graphics {
  return mGraphics;
}

- (void)detachGraphics {
  mGraphics = nullptr;
}

- (NSTextField*)textField {
  return mTextFieldView;
}

@end

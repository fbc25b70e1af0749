// The Cocoa view that shows the macOS editor: a repeating timer asks the editor for its dirty
// area and has it repainted, the paint callback draws it, and mouse, wheel and key events reach
// the editor in its own coordinates (origin at the top left). It also holds the native popup
// menus and the text field of a text entry. Main thread; every call into the editor holds the
// plug-in's instance mutex.
#pragma once

#import <AppKit/AppKit.h>

#include "IGraphicsStructs.h"

class IControl;
class IGraphicsMac;
class IParam;
class IPopupMenu;

// Where an editor rectangle lies in a view of height editorHeight whose origin is at the bottom
// left: the rectangle's last row and column are inside it.
NSRect ToNSRect(const IRECT& r, int editorHeight);
// The editor rectangle a paint rectangle of the view covers (each coordinate truncated).
IRECT FromPaintRect(NSRect rect, int editorHeight);
// The editor position of a point in the view: 2 to the left and 3 up of the naive flip, as the
// controls are laid out for.
void ToEditorPoint(NSPoint p, int editorHeight, int* x, int* y);
// The editor's key number (EKeyNumber) for a key code and the single character it typed; -1
// when the editor takes no such key.
int KeyNumberFor(unsigned short keyCode, unichar character);
// The buttons and modifier keys of a mouse or wheel event: a right-button event never has left
// set; with the left button, Command adds right.
IMouseMod ModifiersFor(NSUInteger modifierFlags, bool rightButton);

@interface IGraphicsCocoa_vVantorel_au : NSView <NSTextFieldDelegate> {
  NSTimer* mTimer;              // the redraw timer; the run loop keeps it
  NSTextField* mTextFieldView;  // the open text entry, owned; nil when none
  IControl* mEdControl;         // the control being edited
  IParam* mEdParam;             // its parameter, null for free text
  int mPrevX;                   // editor position of the last mouse event
  int mPrevY;
  IGraphicsMac* mGraphics;  // the editor; null once the view is detached
}
- (id)init;
// A view of the editor's size with its redraw timer running at the editor's frame rate.
- (id)initWithIGraphics:(IGraphicsMac*)graphics;
- (BOOL)isOpaque;
- (BOOL)acceptsFirstResponder;
- (BOOL)acceptsFirstMouse:(NSEvent*)event;
- (void)viewDidMoveToWindow;
- (void)drawRect:(NSRect)rect;
- (void)onTimer:(NSTimer*)timer;
- (void)getMouseXY:(NSEvent*)event x:(int*)x y:(int*)y;
- (void)mouseDown:(NSEvent*)event;
- (void)mouseUp:(NSEvent*)event;
- (void)mouseDragged:(NSEvent*)event;
- (void)rightMouseDown:(NSEvent*)event;
- (void)rightMouseUp:(NSEvent*)event;
- (void)rightMouseDragged:(NSEvent*)event;
- (void)mouseMoved:(NSEvent*)event;
- (void)keyDown:(NSEvent*)event;
- (void)scrollWheel:(NSEvent*)event;
- (void)killTimer;
// Detaches the view from the editor (once, whoever removes it first) and from its superview.
- (void)removeFromSuperview;
- (NSString*)view:(NSView*)view
    stringForToolTip:(NSToolTipTag)tag
               point:(NSPoint)point
            userData:(void*)userData;
- (void)registerToolTip:(IRECT*)rect;

// ---- For the editor ----
- (IGraphicsMac*)graphics;
// Forgets the editor without telling it (it is closing the view itself).
- (void)detachGraphics;
- (NSTextField*)textField;
@end

// Popup menus and text entry (IGraphicsCocoaPrompts.mm).
@interface IGraphicsCocoa_vVantorel_au (Prompts)
// Ends a text entry: hands the typed text to the editor, then closes the field.
- (void)controlTextDidEndEditing:(NSNotification*)notification;
// Shows menu as a context menu under rect (view coordinates); answers the model menu that holds
// the chosen item, with its chosen index set, or null when nothing was chosen.
- (IPopupMenu*)createIPopupMenu:(IPopupMenu*)menu:(NSRect)rect;
// Opens a borderless text field over rect holding text; typing is filtered for parameters.
- (void)createTextEntry:(IControl*)
                control:(IParam*)param
                       :(IText*)style
                       :(const char*)text
                       :(NSRect)rect;
// Closes the text field, dropping what was typed.
- (void)endUserInput;
@end

// A Cocoa string of UTF-8 text (the empty string for null). Main thread.
NSString* ToNSString(const char* text);
// The URL a text names for OpenURL: a web address when it begins with "http:" or "https:" (any
// case), else a file path; nil when none can be made. Autoreleased; main thread.
NSURL* URLForText(const char* text);

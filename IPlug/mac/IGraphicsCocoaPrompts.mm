// Popup menus and text entry of the macOS editor's view.
#import "IGraphicsCocoaPrompts.h"

#import "CocoaModalCalls.h"
#include "IControl.h"
#import "IGraphicsCocoa.h"
#include "IGraphicsMac.h"
#include "IParam.h"
#include "IPlugBase.h"
#include "IPopupMenu.h"
#include "WDL_Mutex.h"

namespace {

// Style a text field's font is scaled by: Cocoa's points look larger than the editor's pixels.
constexpr double kTextEntryFontScale = 0.9;

NSString* PrefixFormat(int style) {
  switch (style) {
    case 1:
      return @"%1d: ";
    case 2:
      return @"%02d: ";
    case 3:
      return @"%03d: ";
    default:
      return nil;
  }
}

NSColor* ToNSColor(const IColor& c) {
  return [NSColor colorWithCalibratedRed:c.R / 255.0
                                   green:c.G / 255.0
                                    blue:c.B / 255.0
                                   alpha:c.A / 255.0];
}

NSString* AcceptedCharacters(IParam::EValueKind kind) {
  switch (kind) {
    case IParam::kTypeDouble:
      return @"0123456789.-+";
    case IParam::kTypeBool:
    case IParam::kTypeInt:
    case IParam::kTypeEnum:
      return @"0123456789-+";
    default:
      return @"";
  }
}

}  // namespace

@implementation IGraphicsNSMenu_vVantorel_au

- (id)initWithIPopupMenuAndReciever:(IPopupMenu*)menu:(NSView*)receiver {
  self = [super initWithTitle:@""];
  if (!self) return nil;
  [self setAutoenablesItems:NO];
  NSString* prefix = PrefixFormat(menu->GetPrefixStyle());
  for (int i = 0; i < menu->GetItemCount(); ++i) {
    const IPopupMenuItem* item = menu->GetItem(i);
    NSMutableString* title = [NSMutableString stringWithString:ToNSString(item->GetText())];
    if (prefix) [title insertString:[NSString stringWithFormat:prefix, i + 1] atIndex:0];
    if (item->GetSubmenu()) {
      NSMenuItem* entry = [self addItemWithTitle:title action:NULL keyEquivalent:@""];
      IGraphicsNSMenu_vVantorel_au* submenu = [[IGraphicsNSMenu_vVantorel_au alloc]
          initWithIPopupMenuAndReciever:(item->GetSubmenu()):(receiver)];
      [self setSubmenu:submenu forItem:entry];
      [submenu release];
    } else if (item->GetIsSeparator()) {
      [self addItem:[NSMenuItem separatorItem]];
    } else {
      NSMenuItem* entry = [self addItemWithTitle:title
                                          action:@selector(OnMenuSelection:)
                                   keyEquivalent:@""];
      if (item->GetFlags() & IPopupMenuItem::kTitle) [entry setIndentationLevel:1];
      [entry setState:item->GetChecked() ? NSOnState : NSOffState];
      [entry setEnabled:item->GetEnabled() ? YES : NO];
    }
  }
  mIPopupMenu = menu;
  return self;
}

- (IPopupMenu*)AssociatedIPopupMenu {
  return mIPopupMenu;
}

@end

@implementation IGraphicsMenuRcvr_vVantorel_au

- (NSMenuItem*)MenuItem {
  return nsMenuItem;
}

- (void)OnMenuSelection:(id)sender {
  nsMenuItem = sender;
}

@end

@implementation CocoaFormatter_vVantorel_au

- (void)dealloc {
  [filterCharacterSet release];
  [super dealloc];
}

- (BOOL)isPartialStringValid:(NSString*)partialString
            newEditingString:(NSString**)newString
            errorDescription:(NSString**)error {
  if (filterCharacterSet &&
      [partialString rangeOfCharacterFromSet:[filterCharacterSet invertedSet]].location !=
          NSNotFound) {
    return NO;
  }
  if (maxLength && static_cast<int>([partialString length]) > maxLength) return NO;
  if (maxValue && [partialString intValue] > maxValue) return NO;
  return YES;
}

- (void)setAcceptableCharacterSet:(NSCharacterSet*)characterSet {
  [characterSet retain];
  [filterCharacterSet release];
  filterCharacterSet = characterSet;
}

- (void)setMaximumLength:(int)length {
  maxLength = length;
}

- (void)setMaximumValue:(int)value {
  maxValue = value;
}

- (NSString*)stringForObjectValue:(id)object {
  return [object isKindOfClass:[NSString class]] ? object : nil;
}

- (BOOL)getObjectValue:(id*)object forString:(NSString*)string errorDescription:(NSString**)error {
  if (object && string) *object = [NSString stringWithString:string];
  return YES;
}

@end

@implementation IGraphicsCocoa_vVantorel_au (Prompts)

- (IPopupMenu*)createIPopupMenu:(IPopupMenu*)menu:(NSRect)rect {
  IGraphicsMenuRcvr_vVantorel_au* receiver =
      [[[IGraphicsMenuRcvr_vVantorel_au alloc] initWithFrame:rect] autorelease];
  IGraphicsNSMenu_vVantorel_au* native = [[[IGraphicsNSMenu_vVantorel_au alloc]
      initWithIPopupMenuAndReciever:(menu):(receiver)] autorelease];
  NSWindow* window = [self window];
  // 4 points below the control's lower left corner, in the window's pixels.
  NSPoint anchor = [self convertPointToBase:NSMakePoint(rect.origin.x, rect.origin.y - 4)];
  NSScreen* screen = [window screen];
  const double scale = [screen respondsToSelector:@selector(backingScaleFactor)]
                           ? static_cast<float>([screen backingScaleFactor])
                           : 1.0;
  anchor.x /= scale;
  anchor.y /= scale;
  NSEvent* event = [NSEvent otherEventWithType:NSApplicationDefined
                                      location:anchor
                                 modifierFlags:NSApplicationDefined
                                     timestamp:0
                                  windowNumber:[window windowNumber]
                                       context:[NSGraphicsContext currentContext]
                                       subtype:0
                                         data1:0
                                         data2:0];
  CocoaModal().popUpContextMenu(native, event, receiver);

  NSMenuItem* item = [receiver MenuItem];
  NSMenu* owner = [item menu];
  if (![owner isKindOfClass:[IGraphicsNSMenu_vVantorel_au class]]) return nullptr;
  IPopupMenu* model = [static_cast<IGraphicsNSMenu_vVantorel_au*>(owner) AssociatedIPopupMenu];
  const NSInteger index = [owner indexOfItem:item];
  if (!model || index < 0) return nullptr;
  model->SetChosenIndex(static_cast<int>(index));
  return model;
}

- (void)createTextEntry:(IControl*)
                control:(IParam*)param
                       :(IText*)style
                       :(const char*)text
                       :(NSRect)rect {
  if (!control || mTextFieldView) return;
  NSTextField* field = [[NSTextField alloc] initWithFrame:rect];
  mTextFieldView = field;
  if (style) {
    NSFont* font = [NSFont fontWithName:ToNSString(style->Font)
                                   size:static_cast<int>(style->Size * kTextEntryFontScale)];
    if (font) [field setFont:font];  // a face the system lacks keeps the field's own
    switch (style->Align) {
      case IText::kAlignNear:
        [field setAlignment:NSLeftTextAlignment];
        break;
      case IText::kAlignCenter:
        [field setAlignment:NSCenterTextAlignment];
        break;
      case IText::kAlignFar:
        [field setAlignment:NSRightTextAlignment];
        break;
      default:
        break;
    }
  }
  if (param) {
    NSMutableCharacterSet* characters = [[NSMutableCharacterSet alloc] init];
    [characters addCharactersInString:AcceptedCharacters(param->GetValueKind())];
    CocoaFormatter_vVantorel_au* formatter = [[CocoaFormatter_vVantorel_au alloc] init];
    [formatter setAcceptableCharacterSet:characters];
    [formatter setMaximumLength:control->GetTextEntryLength()];
    [field setFormatter:formatter];
    [formatter release];
    [characters release];
  }
  [[field cell] setLineBreakMode:NSLineBreakByTruncatingTail];
  [field setAllowsEditingTextAttributes:NO];
  if (style) {
    [field setTextColor:ToNSColor(style->TextEntryFGColor)];
    [field setBackgroundColor:ToNSColor(style->TextEntryBGColor)];
  }
  [field setStringValue:ToNSString(text)];
  [field setBordered:NO];
  [field setFocusRingType:NSFocusRingTypeNone];
  [field setDelegate:self];
  [self addSubview:field];
  NSWindow* window = [self window];
  [window makeKeyAndOrderFront:nil];
  [window makeFirstResponder:field];
  mEdParam = param;
  mEdControl = control;
}

- (void)controlTextDidEndEditing:(NSNotification*)notification {
  if (!mTextFieldView) return;
  const char* typed = [[mTextFieldView stringValue] UTF8String];
  {
    WDL_MutexLock lock(mGraphics && mGraphics->GetPlug() ? mGraphics->GetPlug()->GetInstanceMutex()
                                                         : nullptr);
    if (mGraphics && mEdParam) {
      mGraphics->SetFromStringAfterPrompt(mEdControl, mEdParam, typed);
    } else if (mEdControl) {
      mEdControl->TextFromTextEntry(typed);
    }
  }
  [self endUserInput];
  [self setNeedsDisplay:YES];
}

- (void)endUserInput {
  NSTextField* field = mTextFieldView;
  // Without its delegate the field's removal sends no end-of-editing message.
  [field setDelegate:nil];
  [field removeFromSuperview];
  [[self window] makeFirstResponder:self];
  mTextFieldView = nil;
  mEdControl = nullptr;
  mEdParam = nullptr;
  // Return, Tab, a click elsewhere or the host taking a view above the editor out of the window
  // end the edit from inside the field's own end of editing, which goes on using the field after
  // its delegate returns: the field goes with the pool around the event that ended the edit.
  [field autorelease];
}

@end

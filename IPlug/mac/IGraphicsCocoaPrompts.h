// The platform classes behind the macOS editor's popup menus and text entries. Main thread.
#pragma once

#import <AppKit/AppKit.h>

class IPopupMenu;

// A native menu built from an IPopupMenu tree: one native entry per model item, so an entry's
// index is its item's position.
@interface IGraphicsNSMenu_vVantorel_au : NSMenu {
  IPopupMenu* mIPopupMenu;  // not owned
}
// Entries without a target: their action goes along the responder chain to receiver.
- (id)initWithIPopupMenuAndReciever:(IPopupMenu*)menu:(NSView*)receiver;
- (IPopupMenu*)AssociatedIPopupMenu;
@end

// Where a chosen menu entry sends its action; never placed in a window.
@interface IGraphicsMenuRcvr_vVantorel_au : NSView {
  NSMenuItem* nsMenuItem;  // the chosen entry, not retained; nil until one is chosen
}
- (NSMenuItem*)MenuItem;
- (void)OnMenuSelection:(id)sender;
@end

// What may be typed into a text entry: characters of a set, a length and an integer ceiling
// (0 for no limit).
@interface CocoaFormatter_vVantorel_au : NSFormatter {
  NSCharacterSet* filterCharacterSet;  // retained; nil for no filter
  int maxLength;
  int maxValue;
}
- (void)dealloc;
- (BOOL)isPartialStringValid:(NSString*)partialString
            newEditingString:(NSString**)newString
            errorDescription:(NSString**)error;
- (void)setAcceptableCharacterSet:(NSCharacterSet*)characterSet;
- (void)setMaximumLength:(int)length;
- (void)setMaximumValue:(int)value;
- (NSString*)stringForObjectValue:(id)object;
- (BOOL)getObjectValue:(id*)object forString:(NSString*)string errorDescription:(NSString**)error;
@end

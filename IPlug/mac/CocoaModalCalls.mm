#import "CocoaModalCalls.h"

namespace {

void PopUpContextMenu(NSMenu* menu, NSEvent* event, NSView* view) {
  [NSMenu popUpContextMenu:menu withEvent:event forView:view];
}

NSString* RunSavePanel(NSSavePanel* panel, NSString* folder, NSString* file) {
  return [panel runModalForDirectory:folder file:file] == NSOKButton ? [panel filename] : nil;
}

NSString* RunOpenPanel(NSOpenPanel* panel, NSString* folder, NSString* file, NSArray* types) {
  return [panel runModalForDirectory:folder file:file types:types] == NSOKButton ? [panel filename]
                                                                                 : nil;
}

}  // namespace

CocoaModalCalls PlatformModalCalls() { return {&PopUpContextMenu, &RunSavePanel, &RunOpenPanel}; }

CocoaModalCalls& CocoaModal() {
  static CocoaModalCalls calls = PlatformModalCalls();
  return calls;
}

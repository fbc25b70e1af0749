// The Cocoa view factory a host instantiates by the name the unit's Cocoa view property gives.
// Compiled into each component with PLUG_VIEW_FACTORY_CLASS naming the class (each plug-in's
// factory needs a name of its own in the host's process) and PLUG_VIEW_FACTORY_DESCRIPTION. Main
// thread; no lock is taken here (the editor's own locking applies).
#import <AudioUnit/AUCocoaUIView.h>

#include "IGraphics.h"
#import "IGraphicsCocoa.h"
#include "IPlugAU.h"

#if !defined(PLUG_VIEW_FACTORY_CLASS) || !defined(PLUG_VIEW_FACTORY_DESCRIPTION)
#error \
    "PLUG_VIEW_FACTORY_CLASS names the view factory class, PLUG_VIEW_FACTORY_DESCRIPTION says what it is"
#endif

@interface PLUG_VIEW_FACTORY_CLASS : NSObject <AUCocoaUIBase> {
  IPlugAU* mPlug;  // the plug-in of the unit whose view was made last; not owned
}
- (id)init;
- (NSView*)uiViewForAudioUnit:(AudioUnit)audioUnit withSize:(NSSize)preferredSize;
- (unsigned)interfaceVersion;
- (NSString*)description;
@end

@implementation PLUG_VIEW_FACTORY_CLASS

- (id)init {
  mPlug = nullptr;
  return [super init];
}

// The preferred size is not used: the editor has its fixed size.
- (NSView*)uiViewForAudioUnit:(AudioUnit)audioUnit withSize:(NSSize)preferredSize {
  mPlug = static_cast<IPlugAU*>(static_cast<void*>(GetComponentInstanceStorage(audioUnit)));
  IGraphics* graphics = mPlug ? mPlug->GetGraphics() : nullptr;
  if (!graphics) return nil;
  NSView* view = static_cast<NSView*>(graphics->OpenWindow(nullptr));
  mPlug->OnGUIOpen();
  return view;
}

- (unsigned)interfaceVersion {
  return 0;
}

- (NSString*)description {
  return ToNSString(PLUG_VIEW_FACTORY_DESCRIPTION);
}

@end

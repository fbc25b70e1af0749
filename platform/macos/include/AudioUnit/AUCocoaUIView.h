// What a Cocoa view factory of an audio unit answers: the host instantiates the factory class
// named by the unit's Cocoa view property and asks it for the unit's view. Main thread.
#ifndef VANTOREL_MACOS_AUCOCOAUIVIEW_H
#define VANTOREL_MACOS_AUCOCOAUIVIEW_H

#import <AppKit/AppKit.h>
#include <AudioUnit/AudioUnit.h>

@protocol AUCocoaUIBase
// The version of this protocol the factory implements; 0.
- (unsigned)interfaceVersion;
// A new view of inAudioUnit's editor (autoreleased), or nil.
- (NSView*)uiViewForAudioUnit:(AudioUnit)inAudioUnit withSize:(NSSize)inPreferredSize;
@end

#endif

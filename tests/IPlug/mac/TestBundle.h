// A plug-in bundle on disk for the Mac editor's tests, in the layout GNUstep reads (the
// identifier in Resources/Info-gnustep.plist, the resources beside it), loaded into the process
// so that lookups by identifier find it. Made once per process. Main thread.
#pragma once

#include <string>

namespace cocoa_testing {

constexpr const char* kTestBundleID = "com.tavoaudio.test.editor";

// The bundle's folder. Its resources: red.png (3 x 2, opaque red), ta_knob_0029.png (1 x 29,
// frame i has green i), broken.png (not a PNG).
const std::string& TestBundlePath();

}  // namespace cocoa_testing

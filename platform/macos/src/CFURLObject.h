// The URL object, shared with bundles, which hand out their location as one.
#ifndef VANTOREL_MACOS_SRC_CFURLOBJECT_H
#define VANTOREL_MACOS_SRC_CFURLOBJECT_H

#include <CoreFoundation/CFURL.h>

#include <string>

#include "CFObject.h"

namespace cf_standin {

// A new file URL of a UTF-8 POSIX path, or null when creation fails.
CFURLRef NewFileURL(CFAllocatorRef allocator, const std::string& path, bool is_directory);

}  // namespace cf_standin

#endif

// Conversions between C text and the Core Foundation strings the Audio Unit properties carry.
// Main thread (property calls).
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include "WDL_HeapBuf.h"

// A new string of UTF-8 text (null text gives ""); null when it cannot be made. The caller owns it.
CFStringRef NewCFStringFromUTF8(const char* text);
// The string as zero-terminated UTF-8 into text, in a buffer sized for its longest UTF-8 form; a
// null string gives "". False when memory runs out or the conversion fails; the text is then
// not to be read.
bool CopyCFStringUTF8(CFStringRef string, WDL_TypedBuf<char>* text);

// Reading the Unicode text of a clipboard block. The block is another program's data: it is read
// only within its size, whether or not a terminator ends the text there. Main thread.
#pragma once

#include <windows.h>

#include "WDL_String.h"

// The UTF-16 text of block, up to its first terminator or its end, as UTF-8 into text; false
// (text unchanged) when the block is null, cannot be locked or its text cannot be converted.
bool TextOfUnicodeBlock(HANDLE block, WDL_String* text);

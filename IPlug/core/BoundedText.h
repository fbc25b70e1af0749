// Copies into the framework's fixed-size text fields: always terminated, cut when too long.
#pragma once

// Sizes of the fixed text fields, each including the terminating zero.
constexpr int kNameFieldSize = 128;   // plug-in, product and maker names
constexpr int kParamTextSize = 32;    // parameter names, labels, groups and display texts
constexpr int kPresetNameSize = 256;  // host preset names

// Copies src (null counts as empty) into dest of destSize characters, cutting it to
// destSize - 1 characters and terminating it. Any thread.
void CopyBounded(char* dest, const char* src, int destSize);

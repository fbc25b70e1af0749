// Core Graphics base types (x86_64 sizes).
#ifndef VANTOREL_MACOS_CGBASE_H
#define VANTOREL_MACOS_CGBASE_H

#include <CoreFoundation/CFBase.h>
#include <stddef.h>
#include <stdint.h>

typedef double CGFloat;
typedef int32_t CGError;

enum { kCGErrorSuccess = 0, kCGErrorFailure = 1000, kCGErrorIllegalArgument = 1001 };

#endif

// The one place that tells the platforms apart. The native Linux build stands in for macOS: it
// compiles and tests the macOS code paths against our own platform layer.
#pragma once

#if defined(_WIN32)
#define VANTOREL_WINDOWS 1
#else
#define VANTOREL_WINDOWS 0
#endif

// Fixed-width Mac types and the success status, as the macOS SDK names them (x86_64 sizes).
// This stand-in serves builds without the macOS SDK (C++ and Objective-C++ translation units);
// on a Mac the real header is used instead.
#ifndef VANTOREL_MACOS_MACTYPES_H
#define VANTOREL_MACOS_MACTYPES_H

typedef unsigned char UInt8;
typedef signed char SInt8;
typedef unsigned short UInt16;
typedef signed short SInt16;
typedef unsigned int UInt32;
typedef signed int SInt32;
typedef unsigned long long UInt64;
typedef signed long long SInt64;
typedef float Float32;
typedef double Float64;

typedef unsigned char Boolean;  // 0 false, anything else true
typedef UInt8 Byte;
typedef UInt16 UniChar;  // one UTF-16 code unit

typedef SInt16 OSErr;     // status of the older toolbox calls
typedef SInt32 OSStatus;  // status of the newer calls; 0 is success
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;  // four ASCII characters, first one in the top byte

typedef char* Ptr;
typedef Ptr* Handle;  // relocatable block; the Component Manager uses it as opaque instance storage

enum { noErr = 0 };

static_assert(sizeof(UInt32) == 4 && sizeof(SInt64) == 8 && sizeof(Float64) == 8,
              "Mac fixed sizes");
static_assert(sizeof(Boolean) == 1 && sizeof(OSErr) == 2 && sizeof(OSStatus) == 4,
              "Mac status sizes");

#endif

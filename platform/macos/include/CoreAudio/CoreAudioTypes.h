// Core Audio's data records: stream formats, buffer lists, time stamps and channel layout tags.
#ifndef VANTOREL_MACOS_COREAUDIOTYPES_H
#define VANTOREL_MACOS_COREAUDIOTYPES_H

#include <MacTypes.h>
#include <stddef.h>

// Core Audio's status for an argument that is not valid (a buffer list that does not fit the
// format, for one).
enum { kAudio_ParamError = -50 };

typedef UInt32 AudioFormatID;
typedef UInt32 AudioFormatFlags;

// The layout of the samples of one stream.
struct AudioStreamBasicDescription {
  Float64 mSampleRate;  // frames per second
  AudioFormatID mFormatID;
  AudioFormatFlags mFormatFlags;
  UInt32 mBytesPerPacket;
  UInt32 mFramesPerPacket;
  UInt32 mBytesPerFrame;
  UInt32 mChannelsPerFrame;
  UInt32 mBitsPerChannel;
  UInt32 mReserved;
};
typedef struct AudioStreamBasicDescription AudioStreamBasicDescription;

enum {
  kAudioFormatLinearPCM = 0x6C70636D  // 'lpcm'
};

enum {
  kAudioFormatFlagIsFloat = 1u << 0,
  kAudioFormatFlagIsBigEndian = 1u << 1,
  kAudioFormatFlagIsSignedInteger = 1u << 2,
  kAudioFormatFlagIsPacked = 1u << 3,
  kAudioFormatFlagIsAlignedHigh = 1u << 4,
  kAudioFormatFlagIsNonInterleaved = 1u << 5,
  kAudioFormatFlagIsNonMixable = 1u << 6,
  kAudioFormatFlagsAreAllClear = 1u << 31,

  kLinearPCMFormatFlagIsFloat = kAudioFormatFlagIsFloat,
  kLinearPCMFormatFlagIsBigEndian = kAudioFormatFlagIsBigEndian,
  kLinearPCMFormatFlagIsSignedInteger = kAudioFormatFlagIsSignedInteger,
  kLinearPCMFormatFlagIsPacked = kAudioFormatFlagIsPacked,
  kLinearPCMFormatFlagIsAlignedHigh = kAudioFormatFlagIsAlignedHigh,
  kLinearPCMFormatFlagIsNonInterleaved = kAudioFormatFlagIsNonInterleaved,
  kLinearPCMFormatFlagIsNonMixable = kAudioFormatFlagIsNonMixable,

  kAudioFormatFlagsNativeEndian = 0,  // x86_64 is little-endian
  kAudioFormatFlagsNativeFloatPacked =
      kAudioFormatFlagIsFloat | kAudioFormatFlagsNativeEndian | kAudioFormatFlagIsPacked
};

// One buffer of samples: its channel count, its size in bytes and where it lies.
struct AudioBuffer {
  UInt32 mNumberChannels;
  UInt32 mDataByteSize;
  void* mData;
};
typedef struct AudioBuffer AudioBuffer;

// A count of buffers followed by that many AudioBuffer records (the declared array holds one;
// callers allocate room for more).
struct AudioBufferList {
  UInt32 mNumberBuffers;
  AudioBuffer mBuffers[1];
};
typedef struct AudioBufferList AudioBufferList;

typedef UInt32 SMPTETimeType;
typedef UInt32 SMPTETimeFlags;

// A SMPTE time code.
struct SMPTETime {
  SInt16 mSubframes;
  SInt16 mSubframeDivisor;
  UInt32 mCounter;
  SMPTETimeType mType;
  SMPTETimeFlags mFlags;
  SInt16 mHours;
  SInt16 mMinutes;
  SInt16 mSeconds;
  SInt16 mFrames;
};
typedef struct SMPTETime SMPTETime;

// A moment in several clocks; mFlags says which fields are valid.
struct AudioTimeStamp {
  Float64 mSampleTime;  // in sample frames
  UInt64 mHostTime;
  Float64 mRateScalar;
  UInt64 mWordClockTime;
  SMPTETime mSMPTETime;
  UInt32 mFlags;
  UInt32 mReserved;
};
typedef struct AudioTimeStamp AudioTimeStamp;

enum {
  kAudioTimeStampNothingValid = 0,
  kAudioTimeStampSampleTimeValid = 1u << 0,
  kAudioTimeStampHostTimeValid = 1u << 1,
  kAudioTimeStampRateScalarValid = 1u << 2,
  kAudioTimeStampWordClockTimeValid = 1u << 3,
  kAudioTimeStampSMPTETimeValid = 1u << 4,
  kAudioTimeStampSampleHostTimeValid = kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid
};

typedef UInt32 AudioChannelLayoutTag;  // layout family in the top 16 bits, channel count below
enum {
  kAudioChannelLayoutTag_UseChannelDescriptions = (0u << 16) | 0,
  kAudioChannelLayoutTag_UseChannelBitmap = (1u << 16) | 0,
  kAudioChannelLayoutTag_Mono = (100u << 16) | 1,
  kAudioChannelLayoutTag_Stereo = (101u << 16) | 2,
  kAudioChannelLayoutTag_Unknown = 0xFFFF0000u
};

#if defined(__x86_64__)
static_assert(sizeof(AudioStreamBasicDescription) == 40, "AudioStreamBasicDescription size");
static_assert(sizeof(AudioBuffer) == 16, "AudioBuffer size");
static_assert(sizeof(AudioBufferList) == 24, "AudioBufferList size");
static_assert(offsetof(AudioBufferList, mBuffers) == 8, "AudioBufferList buffers");
static_assert(sizeof(SMPTETime) == 24, "SMPTETime size");
static_assert(sizeof(AudioTimeStamp) == 64, "AudioTimeStamp size");
static_assert(offsetof(AudioTimeStamp, mFlags) == 56, "AudioTimeStamp flags");
#endif

#endif

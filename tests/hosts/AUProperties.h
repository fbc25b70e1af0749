// Property calls as a host makes them, for tests: the info call's answer as one record, and typed
// get and set calls of one value.
#pragma once

#include <AudioUnit/AudioUnit.h>
#include <CoreFoundation/CoreFoundation.h>

#include <string>

namespace au_host {

// The text of a string the unit handed over (+1), which it then releases; "<null>" for none.
inline std::string TakeText(CFStringRef string) {
  if (!string) return "<null>";
  char text[256] = {};
  CFStringGetCString(string, text, sizeof(text), kCFStringEncodingUTF8);
  CFRelease(string);
  return text;
}

// What a property-info call answered.
struct PropertyInfo {
  OSStatus status;
  UInt32 size;
  bool writable;
};

inline PropertyInfo GetInfo(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                            AudioUnitElement element) {
  UInt32 size = 0xFFFFFFFFu;
  Boolean writable = false;
  const OSStatus status = AudioUnitGetPropertyInfo(unit, id, scope, element, &size, &writable);
  return {status, size, writable != 0};
}

// Gets a value of type T, stating sizeof(T) as the buffer's size.
template <class T>
OSStatus GetValue(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                  AudioUnitElement element, T* value) {
  UInt32 size = sizeof(T);
  return AudioUnitGetProperty(unit, id, scope, element, value, &size);
}

template <class T>
OSStatus SetValue(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                  AudioUnitElement element, const T& value) {
  return AudioUnitSetProperty(unit, id, scope, element, &value, sizeof(T));
}

// A 32-bit float, non-interleaved linear PCM stream format of nChannels at sampleRate.
inline AudioStreamBasicDescription FloatFormat(UInt32 nChannels, double sampleRate = 44100.0) {
  AudioStreamBasicDescription format = {};
  format.mSampleRate = sampleRate;
  format.mFormatID = kAudioFormatLinearPCM;
  format.mFormatFlags =
      kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
  format.mBytesPerPacket = 4;
  format.mFramesPerPacket = 1;
  format.mBytesPerFrame = 4;
  format.mChannelsPerFrame = nChannels;
  format.mBitsPerChannel = 32;
  return format;
}

}  // namespace au_host

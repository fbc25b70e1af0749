// Plain records shared by the plug-in core and the front-ends: the front-end kind, the host's
// musical time, what the entry glue hands the constructor, and the host-side preset slot.
#pragma once

#include "BoundedText.h"
#include "ByteChunk.h"
#include "IMidiMsg.h"
#include "IPlugPlatform.h"
#include "WDL_String.h"

// A four-character code such as 'Tvq3' as the 32-bit value hosts see: the first character in the
// highest byte.
constexpr int MakeFourCC(const char (&code)[5]) {
  return static_cast<int>((static_cast<unsigned>(static_cast<unsigned char>(code[0])) << 24) |
                          (static_cast<unsigned>(static_cast<unsigned char>(code[1])) << 16) |
                          (static_cast<unsigned>(static_cast<unsigned char>(code[2])) << 8) |
                          static_cast<unsigned>(static_cast<unsigned char>(code[3])));
}

// Which front-end a plug-in object runs under.
enum EAPI : int {
  kAPIVST2 = 0,
  kAPIVST3 = 1,
  kAPIAU = 2,
  kAPIRTAS = 3,
  kAPIAAX = 4,
  kAPISA = 5,  // standalone application
};

// The host's musical time as a front-end reports it; fields the host does not report keep the
// values the caller put there.
struct ITimeInfo {
  double Tempo = 0.0;       // beats per minute
  double SamplePos = 0.0;   // project position in samples
  double PPQPos = 0.0;      // position in quarter notes
  double LastBarPos = 0.0;  // quarter-note position of the last bar start
  double CycleStart = 0.0;  // loop range in quarter notes
  double CycleEnd = 0.0;
  int Numerator = 4;  // time signature
  int Denominator = 4;
  bool TransportIsRunning = false;
  bool TransportLoopEnabled = false;
};

// What the entry glue hands the plug-in constructor, passed on to the front-end base.
struct IPlugInstanceInfo {
#if !VANTOREL_WINDOWS
  WDL_String BundleID;              // the bundle's reverse-domain identifier
  WDL_String ViewFactoryClassName;  // class the host instantiates for the editor view
#endif
};

// One host-side preset: a name and the state chunk it restores.
struct IPreset {
  IPreset() { CopyBounded(PresetName, "empty", kPresetNameSize); }
  IPreset(const IPreset&) = delete;
  IPreset& operator=(const IPreset&) = delete;

  bool Initialized = false;          // the slot holds a complete state
  char PresetName[kPresetNameSize];  // name shown to the host
  ByteChunk Chunk;                   // the state as SerializeState writes it
};

// The processing side of a plug-in: the component with its buses and the audio processor, with
// the records hosts exchange with them (bus descriptions, speaker arrangements, the processing
// set-up, the per-block data and the host's transport record).
#pragma once

#include <cstddef>

#include "vst3_factory.h"

namespace Steinberg {

// Declared only, since this header uses nothing but pointers to it; vst3_host.h, which defines it,
// includes this header and could not be included back.
class IBStream;

namespace Vst {

class IParameterChanges;
class IEventList;

// Plain int32 rather than the enum types below, so a host can pass a number that no enumerator
// names, and implementations have to allow for it.
typedef int32 MediaType;
typedef int32 BusDirection;
typedef int32 BusType;
typedef int32 IoMode;
typedef uint64 SpeakerArrangement;  // one bit per speaker
typedef uint64 Speaker;
typedef float Sample32;
typedef double Sample64;
typedef double SampleRate;
typedef int64 TSamples;
typedef double TQuarterNotes;
// 128 code units with the terminator, 256 bytes. As a parameter it decays to a pointer, so sizeof
// there gives the pointer's size and not 256.
typedef char16 String128[128];

enum MediaTypes : MediaType { kAudio = 0, kEvent = 1, kNumMediaTypes };
enum BusDirections : BusDirection { kInput = 0, kOutput = 1 };
enum BusTypes : BusType { kMain = 0, kAux = 1 };
enum IoModes : IoMode { kSimple = 0, kAdvanced = 1, kOfflineProcessing = 2 };

// A bus as the host lists it.
struct BusInfo {
  enum BusFlags : uint32 { kDefaultActive = 1 << 0 };

  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  String128 name;
  BusType busType;
  uint32 flags;
};
static_assert(sizeof(BusInfo) == 276, "BusInfo layout");
// Three 4-byte fields put name at 12; its 256 bytes end at 268, where busType starts with no
// padding between.
static_assert(offsetof(BusInfo, channelCount) == 8 && offsetof(BusInfo, name) == 12 &&
                  offsetof(BusInfo, busType) == 268 && offsetof(BusInfo, flags) == 272,
              "BusInfo layout");

struct RoutingInfo {
  MediaType mediaType;
  int32 busIndex;
  int32 channel;
};
static_assert(sizeof(RoutingInfo) == 12, "RoutingInfo layout");

// The processing side of a plug-in: its buses, activation and component state. Main thread.
class IComponent : public IPluginBase {
 public:
  // Hosts call by vtable slot. FUnknown takes slots 0 to 2 and IPluginBase 3 and 4, so this is
  // slot 5; inserting or moving a method shifts those after it.
  virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
  virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
  virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index,
                                        BusInfo& bus) = 0;
  virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index,
                                         TBool state) = 0;
  virtual tresult PLUGIN_API setActive(TBool state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;

  // Defined by this interface's row in vst3_interface_ids.h; an interface that has no row there
  // fails to link once its iid is used.
  static const TUID iid;
};

// Speakers and the arrangements this front-end maps channel counts to.
namespace SpeakerArr {
// The shifts are done in int and then widened to 64 bits, which holds for the bits used here; a
// speaker at bit 31 or above needs a 64-bit 1.
enum : Speaker {
  kSpeakerL = 1 << 0,
  kSpeakerR = 1 << 1,
  kSpeakerC = 1 << 2,
  kSpeakerLfe = 1 << 3,
  kSpeakerLs = 1 << 4,
  kSpeakerRs = 1 << 5,
  kSpeakerCs = 1 << 8,
  kSpeakerM = 1 << 19,
  kSpeakerW = 1 << 20,
  kSpeakerX = 1 << 21,
  kSpeakerY = 1 << 22,
  kSpeakerZ = 1 << 23,
};
enum : SpeakerArrangement {
  kEmpty = 0,
  // Mono has a speaker bit of its own, so kSpeakerL alone also counts one channel but does not
  // compare equal to it.
  kMono = kSpeakerM,
  kStereo = kSpeakerL | kSpeakerR,
  k30Cine = kSpeakerL | kSpeakerR | kSpeakerC,
  k30Music = kSpeakerL | kSpeakerR | kSpeakerCs,
  kBFormat1stOrder = kSpeakerW | kSpeakerX | kSpeakerY | kSpeakerZ,
  k50 = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerLs | kSpeakerRs,
  // k50 is 0x37 and the Lfe bit 0x08 makes this 0x3F, six channels.
  k51 = k50 | kSpeakerLfe,
};
// Number of speakers (set bits) of an arrangement.
inline int32 getChannelCount(SpeakerArrangement arr) {
  int32 count = 0;
  // arr & (arr - 1) clears the lowest set bit, so the loop runs once per speaker: k50 goes 0x37,
  // 0x36, 0x34, 0x30, 0x20, 0 and gives 5. kEmpty gives 0.
  for (; arr; arr &= arr - 1) ++count;
  return count;
}
}  // namespace SpeakerArr

enum ProcessModes : int32 { kRealtime = 0, kPrefetch = 1, kOffline = 2 };
enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 = 1 };

// What the host fixes before processing starts.
struct ProcessSetup {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  SampleRate sampleRate;
};
// The three int32 fields end at 12, and 4 bytes of padding bring the double to 16.
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16,
              "ProcessSetup layout");

// One bus's channels of one block.
struct AudioBusBuffers {
  int32 numChannels;
  // 64 bits describe channels 0 to 63; build a channel's mask from a 64-bit 1, as an int shift
  // breaks down at the high channels.
  uint64 silenceFlags;  // bit c: channel c is silent
  // Both members share one pointer; symbolicSampleSize tells which to read, and the wrong one
  // misreads the samples.
  union {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
                  offsetof(AudioBusBuffers, channelBuffers32) == 16,
              "AudioBusBuffers layout");

struct Chord {
  uint8 keyNote;
  uint8 rootNote;
  int16 chordMask;
};

struct FrameRate {
  uint32 framesPerSecond;
  uint32 flags;
};

// The host's transport and musical position for one block.
struct ProcessContext {
  enum StatesAndFlags : uint32 {
    // The Valid bits say which fields below the host has filled: test kTempoValid before reading
    // tempo, for instance. kPlaying, kCycleActive and kRecording are transport states instead.
    kPlaying = 1 << 1,
    kCycleActive = 1 << 2,
    kRecording = 1 << 3,
    kSystemTimeValid = 1 << 8,
    kProjectTimeMusicValid = 1 << 9,
    kTempoValid = 1 << 10,
    kBarPositionValid = 1 << 11,
    kCycleValid = 1 << 12,
    kTimeSigValid = 1 << 13,
    kSmpteValid = 1 << 14,
    kClockValid = 1 << 15,
    kContTimeValid = 1 << 17,
    kChordValid = 1 << 18,
  };

  uint32 state;
  double sampleRate;
  TSamples projectTimeSamples;
  int64 systemTime;
  TSamples continousTimeSamples;
  TQuarterNotes projectTimeMusic;
  TQuarterNotes barPositionMusic;
  TQuarterNotes cycleStartMusic;
  TQuarterNotes cycleEndMusic;
  double tempo;
  int32 timeSigNumerator;
  int32 timeSigDenominator;
  Chord chord;
  int32 smpteOffsetSubframes;
  FrameRate frameRate;
  int32 samplesToNextClock;
};
// The last field ends at 108, and 8-byte alignment rounds the size up to 112.
static_assert(sizeof(ProcessContext) == 112, "ProcessContext layout");
static_assert(offsetof(ProcessContext, sampleRate) == 8 &&
                  offsetof(ProcessContext, projectTimeSamples) == 16 &&
                  offsetof(ProcessContext, projectTimeMusic) == 40 &&
                  offsetof(ProcessContext, barPositionMusic) == 48 &&
                  offsetof(ProcessContext, cycleStartMusic) == 56 &&
                  offsetof(ProcessContext, cycleEndMusic) == 64 &&
                  offsetof(ProcessContext, tempo) == 72 &&
                  offsetof(ProcessContext, timeSigNumerator) == 80 &&
                  offsetof(ProcessContext, timeSigDenominator) == 84 &&
                  offsetof(ProcessContext, chord) == 88 &&
                  offsetof(ProcessContext, frameRate) == 96 &&
                  offsetof(ProcessContext, samplesToNextClock) == 104,
              "ProcessContext layout");

// Everything one process call brings and takes back.
struct ProcessData {
  int32 processMode;
  int32 symbolicSampleSize;
  // Can be 0 when the host only delivers parameter changes, so the channel buffers must not be
  // relied on then.
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  // An array of numInputs entries, one per bus; outputs likewise has numOutputs.
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  // May be null when the host supplies no transport; check it before reading state.
  ProcessContext* processContext;
};
// Five int32 fields and 4 bytes of padding make 24, and seven 8-byte pointers bring it to 80. With
// 4-byte pointers the size would be 48, so a 32-bit build stops here.
static_assert(sizeof(ProcessData) == 80, "ProcessData layout");
static_assert(offsetof(ProcessData, numOutputs) == 16 && offsetof(ProcessData, inputs) == 24 &&
                  offsetof(ProcessData, outputs) == 32 &&
                  offsetof(ProcessData, inputParameterChanges) == 40 &&
                  offsetof(ProcessData, inputEvents) == 56 &&
                  offsetof(ProcessData, processContext) == 72,
              "ProcessData layout");

// The audio processor: bus arrangements, processing set-up and the per-block call. Main thread,
// but process() on the audio thread.
class IAudioProcessor : public FUnknown {
 public:
  // This interface extends FUnknown directly, not IComponent, so a host reaches it from the
  // component through queryInterface, and this method is slot 3.
  virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                SpeakerArrangement* outputs, int32 numOuts) = 0;
  virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index,
                                               SpeakerArrangement& arr) = 0;
  virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
  virtual uint32 PLUGIN_API getLatencySamples() = 0;
  virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
  virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
  virtual tresult PLUGIN_API process(ProcessData& data) = 0;
  virtual uint32 PLUGIN_API getTailSamples() = 0;

  static const TUID iid;
};

}  // namespace Vst
}  // namespace Steinberg

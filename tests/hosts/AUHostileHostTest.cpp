// A careless, hostile host, seeded and bounded: random property, parameter, MIDI, lifecycle and
// render calls through the instrument's component, by the component calls only. Nothing may
// crash (the sanitizer build sees every access out of bounds), every render the unit answers with
// success leaves finite samples in every buffer it owes, a refused render writes nothing, and
// every Core Foundation object the unit hands over (the host releases it) or keeps is gone once
// the unit is closed. A failure names the seed, the step and the call.
#include <MacStandIn/CFLiveObjects.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AUComponentFixture.h"
#include "AUProperties.h"

namespace {

// An upper bound: the test loop stops at the first step that fails.
constexpr int kStepsPerSeed = 2500;
constexpr UInt32 kLongestRender = 4096;  // frames; keeps the run short under the sanitizers
// The latest MIDI offset the host uses, in frames: messages wait in the queue until it comes due.
constexpr UInt32 kFarOffset = 1u << 16;
// Serves both as a bad input value and as the fill of fresh output buffers, where a sample still
// NaN after a render was not written.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// All random choices of a run come from one engine, so the order of the draws is part of what a
// seed means: adding, removing or moving a draw changes every later step of that seed. The
// standard fixes the numbers of mt19937 but not the algorithms of the distributions, so a seed can
// give another run with another standard library.
class Random {
 public:
  explicit Random(unsigned seed) : Engine(seed) {}
  // A whole number in lo..hi.
  long long Int(long long lo, long long hi) {
    // Both ends are included, and lo must not exceed hi.
    return std::uniform_int_distribution<long long>(lo, hi)(Engine);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(Engine); }
  template <class T>
  T Pick(std::initializer_list<T> values) {
    // The list must not be empty. A value listed more than once is drawn more often: {0, 0, 0, 1,
    // 5} gives 0 three times in five.
    return values.begin()[Int(0, static_cast<long long>(values.size()) - 1)];
  }
  unsigned char Byte() { return static_cast<unsigned char>(Int(0, 255)); }
  // A finite sample in -1..1.
  float Sample() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(Engine); }

 private:
  std::mt19937 Engine;
};

// What the host's input callback does on its next call.
struct HostInput {
  // kFill writes into the buffers the unit passes, kFail refuses, kOwnBuffers points the list at
  // the host's memory, and kLeave reports success without touching anything.
  enum Mode { kFill, kFail, kOwnBuffers, kLeave } mode = kFill;
  UInt32 ownFloats = 0;  // samples of each own buffer (kOwnBuffers); may be fewer than the block
  // Kept here, not in the callback, because the unit reads the samples after the callback has
  // returned. They live until the next callback that fills or replaces buffers.
  std::vector<std::vector<float>> own;
  float value = 0.0f;
};

OSStatus HostInputProc(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                       UInt32 frames, AudioBufferList* list) {
  auto* input = static_cast<HostInput*>(refCon);
  if (input->mode == HostInput::kFail) return kAudioUnitErr_NoConnection;
  if (input->mode == HostInput::kLeave) return noErr;
  // Frees the buffers handed out by an earlier call, so a unit that still read from those would
  // touch freed memory.
  input->own.assign(list->mNumberBuffers, std::vector<float>());
  for (UInt32 c = 0; c < list->mNumberBuffers; ++c) {
    AudioBuffer& buffer = list->mBuffers[c];
    if (input->mode == HostInput::kOwnBuffers) {
      // At least one sample is allocated so that data() is not null even for an empty buffer; the
      // size stated below is then still 0 bytes.
      input->own[c].assign(input->ownFloats ? input->ownFloats : 1, input->value);
      buffer.mData = input->own[c].data();
      buffer.mDataByteSize = input->ownFloats * static_cast<UInt32>(sizeof(float));
    } else if (buffer.mData) {
      // Writes the full block without looking at mDataByteSize, so it relies on the unit passing
      // buffers that hold the frames it asked for.
      auto* samples = static_cast<float*>(buffer.mData);
      for (UInt32 i = 0; i < frames; ++i) samples[i] = input->value;
    }
  }
  return noErr;
}

int propertyNotices = 0;
void PropertyNotice(void* refCon, AudioUnit unit, AudioUnitPropertyID, AudioUnitScope,
                    AudioUnitElement) {
  ++propertyNotices;
  // Hosts read back from inside their listeners, on the same thread.
  if (refCon) au_host::GetInfo(unit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Global, 0);
}

// The refCon must point to an int. Adding and removing both pass the address of RenderNotices, so
// the two calls name the same registration.
OSStatus RenderNotice(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                      UInt32, AudioBufferList*) {
  ++*static_cast<int*>(refCon);
  return noErr;
}

// Copies the bytes out, since a byte buffer promises neither the alignment of T nor an object of
// that type at the offset. T must be trivially copyable, and the caller makes sure that offset +
// sizeof(T) lies inside the buffer.
template <class T>
T At(const unsigned char* bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof(T));
  return value;
}

void ReleaseIfSet(CFTypeRef object) {
  // CFRelease does not accept null, and a successful get may leave a reference empty.
  if (object) CFRelease(object);
}

// Releases what a successful get of property id handed over in its first `size` bytes. The
// current-preset property (28) hands over nothing: its name is the unit's.
void ReleaseHandedOver(AudioUnitPropertyID id, const unsigned char* value, UInt32 size) {
  // Called after a successful get, when the fields hold the unit's answer. A property missing here
  // whose value carries a reference owned by the host would show up as a leak in the live object
  // count at the end of the test.
  switch (id) {
    case kAudioUnitProperty_ClassInfo:
    case kAudioUnitProperty_ParameterValueStrings:
    case kAudioUnitProperty_FactoryPresets:
    case kAudioUnitProperty_ElementName:
      if (size >= sizeof(CFTypeRef)) ReleaseIfSet(At<CFTypeRef>(value, 0));
      break;
    case kAudioUnitProperty_ParameterInfo: {
      const auto info = At<AudioUnitParameterInfo>(value, 0);
      // The name reference counts as set only when the flag says so, and unitName only for a
      // custom unit; otherwise the fields are not looked at.
      if (info.flags & kAudioUnitParameterFlag_HasCFNameString) ReleaseIfSet(info.cfNameString);
      if (info.unit == kAudioUnitParameterUnit_CustomUnit) ReleaseIfSet(info.unitName);
      break;
    }
    case kAudioUnitProperty_CocoaUI:
      ReleaseIfSet(At<CFURLRef>(value, 0));
      // The value is a URL followed by as many class names as fit, at eight bytes a pointer. A
      // size of 16 gives one name at offset 8; a size of 24 gives two, at 8 and 16.
      for (size_t offset = 8; offset + 8 <= size; offset += 8) {
        ReleaseIfSet(At<CFStringRef>(value, offset));
      }
      break;
    case kAudioUnitProperty_ParameterStringFromValue:
      ReleaseIfSet(At<AudioUnitParameterStringFromValue>(value, 0).outString);
      break;
    case kAudioUnitProperty_ParameterIDName:
    case kAudioUnitProperty_ParameterClumpName:
      ReleaseIfSet(At<AudioUnitParameterNameInfo>(value, 0).outName);
      break;
    case kAudioUnitProperty_PresentPreset:
      ReleaseIfSet(At<AUPreset>(value, 0).presetName);
      break;
    default:
      break;
  }
}

// One host's output buffer: memory of exactly the stated size (at least one sample), filled with
// NaN so that the samples the unit owes and did not write show.
struct OutputBuffer {
  // When false, the unit gets a null mData and must supply the memory itself; samples then stays
  // unused.
  bool withMemory;
  // Need not be a multiple of the size of a float, and can be less or more than the block
  // requires.
  UInt32 statedBytes;
  std::vector<float> samples;
};

// Makes one random call per Step and checks the answer on the spot where there is a rule to check,
// mostly in Render. Settings are sent without looking at their status, since refusing is as good
// an answer as accepting. State carries over between steps: the time line, the input mode and
// whatever the unit was last told. The unit is given the addresses of Input, of RenderNotices and
// of the object itself, so a host must stay where it is until the unit is closed.
class HostileHost {
 public:
  HostileHost(AudioUnit unit, unsigned seed) : Unit(unit), Rng(seed) {}

  // One random call; its description in Call.
  void Step() {
    // The limits are cumulative percentages: 35 render, 20 get a property, 15 set a typed one, 5
    // set raw bytes, 13 MIDI, 7 parameters and 5 lifecycle.
    const long long kind = Rng.Int(0, 99);
    if (kind < 35) return Render();
    if (kind < 55) return GetProperty();
    if (kind < 70) return SetTypedProperty();
    if (kind < 75) return SetRawProperty();
    if (kind < 88) return Midi();
    if (kind < 95) return Parameters();
    return Lifecycle();
  }

  // Written before the call it describes, so that it is already right when a check fails or the
  // process dies inside the unit. The test prints it with the seed and step.
  std::string Call;
  int renders = 0;
  int renderedOk = 0;

 private:
  UInt32 BlockSize() {
    // Stays 0 if the unit refuses the query, and Render then tries blocks of 0 or 1 frame.
    UInt32 frames = 0;
    au_host::GetValue(Unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                      &frames);
    return frames;
  }

  void Render() {
    // Asked anew for each render, because the property steps change the maximum during the run.
    const UInt32 block = BlockSize();
    // One frame more than the unit allows, so that the refusal of an oversized block is tried too:
    // a maximum of 512 gives 513, and one of 8192 is cut to 4096.
    const UInt32 longest = block + 1 < kLongestRender ? block + 1 : kLongestRender;
    const UInt32 nFrames = Rng.Chance(0.3) ? Rng.Pick<UInt32>({0, 1, 17, 64, 512, block, block + 1})
                                           : static_cast<UInt32>(Rng.Int(0, longest));
    // The list above can pick the unit's full block, which may exceed the cap. Such a step makes
    // no render call and is not counted in renders.
    if (nFrames > kLongestRender) return;
    // The unit owes two channels, so this covers lists with too few buffers, the right number and
    // one too many.
    const int nBuffers = static_cast<int>(Rng.Int(0, 3));
    const UInt32 bus = Rng.Chance(0.05) ? 1 : 0;
    AudioTimeStamp timeStamp = {};
    timeStamp.mFlags = Rng.Chance(0.05) ? 0 : kAudioTimeStampSampleTimeValid;
    // The new time can lie before or after the last one, so the unit sees the time line jump both
    // ways.
    if (Rng.Chance(0.05)) SampleTime = static_cast<double>(Rng.Int(0, 1 << 30));
    timeStamp.mSampleTime = SampleTime;
    if (!Rng.Chance(0.15)) SampleTime += nFrames;  // else the next call repeats this time
    PrepareInput(nFrames);

    std::vector<OutputBuffer> buffers;
    const UInt32 needed = nFrames * static_cast<UInt32>(sizeof(float));
    for (int c = 0; c < nBuffers; ++c) {
      UInt32 stated = needed;
      // The two draws are independent and the second wins: a tenth of the buffers end up longer
      // than needed, and about nine in a hundred get a random size up to the needed one.
      if (Rng.Chance(0.1)) stated = static_cast<UInt32>(Rng.Int(0, needed));
      if (Rng.Chance(0.1)) stated = needed + static_cast<UInt32>(Rng.Int(1, 64));
      // Rounds up to whole floats, so 2050 stated bytes give 513 samples. Keeping the allocation
      // this close to the stated size lets the sanitizer see a write beyond it.
      const size_t floats = (stated + sizeof(float) - 1) / sizeof(float);
      buffers.push_back({!Rng.Chance(0.15), stated, std::vector<float>(floats ? floats : 1, kNaN)});
    }
    // AudioBufferList is declared with a single trailing buffer, so the room for a longer list is
    // reckoned by hand. One entry is kept even for an empty list, so the memory covers the
    // declared struct.
    std::vector<unsigned char> listBytes(offsetof(AudioBufferList, mBuffers) +
                                         sizeof(AudioBuffer) * (nBuffers ? nBuffers : 1));
    auto* list = reinterpret_cast<AudioBufferList*>(listBytes.data());
    list->mNumberBuffers = static_cast<UInt32>(nBuffers);
    bool shortOwed = false;
    for (int c = 0; c < nBuffers; ++c) {
      OutputBuffer& buffer = buffers[c];
      list->mBuffers[c] = {1, buffer.statedBytes,
                           buffer.withMemory ? buffer.samples.data() : nullptr};
      // A stated size counts as too short only for the two channels the unit owes, and only where
      // the host gave memory. A null buffer, or a third one, with a small size does not oblige the
      // unit to refuse.
      if (c < 2 && buffer.withMemory && buffer.statedBytes < needed) shortOwed = true;
    }
    Call = "render " + std::to_string(nFrames) + " frames, " + std::to_string(nBuffers) +
           " buffers, bus " + std::to_string(bus) + ", input mode " +
           std::to_string(static_cast<int>(Input.mode));
    AudioUnitRenderActionFlags flags = 0;
    // The input callback runs inside this call, if one is set, which is why PrepareInput had to
    // come first.
    const OSStatus status = AudioUnitRender(Unit, &flags, &timeStamp, bus, nFrames, list);
    ++renders;
    if (status == noErr) ++renderedOk;
    if (status == noErr) {
      EXPECT_FALSE(shortOwed) << "a short buffer was accepted";
    }
    for (int c = 0; c < nBuffers; ++c) {
      const OutputBuffer& buffer = buffers[c];
      // Read from the list after the call, since the unit puts its own pointer there when the host
      // passed null.
      const auto* data = static_cast<const float*>(list->mBuffers[c].mData);
      if (status == noErr && c < 2) {
        // The unit owes the first two buffers the block: the host's memory or its own.
        ASSERT_NE(data, nullptr) << "buffer " << c;
        for (UInt32 i = 0; i < nFrames; ++i) {
          // A sample the unit skipped in the host's memory still holds the NaN fill and fails
          // here. The ASSERT leaves only Render; the test loop then notices the failure and stops.
          ASSERT_TRUE(std::isfinite(data[i])) << "buffer " << c << " sample " << i;
        }
      } else if (buffer.withMemory) {
        // Refused calls, and buffers beyond the unit's channels, are left as the host gave them.
        for (float s : buffer.samples) ASSERT_TRUE(std::isnan(s)) << "buffer " << c;
      }
    }
  }

  void PrepareInput(UInt32 nFrames) {
    // kFill is listed twice, so two callbacks in five deliver ordinary samples.
    Input.mode = Rng.Pick({HostInput::kFill, HostInput::kFill, HostInput::kFail,
                           HostInput::kOwnBuffers, HostInput::kLeave});
    Input.value = Rng.Sample();
    // In three cases out of ten the host's own buffers may be shorter than the block, and they say
    // so in mDataByteSize.
    Input.ownFloats = Rng.Chance(0.3) ? static_cast<UInt32>(Rng.Int(0, nFrames)) : nFrames;
  }

  void GetProperty() {
    const AudioUnitPropertyID id = PropertyId();
    const AudioUnitScope scope = Rng.Pick<AudioUnitScope>({0, 0, 1, 2, 3, 4, 0xFFFFFFFFu});
    // For the parameter properties the element is the parameter id, so 0 to 25 covers the 23 real
    // ones and a few beyond the end.
    const AudioUnitElement element =
        Rng.Chance(0.7)
            ? static_cast<AudioUnitElement>(Rng.Int(0, 25))
            : Rng.Pick<AudioUnitElement>({kAudioUnitRenderSelect, 0x7FFFFFFFu, 0xFFFFFFFFu});
    Call = "get property " + std::to_string(id) + " scope " + std::to_string(scope) + " element " +
           std::to_string(element);
    // Asks for the size and writability alone, leaving out either result pointer now and then.
    if (Rng.Chance(0.15)) {
      UInt32 size = 0;
      Boolean writable = false;
      AudioUnitGetPropertyInfo(Unit, id, scope, element, Rng.Chance(0.8) ? &size : nullptr,
                               Rng.Chance(0.8) ? &writable : nullptr);
      return;
    }
    // A get without a buffer is a question about the size. Nothing can be handed over, so there is
    // nothing to release.
    if (Rng.Chance(0.15)) {
      UInt32 size = 0;
      AudioUnitGetProperty(Unit, id, scope, element, nullptr, Rng.Chance(0.8) ? &size : nullptr);
      return;
    }
    const UInt32 stated = static_cast<UInt32>(Rng.Int(0, 160));
    // Allocated at exactly the stated size, with one byte as the minimum, so that a write past it
    // is caught by the sanitizer.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[stated ? stated : 1]);
    // Comes before FillRequest, which overwrites the start with a valid request where one is
    // needed and fits. Everywhere else the unit finds noise and must not rely on it.
    for (UInt32 i = 0; i < stated; ++i) buffer[i] = Rng.Byte();
    CFStringRef text = FillRequest(id, buffer.get(), stated);
    // Goes in as the room available and comes back as the bytes written.
    UInt32 size = stated;
    const OSStatus status = AudioUnitGetProperty(Unit, id, scope, element, buffer.get(), &size);
    // The request only lends the string to the unit, so it is released after the call, and before
    // the status check so that a refused get does not leak it.
    if (text) CFRelease(text);
    if (status != noErr) return;
    EXPECT_LE(size, stated) << "the unit wrote past the stated size";
    ReleaseHandedOver(id, buffer.get(), size);
  }

  // The in-out properties read a request the host writes into the buffer: a hostile host still
  // passes valid pointers. Answers the string the request refers to, for the caller to release.
  CFStringRef FillRequest(AudioUnitPropertyID id, unsigned char* buffer, UInt32 stated) {
    // Drawn for every property, used or not, so the draw belongs to the sequence of the seed.
    const AudioUnitParameterID param = static_cast<AudioUnitParameterID>(Rng.Int(0, 25));
    switch (id) {
      case kAudioUnitProperty_ParameterStringFromValue: {
        // A buffer too small for the request keeps its random bytes, including where pointers
        // would be. The unit has to refuse by size before it follows any of them.
        if (stated < sizeof(AudioUnitParameterStringFromValue)) return nullptr;
        // A member, because the request carries its address and the unit reads it after this
        // method has returned; a local would be gone by then.
        RequestValue = static_cast<float>(Rng.Pick({0.5, -3.0, 127.0, 1e9, -1e30, kNaN, kInf}));
        const AudioUnitParameterStringFromValue request = {
            param, Rng.Chance(0.9) ? &RequestValue : nullptr, nullptr};
        std::memcpy(buffer, &request, sizeof(request));
        return nullptr;
      }
      case kAudioUnitProperty_ParameterIDName:
      case kAudioUnitProperty_ParameterClumpName: {
        if (stated < sizeof(AudioUnitParameterNameInfo)) return nullptr;
        // The middle value is the length wanted for the name: negative, zero, tiny, either side of
        // 32, and far longer than any buffer here.
        const AudioUnitParameterNameInfo request = {
            static_cast<AudioUnitParameterID>(Rng.Int(0, 25)),
            static_cast<SInt32>(Rng.Pick<long long>({-1, -7, 0, 3, 31, 32, 1000})), nullptr};
        std::memcpy(buffer, &request, sizeof(request));
        return nullptr;
      }
      case kAudioUnitProperty_ParameterValueFromString: {
        if (stated < sizeof(AudioUnitParameterValueFromString)) return nullptr;
        // Plain numbers stand beside an empty text, words that C parsing reads as not a number or
        // infinity, letters, and 1e999, which overflows a double. The index drawn below must stay
        // within these eight.
        const char* texts[] = {"0.5", "", "nan", "1e999", "-inf", "abc", "-7", "99999999999"};
        CFStringRef text =
            Rng.Chance(0.9)
                ? CFStringCreateWithCString(nullptr, texts[Rng.Int(0, 7)], kCFStringEncodingUTF8)
                : nullptr;
        const AudioUnitParameterValueFromString request = {param, text, 0.25f};
        std::memcpy(buffer, &request, sizeof(request));
        return text;
      }
      default:
        return nullptr;
    }
  }

  AudioUnitPropertyID PropertyId() {
    // One id in twenty comes from well outside the usual range; the rest run from 0 to 64, whether
    // or not the unit knows them.
    if (Rng.Chance(0.05)) return Rng.Pick<AudioUnitPropertyID>({1000, 1001, 0xFFFFFFFFu});
    return static_cast<AudioUnitPropertyID>(Rng.Int(0, 64));
  }

  AudioStreamBasicDescription Format() {
    // Two channels make up three of the seven choices, so that enough formats are accepted for
    // rendering to go on.
    AudioStreamBasicDescription format =
        au_host::FloatFormat(static_cast<UInt32>(Rng.Pick({0, 1, 2, 2, 2, 3, 64})), Rate());
    // The three changes are drawn independently, so about half of the formats (0.8 cubed) keep
    // their id, flags and bit depth.
    if (Rng.Chance(0.2)) format.mFormatID = Rng.Pick<UInt32>({0, 0x61616320, 0xFFFFFFFFu});
    if (Rng.Chance(0.2)) format.mFormatFlags = static_cast<UInt32>(Rng.Int(0, 63));
    if (Rng.Chance(0.2)) format.mBitsPerChannel = Rng.Pick<UInt32>({0, 8, 16, 24, 64});
    return format;
  }

  double Rate() {
    // Eight of the seventeen entries are ordinary audio rates. The others probe the low end, zero,
    // negative, the smallest positive double and values that are not finite.
    return Rng.Pick({8000.0, 22050.0, 44100.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0,
                     1000.0, 999.0, 45.0, 1.0, 0.0, -1.0, 5e-324, kNaN, kInf});
  }

  template <class T>
  OSStatus Set(AudioUnitPropertyID id, const T& value, AudioUnitScope scope = 0,
               AudioUnitElement element = 0) {
    // Records the call here, so the callers below need no description of their own.
    Call = "set property " + std::to_string(id) + " scope " + std::to_string(scope) + " element " +
           std::to_string(element);
    return au_host::SetValue(Unit, id, scope, element, value);
  }

  void SetTypedProperty() {
    const AudioUnitScope scope = Rng.Pick<AudioUnitScope>({0, 1, 2, 3});
    const AudioUnitElement element = Rng.Pick<AudioUnitElement>({0, 0, 0, 1, 5});
    // Twelve equal cases. The stream format takes two of them, and the saved state falls to the
    // default.
    switch (Rng.Int(0, 11)) {
      case 0:
        Set<Float64>(kAudioUnitProperty_SampleRate, Rate(), scope);
        break;
      case 1:
        Set<UInt32>(kAudioUnitProperty_MaximumFramesPerSlice,
                    Rng.Pick<UInt32>({0, 1, 15, 64, 256, 512, 1024, 4096, 1048577,
                                      static_cast<UInt32>(Rng.Int(1, 8192))}),
                    scope);
        break;
      case 2:
      case 3:
        Set(kAudioUnitProperty_StreamFormat, Format(), scope, element);
        break;
      case 4:
        Set<UInt32>(kAudioUnitProperty_BypassEffect, Rng.Pick<UInt32>({0, 0, 1, 7}), scope);
        break;
      case 5:
        Set<UInt32>(kAudioUnitProperty_OfflineRender, Rng.Pick<UInt32>({0, 1}), scope);
        break;
      case 6: {
        // The name is null, so the unit has only the number to go by, and most of the numbers from
        // -2 to 3 name no factory preset.
        const AUPreset preset = {static_cast<SInt32>(Rng.Int(-2, 3)), nullptr};
        Set(Rng.Pick<AudioUnitPropertyID>(
                {kAudioUnitProperty_CurrentPreset, kAudioUnitProperty_PresentPreset}),
            preset, scope);
        break;
      }
      case 7: {
        // The unit keeps the address of Input, and PrepareInput changes its content before each
        // render without the callback being set again. One time in five the procedure is null.
        const AURenderCallbackStruct callback = {Rng.Chance(0.8) ? &HostInputProc : nullptr,
                                                 &Input};
        Set(kAudioUnitProperty_SetRenderCallback, callback, scope, element);
        break;
      }
      case 8: {
        const AudioUnitConnection connection = {nullptr, 0, element};
        Set(kAudioUnitProperty_MakeConnection, connection, scope);
        break;
      }
      case 9: {
        HostCallbackInfo callbacks = {};
        // The procedures stay null while the user data is set, so the unit must check each
        // procedure before calling it.
        callbacks.hostUserData = this;
        Set(kAudioUnitProperty_HostCallbacks, callbacks, scope);
        break;
      }
      case 10: {
        CFStringRef name =
            Rng.Chance(0.8)
                ? CFStringCreateWithCString(nullptr, "Hostile Host \xC3\xA9", kCFStringEncodingUTF8)
                : nullptr;
        // The host releases its reference right after the call, so a unit that keeps the name
        // needs a reference of its own.
        const AUHostVersionIdentifier identifier = {name, static_cast<UInt32>(Rng.Int(0, 1 << 30))};
        Set(kAudioUnitProperty_AUHostIdentifier, identifier, scope);
        if (name) CFRelease(name);
        break;
      }
      default:
        SetClassInfo(scope);
        break;
    }
  }

  // The unit's own saved state handed back, now and then with one key dropped or its data cut
  // to a random length; or no state at all.
  void SetClassInfo(AudioUnitScope scope) {
    CFPropertyListRef saved = Rng.Chance(0.8) ? au_host::SaveClassInfo(Unit) : nullptr;
    CFMutableDictionaryRef state = nullptr;
    if (saved) {
      // The state goes into a mutable copy so that entries can be changed. Its callbacks retain
      // keys and values, which is why saved can be released below while the pointers in keys are
      // still used.
      state = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                        &kCFTypeDictionaryValueCallBacks);
      const auto dictionary = static_cast<CFDictionaryRef>(saved);
      const CFIndex count = CFDictionaryGetCount(dictionary);
      std::vector<const void*> keys(count), values(count);
      CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
      for (CFIndex i = 0; i < count; ++i) CFDictionarySetValue(state, keys[i], values[i]);
      CFRelease(saved);
      if (count > 0 && Rng.Chance(0.3)) {
        // Dropping a key leaves a state that is well formed as a dictionary but lacks an entry the
        // unit itself wrote.
        CFDictionaryRemoveValue(state, keys[static_cast<size_t>(Rng.Int(0, count - 1))]);
      }
      if (Rng.Chance(0.3)) {
        // The data is replaced as a whole by 0 to 200 random bytes. This comes after the removal,
        // so it also puts the entry back if that was the key dropped.
        std::vector<UInt8> bytes(static_cast<size_t>(Rng.Int(0, 200)));
        for (UInt8& byte : bytes) byte = static_cast<UInt8>(Rng.Int(0, 255));
        CFDataRef data = CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
        CFDictionarySetValue(state, CFSTR("data"), data);
        CFRelease(data);
      }
    }
    // The property value is the reference itself, not the dictionary's content. It is null when no
    // state was saved, and the unit gets that null.
    const CFTypeRef handed = state;
    Set(kAudioUnitProperty_ClassInfo, handed, scope);
    if (state) CFRelease(state);
  }

  // Random bytes of a random length for the properties whose values hold no pointers.
  void SetRawProperty() {
    // Random bytes in a value that holds a pointer would be followed as an address, and the crash
    // would be the host's doing. An id may join this list only if its value has no pointers.
    const AudioUnitPropertyID id = Rng.Pick<AudioUnitPropertyID>(
        {2, 3, 4, 8, 11, 12, 13, 14, 16, 19, 20, 21, 22, 29, 37, 1000, 0xFFFFFFFFu});
    const UInt32 size = static_cast<UInt32>(Rng.Int(0, 48));
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size ? size : 1]);
    for (UInt32 i = 0; i < size; ++i) bytes[i] = Rng.Byte();
    const AudioUnitScope scope = Rng.Pick<AudioUnitScope>({0, 1, 2});
    Call = "set raw property " + std::to_string(id) + " of " + std::to_string(size) + " bytes";
    // One time in ten the data is null although the size may say otherwise.
    AudioUnitSetProperty(Unit, id, scope, 0, Rng.Chance(0.9) ? bytes.get() : nullptr, size);
  }

  void Midi() {
    // Zero is listed twice to favour messages due at once. The others fall within a block, some
    // blocks later, or at the largest offset 32 bits can hold.
    const UInt32 offset = Rng.Pick<UInt32>({0, 0, 1, 63, 511, 4095, kFarOffset, 0xFFFFFFFFu});
    switch (Rng.Int(0, 5)) {
      case 0: {
        // One byte more than is sent, so the pointer is valid even for a message of length 0.
        std::vector<UInt8> bytes(static_cast<size_t>(Rng.Int(0, 32)) + 1);
        for (UInt8& byte : bytes) byte = Rng.Byte();
        Call = "system exclusive";
        MusicDeviceSysEx(Unit, bytes.data(), static_cast<UInt32>(bytes.size() - 1));
        break;
      }
      case 1: {
        MusicDeviceNoteParams params = {};
        params.argCount = 2;
        // Covers fractions, which have no MIDI note of their own, values on both sides of the 0 to
        // 127 range, and values that don't convert to an integer at all.
        params.mPitch =
            static_cast<Float32>(Rng.Pick({60.0, 60.7, -1.0, -0.5, 127.9, 128.0, 1e9, kNaN, kInf}));
        params.mVelocity = static_cast<Float32>(Rng.Pick({100.0, 0.0, -5.0, 127.5, 1e9, kNaN}));
        NoteInstanceID note = 0;
        Call = "start note";
        MusicDeviceStartNote(Unit, 0, 0, Rng.Chance(0.9) ? &note : nullptr, offset,
                             Rng.Chance(0.9) ? &params : nullptr);
        break;
      }
      case 2:
        Call = "stop note";
        // The id is drawn at random, not taken from a started note, so many stops name a note that
        // is not playing.
        MusicDeviceStopNote(Unit, 0, static_cast<NoteInstanceID>(Rng.Int(0, 300)), offset);
        break;
      default: {
        // Mostly channel 1 notes and controllers, the ones the instrument acts on.
        const UInt32 status = Rng.Chance(0.7) ? Rng.Pick<UInt32>({0x90, 0x80, 0xB0, 0x90})
                                              : static_cast<UInt32>(Rng.Int(0, 0x1FF));
        // One in five comes from a list with the sustain pedal (64), all notes off (123) and
        // values that don't fit in seven bits.
        const UInt32 data1 = Rng.Chance(0.8) ? static_cast<UInt32>(Rng.Int(0, 127))
                                             : Rng.Pick<UInt32>({64, 123, 1, 7, 255, 0xFFFF});
        const UInt32 data2 = static_cast<UInt32>(Rng.Int(0, 300));
        Call = "MIDI event " + std::to_string(status) + " " + std::to_string(data1) + " " +
               std::to_string(data2);
        MusicDeviceMIDIEvent(Unit, status, data1, data2, offset);
        break;
      }
    }
  }

  // Finite values only, within and far beyond the ranges.
  float ParamValue() {
    // 3.4e38 lies just under the largest float, so the cast stays finite; the other branch spreads
    // over -200 to 200.
    return static_cast<float>(Rng.Chance(0.5)
                                  ? Rng.Pick({0.0, 1.0, -1.0, 0.5, 64.0, 127.0, 1e6, -1e6, 3.4e38})
                                  : Rng.Sample() * 200.0f);
  }

  void Parameters() {
    const AudioUnitParameterID id = static_cast<AudioUnitParameterID>(Rng.Int(0, 25));
    const AudioUnitScope scope = Rng.Chance(0.9) ? kAudioUnitScope_Global : 1;
    switch (Rng.Int(0, 2)) {
      case 0:
        Call = "set parameter " + std::to_string(id);
        AudioUnitSetParameter(Unit, id, scope, 0, ParamValue(), 0);
        break;
      case 1: {
        AudioUnitParameterValue value = 0;
        Call = "get parameter " + std::to_string(id);
        AudioUnitGetParameter(Unit, id, scope, 0, Rng.Chance(0.8) ? &value : nullptr);
        break;
      }
      default: {
        // All three are filled, but the count passed below is 0 to 3, so the unit must go by the
        // count.
        AudioUnitParameterEvent events[3] = {};
        for (AudioUnitParameterEvent& event : events) {
          event.scope = scope;
          event.parameter = static_cast<AudioUnitParameterID>(Rng.Int(0, 25));
          event.eventType = Rng.Chance(0.8) ? kParameterEvent_Immediate : kParameterEvent_Ramped;
          // The event values are a union. A ramped event is sent with just the immediate member
          // written, so its ramp fields hold whatever those bits happen to mean.
          event.eventValues.immediate.value = ParamValue();
        }
        Call = "schedule parameters";
        AudioUnitScheduleParameters(Unit, events, static_cast<UInt32>(Rng.Int(0, 3)));
        break;
      }
    }
  }

  // No order is kept: the unit can be initialised twice, uninitialised while idle, or reset at any
  // point, and renders in between must cope with either state.
  void Lifecycle() {
    switch (Rng.Int(0, 6)) {
      case 0:
        Call = "initialize";
        AudioUnitInitialize(Unit);
        break;
      case 1:
        Call = "uninitialize";
        AudioUnitUninitialize(Unit);
        break;
      case 2:
        Call = "reset";
        AudioUnitReset(Unit, kAudioUnitScope_Global, 0);
        break;
      case 3:
        Call = "add property listener";
        // The refCon decides what PropertyNotice does: with this it reads the sample rate back
        // from inside the notice, with null it just counts. The same listener can be added several
        // times.
        AudioUnitAddPropertyListener(Unit, static_cast<AudioUnitPropertyID>(Rng.Int(0, 40)),
                                     &PropertyNotice, Rng.Chance(0.5) ? this : nullptr);
        break;
      case 4:
        Call = "remove property listener";
        // May name a listener that was not added for this property.
        AudioUnitRemovePropertyListener(Unit, static_cast<AudioUnitPropertyID>(Rng.Int(0, 40)),
                                        &PropertyNotice);
        break;
      case 5:
        Call = "add render notify";
        AudioUnitAddRenderNotify(Unit, &RenderNotice, &RenderNotices);
        break;
      default:
        Call = "remove render notify";
        AudioUnitRemoveRenderNotify(Unit, &RenderNotice, &RenderNotices);
        break;
    }
  }

  // Borrowed: the test owns the instance and closes it.
  AudioUnit Unit;
  Random Rng;
  double SampleTime = 0.0;
  HostInput Input;
  float RequestValue = 0.0f;
  int RenderNotices = 0;
};

// Brings a unit back from whatever state the run left it in, using nothing but ordinary host
// calls, and then expects sound. The order matters: stop, replace the formats, callback, rate and
// block size, start, play out the queue, load the preset, play. A failed ASSERT returns from this
// helper alone, and the test goes on to close the unit.
void ExpectANoteSounds(AudioUnit unit) {
  const AudioUnitScope global = kAudioUnitScope_Global;
  // The status is not checked, since the run may have left the unit uninitialised already.
  AudioUnitUninitialize(unit);
  for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output}) {
    ASSERT_EQ(
        au_host::SetValue(unit, kAudioUnitProperty_StreamFormat, scope, 0, au_host::FloatFormat(2)),
        noErr);
  }
  // Takes the run's callback away, so random input can neither reach the output nor pass for the
  // note.
  const AURenderCallbackStruct noInput = {nullptr, nullptr};
  ASSERT_EQ(au_host::SetValue(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                              noInput),
            noErr);
  ASSERT_EQ(au_host::SetValue<Float64>(unit, kAudioUnitProperty_SampleRate, global, 0, 44100.0),
            noErr);
  ASSERT_EQ(
      au_host::SetValue<UInt32>(unit, kAudioUnitProperty_MaximumFramesPerSlice, global, 0, 512),
      noErr);
  ASSERT_EQ(au_host::SetValue<UInt32>(unit, kAudioUnitProperty_BypassEffect, global, 0, 0), noErr);
  ASSERT_EQ(AudioUnitInitialize(unit), noErr);
  // Every message the run queued comes due (controllers among them), then the preset and a
  // fresh voice.
  double sampleTime = 1e9;  // past any time the run used
  // 65536 / 512 + 2 is 130 blocks, or 66560 frames, two blocks more than kFarOffset.
  au_test::RenderPeak(unit, kFarOffset / 512 + 2, 512, &sampleTime);
  const AUPreset init = {0, nullptr};
  ASSERT_EQ(au_host::SetValue(unit, kAudioUnitProperty_PresentPreset, global, 0, init), noErr);
  // The pedal is lifted before all notes off, since under the MIDI rules a held pedal can keep
  // notes sounding after that message.
  ASSERT_EQ(MusicDeviceMIDIEvent(unit, 0xB0, 64, 0, 0), noErr);
  ASSERT_EQ(MusicDeviceMIDIEvent(unit, 0xB0, 123, 0, 0), noErr);
  ASSERT_EQ(MusicDeviceMIDIEvent(unit, 0x90, 60, 100, 0), noErr);
  // 80 blocks are 40960 frames, a little under a second at 44100, which leaves a slow attack time
  // to rise.
  const float peak = au_test::RenderPeak(unit, 80, 512, &sampleTime);
  EXPECT_TRUE(std::isfinite(peak));
  EXPECT_GT(peak, 0.01f);
}

class HostileHostTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(HostileHostTest, NothingBreaksEveryRenderIsFiniteNothingLeaks) {
  ASSERT_TRUE(au_test::Vantorel().IsValid()) << au_test::Vantorel().Error();
  // Taken before the unit is opened, so objects made while opening count too and must be gone
  // after Close.
  const CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  const CFIndex overReleasesBefore = MacStandIn_CFOverReleaseCount();
  auto unit = std::make_unique<au_host::AUInstance>(au_test::Vantorel().Get());
  ASSERT_EQ(unit->OpenStatus(), noErr);
  HostileHost host(unit->Unit(), GetParam());
  // Stops at the first failure, so the step reported is the one that caused it and not a later
  // consequence.
  for (int step = 0; step < kStepsPerSeed && !HasFailure(); ++step) {
    host.Step();
    if (HasFailure())
      ADD_FAILURE() << "seed " << GetParam() << ", step " << step << ": " << host.Call;
  }
  // The run exercised the render path, not only its refusals.
  EXPECT_GT(host.renderedOk, host.renders / 4);
  // After all that, a host that behaves gets the instrument back: its preset, then a note.
  if (!HasFailure()) ExpectANoteSounds(unit->Unit());
  // Closed by hand before the counts are compared, because the unit may hold objects until then,
  // and while host still exists, whose addresses the unit was given.
  ASSERT_EQ(unit->Close(), noErr);
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
  // Checked beside the live count because the two errors can hide each other: one object leaked
  // and another released twice might leave the live count unchanged.
  EXPECT_EQ(MacStandIn_CFOverReleaseCount(), overReleasesBefore);
}

// Each seed runs as its own test with a fresh unit and host, so a failing one can be repeated
// alone.
INSTANTIATE_TEST_SUITE_P(Seeds, HostileHostTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace

// The property table as a host meets it: the info call of every row, the unit's own settings
// (sample rate, block size, bypass, latency and tail, host callbacks and identity), the sizes the
// host states, and fast dispatch.
#include <MacStandIn/CFLiveObjects.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "AUPlugFixture.h"
#include "AUProperties.h"
#include "WDL_Alloc.h"

namespace {

using au_host::GetInfo;
using au_host::GetValue;
using au_host::SetValue;
using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitScope In = kAudioUnitScope_Input;
constexpr AudioUnitScope Out = kAudioUnitScope_Output;
constexpr AudioUnitScope Group = kAudioUnitScope_Group;
constexpr OSStatus kInvalidProperty = kAudioUnitErr_InvalidProperty;
constexpr OSStatus kInvalidElement = kAudioUnitErr_InvalidElement;
constexpr OSStatus kInvalidValue = kAudioUnitErr_InvalidPropertyValue;

// One info call and its expected answer. The element is not always a bus: it holds a parameter id
// for the parameter rows and a selector for fast dispatch.
struct InfoRow {
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  AudioUnitElement element;
  OSStatus status;
  UInt32 size;  // checked when the status is noErr, or when not 0xFFFFFFFF
  bool writable;
};

// Marks refused rows whose size is left unchecked. Two refused rows do state a size: 0 for the
// value strings of a parameter without texts, and 8 for an element name.
constexpr UInt32 kUnset = 0xFFFFFFFFu;

// The recording plug-in has the instrument's shape: 23 parameters, "2-2", one input and one
// output bus, an instrument, no editor, no tail, no display texts.
const std::vector<InfoRow> kInfoRows = {
    {kAudioUnitProperty_ClassInfo, Out, 4, noErr, 8, true},
    {kAudioUnitProperty_MakeConnection, G, 0, noErr, 16, true},
    {kAudioUnitProperty_MakeConnection, In, 0, noErr, 16, true},
    {kAudioUnitProperty_MakeConnection, Out, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_SampleRate, Out, 5, noErr, 8, true},
    {kAudioUnitProperty_ParameterList, G, 0, noErr, 92, false},
    {kAudioUnitProperty_ParameterList, In, 0, noErr, 0, false},
    {kAudioUnitProperty_ParameterInfo, G, 22, noErr, 104, false},
    {kAudioUnitProperty_ParameterInfo, G, 23, kInvalidElement, kUnset, false},
    {kAudioUnitProperty_ParameterInfo, In, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_FastDispatch, G, kAudioUnitRenderSelect, noErr, 8, false},
    {kAudioUnitProperty_FastDispatch, In, kAudioUnitGetParameterSelect, noErr, 8, false},
    {kAudioUnitProperty_FastDispatch, G, kAudioUnitSetParameterSelect, noErr, 8, false},
    {kAudioUnitProperty_FastDispatch, G, kAudioUnitResetSelect, kInvalidElement, kUnset, false},
    {kAudioUnitProperty_StreamFormat, G, 0, noErr, 40, true},
    {kAudioUnitProperty_StreamFormat, Out, 0, noErr, 40, true},
    {kAudioUnitProperty_StreamFormat, In, 0, noErr, 40, true},
    {kAudioUnitProperty_StreamFormat, In, 1, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_StreamFormat, Out, 1, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_StreamFormat, Group, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_ElementCount, Group, 0, noErr, 4, false},
    {kAudioUnitProperty_Latency, G, 0, noErr, 8, false},
    {kAudioUnitProperty_Latency, In, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_SupportedNumChannels, G, 0, noErr, 4, false},
    {kAudioUnitProperty_SupportedNumChannels, Out, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_MaximumFramesPerSlice, G, 0, noErr, 4, true},
    {kAudioUnitProperty_MaximumFramesPerSlice, Out, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_ParameterValueStrings, G, 0, kInvalidProperty, 0, false},
    {kAudioUnitProperty_ParameterValueStrings, G, 23, kInvalidElement, kUnset, false},
    {kAudioUnitProperty_ParameterValueStrings, In, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_GetUIComponentList, G, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_AudioChannelLayout, G, 0, kInvalidValue, kUnset, false},
    {kAudioUnitProperty_AudioChannelLayout, Out, 0, kInvalidValue, kUnset, false},
    {kAudioUnitProperty_TailTime, G, 0, noErr, 8, false},
    {kAudioUnitProperty_TailTime, In, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_BypassEffect, G, 0, noErr, 4, true},
    {kAudioUnitProperty_BypassEffect, Out, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_LastRenderError, G, 0, noErr, 4, false},
    {kAudioUnitProperty_LastRenderError, In, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_SetRenderCallback, G, 0, noErr, 16, true},
    {kAudioUnitProperty_SetRenderCallback, In, 0, noErr, 16, true},
    {kAudioUnitProperty_SetRenderCallback, In, 1, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_SetRenderCallback, Out, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_FactoryPresets, Out, 3, noErr, 8, false},
    {kAudioUnitProperty_HostCallbacks, G, 0, noErr, 32, true},
    {kAudioUnitProperty_HostCallbacks, In, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_CurrentPreset, In, 1, noErr, 16, true},
    {kAudioUnitProperty_PresentPreset, G, 0, noErr, 16, true},
    {kAudioUnitProperty_ElementName, Out, 0, kInvalidProperty, 8, false},
    {kAudioUnitProperty_CocoaUI, G, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_SupportedChannelLayoutTags, Out, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_ParameterStringFromValue, G, 0, noErr, 24, false},
    {kAudioUnitProperty_ParameterStringFromValue, In, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_ParameterIDName, G, 0, noErr, 16, false},
    {kAudioUnitProperty_ParameterIDName, Out, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_ParameterClumpName, G, 0, noErr, 16, false},
    {kAudioUnitProperty_ParameterClumpName, In, 0, kInvalidProperty, kUnset, false},
    {kAudioUnitProperty_ParameterValueFromString, G, 0, noErr, 24, false},
    {kAudioUnitProperty_ParameterValueFromString, Group, 0, kInvalidProperty, kUnset, false},
    {kMusicDeviceProperty_InstrumentCount, G, 0, noErr, 4, false},
    {kMusicDeviceProperty_InstrumentCount, Out, 0, kInvalidProperty, kUnset, false},
};

// The sizes follow from the plug-in's shape. The parameter list takes 23 ids of 4 bytes, 92 in
// all, and for ParameterInfo element 22 is the last parameter while 23 is already refused.
TEST_F(AUPlugTest, InfoCallOfEveryRow) {
  for (const InfoRow& row : kInfoRows) {
    const au_host::PropertyInfo info = GetInfo(Unit(), row.id, row.scope, row.element);
    SCOPED_TRACE(testing::Message()
                 << "property " << row.id << " scope " << row.scope << " element " << row.element);
    EXPECT_EQ(info.status, row.status);
    // A successful row is compared even if its size was left at kUnset by mistake, so such a row
    // fails instead of passing unnoticed.
    if (row.status == noErr || row.size != kUnset) {
      EXPECT_EQ(info.size, row.size);
    }
    // Checked for refused rows too: a refusal must not report the property as writable.
    EXPECT_EQ(info.writable, row.writable);
  }
}

TEST_F(AUPlugTest, UnservedPropertiesAreInvalid) {
  // Neither the info call nor the get answers these. Ids 37 and 46, offline rendering and the host
  // identifier, are among them although they can be set, so their tests read the result from the
  // plug.
  for (AudioUnitPropertyID id :
       {6u, 7u, 9u, 10u, 15u, 17u, 25u, 26u, 29u, 37u, 39u, 46u, 999u, 1001u, 0x7FFFFFFFu}) {
    EXPECT_EQ(GetInfo(Unit(), id, G, 0).status, kInvalidProperty) << id;
    UInt32 value = 0;
    EXPECT_EQ(GetValue(Unit(), id, G, 0, &value), kInvalidProperty) << id;
  }
  // Several of these can be read, such as the parameter list (3), the tail time (20) and the
  // instrument count (1000), but a set is refused for each.
  for (AudioUnitPropertyID id : {3u, 4u, 5u, 11u, 12u, 13u, 20u, 22u, 24u, 29u, 1000u}) {
    const UInt64 value = 0;
    EXPECT_EQ(SetValue(Unit(), id, G, 0, value), kInvalidProperty) << id;
  }
}

TEST_F(AUPlugTest, ValuesOfTheUnitsOwnSettings) {
  Float64 rate = 0;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_SampleRate, In, 0, &rate), noErr);
  EXPECT_EQ(rate, 44100.0);
  UInt32 frames = 0;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, &frames), noErr);
  EXPECT_EQ(frames, 1024u);
  struct CountRow {
    AudioUnitScope scope;
    UInt32 count;
  };
  for (const CountRow& row :
       {CountRow{G, 1}, CountRow{In, 1}, CountRow{Out, 1}, CountRow{Group, 0}}) {
    // Starts at 99 so that the 0 expected for the group scope must have been written.
    UInt32 count = 99;
    EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ElementCount, row.scope, 0, &count), noErr);
    EXPECT_EQ(count, row.count) << row.scope;
  }
  UInt32 value = 99;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_BypassEffect, G, 0, &value), noErr);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_LastRenderError, G, 0, &value), noErr);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(GetValue(Unit(), kMusicDeviceProperty_InstrumentCount, G, 0, &value), noErr);
  EXPECT_EQ(value, 1u);
  // Two channels in and two out, from the single "2-2" entry; with one entry the property is 4
  // bytes long.
  AUChannelInfo channels = {};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_SupportedNumChannels, G, 0, &channels), noErr);
  EXPECT_EQ(channels.inChannels, 2);
  EXPECT_EQ(channels.outChannels, 2);
}

TEST_F(AUPlugTest, LatencyAndTailInSeconds) {
  Float64 seconds = -1;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_Latency, G, 0, &seconds), noErr);
  EXPECT_EQ(seconds, 0.0);
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_TailTime, G, 0, &seconds), noErr);
  EXPECT_EQ(seconds, 0.0);
  // Both settings are in frames and are divided by the sample rate: 441 / 44100 is 0.01 s and 4410
  // / 44100 is 0.1 s. Neither quotient is exact in binary, hence the tolerant comparison.
  plug->SetLatency(441);
  plug->SetTailFrames(4410);
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_Latency, G, 0, &seconds), noErr);
  EXPECT_DOUBLE_EQ(seconds, 0.01);
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_TailTime, G, 0, &seconds), noErr);
  EXPECT_DOUBLE_EQ(seconds, 0.1);
  // A tail makes the property writable, though setting it is not served.
  EXPECT_TRUE(GetInfo(Unit(), kAudioUnitProperty_TailTime, G, 0).writable);
}

TEST_F(AUPlugTest, SampleRateSetStoresAndResets) {
  // The rate belongs to the whole unit, so setting it in the output scope changes the one rate
  // there is. It causes exactly one reset.
  EXPECT_EQ(SetValue<Float64>(Unit(), kAudioUnitProperty_SampleRate, Out, 0, 48000.0), noErr);
  EXPECT_EQ(plug->GetSampleRate(), 48000.0);
  EXPECT_EQ(plug->EventsOf(Call::kReset).size(), 1u);
}

TEST_F(AUPlugTest, SampleRatesThatAreNotFiniteAndPositiveChangeNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN needs its own mention: every ordered comparison with it is false, so a check for "rate <=
  // 0" alone would let it through.
  for (double rate : {nan, inf, -inf, 0.0, -44100.0}) {
    EXPECT_EQ(SetValue<Float64>(Unit(), kAudioUnitProperty_SampleRate, G, 0, rate), kInvalidValue)
        << rate;
  }
  // Too short a value, or none.
  EXPECT_EQ(SetValue<Float32>(Unit(), kAudioUnitProperty_SampleRate, G, 0, 48000.0f),
            kInvalidValue);
  EXPECT_EQ(AudioUnitSetProperty(Unit(), kAudioUnitProperty_SampleRate, G, 0, nullptr, 8),
            kInvalidValue);
  // Checked after all the refusals at once: the rate the unit opened with is still there and no
  // reset was caused.
  EXPECT_EQ(plug->GetSampleRate(), 44100.0);
  EXPECT_TRUE(plug->EventsOf(Call::kReset).empty());
}

TEST_F(AUPlugTest, MaximumFramesResizesResetsAndBoundsTheRender) {
  EXPECT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, 512), noErr);
  EXPECT_EQ(plug->GetBlockSize(), 512);
  EXPECT_EQ(plug->EventsOf(Call::kReset).size(), 1u);
  // The buffers hold 1024 frames, more than either render asks for, so the refusal of 513 frames
  // comes from the new block size of 512 and not from a lack of room.
  au_host::AURenderBuffers buffers(2, 1024);
  EXPECT_EQ(au_host::RenderBlock(Unit(), 0, 512, &buffers), noErr);
  EXPECT_EQ(au_host::RenderBlock(Unit(), 512, 513, &buffers), kInvalidValue);
}

// The first growth the resize asks for is refused, the later ones granted: the old block size must
// stay with every buffer render converts through still whole.
TEST_F(AUPlugTest, MaximumFramesThatCannotBeAllocatedKeepTheOldBlockSize) {
  // Static because the lambda below is passed as a plain function pointer and so cannot capture a
  // local. It is set to 0 separately, since a static is initialised only once even if the test
  // runs repeatedly in one process.
  static int requests;
  requests = 0;
  // Returning null without touching ptr is what a failing realloc does: the old memory stays valid
  // and still belongs to its owner.
  WDL_SetReallocFunc([](void* ptr, std::size_t bytes) -> void* {
    return ++requests == 1 ? nullptr : std::realloc(ptr, bytes);
  });
  SetValue<UInt32>(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, 4096);
  // Taken out before the checks, so the counting function sees only what the resize asked for.
  WDL_SetReallocFunc(nullptr);
  EXPECT_EQ(plug->GetBlockSize(), 1024);
  // Room for the 4096 frames that were asked for, so the second render can only be refused because
  // the block size is still 1024. The first one goes through the buffers that must have survived
  // the failed resize.
  au_host::AURenderBuffers buffers(2, 4096);
  EXPECT_EQ(au_host::RenderBlock(Unit(), 0, 1024, &buffers), noErr);
  EXPECT_EQ(au_host::RenderBlock(Unit(), 1024, 4096, &buffers), kInvalidValue);
}

TEST_F(AUPlugTest, MaximumFramesOutsideOneToAMillionChangesNothing) {
  // The upper limit is 1048576, or 2 to the power of 20, and is itself allowed, as the last set
  // shows; 1048577 is the first value above it. 0xFFFFFFFF would read as -1 in a signed 32-bit
  // integer, so it must be judged as unsigned or be caught as negative.
  for (UInt32 frames : {0u, 1048577u, 0xFFFFFFFFu}) {
    EXPECT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, frames),
              kInvalidValue)
        << frames;
  }
  // 512 is a good block size, but it arrives in 2 bytes instead of 4.
  EXPECT_EQ(SetValue<UInt16>(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, 512),
            kInvalidValue);
  EXPECT_EQ(plug->GetBlockSize(), 1024);
  // Has to come before the set at the limit, because a successful set does reset.
  EXPECT_TRUE(plug->EventsOf(Call::kReset).empty());
  EXPECT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_MaximumFramesPerSlice, G, 0, 1048576),
            noErr);
  EXPECT_EQ(plug->GetBlockSize(), 1048576);
}

TEST_F(AUPlugTest, BypassSwitchesActivationAndResets) {
  // Any nonzero value means bypassed: 7 goes in and 1 is read back. The set is made in the input
  // scope and read in the global one, so there is a single switch for the unit.
  EXPECT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_BypassEffect, In, 0, 7), noErr);
  UInt32 bypassed = 0;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_BypassEffect, G, 0, &bypassed), noErr);
  EXPECT_EQ(bypassed, 1u);
  EXPECT_TRUE(plug->GetIsBypassed());
  EXPECT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_BypassEffect, G, 0, 0), noErr);
  EXPECT_FALSE(plug->GetIsBypassed());
  const auto activations = plug->EventsOf(Call::kOnActivate);
  ASSERT_EQ(activations.size(), 2u);
  // Activation is the opposite of bypass, so switching bypass on reports 0 and switching it off
  // reports 1. Each switch also brings one reset.
  EXPECT_EQ(activations[0].value, 0);
  EXPECT_EQ(activations[1].value, 1);
  EXPECT_EQ(plug->EventsOf(Call::kReset).size(), 2u);
}

TEST_F(AUPlugTest, OfflineRenderIsRemembered) {
  // The two sets use different scopes and act on the same flag.
  EXPECT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_OfflineRender, Out, 0, 1), noErr);
  EXPECT_TRUE(plug->OfflineRendering());
  EXPECT_TRUE(plug->IsRenderingOffline());
  EXPECT_EQ(SetValue<UInt32>(Unit(), kAudioUnitProperty_OfflineRender, G, 0, 0), noErr);
  EXPECT_FALSE(plug->OfflineRendering());
}

// Stands in for the host's clock. The tempo comes from userData, so a test that sees its own tempo
// also knows that the right user data was passed back.
OSStatus HostBeatAndTempo(void* userData, Float64* beat, Float64* tempo) {
  *beat = 4.0;
  *tempo = *static_cast<double*>(userData);
  return noErr;
}

TEST_F(AUPlugTest, HostCallbacksTakeTheFirstFourFields) {
  double tempo = 93.0;
  HostCallbackInfo info = {};
  info.hostUserData = &tempo;
  info.beatAndTempoProc = &HostBeatAndTempo;
  // The older, 32-byte form: nothing beyond it is read.
  EXPECT_EQ(AudioUnitSetProperty(Unit(), kAudioUnitProperty_HostCallbacks, G, 0, &info, 32), noErr);
  EXPECT_EQ(plug->TimeCallbacks().HostUserData, &tempo);
  EXPECT_EQ(plug->TimeCallbacks().BeatAndTempoProc, &HostBeatAndTempo);
  // The transport procedure is the fourth field. It lies within the 32 bytes and was left null by
  // the host.
  EXPECT_EQ(plug->TimeCallbacks().TransportStateProc, nullptr);
  // GetTempo goes through the registered procedure, which reads the local variable tempo by way of
  // the user data.
  EXPECT_EQ(plug->GetTempo(), 93.0);
  // Nothing is written by the get call.
  unsigned char buffer[32];
  // A fill that the record itself would not produce at its start, so any write there shows. The
  // get reports success all the same, so a host must not take noErr to mean that the record was
  // filled.
  std::memset(buffer, 0xAB, sizeof(buffer));
  UInt32 size = sizeof(buffer);
  EXPECT_EQ(AudioUnitGetProperty(Unit(), kAudioUnitProperty_HostCallbacks, G, 0, buffer, &size),
            noErr);
  EXPECT_EQ(buffer[0], 0xAB);
}

TEST_F(AUPlugTest, HostCallbacksRefuseOtherScopesAndShortRecords) {
  HostCallbackInfo info = {};
  double tempo = 80.0;
  info.hostUserData = &tempo;
  info.beatAndTempoProc = &HostBeatAndTempo;
  // The record is complete here and only the scope is wrong; in the next call the scope is right
  // and 24 bytes leave out the fourth field. The two faults have different error codes.
  EXPECT_EQ(SetValue(Unit(), kAudioUnitProperty_HostCallbacks, In, 0, info), kInvalidProperty);
  EXPECT_EQ(AudioUnitSetProperty(Unit(), kAudioUnitProperty_HostCallbacks, G, 0, &info, 24),
            kInvalidValue);
  EXPECT_EQ(plug->TimeCallbacks().BeatAndTempoProc, nullptr);
}

// The version packs the major number into the top byte and the minor and fix numbers into the next
// two groups of 4 bits. The version word gives each a byte of its own: 0x08120000 holds 8, 1 and 2
// and becomes 0x080102. In 0x0A3FFFFF the parts are 10, 3 and 15, and the low 16 bits are dropped.
struct HostIdentifierRow {
  const char* name;  // null: no string
  UInt32 version;
  int versionWord;
};

TEST_F(AUPlugTest, HostIdentifierSetsTheHostAndItsVersion) {
  const HostIdentifierRow rows[] = {
      {"Logic", 0x08120000u, 0x080102},  // 8.1.2
      {"Logic", 0x0A3FFFFFu, 0x0A030F},  // the low bits carry nothing
      {nullptr, 0x01000000u, 0x010000},  // no name is the empty name
  };
  // Counting on from this value makes the loop check that each set identifies the host exactly
  // once, whatever the count was before.
  int identified = plug->hostIdentifiedCount;  // the open's
  for (const HostIdentifierRow& row : rows) {
    CFStringRef name =
        row.name ? CFStringCreateWithCString(nullptr, row.name, kCFStringEncodingUTF8) : nullptr;
    const AUHostVersionIdentifier identifier = {name, row.version};
    EXPECT_EQ(SetValue(Unit(), kAudioUnitProperty_AUHostIdentifier, G, 0, identifier), noErr);
    EXPECT_EQ(plug->HostVersionWord(), row.versionWord) << row.version;
    // The last row follows two that named Logic, so a missing name must replace the earlier host,
    // not leave it in place.
    EXPECT_EQ(plug->HostCode(), row.name ? kHostLogic : kHostUnknown);
    EXPECT_EQ(plug->hostIdentifiedCount, ++identified);
    // The reference made here stays with the caller, who releases it after the set.
    if (name) CFRelease(name);
  }
}

// The scope and element are not examined; a number that names no preset is refused.
TEST_F(AUPlugTest, PresetSetRestoresThePresetInAnyScope) {
  // The name is null because the number alone picks the preset.
  const AUPreset preset = {0, nullptr};
  // Drops the events from opening the unit, so the count below belongs to the set: one parameter
  // change for each of the 23 parameters.
  plug->ClearEvents();
  EXPECT_EQ(SetValue(Unit(), kAudioUnitProperty_PresentPreset, Out, 2, preset), noErr);
  EXPECT_EQ(plug->EventsOf(Call::kOnParamChange).size(), 23u);
  plug->ClearEvents();
  const AUPreset missing = {5, nullptr};
  EXPECT_EQ(SetValue(Unit(), kAudioUnitProperty_CurrentPreset, G, 0, missing),
            kAudioUnitErr_InvalidPropertyValue);
  // The refused number leaves the current preset where it was, and no parameter is told of a
  // change.
  EXPECT_EQ(plug->GetCurrentPresetIndex(), 0);
  EXPECT_TRUE(plug->EventsOf(Call::kOnParamChange).empty());
}

TEST_F(AUPlugTest, ListenersHearASetAfterItTookEffect) {
  // Static for the same reason as elsewhere: the listener is a plain function pointer and cannot
  // capture. It starts at 0, so a listener that was never called would fail the check.
  static double heard = 0;
  auto listener = [](void*, AudioUnit unit, AudioUnitPropertyID, AudioUnitScope, AudioUnitElement) {
    // Reads the property from inside the notification. The new rate is heard only if it was stored
    // before the listeners were called; an early call would hear 44100.
    GetValue(unit, kAudioUnitProperty_SampleRate, G, 0, &heard);
  };
  AudioUnitAddPropertyListener(Unit(), kAudioUnitProperty_SampleRate, listener, nullptr);
  EXPECT_EQ(SetValue<Float64>(Unit(), kAudioUnitProperty_SampleRate, G, 0, 96000.0), noErr);
  EXPECT_EQ(heard, 96000.0);
  EXPECT_EQ(plug->GetSampleRate(), 96000.0);
}

// A property get with a buffer one byte short of the value: refused, nothing written.
struct ShortGetRow {
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  AudioUnitElement element;
  // The exact size of the value. The test offers one byte less, then calls without a buffer, then
  // without a size.
  UInt32 valueSize;
};

TEST_F(AUPlugTest, GetsIntoTooSmallABufferWriteNothing) {
  const ShortGetRow rows[] = {
      {kAudioUnitProperty_SampleRate, G, 0, 8},
      {kAudioUnitProperty_ParameterList, G, 0, 92},
      {kAudioUnitProperty_ParameterInfo, G, 0, 104},
      {kAudioUnitProperty_FastDispatch, G, kAudioUnitRenderSelect, 8},
      {kAudioUnitProperty_StreamFormat, Out, 0, 40},
      {kAudioUnitProperty_ElementCount, G, 0, 4},
      {kAudioUnitProperty_Latency, G, 0, 8},
      {kAudioUnitProperty_SupportedNumChannels, G, 0, 4},
      {kAudioUnitProperty_MaximumFramesPerSlice, G, 0, 4},
      {kAudioUnitProperty_TailTime, G, 0, 8},
      {kAudioUnitProperty_BypassEffect, G, 0, 4},
      {kAudioUnitProperty_CurrentPreset, G, 0, 16},
      {kAudioUnitProperty_ElementName, Out, 0, 8},
      {kAudioUnitProperty_ParameterStringFromValue, G, 0, 24},
      {kAudioUnitProperty_ParameterIDName, G, 0, 16},
      {kAudioUnitProperty_ParameterValueFromString, G, 0, 24},
      {kMusicDeviceProperty_InstrumentCount, G, 0, 4},
  };
  // A name or text created before the size was checked would belong to nobody after the refusal,
  // and this count would reveal it.
  const CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  for (const ShortGetRow& row : rows) {
    unsigned char buffer[128];
    // Some of these records also carry input, such as an id and a pointer to a value. The fill
    // would make that pointer meaningless, so the size has to be refused before any field is read.
    std::memset(buffer, 0xAB, sizeof(buffer));
    UInt32 size = row.valueSize - 1;
    EXPECT_EQ(AudioUnitGetProperty(Unit(), row.id, row.scope, row.element, buffer, &size),
              kInvalidValue)
        << row.id;
    // A refused get leaves the stated size alone and does not write the size it would have needed.
    EXPECT_EQ(size, row.valueSize - 1) << row.id;
    for (unsigned char byte : buffer) ASSERT_EQ(byte, 0xAB) << row.id;
    // No buffer at all is the info call; a buffer without a size has no room.
    const au_host::PropertyInfo info = GetInfo(Unit(), row.id, row.scope, row.element);
    // Compared with the info call's own status instead of noErr, because the element name's info
    // call is refused although it gives a size of 8.
    EXPECT_EQ(AudioUnitGetProperty(Unit(), row.id, row.scope, row.element, nullptr, &size),
              info.status)
        << row.id;
    EXPECT_EQ(size, info.size) << row.id;
    EXPECT_EQ(AudioUnitGetProperty(Unit(), row.id, row.scope, row.element, buffer, nullptr),
              kInvalidValue)
        << row.id;
    for (unsigned char byte : buffer) ASSERT_EQ(byte, 0xAB) << row.id;
  }
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
}

TEST_F(AUPlugTest, ALargerBufferGetsTheValueAndItsSize) {
  // 32 bytes are offered for an 8-byte value. The unit lowers the size to what it wrote and leaves
  // the second element at -1.
  Float64 buffer[4] = {-1, -1, -1, -1};
  UInt32 size = sizeof(buffer);
  EXPECT_EQ(AudioUnitGetProperty(Unit(), kAudioUnitProperty_SampleRate, G, 0, buffer, &size),
            noErr);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(buffer[0], 44100.0);
  EXPECT_EQ(buffer[1], -1.0);
}

TEST_F(AUPlugTest, SetsWithTooShortAValueChangeNothing) {
  // The variable has 4 bytes, but the calls state a length of 1; the unit has to go by the stated
  // length. The second call of each pair turns this round, with a generous length and no data.
  const UInt32 small = 1;
  for (AudioUnitPropertyID id :
       {kAudioUnitProperty_BypassEffect, kAudioUnitProperty_OfflineRender,
        kAudioUnitProperty_CurrentPreset, kAudioUnitProperty_AUHostIdentifier,
        kAudioUnitProperty_StreamFormat, kAudioUnitProperty_MakeConnection}) {
    EXPECT_EQ(AudioUnitSetProperty(Unit(), id, In, 0, &small, 1), kInvalidValue) << id;
    EXPECT_EQ(AudioUnitSetProperty(Unit(), id, In, 0, nullptr, 64), kInvalidValue) << id;
  }
  // The record is 16 bytes, a procedure and its user data; 8 bytes would bring the procedure
  // alone.
  AURenderCallbackStruct callback = {};
  EXPECT_EQ(AudioUnitSetProperty(Unit(), kAudioUnitProperty_SetRenderCallback, In, 0, &callback, 8),
            kInvalidValue);
  EXPECT_FALSE(plug->GetIsBypassed());
  // Still -1, so neither the stream format nor the connection touched the input bus.
  EXPECT_EQ(plug->GetInputBus(0)->HostChannels, -1);
  EXPECT_EQ(plug->hostIdentifiedCount, 1);  // the open's only
  EXPECT_TRUE(plug->EventsOf(Call::kReset).empty());
}

TEST_F(AUPlugTest, FastDispatchHandsOutTheFrontEndsFunctions) {
  AudioUnitRenderProc render = nullptr;
  AudioUnitGetParameterProc getParam = nullptr;
  AudioUnitSetParameterProc setParam = nullptr;
  // The element picks the function by its selector, and the scope plays no part: the second call
  // asks in the output scope.
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_FastDispatch, G, kAudioUnitRenderSelect, &render),
            noErr);
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_FastDispatch, Out, kAudioUnitGetParameterSelect,
                     &getParam),
            noErr);
  EXPECT_EQ(
      GetValue(Unit(), kAudioUnitProperty_FastDispatch, G, kAudioUnitSetParameterSelect, &setParam),
      noErr);
  EXPECT_EQ(render, &IPlugAU::RenderProc);
  EXPECT_EQ(getParam, &IPlugAU::GetParamProc);
  EXPECT_EQ(setParam, &IPlugAU::SetParamProc);
  // The functions handed out are called directly and take the component's instance storage, not
  // the unit, as their first argument.
  void* storage = GetComponentInstanceStorage(Unit());
  // Parameter 3 is set through one function and read back through the other, so both work on the
  // same plug-in. 0.25 is exact as a float and can be compared directly.
  EXPECT_EQ(setParam(storage, 3, G, 0, 0.25f, 0), noErr);
  AudioUnitParameterValue value = 0;
  EXPECT_EQ(getParam(storage, 3, G, 0, &value), noErr);
  EXPECT_EQ(value, 0.25f);
  au_host::AURenderBuffers buffers(2, 64);
  AudioTimeStamp timeStamp = {};
  // The flag declares the sample time valid; the time itself is 0 from the initialisation.
  timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
  AudioUnitRenderActionFlags flags = 0;
  EXPECT_EQ(render(storage, &flags, &timeStamp, 0, 64, buffers.List(64)), noErr);
  // One direct render call leads to exactly one process call.
  EXPECT_EQ(plug->EventsOf(Call::kProcess).size(), 1u);
}

// Needs no fixture, because GetProc is static and answers without an open unit. Either output may
// be null: the first call asks only for the size, the second only for the function.
TEST(IPlugAUGetProc, AnswersTheSizeAndWritesOnlyWhenAsked) {
  UInt32 size = 0;
  EXPECT_EQ(IPlugAU::GetProc(kAudioUnitRenderSelect, &size, nullptr), noErr);
  EXPECT_EQ(size, 8u);
  AudioUnitRenderProc render = nullptr;
  EXPECT_EQ(IPlugAU::GetProc(kAudioUnitRenderSelect, nullptr, &render), noErr);
  EXPECT_EQ(render, &IPlugAU::RenderProc);
  for (AudioUnitElement selector : {0u, 1u, 5u, 8u, 9u, 15u, 257u}) {
    // Set back to 0 for each selector, so the check below shows that a refusal writes no size even
    // when both outputs are given.
    size = 0;
    EXPECT_EQ(IPlugAU::GetProc(selector, &size, &render), kInvalidElement) << selector;
    EXPECT_EQ(size, 0u);
  }
}

}  // namespace

// Stream formats of the buses: what is accepted and refused, that a refusal leaves Initialize
// alone, the sample rate a format carries, and the reported formats, channel pairs and layout tags.
#include "AUPlugFixture.h"
#include "AUProperties.h"

namespace {

using au_host::FloatFormat;
using au_host::GetValue;
using au_host::SetValue;
using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitScope In = kAudioUnitScope_Input;
constexpr AudioUnitScope Out = kAudioUnitScope_Output;

OSStatus SetFormat(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element,
                   const AudioStreamBasicDescription& format) {
  return SetValue(unit, kAudioUnitProperty_StreamFormat, scope, element, format);
}

// Two channels of 2 bytes make 4 bytes a frame, the same figure as in the float format, so the
// byte counts alone cannot tell the two apart.
AudioStreamBasicDescription Int16Packed() {
  AudioStreamBasicDescription format = FloatFormat(2);
  format.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
  format.mBitsPerChannel = 16;
  format.mBytesPerFrame = format.mBytesPerPacket = 4;
  return format;
}

// Replacing the flags drops the non-interleaved one, so a frame now holds all channels: 4 bytes
// for one, 8 for two.
AudioStreamBasicDescription InterleavedFloat(UInt32 channels) {
  AudioStreamBasicDescription format = FloatFormat(channels);
  format.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
  format.mBytesPerFrame = format.mBytesPerPacket = 4 * channels;
  return format;
}

// The byte counts stay as they were, so a row built with this differs from an accepted format only
// in the format ID or the bit depth.
AudioStreamBasicDescription With(AudioStreamBasicDescription format, UInt32 formatID, UInt32 bits) {
  format.mFormatID = formatID;
  format.mBitsPerChannel = bits;
  return format;
}

struct FormatRow {
  const char* what;
  AudioUnitScope scope;
  AudioStreamBasicDescription format;
  OSStatus status;
  int hostChannels;  // a refused format leaves the bus unset
};

TEST_F(AUPlugTest, FormatsRenderCanWriteAreAcceptedOthersRefused) {
  const FormatRow rows[] = {
      {"stereo float input", In, FloatFormat(2), noErr, 2},
      {"stereo float output", Out, FloatFormat(2), noErr, 2},
      {"stereo float, global scope", G, FloatFormat(2), noErr, 2},
      {"mono float: no legal layout", Out, FloatFormat(1), kAudioUnitErr_InvalidProperty, -1},
      {"no channels", Out, FloatFormat(0), kAudioUnitErr_InvalidProperty, -1},
      {"not linear PCM", Out, With(FloatFormat(2), 0x61616320, 32), kAudioUnitErr_InvalidProperty,
       -1},
      {"64-bit float", Out, With(FloatFormat(2), kAudioFormatLinearPCM, 64),
       kAudioUnitErr_InvalidProperty, -1},
      {"16-bit integers", Out, Int16Packed(), kAudioUnitErr_InvalidProperty, -1},
      {"interleaved stereo", Out, InterleavedFloat(2), kAudioUnitErr_InvalidProperty, -1},
  };
  for (const FormatRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a new unit, so a bus set by an earlier row cannot pass for the result of this
    // one. The plug pointer has to be fetched again, because the old plug-in went with the old
    // unit.
    unit = std::make_unique<au_host::AUInstance>(au_plug_test::RecordingComponent().Get());
    plug = au_plug_test::PlugOf(Unit());
    EXPECT_EQ(SetFormat(Unit(), row.scope, 0, row.format), row.status);
    // Global scope is looked up on the output side, since a format set there lands on output bus
    // 0.
    const IPlugAU::BusChannels* bus =
        row.scope == In ? plug->GetInputBus(0) : plug->GetOutputBus(0);
    EXPECT_EQ(bus->HostChannels, row.hostChannels);
  }
}

TEST_F(AUPlugTest, AOneChannelStreamMayCallItselfInterleaved) {
  // The configuration is read when a unit is built, so it must be set before SetUpUnit. With one
  // channel, interleaved and separate buffers look the same in memory, 4 bytes a frame, so the
  // missing flag makes no difference.
  RecordingAUPlug::nextConfig.channelIO = "1-1";
  SetUpUnit();
  EXPECT_EQ(SetFormat(Unit(), Out, 0, InterleavedFloat(1)), noErr);
  EXPECT_EQ(plug->GetOutputBus(0)->HostChannels, 1);
}

// Bus 1 does not exist on either side, and the group scope has no buses. The existing bus 0 must
// not be set in their place, so both sides still read -1.
TEST_F(AUPlugTest, UnknownBusesAreRefusedAndKeepTheirState) {
  EXPECT_EQ(SetFormat(Unit(), In, 1, FloatFormat(2)), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(SetFormat(Unit(), Out, 1, FloatFormat(2)), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(SetFormat(Unit(), kAudioUnitScope_Group, 0, FloatFormat(2)),
            kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(plug->GetInputBus(0)->HostChannels, -1);
  EXPECT_EQ(plug->GetOutputBus(0)->HostChannels, -1);
}

// Hosts probe formats before they settle on one: a refusal leaves Initialize as it was.
TEST_F(AUPlugTest, ARefusedFormatLeavesInitializeAsItWas) {
  // The two refusals have different causes: one channel fits no layout, and 16-bit integers are
  // not a sample type that can be rendered. Neither may leave a mark that makes Initialize fail.
  EXPECT_EQ(SetFormat(Unit(), Out, 0, FloatFormat(1)), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(SetFormat(Unit(), In, 0, Int16Packed()), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
  EXPECT_TRUE(plug->GetIsInitialized());
}

TEST_F(AUPlugTest, StereoFormatsOnBothBusesInitialize) {
  EXPECT_EQ(SetFormat(Unit(), In, 0, FloatFormat(2)), noErr);
  EXPECT_EQ(SetFormat(Unit(), Out, 0, FloatFormat(2)), noErr);
  EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
}

TEST_F(AUPlugTest, AfterInitializeBothSidesAreChecked) {
  // Two layouts, one in and one out or two in and two out. One input is therefore legal by itself
  // but not together with two outputs.
  RecordingAUPlug::nextConfig.channelIO = "1-1 2-2";
  SetUpUnit();
  EXPECT_EQ(SetFormat(Unit(), Out, 0, FloatFormat(2)), noErr);
  ASSERT_EQ(AudioUnitInitialize(Unit()), noErr);
  // 1 input against the 2 outputs already set matches no layout.
  EXPECT_EQ(SetFormat(Unit(), In, 0, FloatFormat(1)), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(SetFormat(Unit(), In, 0, FloatFormat(2)), noErr);
  // Before Initialize only the side being set counts.
  AudioUnitUninitialize(Unit());
  // Accepted although the output bus was set to 2 above, because one input appears in the 1-1
  // layout.
  EXPECT_EQ(SetFormat(Unit(), In, 0, FloatFormat(1)), noErr);
}

// A format that carries a rate changes the rate the plug-in reports, but does not call Reset on
// it.
TEST_F(AUPlugTest, AFormatsSampleRateIsStoredNotReset) {
  EXPECT_EQ(SetFormat(Unit(), Out, 0, FloatFormat(2, 48000.0)), noErr);
  Float64 rate = 0;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_SampleRate, G, 0, &rate), noErr);
  EXPECT_EQ(rate, 48000.0);
  EXPECT_TRUE(plug->EventsOf(Call::kReset).empty());
  // A rate of 0 leaves it alone; one that is no number refuses the format untouched.
  EXPECT_EQ(SetFormat(Unit(), In, 0, FloatFormat(2, 0.0)), noErr);
  EXPECT_EQ(plug->GetSampleRate(), 48000.0);
  // The division gives infinity. The format is otherwise valid, so only the rate can cause the
  // refusal, and the 2 channels accepted just before remain.
  EXPECT_EQ(SetFormat(Unit(), In, 0, FloatFormat(2, 1.0 / 0.0)),
            kAudioUnitErr_InvalidPropertyValue);
  EXPECT_EQ(plug->GetSampleRate(), 48000.0);
  EXPECT_EQ(plug->GetInputBus(0)->HostChannels, 2);
}

TEST_F(AUPlugTest, TheReportedFormatFollowsTheBus) {
  AudioStreamBasicDescription format = {};
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_StreamFormat, Out, 0, &format), noErr);
  EXPECT_EQ(format.mSampleRate, 44100.0);
  EXPECT_EQ(format.mFormatID, static_cast<UInt32>(kAudioFormatLinearPCM));
  // 41 is 1 for float, 8 for packed and 32 for non-interleaved. With separate buffers the byte
  // counts cover one channel, so they read 4 even though there are 2 channels.
  EXPECT_EQ(format.mFormatFlags, 41u);
  EXPECT_EQ(format.mBytesPerPacket, 4u);
  EXPECT_EQ(format.mFramesPerPacket, 1u);
  EXPECT_EQ(format.mBytesPerFrame, 4u);
  EXPECT_EQ(format.mChannelsPerFrame, 2u);  // the plug-in's, before the host set one
  EXPECT_EQ(format.mBitsPerChannel, 32u);
  EXPECT_EQ(format.mReserved, 0u);
  SetFormat(Unit(), In, 0, FloatFormat(1));  // refused: the bus stays as it was
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_StreamFormat, In, 0, &format), noErr);
  EXPECT_EQ(format.mChannelsPerFrame, 2u);
}

// Interleaved, 3 channels of 4 bytes give 12 bytes a frame and the flags are 1 + 8 = 9.
// Non-interleaved adds the flag 32 and goes back to 4 bytes.
TEST(MakeDefaultASBD, InterleavedFormPacksTheChannels) {
  AudioStreamBasicDescription format;
  MakeDefaultASBD(&format, 96000.0, 3, true);
  EXPECT_EQ(format.mSampleRate, 96000.0);
  EXPECT_EQ(format.mFormatFlags, 9u);
  EXPECT_EQ(format.mBytesPerPacket, 12u);
  EXPECT_EQ(format.mBytesPerFrame, 12u);
  EXPECT_EQ(format.mChannelsPerFrame, 3u);
  MakeDefaultASBD(&format, 44100.0, 3, false);
  EXPECT_EQ(format.mFormatFlags, 41u);
  EXPECT_EQ(format.mBytesPerFrame, 4u);
}

// A tag holds the channel count in its low 16 bits: 0x640001 is mono and 0x650002 is stereo. Other
// counts, including 0 and negative ones, give the unknown tag.
TEST(IPlugAULayoutTags, ByChannelCount) {
  EXPECT_EQ(IPlugAU::GetTagForNumChannels(1), 0x640001u);
  EXPECT_EQ(IPlugAU::GetTagForNumChannels(2), 0x650002u);
  for (int n : {0, 3, 8, -1}) EXPECT_EQ(IPlugAU::GetTagForNumChannels(n), 0xFFFF0000u) << n;
}

TEST_F(AUPlugTest, LayoutTagsAndTheirProperty) {
  AudioChannelLayoutTag tag = 0;
  EXPECT_EQ(plug->GetChannelLayoutTags(Out, 0, &tag), 1);
  EXPECT_EQ(tag, kAudioChannelLayoutTag_Stereo);
  // A null pointer asks for the count alone. Global scope and a bus that does not exist answer 0
  // tags instead of an error.
  EXPECT_EQ(plug->GetChannelLayoutTags(In, 0, nullptr), 1);
  EXPECT_EQ(plug->GetChannelLayoutTags(G, 0, nullptr), 0);
  EXPECT_EQ(plug->GetChannelLayoutTags(Out, 1, nullptr), 0);
  // One output bus: the property is not offered.
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_SupportedChannelLayoutTags, Out, 0, &tag),
            kAudioUnitErr_InvalidProperty);
}

TEST_F(AUPlugTest, AnInstrumentWithSeveralOutputBusesOffersItsTags) {
  // Three output channels are split into a stereo bus and a mono one, which gives the two output
  // buses the property needs before it is offered.
  RecordingAUPlug::nextConfig.channelIO = "2-3";
  SetUpUnit();
  ASSERT_EQ(plug->GetOutputBusCount(), 2);
  const au_host::PropertyInfo info =
      au_host::GetInfo(Unit(), kAudioUnitProperty_SupportedChannelLayoutTags, Out, 0);
  EXPECT_EQ(info.status, noErr);
  EXPECT_EQ(info.size, 4u);
  EXPECT_TRUE(info.writable);
  struct Row {
    AudioUnitScope scope;
    AudioUnitElement element;
    OSStatus status;
    AudioChannelLayoutTag tag;
  };
  for (const Row& row : {Row{Out, 0, noErr, kAudioChannelLayoutTag_Stereo},
                         Row{Out, 1, noErr, kAudioChannelLayoutTag_Mono},
                         Row{In, 1, noErr, kAudioChannelLayoutTag_Mono},
                         Row{Out, 2, kAudioUnitErr_InvalidProperty, 0},
                         Row{G, 0, kAudioUnitErr_InvalidProperty, 0}}) {
    // Room for two tags although only one is written. The zeros let the refused rows show that
    // nothing was stored.
    AudioChannelLayoutTag tags[2] = {0, 0};
    UInt32 size = sizeof(tags);
    EXPECT_EQ(AudioUnitGetProperty(Unit(), kAudioUnitProperty_SupportedChannelLayoutTags, row.scope,
                                   row.element, tags, &size),
              row.status);
    EXPECT_EQ(tags[0], row.tag) << row.scope << " " << row.element;
    EXPECT_EQ(size, sizeof(tags));  // the size is left as the host gave it
  }
}

// Each call asks about the count of one side alone. With the default layout 2 channels are legal
// and 1 is not.
TEST_F(AUPlugTest, LegalIOOfOneSide) {
  EXPECT_TRUE(plug->CheckLegalIO(In, 0, 2));
  EXPECT_FALSE(plug->CheckLegalIO(In, 0, 1));
  EXPECT_TRUE(plug->CheckLegalIO(Out, 0, 2));
  EXPECT_FALSE(plug->CheckLegalIO(G, 0, 3));
}

// Global scope stands for the output side. An index past the last bus, or a scope without buses,
// gives null.
TEST_F(AUPlugTest, BusesByScope) {
  EXPECT_EQ(plug->GetBus(G, 0), plug->OutputBus(0));
  EXPECT_EQ(plug->GetBus(Out, 0), plug->OutputBus(0));
  EXPECT_EQ(plug->GetBus(In, 0), plug->InputBus(0));
  EXPECT_EQ(plug->GetBus(In, 1), nullptr);
  EXPECT_EQ(plug->GetBus(kAudioUnitScope_Part, 0), nullptr);
  // This index would turn negative if it were narrowed to a signed int, so it must be rejected
  // rather than used to reach in front of the first bus.
  EXPECT_EQ(plug->GetBus(Out, 0x80000000u), nullptr);
}

}  // namespace

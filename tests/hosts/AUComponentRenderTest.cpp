// The instrument's component rendering and describing itself through the component calls: a
// note through the MIDI selector sounds and stays within AmpMainVolume; the property rows a host
// reads first answer with the instrument's values.
#include <AudioUnit/AudioUnitCarbonView.h>
#include <MacStandIn/Bundles.h>
#include <MacStandIn/CFLiveObjects.h>

#include <cmath>
#include <string>
#include <vector>

#include "AUComponentFixture.h"
#include "AUProperties.h"

namespace {

using au_host::TakeText;

using au_host::GetValue;
using au_host::SetValue;
using au_test::VantorelUnitTest;

constexpr AudioUnitParameterID kMainVolume = 1;  // AmpMainVolume
constexpr AudioUnitParameterID kNoteGate = 16;   // Voice00_NoteGate
constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr int kFrames = 512;

using VantorelRenderTest = au_test::StereoUnitTest;

TEST_F(VantorelRenderTest, ANoteSoundsWithinTheMainVolume) {
  for (float volume : {0.75f, 0.3f, 0.05f}) {
    ASSERT_EQ(AudioUnitSetParameter(Unit(), kMainVolume, G, 0, volume, 0), noErr);
    ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 127, 0), noErr);
    const float peak = au_test::RenderPeak(Unit(), 80, kFrames, &sampleTime);
    // The lower bound scales with the volume, 0.0075 at 0.75 and 0.0005 at 0.05, so a barely
    // audible note fails at each setting.
    EXPECT_GT(peak, 0.01f * volume) << volume;
    EXPECT_LE(peak, volume) << volume;
    ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x80, 60, 0, 0), noErr);
    // The volumes go down from pass to pass, so a loud tail could break the next, lower limit.
    // These 200 blocks, 102400 samples, let the note die away first.
    au_test::RenderPeak(Unit(), 200, kFrames, &sampleTime);
  }
}

TEST_F(VantorelRenderTest, TheFastDispatchRenderFunctionRendersTheSameUnit) {
  AudioUnitRenderProc render = nullptr;
  // The element argument carries the selector of the function wanted, here the render call.
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_FastDispatch, G, kAudioUnitRenderSelect, &render),
            noErr);
  ASSERT_NE(render, nullptr);
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 100, 0), noErr);
  au_host::AURenderBuffers buffers(2, kFrames);
  float peak = 0.0f;
  for (int b = 0; b < 40; ++b) {
    AudioTimeStamp timeStamp = {};
    timeStamp.mSampleTime = b * kFrames;
    // Only the sample time is filled in, and the flag tells the unit to rely on nothing else in
    // the time stamp.
    timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    // The function is called directly, without the component dispatcher, so it takes the
    // instance's storage where AudioUnitRender would take the unit.
    ASSERT_EQ(render(GetComponentInstanceStorage(Unit()), &flags, &timeStamp, 0, kFrames,
                     buffers.List(kFrames)),
              noErr);
    for (int i = 0; i < kFrames; ++i) peak = std::fmax(peak, std::fabs(buffers.Channel(0)[i]));
  }
  EXPECT_GT(peak, 0.0f);
}

// The stereo output takes one buffer per channel: a list with fewer is refused before anything
// is written or the block is computed.
TEST_F(VantorelRenderTest, AListWithFewerBuffersThanTheOutputsChannelsIsRefused) {
  constexpr float kUntouched = 12345.0f;
  std::vector<float> samples(kFrames, kUntouched);
  std::vector<unsigned char> listBytes(sizeof(AudioBufferList) + sizeof(AudioBuffer));
  auto* list = reinterpret_cast<AudioBufferList*>(listBytes.data());
  ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 127, 0), noErr);
  for (UInt32 nBuffers : {1u, 0u}) {
    SCOPED_TRACE(nBuffers);
    list->mNumberBuffers = nBuffers;
    list->mBuffers[0] = {1, static_cast<UInt32>(kFrames * sizeof(float)), samples.data()};
    AudioTimeStamp timeStamp = {};
    timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    EXPECT_EQ(AudioUnitRender(Unit(), &flags, &timeStamp, 0, kFrames, list), kAudio_ParamError);
    EXPECT_EQ(samples, std::vector<float>(kFrames, kUntouched));
    EXPECT_EQ(list->mBuffers[0].mData, samples.data());
  }
  // No block was computed (it would have opened the gate), and the note went with the refused
  // slice it was sent for: the next whole lists do not play it late.
  EXPECT_EQ(au_test::Param(Unit(), kNoteGate), 0.0f);
  EXPECT_EQ(au_test::RenderPeak(Unit(), 4, kFrames, &sampleTime), 0.0f);
  EXPECT_EQ(au_test::Param(Unit(), kNoteGate), 0.0f);
}

// Far below any host's rate the engine's filters stop working and it renders no numbers: such a
// rate comes in neither by the property nor with a format (which the next reset would apply).
TEST_F(VantorelRenderTest, RatesTheEngineCannotRenderAtAreRefused) {
  for (double rate : {1.9148, 45.0}) {
    EXPECT_EQ(SetValue<Float64>(Unit(), kAudioUnitProperty_SampleRate, G, 0, rate),
              kAudioUnitErr_InvalidPropertyValue)
        << rate;
    EXPECT_EQ(SetValue(Unit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                       au_host::FloatFormat(2, rate)),
              kAudioUnitErr_InvalidPropertyValue)
        << rate;
    // An error code alone would not show that the rate was dropped. The reset would bring in a
    // rate stored despite the refusal, and the note with its 20 blocks would then reveal it
    // through samples that are not finite.
    ASSERT_EQ(AudioUnitReset(Unit(), G, 0), noErr);
    ASSERT_EQ(MusicDeviceMIDIEvent(Unit(), 0x90, 60, 127, 0), noErr);
    au_host::AURenderBuffers buffers(2, kFrames);
    for (int b = 0; b < 20; ++b) {
      ASSERT_EQ(au_host::RenderBlock(Unit(), sampleTime, kFrames, &buffers), noErr);
      sampleTime += kFrames;
      for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < kFrames; ++i) {
          ASSERT_TRUE(std::isfinite(buffers.Channel(c)[i])) << rate << " block " << b;
        }
      }
    }
  }
}

TEST_F(VantorelUnitTest, TheInstrumentDescribesItself) {
  // The count is taken before the first property read and compared at the end, so every string and
  // object received in between must be released.
  const CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  // The list holds one four-byte ID per parameter: 23 x 4 = 92.
  EXPECT_EQ(au_host::GetInfo(Unit(), kAudioUnitProperty_ParameterList, G, 0).size, 92u);
  for (AudioUnitParameterID id = 0; id < 23; ++id) {
    AudioUnitParameterInfo info = {};
    ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterInfo, G, id, &info), noErr);
    EXPECT_EQ(info.flags, 0xE8000010u) << id;
    EXPECT_EQ(info.unit, 0u) << id;
    EXPECT_EQ(info.clumpID, 0u) << id;
    // Nothing has been set on this new unit, so the current value must still be the default.
    EXPECT_EQ(info.defaultValue, au_test::Param(Unit(), id)) << id;
    EXPECT_EQ(TakeText(info.cfNameString), info.name);
    // The unit name may be missing, and CFRelease must not be given a null reference.
    if (info.unitName) CFRelease(info.unitName);
  }
  AudioUnitParameterInfo info = {};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterInfo, G, 1, &info), noErr);
  EXPECT_STREQ(info.name, "AmpMainVolume");
  // Only the C string is compared here, so the name string has to be released by hand.
  CFRelease(info.cfNameString);
  // IDs run from 0 to 22, so 23 is the first one outside the range.
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterInfo, G, 23, &info),
            kAudioUnitErr_InvalidElement);

  AUPreset preset = {};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_PresentPreset, G, 0, &preset), noErr);
  EXPECT_EQ(preset.presetNumber, 0);
  EXPECT_EQ(TakeText(preset.presetName), "Init");
  CFStringRef name = nullptr;
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ElementName, kAudioUnitScope_Output, 0, &name),
            noErr);
  EXPECT_EQ(TakeText(name), "output 1");
  // With its editor the unit offers a view component; a Cocoa view only from a loaded bundle.
  ComponentDescription view = {};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_GetUIComponentList, G, 0, &view), noErr);
  EXPECT_EQ(view.componentType, static_cast<OSType>(kAudioUnitCarbonViewComponentType));
  EXPECT_EQ(view.componentSubType, 0x54767133u);       // 'Tvq3'
  EXPECT_EQ(view.componentManufacturer, 0x54617664u);  // 'Tavd'
  AudioUnitCocoaViewInfo cocoa = {};
  // This holds only while the bundle is unregistered, so the test must run before
  // TheEditorIsTheBundlesCocoaView, as it does in definition order.
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_CocoaUI, G, 0, &cocoa),
            kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
}

TEST_F(VantorelUnitTest, TheEditorIsTheBundlesCocoaView) {
  // The host has loaded the bundle (kept for the rest of the process, as a host keeps it).
  MacStandIn_RegisterBundle("com.tavoaudio.audiounit.Vantorel",
                            "/Library/Audio/Plug-Ins/Components/Vantorel.component");
  AudioUnitCocoaViewInfo cocoa = {};
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_CocoaUI, G, 0, &cocoa), noErr);
  EXPECT_EQ(TakeText(cocoa.mCocoaAUViewClass[0]), "Vantorel_View");
  // An ASSERT is needed because the release on the next line would crash on a null location.
  ASSERT_NE(cocoa.mCocoaAUViewBundleLocation, nullptr);
  CFRelease(cocoa.mCocoaAUViewBundleLocation);
}

TEST_F(VantorelUnitTest, AOneChannelOutputIsRefusedAndChangesNothing) {
  EXPECT_EQ(SetValue(Unit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                     au_host::FloatFormat(1)),
            kAudioUnitErr_InvalidProperty);
  // Initialising still succeeds, which shows that the refused format did not replace the usable
  // one.
  EXPECT_EQ(AudioUnitInitialize(Unit()), noErr);
}

}  // namespace

// Buses and bus lists: inactive until activated, descriptions, ownership and replacement.
#include <gtest/gtest.h>

#include <string>

#include "Buses.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(Bus, AudioAndEventBusDescriptions) {
  // The default-active flag is only reported in the bus description. It does not activate the bus,
  // which starts inactive all the same.
  AudioBus audio(u"Main Input", kMain, BusInfo::kDefaultActive, SpeakerArr::k51);
  EXPECT_FALSE(audio.isActive());
  audio.setActive(1);
  EXPECT_TRUE(audio.isActive());
  BusInfo info = {};
  ASSERT_TRUE(audio.getInfo(info));
  EXPECT_EQ(std::u16string(info.name), u"Main Input");
  // The low-frequency speaker counts like the others, so 5.1 gives 6 channels.
  EXPECT_EQ(info.channelCount, 6);
  EXPECT_EQ(info.busType, kMain);
  EXPECT_EQ(info.flags, BusInfo::kDefaultActive);
  // The channel count follows the current arrangement, so the next description says 1 instead of
  // 6.
  audio.setArrangement(SpeakerArr::kMono);
  ASSERT_TRUE(audio.getInfo(info));
  EXPECT_EQ(info.channelCount, 1);

  EventBus midi(u"MIDI Input", kMain, BusInfo::kDefaultActive, 1);
  ASSERT_TRUE(midi.getInfo(info));
  EXPECT_EQ(std::u16string(info.name), u"MIDI Input");
  EXPECT_EQ(info.channelCount, 1);
  // The type check accepts the name of a base class but not that of a sibling class.
  EXPECT_TRUE(midi.isTypeOf("Bus"));
  EXPECT_FALSE(midi.isTypeOf("AudioBus"));
}

TEST(SpeakerArr, ChannelCountIsTheNumberOfSpeakers) {
  EXPECT_EQ(SpeakerArr::getChannelCount(SpeakerArr::kEmpty), 0);
  EXPECT_EQ(SpeakerArr::getChannelCount(SpeakerArr::kStereo), 2);
  EXPECT_EQ(SpeakerArr::getChannelCount(SpeakerArr::k30Music), 3);
  EXPECT_EQ(SpeakerArr::getChannelCount(SpeakerArr::kBFormat1stOrder), 4);
  // Each set bit is one speaker, so all 64 bits set give 64.
  EXPECT_EQ(SpeakerArr::getChannelCount(~SpeakerArrangement(0)), 64);
}

TEST(BusList, OwnsAndReplacesItsBuses) {
  BusList list(kAudio, kOutput);
  EXPECT_EQ(list.getType(), kAudio);
  EXPECT_EQ(list.getDirection(), kOutput);
  auto* first = new AudioBus(u"One", kMain, 0, SpeakerArr::kStereo);
  first->addRef();  // the test's own reference, to watch the list's
  EXPECT_EQ(list.append(first), first);
  // One reference is the test's own. The other came with creation and now belongs to the list, as
  // append adds none.
  EXPECT_EQ(first->getRefCount(), 2);
  EXPECT_EQ(list.size(), 1);
  EXPECT_EQ(list.at(0), first);
  EXPECT_EQ(list.at(1), nullptr);
  auto* second = new AudioBus(u"Two", kMain, 0, SpeakerArr::kMono);
  EXPECT_EQ(list.replace(0, second), second);
  EXPECT_EQ(first->getRefCount(), 1);
  EXPECT_EQ(list.at(0), second);
  // Outside the list nothing is replaced and the new bus is released.
  auto* stray = new AudioBus(u"Stray", kMain, 0, SpeakerArr::kMono);
  // Without this extra reference the failed replace would destroy the bus, and reading its count
  // afterwards would touch freed memory.
  stray->addRef();
  EXPECT_EQ(list.replace(3, stray), nullptr);
  EXPECT_EQ(stray->getRefCount(), 1);
  stray->release();
  list.clear();
  EXPECT_EQ(list.size(), 0);
  // The list gave up its reference at the replacement, so this last one frees the bus.
  first->release();
}

}  // namespace

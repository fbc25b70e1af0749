// The records and constants hosts and units exchange, pinned to the published x86_64 layout and
// values: a unit built against this layer must read what a real host writes.
#include <AudioToolbox/AudioToolbox.h>
#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>
#include <gtest/gtest.h>

#include <cstddef>

namespace {

// Sizes follow from field widths plus padding. AudioStreamBasicDescription is one 8-byte double
// and eight 4-byte integers, 8 + 32 = 40. AudioBufferList is a 4-byte count, 4 bytes of padding so
// that the pointer in its buffer is aligned, and one 16-byte buffer, 24 in all.
TEST(RecordLayout, RecordSizesMatchThePublishedLayout) {
  const struct {
    const char* name;
    std::size_t size;
    // Written as a literal instead of being computed from the headers, so a changed field type or
    // packing shows up as a difference between the two columns.
    std::size_t expected;
  } cases[] = {
      {"AudioStreamBasicDescription", sizeof(AudioStreamBasicDescription), 40},
      {"AudioBuffer", sizeof(AudioBuffer), 16},
      {"AudioBufferList", sizeof(AudioBufferList), 24},
      {"AudioTimeStamp", sizeof(AudioTimeStamp), 64},
      {"SMPTETime", sizeof(SMPTETime), 24},
      {"AudioUnitParameterInfo", sizeof(AudioUnitParameterInfo), 104},
      {"AURenderCallbackStruct", sizeof(AURenderCallbackStruct), 16},
      {"AudioUnitConnection", sizeof(AudioUnitConnection), 16},
      {"AUChannelInfo", sizeof(AUChannelInfo), 4},
      {"AudioUnitCocoaViewInfo", sizeof(AudioUnitCocoaViewInfo), 16},
      {"AUPreset", sizeof(AUPreset), 16},
      {"HostCallbackInfo", sizeof(HostCallbackInfo), 40},
      {"ComponentDescription", sizeof(ComponentDescription), 20},
      {"ComponentParameters", sizeof(ComponentParameters), 16},
      {"AudioUnitParameterStringFromValue", sizeof(AudioUnitParameterStringFromValue), 24},
      {"AudioUnitParameterIDName", sizeof(AudioUnitParameterIDName), 16},
      {"AudioUnitParameterValueFromString", sizeof(AudioUnitParameterValueFromString), 24},
      {"AUHostVersionIdentifier", sizeof(AUHostVersionIdentifier), 16},
      {"AudioUnitParameterEvent", sizeof(AudioUnitParameterEvent), 32},
      {"MusicDeviceNoteParams", sizeof(MusicDeviceNoteParams), 20},
      {"MusicDeviceStdNoteParams", sizeof(MusicDeviceStdNoteParams), 12},
      {"AudioUnitEvent", sizeof(AudioUnitEvent), 32},
      {"FSRef", sizeof(FSRef), 80},
      {"ComponentResult", sizeof(ComponentResult), 4},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong record. The name
  // is streamed because the compared expressions read the same for each row.
  for (const auto& entry : cases) EXPECT_EQ(entry.size, entry.expected) << entry.name;
}

// Offsets catch what sizes miss: two fields of equal width that change places leave the size alone
// but move the data. In AudioStreamBasicDescription the 8-byte sample rate and five 4-byte fields
// come before mChannelsPerFrame, so it sits at 8 + 20 = 28.
TEST(RecordLayout, FieldsSitWhereHostsWriteThem) {
  const struct {
    const char* name;
    std::size_t offset;
    // Padding counts towards these numbers. The buffers of AudioBufferList start at 8, not 4,
    // because the structure inside holds a pointer that needs 8-byte alignment.
    std::size_t expected;
  } cases[] = {
      {"AudioStreamBasicDescription.mChannelsPerFrame",
       offsetof(AudioStreamBasicDescription, mChannelsPerFrame), 28},
      {"AudioTimeStamp.mFlags", offsetof(AudioTimeStamp, mFlags), 56},
      {"AudioBufferList.mBuffers", offsetof(AudioBufferList, mBuffers), 8},
      {"AudioUnitParameterInfo.unitName", offsetof(AudioUnitParameterInfo, unitName), 56},
      {"AudioUnitParameterInfo.clumpID", offsetof(AudioUnitParameterInfo, clumpID), 64},
      {"AudioUnitParameterInfo.cfNameString", offsetof(AudioUnitParameterInfo, cfNameString), 72},
      {"AudioUnitParameterInfo.unit", offsetof(AudioUnitParameterInfo, unit), 80},
      {"AudioUnitParameterInfo.flags", offsetof(AudioUnitParameterInfo, flags), 96},
      {"HostCallbackInfo.transportStateProc", offsetof(HostCallbackInfo, transportStateProc), 24},
      {"ComponentParameters.what", offsetof(ComponentParameters, what), 2},
      {"ComponentParameters.params", offsetof(ComponentParameters, params), 8},
      {"AudioUnitParameterEvent.eventValues", offsetof(AudioUnitParameterEvent, eventValues), 16},
      {"AudioUnitValueFromString.outValue", offsetof(AudioUnitParameterValueFromString, outValue),
       16},
      {"MusicDeviceNoteParams.mVelocity", offsetof(MusicDeviceNoteParams, mVelocity), 8},
  };
  for (const auto& entry : cases) EXPECT_EQ(entry.offset, entry.expected) << entry.name;
}

// Four-character codes are compared as big-endian numbers, so 'lpcm' is 6C 70 63 6D. Flag rows
// check the combined bits: float 1, packed 8 and non-interleaved 32 give 41. The readable named
// parameter is 0x40000000 + 0x08000000 + 0x10 = 0x48000010.
TEST(RecordLayout, StatusCodesAndCodesHaveTheirPublishedValues) {
  const struct {
    const char* name;
    // Wide enough to hold both negative status codes and unsigned values above the 32-bit signed
    // range, such as 0xFFFF0000, without changing their sign.
    long long value;
    // The component errors are cast to SInt32 first, because 0x80008002 has to widen to
    // -2147450878. Without the cast it would widen to the positive 2147516418 and not match the
    // signed constant.
    long long expected;
  } cases[] = {
      {"badComponentSelector", badComponentSelector, static_cast<SInt32>(0x80008002u)},
      {"badComponentInstance", badComponentInstance, static_cast<SInt32>(0x80008001u)},
      {"kAudioUnitErr_InvalidProperty", kAudioUnitErr_InvalidProperty, -10879},
      {"kAudioUnitErr_InvalidElement", kAudioUnitErr_InvalidElement, -10877},
      {"kAudioUnitErr_InvalidScope", kAudioUnitErr_InvalidScope, -10866},
      {"kAudioUnitErr_InvalidPropertyValue", kAudioUnitErr_InvalidPropertyValue, -10851},
      {"kAudioUnitErr_PropertyNotInUse", kAudioUnitErr_PropertyNotInUse, -10850},
      {"coreFoundationUnknownErr", coreFoundationUnknownErr, -4960},
      {"paramErr", paramErr, -50},
      {"kAudioFormatLinearPCM 'lpcm'", kAudioFormatLinearPCM, 0x6C70636D},
      {"kAudioUnitType_MusicDevice 'aumu'", kAudioUnitType_MusicDevice, 0x61756D75},
      {"kAudioUnitCarbonViewComponentType 'auvw'", kAudioUnitCarbonViewComponentType, 0x61757677},
      {"gestaltSystemVersion 'sysv'", gestaltSystemVersion, 0x73797376},
      {"kSharedUserDataFolderType 'sdat'", kSharedUserDataFolderType, 0x73646174},
      {"parameter flags of a readable named parameter",
       kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_HasCFNameString |
           kAudioUnitParameterFlag_CFNameRelease,
       0x48000010},
      {"writable meta flags",
       kAudioUnitParameterFlag_IsWritable | kAudioUnitParameterFlag_IsElementMeta, 0xA0000000LL},
      {"float packed non-interleaved",
       kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved, 41},
      {"kAudioChannelLayoutTag_Stereo", kAudioChannelLayoutTag_Stereo, 0x650002},
      {"kAudioChannelLayoutTag_Unknown", kAudioChannelLayoutTag_Unknown, 0xFFFF0000LL},
      {"kMusicDeviceStopNoteSelect", kMusicDeviceStopNoteSelect, 262},
      {"kAudioUnitRemovePropertyListenerWithUserDataSelect",
       kAudioUnitRemovePropertyListenerWithUserDataSelect, 18},
      {"kAudioUnitCarbonViewCreateSelect", kAudioUnitCarbonViewCreateSelect, 769},
      {"kLocalDomain", kLocalDomain, -32765},
  };
  // Both sides are already long long here, so the comparison mixes no signed and unsigned
  // operands.
  for (const auto& entry : cases) EXPECT_EQ(entry.value, entry.expected) << entry.name;
}

}  // namespace

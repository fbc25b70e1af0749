// The module-wide part of the VST3 deliverable: the module handle from the module's attach and
// from InitDll, and the descriptions the factory publishes.
#include "IPlugVST3_Module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace Steinberg;

// The last two words of the class ID are ASCII: 0x54617664 is "Tavd" and 0x54767133 is "Tvq3",
// which the class info test finds as bytes 8 to 15 of the published ID.
const VST3ModuleDescription kDescription = {"Maker",
                                            "https://maker.example",
                                            "help@maker.example",
                                            FUID(1, 2, 0x54617664, 0x54767133),
                                            "Name",
                                            "Instrument|Synth",
                                            "2.3.4"};

// N is deduced from the array, so the whole field is searched: for "Maker" in a field of 64,
// indices 5 to 63. The text must be terminated inside the field, or strlen reads past it.
template <int N>
bool ZeroAfterText(const char (&field)[N]) {
  for (size_t i = std::strlen(field); i < static_cast<size_t>(N); ++i) {
    if (field[i]) return false;
  }
  return true;
}

// A host that never calls InitDll still has the handle the system gave the module.
TEST(VST3Module, TheModuleHandleComesWithTheAttachAndWithInitDll) {
  int module = 0;
  gHInstance = nullptr;
  vst3_module::RecordModuleHandle(&module);
  EXPECT_EQ(gHInstance, &module);
  // Clearing the global again shows that Init takes the handle from what RecordModuleHandle kept
  // elsewhere, not from a gHInstance that happened to be set.
  gHInstance = nullptr;
  EXPECT_TRUE(vst3_module::Init());
  EXPECT_EQ(gHInstance, &module);
  EXPECT_TRUE(vst3_module::Exit());
  EXPECT_EQ(gHInstance, &module);
}

TEST(VST3Module, DescriptionsAreZeroFilledAndComplete) {
  const PFactoryInfo factory = vst3_module::MakeFactoryInfo(kDescription);
  EXPECT_STREQ(factory.vendor, "Maker");
  EXPECT_STREQ(factory.url, "https://maker.example");
  EXPECT_STREQ(factory.email, "help@maker.example");
  EXPECT_EQ(factory.flags, 16);
  EXPECT_TRUE(ZeroAfterText(factory.vendor) && ZeroAfterText(factory.url) &&
              ZeroAfterText(factory.email));

  const PClassInfo2 info = vst3_module::MakeClassInfo(kDescription);
  EXPECT_TRUE(iidEqual(info.cid, kDescription.classID.toTUID()));
  EXPECT_EQ(std::memcmp(info.cid + 8, "TavdTvq3", 8), 0);
  EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "Name");
  EXPECT_EQ(info.classFlags, 2u);
  EXPECT_STREQ(info.subCategories, "Instrument|Synth");
  // Empty although the description names a vendor: that name is published in the factory info
  // above.
  EXPECT_STREQ(info.vendor, "");
  EXPECT_STREQ(info.version, "2.3.4");
  EXPECT_STREQ(info.sdkVersion, "VST 3.6.0");
  EXPECT_TRUE(ZeroAfterText(info.category) && ZeroAfterText(info.name) &&
              ZeroAfterText(info.subCategories) && ZeroAfterText(info.vendor) &&
              ZeroAfterText(info.version) && ZeroAfterText(info.sdkVersion));
}

// Texts longer than their fields are cut and still terminated.
TEST(VST3Module, LongTextsAreCutToTheirFields) {
  // Must outlive both Make calls, since the description holds bare pointers into it.
  const std::string longName(300, 'n');
  VST3ModuleDescription description = kDescription;
  description.className = longName.c_str();
  description.vendor = longName.c_str();
  const PClassInfo2 info = vst3_module::MakeClassInfo(description);
  // The fields hold 64 characters, so 300 are cut to 63 and the terminator.
  EXPECT_EQ(std::strlen(info.name), 63u);
  const PFactoryInfo factory = vst3_module::MakeFactoryInfo(description);
  EXPECT_EQ(std::strlen(factory.vendor), 63u);
}

}  // namespace

// The interface identifiers pinned against their published text form: every row of the table,
// in the byte order hosts of the platform compare (COM's GUID order on Windows).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "vst3_component.h"
#include "vst3_controller.h"
#include "vst3_factory.h"
#include "vst3_host.h"
#include "vst3_interface_ids.h"
#include "vst3_process.h"
#include "vst3_view.h"

namespace {

using namespace Steinberg;

// The identifiers as interface documentation writes them.
const std::map<std::string, std::string> kPublished = {
    {"Steinberg::FUnknown", "{00000000-0000-0000-C000-000000000046}"},
    {"Steinberg::IPluginBase", "{22888DDB-156E-45AE-8358-B34808190625}"},
    {"Steinberg::IPluginFactory", "{7A4D811C-5211-4A1F-AED9-D2EE0B43BF9F}"},
    {"Steinberg::IPluginFactory2", "{0007B650-F24B-4C0B-A464-EDB9F00B2ABB}"},
    {"Steinberg::IPluginFactory3", "{4555A2AB-C123-4E57-9B12-291036878931}"},
    {"Steinberg::IBStream", "{C3BF6EA2-3099-4752-9B6B-F9901EE33E9B}"},
    {"Steinberg::IPlugView", "{5BC32507-D060-49EA-A615-1B522B755B29}"},
    {"Steinberg::IPlugFrame", "{367FAF01-AFA9-4693-8D4D-A2A0ED0882A3}"},
    {"Steinberg::Vst::IComponent", "{E831FF31-F2D5-4301-928E-BBEE25697802}"},
    {"Steinberg::Vst::IAudioProcessor", "{42043F99-B7DA-453C-A569-E79D9AAEC33D}"},
    {"Steinberg::Vst::IEditController", "{DCD7BBE3-7742-448D-A874-AACC979C759E}"},
    {"Steinberg::Vst::IEditController2", "{7F4EFE59-F320-4967-AC27-A3AEAFB63038}"},
    {"Steinberg::Vst::IComponentHandler", "{93A0BEA3-0BD0-45DB-8E89-0B0CC1E46AC6}"},
    {"Steinberg::Vst::IUnitInfo", "{3D4BD6B5-913A-4FD2-A886-E768A5EB92C1}"},
    {"Steinberg::Vst::IConnectionPoint", "{70A4156F-6E6E-4026-9891-48BFAA60D8D1}"},
    {"Steinberg::Vst::IHostApplication", "{58E595CC-DB2D-4969-8B6A-AF8C36A664E5}"},
    {"Steinberg::Vst::IComponentHandler3", "{69F11617-D26B-400D-A4B6-B9647B6EBBAB}"},
    {"Steinberg::Vst::IContextMenu", "{2E93C863-0C9C-4588-97DB-ECF5AD17817D}"},
    {"Steinberg::Vst::IParamValueQueue", "{01263A18-ED07-4F6F-98C9-D3564628B9CB}"},
    {"Steinberg::Vst::IParameterChanges", "{A4779663-0BB6-4A56-B443-84A8466FEB9D}"},
    {"Steinberg::Vst::IEventList", "{3A2C4214-3463-49FE-B2C4-F397B9695A44}"},
};

// The 16 bytes of a text-form identifier: the hexadecimal pairs in text order, except that on
// Windows the first three groups (32, 16 and 16 bits) are stored least significant byte first.
std::string BytesOf(const std::string& text) {
  // Collects the hexadecimal digits only, which drops the braces and hyphens of the text form.
  std::string digits;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  EXPECT_EQ(digits.size(), 32u) << text;
  std::string bytes;
  // The bound i + 1 skips a lone last digit, since a failed length check above reports the error
  // but does not stop the function.
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    // Each pair becomes one byte, for example "E8" gives 232.
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
#if defined(_WIN32)
  // Reverses the 32-bit group: E8 31 FF 31 becomes 31 FF 31 E8. The two 16-bit groups follow, and
  // the last eight bytes stay as they are.
  std::swap(bytes[0], bytes[3]);
  std::swap(bytes[1], bytes[2]);
  std::swap(bytes[4], bytes[5]);
  std::swap(bytes[6], bytes[7]);
#endif
  return bytes;
}

// Hexadecimal text makes a mismatch readable in the test output, where raw bytes would not be.
std::string Hex(const std::string& bytes) {
  std::string hex;
  char pair[3];
  for (char b : bytes) {
    std::snprintf(pair, sizeof(pair), "%02X", static_cast<unsigned char>(b));
    hex += pair;
  }
  return hex;
}

TEST(InterfaceIds, EveryRowMatchesItsPublishedIdentifier) {
  // Equal counts and a successful lookup for each row do not rule out a row listed twice. A
  // repeated name would have to carry the same identifier twice, which RowsAreDistinct rejects, so
  // together the tests leave no published entry without a row.
  ASSERT_EQ(kInterfaceIdCount, static_cast<int>(kPublished.size()));
  for (int i = 0; i < kInterfaceIdCount; ++i) {
    const InterfaceIdEntry& row = kInterfaceIdTable[i];
    SCOPED_TRACE(row.name);
    const auto published = kPublished.find(row.name);
    // Has to stop the test here, because the end iterator must not be dereferenced below.
    ASSERT_NE(published, kPublished.end());
    // The length is given explicitly because identifiers may contain zero bytes. FUnknown's starts
    // with one, and a null-terminated read would yield an empty string.
    const std::string actual(reinterpret_cast<const char*>(*row.iid), sizeof(TUID));
    EXPECT_EQ(Hex(actual), Hex(BytesOf(published->second)));
  }
}

TEST(InterfaceIds, TheInterfacesUseTheirRows) {
  // Compares addresses, not bytes: the first row must point at the very identifier that the
  // interface uses, not at an equal copy.
  EXPECT_EQ(kInterfaceIdTable[0].iid, &FUnknown::iid);
  // The temporary string lives until the end of the full expression, so its data stays valid
  // during the comparison.
  EXPECT_TRUE(
      iidEqual(Vst::IComponent::iid, BytesOf("{E831FF31-F2D5-4301-928E-BBEE25697802}").data()));
  EXPECT_FALSE(iidEqual(Vst::IComponent::iid, Vst::IAudioProcessor::iid));
}

// The expected bytes are written out here instead of coming from BytesOf, so a wrong swap in that
// helper cannot hide an equally wrong table.
TEST(InterfaceIds, ByteOrderOfThePlatform) {
  // COM's IUnknown reads the same in both orders; the others show the order.
#if defined(_WIN32)
  EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(Vst::IComponent::iid), 16)),
            "31FF31E8D5F20143928EBBEE25697802");
#else
  EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(Vst::IComponent::iid), 16)),
            "E831FF31F2D54301928EBBEE25697802");
#endif
  // The groups that Windows reorders are all zero here, so one expectation serves both platforms.
  EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(FUnknown::iid), 16)),
            "0000000000000000C000000000000046");
}

TEST(InterfaceIds, RowsAreDistinct) {
  for (int i = 0; i < kInterfaceIdCount; ++i) {
    // Starting at i + 1 compares each pair once and never a row with itself. The 21 published rows
    // make 21 * 20 / 2 = 210 comparisons.
    for (int j = i + 1; j < kInterfaceIdCount; ++j) {
      EXPECT_FALSE(iidEqual(*kInterfaceIdTable[i].iid, *kInterfaceIdTable[j].iid))
          << kInterfaceIdTable[i].name << " " << kInterfaceIdTable[j].name;
    }
  }
}

}  // namespace

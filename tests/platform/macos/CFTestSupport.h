// Shared helpers of the Core Foundation tests: a fixture that fails a test which leaves objects
// alive or releases one too often, and a string reader.
#ifndef VANTOREL_TESTS_MACOS_CFTESTSUPPORT_H
#define VANTOREL_TESTS_MACOS_CFTESTSUPPORT_H

#include <CoreFoundation/CoreFoundation.h>
#include <MacStandIn/CFLiveObjects.h>
#include <gtest/gtest.h>

#include <string>

class CFBalancedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_at_start_ = MacStandIn_CFLiveObjectCount();
    over_releases_at_start_ = MacStandIn_CFOverReleaseCount();
  }
  void TearDown() override {
    EXPECT_EQ(MacStandIn_CFLiveObjectCount(), live_at_start_) << "objects leaked";
    EXPECT_EQ(MacStandIn_CFOverReleaseCount(), over_releases_at_start_) << "objects over-released";
  }
  CFIndex LiveSinceStart() const { return MacStandIn_CFLiveObjectCount() - live_at_start_; }

 private:
  CFIndex live_at_start_ = 0;
  CFIndex over_releases_at_start_ = 0;
};

// The UTF-8 text of a string, or "<unreadable>" when it cannot be converted.
inline std::string Utf8Of(CFStringRef string) {
  char buffer[1024];
  if (!CFStringGetCString(string, buffer, sizeof(buffer), kCFStringEncodingUTF8)) {
    return "<unreadable>";
  }
  return buffer;
}

inline CFStringRef MakeString(const char* utf8) {
  return CFStringCreateWithCString(kCFAllocatorDefault, utf8, kCFStringEncodingUTF8);
}

#endif

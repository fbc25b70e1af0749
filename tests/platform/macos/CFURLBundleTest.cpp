/*
 * Checks file URLs made from POSIX paths, and bundles that are registered and then found by
 * identifier. URLs and paths obtained from Create or Copy calls are released by the tests, while
 * bundles are neither counted nor released. The main bundle is state shared by the process, so the
 * test that sets it ends by setting it back to null.
 */
#include <MacStandIn/Bundles.h>

#include "CFTestSupport.h"

namespace {

class CFURLBundleTest : public CFBalancedTest {};

// Copies the text out before releasing the path it came from. The URL still belongs to the caller.
std::string PathOf(CFURLRef url) {
  CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
  std::string text = Utf8Of(path);
  CFRelease(path);
  return text;
}

TEST_F(CFURLBundleTest, FileURLsKeepThePathWithoutTrailingSlashes) {
  CFStringRef path = MakeString("/Library/Audio/Plug-Ins/Components/Vantorel.component/");
  CFURLRef url =
      CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path, kCFURLPOSIXPathStyle, true);
  CFRelease(path);
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(PathOf(url), "/Library/Audio/Plug-Ins/Components/Vantorel.component");
  EXPECT_TRUE(CFURLHasDirectoryPath(url));

  const std::string expected = "/Library/Audio/Plug-Ins/Components/Vantorel.component";
  UInt8 buffer[128];
  // The path is 53 bytes long. A size of 53 leaves no room for the terminator and is refused,
  // while 54 is just enough.
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, buffer, expected.size()));
  ASSERT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, expected.size() + 1));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), expected);
  CFRelease(url);
}

TEST_F(CFURLBundleTest, OnlyPosixPathsAreUnderstood) {
  EXPECT_EQ(CFURLCreateWithFileSystemPath(kCFAllocatorDefault, CFSTR("C:\\x"),
                                          kCFURLWindowsPathStyle, false),
            nullptr);
  CFURLRef root =
      CFURLCreateWithFileSystemPath(kCFAllocatorDefault, CFSTR("/"), kCFURLPOSIXPathStyle, true);
  // The root keeps its slash, since removing it would leave an empty path.
  EXPECT_EQ(PathOf(root), "/");
  EXPECT_EQ(CFURLCopyFileSystemPath(root, kCFURLHFSPathStyle), nullptr);
  CFRelease(root);
}

TEST_F(CFURLBundleTest, RegisteredBundlesAreFoundByAnEqualIdentifier) {
  CFBundleRef bundle =
      MacStandIn_RegisterBundle("com.tavoaudio.vantorel.test", "/tmp/Vantorel.component");
  EXPECT_EQ(LiveSinceStart(), 0);  // bundles live as long as the process and never count
  EXPECT_EQ(CFGetTypeID(bundle), CFBundleGetTypeID());

  // A newly created string, so the lookup can only succeed by comparing text and not by comparing
  // pointers.
  CFStringRef identifier = MakeString("com.tavoaudio.vantorel.test");
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(identifier), bundle);
  EXPECT_TRUE(CFEqual(CFBundleGetIdentifier(bundle), identifier));
  CFRelease(identifier);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.tavoaudio.other")), nullptr);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("")), nullptr);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(nullptr), nullptr);

  CFURLRef url = CFBundleCopyBundleURL(bundle);
  // Only the copied URL is counted, which is why it needs the release below and the bundle does
  // not.
  EXPECT_EQ(LiveSinceStart(), 1);
  EXPECT_EQ(PathOf(url), "/tmp/Vantorel.component");
  EXPECT_TRUE(CFURLHasDirectoryPath(url));
  CFRelease(url);
}

TEST_F(CFURLBundleTest, RegisteringAnIdentifierAgainMovesThatBundle) {
  CFBundleRef first = MacStandIn_RegisterBundle("com.tavoaudio.moved", "/old");
  CFBundleRef again = MacStandIn_RegisterBundle("com.tavoaudio.moved", "/new");
  // The second registration returns the same bundle with a new path, so a pointer obtained earlier
  // stays usable and reports "/new".
  EXPECT_EQ(first, again);
  CFURLRef url = CFBundleCopyBundleURL(first);
  EXPECT_EQ(PathOf(url), "/new");
  CFRelease(url);
}

TEST_F(CFURLBundleTest, TheMainBundleIsTheOneSetAndMayHaveNoIdentifier) {
  // Clears the main bundle first, so the result does not depend on what ran before.
  MacStandIn_SetMainBundle(nullptr);
  EXPECT_EQ(CFBundleGetMainBundle(), nullptr);
  CFBundleRef host = MacStandIn_RegisterBundle("com.apple.logic10", "/Applications/Logic.app");
  MacStandIn_SetMainBundle(host);
  EXPECT_EQ(CFBundleGetMainBundle(), host);
  EXPECT_EQ(Utf8Of(CFBundleGetIdentifier(host)), "com.apple.logic10");

  CFBundleRef anonymous = MacStandIn_RegisterBundle(nullptr, "/Applications/Tool");
  MacStandIn_SetMainBundle(anonymous);
  // A bundle registered without an identifier reports null, not an empty string.
  EXPECT_EQ(CFBundleGetIdentifier(CFBundleGetMainBundle()), nullptr);
  MacStandIn_SetMainBundle(nullptr);
}

}  // namespace

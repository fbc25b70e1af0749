/*
 * Checks the bookkeeping behind object lifetimes: the count of live objects, the counters for
 * surplus releases and invalid retains, and forced creation failures. The counters are read as
 * differences, either through LiveSinceStart or against a baseline taken inside the test, so their
 * absolute values do not matter. Misuse such as releasing a freed object is expected to be counted
 * and to change nothing else. Collections, interned constants, threads and type ids are checked
 * against the same bookkeeping.
 */
#include <MacStandIn/CFLiveObjects.h>

#include <thread>
#include <vector>

#include "CFTestSupport.h"

namespace {

class CFLiveObjectsTest : public CFBalancedTest {};

TEST_F(CFLiveObjectsTest, CreateCountsOneLiveObjectAndLastReleaseFreesIt) {
  CFStringRef string = MakeString("Init");
  ASSERT_NE(string, nullptr);
  EXPECT_EQ(LiveSinceStart(), 1);
  EXPECT_EQ(CFGetRetainCount(string), 1);

  EXPECT_EQ(CFRetain(string), string);
  EXPECT_EQ(CFGetRetainCount(string), 2);
  CFRelease(string);
  // The count is of objects, not references, so the first release changes nothing here and the
  // second brings it to 0.
  EXPECT_EQ(LiveSinceStart(), 1);
  CFRelease(string);
  EXPECT_EQ(LiveSinceStart(), 0);
}

TEST(CFLiveObjects, DoubleReleaseIsCountedAndChangesNothing) {
  const CFIndex live = MacStandIn_CFLiveObjectCount();
  // A second live object acts as a witness: its count and text must survive the surplus release of
  // the other string.
  CFStringRef kept = MakeString("kept");
  CFStringRef string = MakeString("once");
  // The baseline is taken before the valid release, so the difference of 1 shows that just the
  // second release was counted.
  const CFIndex over_releases = MacStandIn_CFOverReleaseCount();
  CFRelease(string);
  CFRelease(string);
  EXPECT_EQ(MacStandIn_CFOverReleaseCount(), over_releases + 1);
  EXPECT_EQ(CFGetRetainCount(kept), 1);
  EXPECT_EQ(Utf8Of(kept), "kept");
  CFRelease(kept);
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), live);
}

TEST(CFLiveObjects, ReleaseOfSomethingNeverCreatedIsAnOverRelease) {
  int not_an_object = 0;
  const CFIndex over_releases = MacStandIn_CFOverReleaseCount();
  // The address of a local int was never an object, and null counts as an over-release too, which
  // makes two. The int must keep its 0.
  CFRelease(&not_an_object);
  CFRelease(nullptr);
  EXPECT_EQ(MacStandIn_CFOverReleaseCount(), over_releases + 2);
  EXPECT_EQ(not_an_object, 0);
}

TEST(CFLiveObjects, RetainOfAFreedObjectIsCountedAndChangesNothing) {
  CFStringRef string = MakeString("gone");
  CFRelease(string);
  const CFIndex invalid = MacStandIn_CFInvalidRetainCount();
  const CFIndex live = MacStandIn_CFLiveObjectCount();
  // A retain cannot bring a freed object back: the live count stays the same and the retain count
  // reads 0.
  CFRetain(string);
  EXPECT_EQ(MacStandIn_CFInvalidRetainCount(), invalid + 1);
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), live);
  EXPECT_EQ(CFGetRetainCount(string), 0);
}

TEST_F(CFLiveObjectsTest, ConstantStringsAreInternedAndNeverCount) {
  CFStringRef first = CFSTR("Vantorel_View");
  CFStringRef second = CFSTR("Vantorel_View");
  // Compares pointers: the same text must give the same constant object.
  EXPECT_EQ(first, second);
  EXPECT_EQ(LiveSinceStart(), 0);
  CFRetain(first);
  CFRelease(first);
  // There is one more release than retain, yet the constant stays readable and its retain count
  // stays very large.
  CFRelease(first);
  EXPECT_EQ(Utf8Of(first), "Vantorel_View");
  EXPECT_GT(CFGetRetainCount(first), 1000);
}

TEST_F(CFLiveObjectsTest, ForcedFailuresMakeTheNextCreationsReturnNull) {
  // The two failures are used up by the next two creations whatever their type, here a string and
  // an array; the third succeeds.
  MacStandIn_CFFailNextCreations(2);
  EXPECT_EQ(MakeString("a"), nullptr);
  EXPECT_EQ(CFArrayCreateMutable(kCFAllocatorDefault, 1, &kCFTypeArrayCallBacks), nullptr);
  CFStringRef third = MakeString("c");
  EXPECT_NE(third, nullptr);
  CFRelease(third);
  // Constant strings are not creations that can fail.
  MacStandIn_CFFailNextCreations(1);
  EXPECT_NE(CFSTR("always"), nullptr);
  // The constant string did not use up the pending failure, so it is cleared here before it can
  // reach a later creation.
  MacStandIn_CFFailNextCreations(0);
}

TEST_F(CFLiveObjectsTest, TheNullAllocatorMakesNothing) {
  EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorNull, "x", kCFStringEncodingUTF8), nullptr);
  EXPECT_EQ(CFAllocatorAllocate(kCFAllocatorNull, 16, 0), nullptr);
  void* block = CFAllocatorAllocate(kCFAllocatorDefault, 16, 0);
  EXPECT_NE(block, nullptr);
  CFAllocatorDeallocate(kCFAllocatorDefault, block);
  EXPECT_EQ(CFAllocatorGetDefault(), kCFAllocatorSystemDefault);
}

TEST_F(CFLiveObjectsTest, ReleasingACollectionReleasesWhatItHolds) {
  // Baselines per type, since strings or arrays from elsewhere may be alive already.
  const CFIndex strings = MacStandIn_CFLiveObjectCountOfType(CFStringGetTypeID());
  const CFIndex arrays = MacStandIn_CFLiveObjectCountOfType(CFArrayGetTypeID());
  CFStringRef held = MakeString("held");
  CFStringRef shared = MakeString("shared");
  const void* values[] = {held, shared};
  CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, values, 2, &kCFTypeArrayCallBacks);
  // From here the array holds the sole reference to `held`, while `shared` has two. The three live
  // objects are both strings and the array.
  CFRelease(held);
  EXPECT_EQ(LiveSinceStart(), 3);
  EXPECT_EQ(MacStandIn_CFLiveObjectCountOfType(CFStringGetTypeID()), strings + 2);
  EXPECT_EQ(MacStandIn_CFLiveObjectCountOfType(CFArrayGetTypeID()), arrays + 1);
  CFRelease(array);
  // Freeing the array also frees `held`, so the count falls from 3 to 1.
  EXPECT_EQ(LiveSinceStart(), 1);  // `shared` still has the caller's reference
  EXPECT_EQ(CFGetRetainCount(shared), 1);
  CFRelease(shared);
}

TEST(CFLiveObjects, DoubleReleaseIsCaughtLongAfterManyOtherObjectsWereFreed) {
  CFStringRef victim = MakeString("victim");
  CFRelease(victim);
  for (int i = 0; i < 5000; ++i) CFRelease(MakeString("churn"));
  CFStringRef recent = MakeString("recent");
  CFRelease(recent);
  const CFIndex over_releases = MacStandIn_CFOverReleaseCount();
  CFRelease(recent);
  EXPECT_EQ(MacStandIn_CFOverReleaseCount(), over_releases + 1);
}

TEST_F(CFLiveObjectsTest, ThreadsCreatingAndReleasingAtOnceKeepTheCountExact) {
  // Each round takes one string through retain counts 1, 2, 1 and 0. Four threads do this 2000
  // times, so 8000 strings come and go, and one lost update would show in the final count.
  auto churn = [] {
    for (int i = 0; i < 2000; ++i) {
      CFStringRef string = MakeString("thread");
      CFRetain(string);
      CFRelease(string);
      CFRelease(string);
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back(churn);
  // The count is exact only once all threads have finished, so they are joined before it is read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(LiveSinceStart(), 0);
}

TEST_F(CFLiveObjectsTest, TypeIdsTellObjectsApart) {
  CFStringRef string = MakeString("s");
  const SInt32 value = 1;
  CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value);
  // Null bytes are valid with a length of 0 and give an empty data object.
  CFDataRef data = CFDataCreate(kCFAllocatorDefault, nullptr, 0);
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
  CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  const struct {
    CFTypeRef object;
    CFTypeID type;
  } cases[] = {{string, CFStringGetTypeID()},
               {number, CFNumberGetTypeID()},
               {data, CFDataGetTypeID()},
               {array, CFArrayGetTypeID()},
               {dictionary, CFDictionaryGetTypeID()}};
  for (const auto& entry : cases) {
    EXPECT_EQ(CFGetTypeID(entry.object), entry.type);
    for (const auto& other : cases) {
      if (other.type != entry.type) {
        EXPECT_FALSE(CFEqual(entry.object, other.object));
      }
    }
    CFRelease(entry.object);
  }
}

}  // namespace

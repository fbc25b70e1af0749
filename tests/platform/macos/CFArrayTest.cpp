/*
 * Checks who owns the values of an array and how indices and equality behave. The callbacks given
 * at creation decide ownership: the CFType callbacks retain real objects, the counting callbacks
 * record each call in a CountedValue, and null callbacks leave the values alone. Each test creates
 * its array, changes or reads it, then releases it together with the references it still holds
 * itself, so retains and releases have to balance by the end.
 */
#include "CFTestSupport.h"

namespace {

class CFArrayTest : public CFBalancedTest {};

// Values that count their retains and releases through custom callbacks, as records with their
// own reference count do.
struct CountedValue {
  int retains = 0;
  int releases = 0;
};

const void* RetainCounted(CFAllocatorRef, const void* value) {
  // Callbacks receive values as const pointers. Casting the const away is valid here because the
  // tests pass CountedValue locals that are not const.
  ++static_cast<CountedValue*>(const_cast<void*>(value))->retains;
  return value;
}
void ReleaseCounted(CFAllocatorRef, const void* value) {
  ++static_cast<CountedValue*>(const_cast<void*>(value))->releases;
}

// The leading 0 is the structure version. The last two entries are the description and equality
// callbacks; a null equality callback means values compare by pointer.
const CFArrayCallBacks kCountingCallBacks = {0, RetainCounted, ReleaseCounted, nullptr, nullptr};

TEST_F(CFArrayTest, ObjectArraysRetainTheirValuesUntilTheyGo) {
  CFStringRef name = MakeString("Init");
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 1, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(array, name);
  // One reference belongs to the test and one to the array. After the release below, the array's
  // reference alone keeps the string readable.
  EXPECT_EQ(CFGetRetainCount(name), 2);
  CFRelease(name);
  ASSERT_EQ(CFArrayGetCount(array), 1);
  EXPECT_EQ(Utf8Of(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, 0))), "Init");
  CFRelease(array);
}

TEST_F(CFArrayTest, CustomCallbacksSeeOneRetainPerAppendAndOneReleasePerValue) {
  CountedValue first;
  CountedValue second;
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 2, &kCountingCallBacks);
  CFArrayAppendValue(array, &first);
  CFArrayAppendValue(array, &second);
  // The same pointer goes in twice on purpose: retains are counted per slot, not per distinct
  // value, so `first` reaches 2.
  CFArrayAppendValue(array, &first);
  EXPECT_EQ(first.retains, 2);
  EXPECT_EQ(second.retains, 1);
  CFArrayRemoveValueAtIndex(array, 1);
  EXPECT_EQ(second.releases, 1);
  // Removal closes the gap: [first, second, first] becomes [first, first], so index 1 now holds
  // `first`.
  EXPECT_EQ(CFArrayGetValueAtIndex(array, 1), &first);
  CFRelease(array);
  EXPECT_EQ(first.releases, 2);
  EXPECT_EQ(second.releases, 1);
}

TEST_F(CFArrayTest, WithoutCallbacksValuesAreNeitherRetainedNorReleased) {
  int a = 1;
  int b = 2;
  const void* values[] = {&a, &b};
  CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, values, 2, nullptr);
  EXPECT_EQ(CFArrayGetCount(array), 2);
  // Plain ints can be stored because nothing dereferences them as objects; the array hands back
  // the same pointers.
  EXPECT_EQ(CFArrayGetValueAtIndex(array, 1), &b);
  CFRelease(array);
}

TEST_F(CFArrayTest, IndicesOutsideTheArrayAnswerNullAndRemoveNothing) {
  CFStringRef value = MakeString("x");
  const void* values[] = {value};
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(array, value);
  EXPECT_EQ(CFArrayGetValueAtIndex(array, -1), nullptr);
  // With one element, index 1 equals the count and is the nearest index past the end.
  EXPECT_EQ(CFArrayGetValueAtIndex(array, 1), nullptr);
  CFArrayRemoveValueAtIndex(array, 1);
  EXPECT_EQ(CFArrayGetCount(array), 1);
  CFArrayRemoveAllValues(array);
  EXPECT_EQ(CFArrayGetCount(array), 0);
  EXPECT_EQ(CFGetRetainCount(value), 1);
  EXPECT_EQ(CFArrayCreate(kCFAllocatorDefault, nullptr, 1, &kCFTypeArrayCallBacks), nullptr);
  (void)values;
  CFRelease(array);
  CFRelease(value);
}

TEST_F(CFArrayTest, ArraysOfEqualValuesAreEqual) {
  CFStringRef a1 = MakeString("a");
  CFStringRef a2 = MakeString("a");
  CFStringRef b = MakeString("b");
  const void* first[] = {a1, b};
  const void* second[] = {a2, b};
  // The same strings as in `second` but in the other order, so equality has to depend on position
  // too.
  const void* reversed[] = {b, a2};
  CFArrayRef x = CFArrayCreate(kCFAllocatorDefault, first, 2, &kCFTypeArrayCallBacks);
  CFArrayRef y = CFArrayCreate(kCFAllocatorDefault, second, 2, &kCFTypeArrayCallBacks);
  CFArrayRef z = CFArrayCreate(kCFAllocatorDefault, reversed, 2, &kCFTypeArrayCallBacks);
  EXPECT_TRUE(CFEqual(x, y));
  EXPECT_FALSE(CFEqual(x, z));
  for (CFTypeRef object :
       {CFTypeRef(x), CFTypeRef(y), CFTypeRef(z), CFTypeRef(a1), CFTypeRef(a2), CFTypeRef(b)}) {
    CFRelease(object);
  }
}

}  // namespace

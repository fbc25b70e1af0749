// Preset records: creation through the caller's allocator, retains and releases that carry the
// name along, the array callbacks, and a record freed with its name when its array goes.
#include "AUPresets/AUPresetUtilities.h"

#include <MacStandIn/CFLiveObjects.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// An allocator that counts the blocks it hands out and takes back.
struct CountingHeap {
  int allocations = 0;
  int frees = 0;
  // The info pointer is the CountingHeap that Make put into the context, which is how a static
  // function reaches the counters.
  static void* Allocate(CFIndex size, CFOptionFlags, void* info) {
    ++static_cast<CountingHeap*>(info)->allocations;
    return std::malloc(static_cast<size_t>(size));
  }
  static void Deallocate(void* block, void* info) {
    ++static_cast<CountingHeap*>(info)->frees;
    std::free(block);
  }
  // The allocator holds a bare pointer to this object, so the heap must outlive the allocator and
  // its blocks. The caller owns the returned reference and has to release it.
  CFAllocatorRef Make() {
    CFAllocatorContext context = {};
    context.info = this;
    context.allocate = &Allocate;
    context.deallocate = &Deallocate;
    return CFAllocatorCreate(nullptr, &context);
  }
};

// Each test must release what it creates: the counts of live objects and of over-releases are
// taken when the fixture is constructed and must be unchanged after the test body.
class PresetRecordTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
    EXPECT_EQ(MacStandIn_CFOverReleaseCount(), overReleasesBefore);
  }
  CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  CFIndex overReleasesBefore = MacStandIn_CFOverReleaseCount();
};

// Room for 127 bytes of UTF-8 and the terminator, which is enough for the texts compared here.
std::string Text(CFStringRef string) {
  char text[128] = {};
  CFStringGetCString(string, text, sizeof(text), kCFStringEncodingUTF8);
  return text;
}

TEST_F(PresetRecordTest, ARecordInAnArrayIsFreedWithItsNameWhenTheArrayGoes) {
  CountingHeap heap;
  CFAllocatorRef allocator = heap.Make();
  CFStringRef name = CFStringCreateWithCString(nullptr, "Bonfire", kCFStringEncodingUTF8);
  CFAUPresetRef record = CFAUPresetCreate(allocator, 4, name);
  // The record keeps its own reference to the name, so the test can drop its one right after the
  // creation.
  CFRelease(name);
  ASSERT_NE(record, nullptr);
  // Only the record comes from the counting heap; the name and the array below use the default
  // allocator, so one allocation must later match one free.
  EXPECT_EQ(heap.allocations, 1);
  EXPECT_EQ(record->auPreset.presetNumber, 4);
  EXPECT_EQ(Text(record->auPreset.presetName), "Bonfire");
  EXPECT_EQ(record->Allocator, allocator);
  EXPECT_EQ(record->RetainCount, 1);

  CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 1, &kCFAUPresetArrayCallBacks);
  CFArrayAppendValue(array, record);
  EXPECT_EQ(record->RetainCount, 2);
  // Retaining a record retains its name as well: one reference dates from the creation and one
  // from the append.
  EXPECT_EQ(CFGetRetainCount(record->auPreset.presetName), 2);
  // Gives back the creator's reference. The array's reference keeps the record alive, so nothing
  // is freed yet.
  CFAUPresetRelease(record);
  EXPECT_EQ(record->RetainCount, 1);
  EXPECT_EQ(heap.frees, 0);
  // The array's release callback drops the last reference, which frees the record through the
  // allocator it was made with.
  CFRelease(array);
  EXPECT_EQ(heap.frees, 1);
  // Comes after the array, because freeing the record still needs its allocator.
  CFRelease(allocator);
}

TEST_F(PresetRecordTest, NullsAndSpentRecordsAreLeftAlone) {
  EXPECT_EQ(CFAUPresetRetain(nullptr), nullptr);
  CFAUPresetRelease(nullptr);
  CFAUPresetRef unnamed = CFAUPresetCreate(nullptr, 1, nullptr);
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->auPreset.presetName, nullptr);
  // Retain hands back the record it was given; the count of 2 is why two releases follow.
  EXPECT_EQ(CFAUPresetRetain(unnamed), unnamed);
  EXPECT_EQ(unnamed->RetainCount, 2);
  CFAUPresetRelease(unnamed);
  CFAUPresetRelease(unnamed);
  // The null allocator gives no memory: no record.
  EXPECT_EQ(CFAUPresetCreate(kCFAllocatorNull, 0, CFSTR("x")), nullptr);
  CFArrayCallBacks callbacks = {};
  // A null destination is accepted and ignored.
  CFAUPresetArrayCallBacks_Init(nullptr);
  CFAUPresetArrayCallBacks_Init(&callbacks);
  EXPECT_EQ(callbacks.version, 0);
  EXPECT_EQ(callbacks.retain, &CFAUPresetArrayRetainCallBack);
  EXPECT_EQ(callbacks.release, &CFAUPresetArrayReleaseCallBack);
  EXPECT_EQ(callbacks.copyDescription, &CFAUPresetArrayCopyDescriptionCallBack);
  EXPECT_EQ(callbacks.equal, &CFAUPresetArrayEqualCallBack);
  EXPECT_EQ(kCFAUPresetArrayCallBacks.equal, &CFAUPresetArrayEqualCallBack);
}

TEST_F(PresetRecordTest, EqualityComparesNumbersAndNames) {
  CFAUPresetRef a = CFAUPresetCreate(nullptr, 0, CFSTR("Init"));
  CFAUPresetRef same = CFAUPresetCreate(nullptr, 0, CFSTR("Init"));
  CFAUPresetRef otherNumber = CFAUPresetCreate(nullptr, 1, CFSTR("Init"));
  CFAUPresetRef otherCase = CFAUPresetCreate(nullptr, 0, CFSTR("init"));
  CFAUPresetRef unnamed = CFAUPresetCreate(nullptr, 0, nullptr);
  CFAUPresetRef unnamedToo = CFAUPresetCreate(nullptr, 0, nullptr);
  // The pointers are untyped because the array's equal callback takes its elements that way.
  const struct {
    const char* what;
    const void* first;
    const void* second;
    bool equal;
  } cases[] = {
      {"same number and name", a, same, true},
      {"another number", a, otherNumber, false},
      {"names differ in case", a, otherCase, false},
      {"both unnamed", unnamed, unnamedToo, true},
      {"one unnamed", a, unnamed, false},
      {"the other unnamed", unnamed, a, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFAUPresetArrayEqualCallBack(c.first, c.second) != 0, c.equal) << c.what;
  }
  // None of the records went into an array, so a single release each brings the counts back to
  // what TearDown expects.
  for (CFAUPresetRef record : {a, same, otherNumber, otherCase, unnamed, unnamedToo}) {
    CFAUPresetRelease(record);
  }
}

TEST_F(PresetRecordTest, TheDescriptionHasThreeLines) {
  CFAUPresetRef record = CFAUPresetCreate(nullptr, -3, CFSTR("Jet turbine"));
  CFStringRef description = CFAUPresetArrayCopyDescriptionCallBack(record);
  EXPECT_EQ(Text(description), "AUPreset:\npreset number = -3\npreset name = Jet turbine");
  CFRelease(description);
  CFAUPresetRelease(record);
}

}  // namespace

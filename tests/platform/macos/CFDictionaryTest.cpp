/*
 * Checks how dictionaries own keys and values, and how they find, replace, add, remove and compare
 * entries. Most tests start from MakeObjectDictionary, whose callbacks retain objects and compare
 * keys by content, and many fill it through SetInt. Lookups then often use a separate CFSTR key,
 * so they succeed only if equal text is enough. The tests with retain counts rely on one reference
 * for the test's own variable and one more for each place in the dictionary.
 */
#include <string>

#include "CFTestSupport.h"

namespace {

class CFDictionaryTest : public CFBalancedTest {};

CFMutableDictionaryRef MakeObjectDictionary() {
  return CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                   &kCFTypeDictionaryValueCallBacks);
}

void SetInt(CFMutableDictionaryRef dictionary, const char* key, SInt32 value) {
  CFStringRef key_string = MakeString(key);
  CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value);
  // The dictionary takes its own references to key and number, so both local ones are released
  // right after. When the key exists already, this replaces its value.
  CFDictionarySetValue(dictionary, key_string, number);
  CFRelease(number);
  CFRelease(key_string);
}

TEST_F(CFDictionaryTest, ClassInfoStyleEntriesRoundTripThroughEqualKeys) {
  CFMutableDictionaryRef dictionary = MakeObjectDictionary();
  SetInt(dictionary, "version", 65538);
  SetInt(dictionary, "subtype", 0x54767133);
  CFStringRef name = MakeString("Init");
  CFDictionarySetValue(dictionary, CFSTR("name"), name);
  CFRelease(name);
  const UInt8 chunk[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  CFDataRef data = CFDataCreate(kCFAllocatorDefault, chunk, 8);
  CFDictionarySetValue(dictionary, CFSTR("data"), data);
  CFRelease(data);
  // Two entries come from SetInt and two are set directly. The local references to the name and
  // data are gone by now, so the reads below depend on the dictionary's own.
  ASSERT_EQ(CFDictionaryGetCount(dictionary), 4);

  SInt32 version = 0;
  auto version_number =
      static_cast<CFNumberRef>(CFDictionaryGetValue(dictionary, CFSTR("version")));
  // Asserting success first also covers a failed conversion, which would otherwise leave `version`
  // at 0.
  ASSERT_TRUE(CFNumberGetValue(version_number, kCFNumberSInt32Type, &version));
  EXPECT_EQ(version, 65538);
  EXPECT_EQ(Utf8Of(static_cast<CFStringRef>(CFDictionaryGetValue(dictionary, CFSTR("name")))),
            "Init");
  auto stored = static_cast<CFDataRef>(CFDictionaryGetValue(dictionary, CFSTR("data")));
  ASSERT_EQ(CFDataGetLength(stored), 8);
  EXPECT_EQ(CFDataGetBytePtr(stored)[7], 0x3F);
  EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("manufacturer")), nullptr);
  CFRelease(dictionary);
}

TEST_F(CFDictionaryTest, SetReplacesTheValueAndReleasesTheOldOne) {
  CFMutableDictionaryRef dictionary = MakeObjectDictionary();
  CFStringRef key = MakeString("name");
  CFStringRef old_value = MakeString("old");
  CFStringRef new_value = MakeString("new");
  CFDictionarySetValue(dictionary, key, old_value);
  // This key equals the stored one by text, so the entry is replaced and the count stays 1. The
  // old value drops to the test's single reference, while the new one has two.
  CFDictionarySetValue(dictionary, CFSTR("name"), new_value);
  EXPECT_EQ(CFGetRetainCount(old_value), 1);
  EXPECT_EQ(CFGetRetainCount(new_value), 2);
  EXPECT_EQ(CFGetRetainCount(key), 2);  // the first key is kept
  EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);

  // Setting the value that is already stored must gain and lose one reference, which leaves its
  // count at 2.
  CFDictionarySetValue(dictionary, key, new_value);  // the same value again stays alive
  EXPECT_EQ(CFGetRetainCount(new_value), 2);
  for (CFTypeRef object :
       {CFTypeRef(dictionary), CFTypeRef(key), CFTypeRef(old_value), CFTypeRef(new_value)}) {
    CFRelease(object);
  }
}

TEST_F(CFDictionaryTest, AddKeepsAnExistingValue) {
  CFMutableDictionaryRef dictionary = MakeObjectDictionary();
  SetInt(dictionary, "type", 1);
  const SInt32 two = 2;
  CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &two);
  // Unlike CFDictionarySetValue, adding does nothing when the key is present, so "type" keeps 1.
  // "other" is new and is stored, which makes two entries.
  CFDictionaryAddValue(dictionary, CFSTR("type"), number);
  CFDictionaryAddValue(dictionary, CFSTR("other"), number);
  SInt32 type = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dictionary, CFSTR("type"))),
                   kCFNumberSInt32Type, &type);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(CFDictionaryGetCount(dictionary), 2);
  CFRelease(number);
  CFRelease(dictionary);
}

TEST_F(CFDictionaryTest, RemoveReleasesKeyAndValue) {
  CFMutableDictionaryRef dictionary = MakeObjectDictionary();
  CFStringRef key = MakeString("k");
  CFStringRef value = MakeString("v");
  CFDictionarySetValue(dictionary, key, value);
  // An equal key is enough to remove the entry. The dictionary gives up the key object it stored
  // as well as the value, so both counts return to 1.
  CFDictionaryRemoveValue(dictionary, CFSTR("k"));
  EXPECT_EQ(CFGetRetainCount(key), 1);
  EXPECT_EQ(CFGetRetainCount(value), 1);
  EXPECT_FALSE(CFDictionaryContainsKey(dictionary, key));
  CFDictionaryRemoveValue(dictionary, key);  // absent: nothing happens
  for (CFTypeRef object : {CFTypeRef(dictionary), CFTypeRef(key), CFTypeRef(value)}) {
    CFRelease(object);
  }
}

TEST_F(CFDictionaryTest, LookupsReportPresenceAndInsertionOrder) {
  CFMutableDictionaryRef dictionary = MakeObjectDictionary();
  const char* keys[] = {"version", "type", "subtype", "manufacturer", "name"};
  for (int i = 0; i < 5; ++i) SetInt(dictionary, keys[i], i);
  const void* value = nullptr;
  // On a miss the result is false and `value` keeps the null it started with.
  EXPECT_FALSE(CFDictionaryGetValueIfPresent(dictionary, CFSTR("data"), &value));
  EXPECT_EQ(value, nullptr);
  // A null output pointer is allowed and turns the call into a pure test for presence.
  EXPECT_TRUE(CFDictionaryGetValueIfPresent(dictionary, CFSTR("type"), nullptr));

  const void* found_keys[5] = {};
  const void* found_values[5] = {};
  // The call takes no capacity, so each array needs room for as many pointers as the dictionary
  // has entries, here five. The pointers are borrowed and are not released here.
  CFDictionaryGetKeysAndValues(dictionary, found_keys, found_values);
  for (int i = 0; i < 5; ++i) {
    // SetInt stored i under keys[i], so key and value must both match their index. This pins
    // insertion order and the pairing of the two arrays.
    EXPECT_EQ(Utf8Of(static_cast<CFStringRef>(found_keys[i])), keys[i]);
    SInt32 number = -1;
    CFNumberGetValue(static_cast<CFNumberRef>(found_values[i]), kCFNumberSInt32Type, &number);
    EXPECT_EQ(number, i);
  }
  CFRelease(dictionary);
}

TEST_F(CFDictionaryTest, CreateFromArraysKeepsTheLastValueOfARepeatedKey) {
  CFStringRef first = MakeString("first");
  CFStringRef last = MakeString("last");
  const void* keys[] = {CFSTR("name"), CFSTR("name")};
  const void* values[] = {first, last};
  CFDictionaryRef dictionary =
      CFDictionaryCreate(kCFAllocatorDefault, keys, values, 2, &kCFTypeDictionaryKeyCallBacks,
                         &kCFTypeDictionaryValueCallBacks);
  EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
  // Compares pointers, so the stored value has to be `last` itself and not just an equal string.
  EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("name")), last);
  // The dictionary keeps no reference to the value that lost to the later pair.
  EXPECT_EQ(CFGetRetainCount(first), 1);
  for (CFTypeRef object : {CFTypeRef(dictionary), CFTypeRef(first), CFTypeRef(last)}) {
    CFRelease(object);
  }
}

TEST_F(CFDictionaryTest, WithoutCallbacksKeysCompareByIdentity) {
  CFStringRef key = MakeString("k");
  CFStringRef equal_key = MakeString("k");
  int value = 5;
  CFMutableDictionaryRef dictionary =
      CFDictionaryCreateMutable(kCFAllocatorDefault, 0, nullptr, nullptr);
  // Null callbacks let the dictionary hold any pointer, here the address of a local int. It must
  // not be used as an object, and the local has to outlive its use through the dictionary.
  CFDictionarySetValue(dictionary, key, &value);
  EXPECT_EQ(CFDictionaryGetValue(dictionary, key), &value);
  // The text is the same but the pointer differs, and without an equality callback just the
  // pointer counts.
  EXPECT_EQ(CFDictionaryGetValue(dictionary, equal_key), nullptr);
  EXPECT_EQ(CFGetRetainCount(key), 1);
  for (CFTypeRef object : {CFTypeRef(dictionary), CFTypeRef(key), CFTypeRef(equal_key)}) {
    CFRelease(object);
  }
}

TEST_F(CFDictionaryTest, DictionariesWithEqualPairsAreEqual) {
  CFMutableDictionaryRef a = MakeObjectDictionary();
  CFMutableDictionaryRef b = MakeObjectDictionary();
  SetInt(a, "x", 1);
  SetInt(a, "y", 2);
  // The pairs go in the opposite order to `a`, so equality must not depend on insertion order.
  SetInt(b, "y", 2);
  SetInt(b, "x", 1);
  EXPECT_TRUE(CFEqual(a, b));
  // This replaces 1 with 3 and leaves both dictionaries with the same keys and count, so the value
  // alone makes them differ.
  SetInt(b, "x", 3);
  EXPECT_FALSE(CFEqual(a, b));
  CFRelease(a);
  CFRelease(b);
}

}  // namespace

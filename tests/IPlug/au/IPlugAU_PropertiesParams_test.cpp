// The parameter properties over parameters of every kind: the id list, the description record,
// value texts, names cut to a length, clump names and the text-to-value conversion. Every string
// the unit hands over is new and, once the host releases it, gone.
#include <MacStandIn/CFLiveObjects.h>

#include <string>

#include "AUPlugFixture.h"
#include "AUProperties.h"

namespace {

using au_host::GetInfo;
using au_host::GetValue;
using au_plug_test::AUPlugTest;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
// The name has 34 characters, 26 capitals and 8 small letters, so the 31 that are kept end in
// "abcde".
constexpr const char* kLongName = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh";  // cut to 31 characters

// The ids double as indexes for GetParamAt. kCount, 7 here, is both the number of parameters asked
// for in SetUp and the first id that names none.
enum : AudioUnitParameterID { kGain, kSteps, kMode, kSwitch, kPlain, kNegated, kLong, kCount };

// Handed to the plug-in through nextConfig.initParams, so it runs for the unit a test opens. Gain
// and Steps share the group "Amp", Mode alone is in "Shape" and the rest have no group; the clump
// tests depend on this split and on "Amp" coming first.
void InitKinds(IPlugBase* plug) {
  plug->GetParamAt(kGain)->InitDouble("Gain", 0.0, -60.0, 12.0, 0.1, "dB", "Amp");
  plug->GetParamAt(kSteps)->InitInt("Steps", 3, 0, 10, "", "Amp");
  IParam* mode = plug->GetParamAt(kMode);
  // The default is 1 and there are 3 values, so the range a host sees is 0 to 2 and the default's
  // text is "Hard".
  mode->InitEnum("Mode", 1, 3, "", "Shape");
  mode->SetDisplayText(0, "Soft");
  mode->SetDisplayText(1, "Hard");
  mode->SetDisplayText(2, "Wild");
  plug->GetParamAt(kSwitch)->InitBool("Switch", true);
  IParam* plain = plug->GetParamAt(kPlain);
  plain->InitDouble("Plain", 0.25, 0.0, 1.0, 0.01);
  // These two calls decide the flags expected for Plain: the element-meta flag is present and the
  // writable flag is missing.
  plain->SetMetaParam(true);
  plain->SetAutomatable(false);
  IParam* negated = plug->GetParamAt(kNegated);
  negated->InitDouble("Neg", 0.0, -10.0, 10.0, 0.1);
  // Only the text is turned round, not the stored value: the text "3.5" stands for -3.5, as the
  // last row of ValueFromString expects.
  negated->SetDisplayNegated(true);
  plug->GetParamAt(kLong)->InitDouble(kLongName, 0.0, 0.0, 1.0, 0.01);
}

// Reads a string without taking ownership. A null string becomes "<null>", which keeps "no string
// handed over" apart from an empty one, as IDName returns for length 0.
std::string Text(CFStringRef string) {
  if (!string) return "<null>";
  char text[256] = {};
  CFStringGetCString(string, text, sizeof(text), kCFStringEncodingUTF8);
  return text;
}

// Text of a new string, released afterwards as the host does.
std::string TakeText(CFStringRef string) {
  // The text is copied before the release, because the string may be gone after it.
  std::string text = Text(string);
  if (string) CFRelease(string);
  return text;
}

// Opens a unit holding one parameter of each kind and checks around every test that no CF object
// is left over and none is released too often. A test that asks for a string must therefore
// release it, even when it only looks at the numbers.
class ParamPropertyTest : public AUPlugTest {
 protected:
  // The configuration has to be complete before SetUpUnit, which opens the unit with it. Starting
  // from a default Config drops whatever an earlier test left in the static nextConfig. The live
  // count is taken before the unit exists, so objects the unit itself holds on to would show up in
  // TearDown as well.
  void SetUp() override {
    RecordingAUPlug::nextConfig = RecordingAUPlug::Config();
    RecordingAUPlug::nextConfig.nParams = kCount;
    RecordingAUPlug::nextConfig.initParams = &InitKinds;
    liveBefore = MacStandIn_CFLiveObjectCount();
    AUPlugTest::SetUpUnit();
  }
  void TearDown() override {
    EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
    EXPECT_EQ(MacStandIn_CFOverReleaseCount(), overReleasesBefore);
  }
  // The parameter id travels as the element of the call. The caller owns the strings in the result
  // and passes the record to Release when done with them.
  AudioUnitParameterInfo Info(AudioUnitParameterID id) {
    AudioUnitParameterInfo info = {};
    EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterInfo, G, id, &info), noErr);
    return info;
  }
  // The record's strings are the host's to release, as its flags say.
  void Release(const AudioUnitParameterInfo& info) {
    EXPECT_TRUE(info.flags & kAudioUnitParameterFlag_CFNameRelease);
    if (info.cfNameString) CFRelease(info.cfNameString);
    // Only a parameter with a unit of its own, such as Gain with "dB", has a unit name, hence the
    // null check.
    if (info.unitName) CFRelease(info.unitName);
  }
  // Here the id travels inside the record and the element stays 0. When the call is refused,
  // outName keeps its initial null, so the result is "<null>" and nothing is released.
  std::string IDName(AudioUnitParameterID id, SInt32 length, OSStatus expected = noErr) {
    AudioUnitParameterIDName name = {id, length, nullptr};
    EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterIDName, G, 0, &name), expected);
    return TakeText(name.outName);
  }

  CFIndex liveBefore = 0;
  // Set while the fixture is constructed, which is before SetUp runs.
  CFIndex overReleasesBefore = MacStandIn_CFOverReleaseCount();
};

TEST_F(ParamPropertyTest, TheListHoldsTheIdsInOrder) {
  // Two more slots than parameters: the unit must report 7 * 4 = 28 bytes, not the 36 offered, and
  // leave the slot after the last id at zero.
  AudioUnitParameterID ids[kCount + 2] = {};
  UInt32 size = sizeof(ids);
  EXPECT_EQ(AudioUnitGetProperty(Unit(), kAudioUnitProperty_ParameterList, G, 0, ids, &size),
            noErr);
  EXPECT_EQ(size, kCount * 4u);
  for (AudioUnitParameterID i = 0; i < kCount; ++i) EXPECT_EQ(ids[i], i);
  EXPECT_EQ(ids[kCount], 0u);
  // Another scope has no parameters.
  size = sizeof(ids);
  EXPECT_EQ(AudioUnitGetProperty(Unit(), kAudioUnitProperty_ParameterList, kAudioUnitScope_Input, 0,
                                 ids, &size),
            noErr);
  EXPECT_EQ(size, 0u);
}

struct InfoRow {
  AudioUnitParameterID id;
  const char* name;
  AudioUnitParameterUnit unit;
  const char* unitName;  // null: none
  // Compared exactly, which works because the values in the rows, 0.25 among them, have exact
  // float forms.
  float minValue, maxValue, defaultValue;
  AudioUnitParameterOptions flags;
  UInt32 clump;
};

// The order of the rows matters, since a group gets to be known when a parameter in it is
// described. Gain brings in "Amp" as clump 1, Steps finds it again, and Mode adds "Shape" as clump
// 2. Switch and Plain have no group, so their clump is 0 and the clump flag is absent.
TEST_F(ParamPropertyTest, DescriptionOfEachKind) {
  constexpr AudioUnitParameterOptions kBase = 0x48000010u;  // readable, CF name, release
  constexpr AudioUnitParameterOptions kWritable = kAudioUnitParameterFlag_IsWritable;
  constexpr AudioUnitParameterOptions kClump = kAudioUnitParameterFlag_HasClump;
  const InfoRow rows[] = {
      {kGain, "Gain", kAudioUnitParameterUnit_CustomUnit, "dB", -60, 12, 0,
       kBase | kWritable | kClump, 1},
      {kSteps, "Steps", kAudioUnitParameterUnit_Indexed, nullptr, 0, 10, 3,
       kBase | kWritable | kClump, 1},
      {kMode, "Mode", kAudioUnitParameterUnit_Indexed, nullptr, 0, 2, 1, kBase | kWritable | kClump,
       2},
      {kSwitch, "Switch", kAudioUnitParameterUnit_Boolean, nullptr, 0, 1, 1, kBase | kWritable, 0},
      {kPlain, "Plain", kAudioUnitParameterUnit_Generic, nullptr, 0, 1, 0.25f,
       kBase | kAudioUnitParameterFlag_IsElementMeta, 0},
  };
  for (const InfoRow& row : rows) {
    SCOPED_TRACE(row.name);
    const AudioUnitParameterInfo info = Info(row.id);
    EXPECT_STREQ(info.name, row.name);
    EXPECT_EQ(Text(info.cfNameString), row.name);
    EXPECT_EQ(info.unit, row.unit);
    EXPECT_EQ(Text(info.unitName), row.unitName ? row.unitName : "<null>");
    EXPECT_EQ(info.minValue, row.minValue);
    EXPECT_EQ(info.maxValue, row.maxValue);
    EXPECT_EQ(info.defaultValue, row.defaultValue);
    EXPECT_EQ(info.flags, row.flags);
    EXPECT_EQ(info.clumpID, row.clump);
    // Comes last because the checks above still read both strings.
    Release(info);
  }
  // Asking again finds the groups already known.
  const AudioUnitParameterInfo again = Info(kMode);
  EXPECT_EQ(again.clumpID, 2u);
  Release(again);
  // Describing Mode a second time must not add a third group.
  EXPECT_EQ(plug->ParamGroupCount(), 2);
}

TEST_F(ParamPropertyTest, TheDefaultShownIsTheParametersDefault) {
  // Moves the current value away from the default, so a record filled from the current value would
  // show -6.5 instead of 0.
  ASSERT_EQ(AudioUnitSetParameter(Unit(), kGain, G, 0, -6.5f, 0), noErr);
  const AudioUnitParameterInfo info = Info(kGain);
  EXPECT_EQ(info.defaultValue, 0.0f);  // the default InitKinds gives Gain
  Release(info);
}

TEST_F(ParamPropertyTest, ValueStringsListTheDisplayTextsByValue) {
  CFArrayRef texts = nullptr;
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterValueStrings, G, kMode, &texts), noErr);
  ASSERT_NE(texts, nullptr);
  ASSERT_EQ(CFArrayGetCount(texts), 3);
  // An array element is borrowed, not owned, so it is read with Text; TakeText would release it
  // once too often.
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(texts, 0))), "Soft");
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(texts, 2))), "Wild");
  CFRelease(texts);
  // A parameter without texts has none to give.
  UInt32 size = 8;
  // The 8 bytes offered would be enough for the array pointer, so the refusal is due to the
  // parameter, and the size is set to 0.
  EXPECT_EQ(AudioUnitGetProperty(Unit(), kAudioUnitProperty_ParameterValueStrings, G, kGain, &texts,
                                 &size),
            kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(size, 0u);
}

TEST_F(ParamPropertyTest, StringFromValue) {
  struct Row {
    AudioUnitParameterID id;
    float value;
  };
  for (const Row& row : {Row{kMode, 2}, Row{kSteps, 7}, Row{kGain, -3.25f}, Row{kNegated, 4}}) {
    // The request holds a pointer to the value, so the value needs a variable that outlives the
    // call.
    const AudioUnitParameterValue value = row.value;
    AudioUnitParameterStringFromValue request = {row.id, &value, nullptr};
    ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterStringFromValue, G, 0, &request), noErr);
    char expected[kParamTextSize] = {};
    // The expected text comes from the parameter itself, so the property must agree with the
    // plug-in's own formatting.
    plug->GetParamAt(static_cast<int>(row.id))->GetDisplayForHost(row.value, false, expected, true);
    EXPECT_EQ(TakeText(request.outString), expected) << row.id;
  }
  // One fixed text as well, since the loop alone would pass if both sides were wrong in the same
  // way.
  const AudioUnitParameterValue two = 2;
  AudioUnitParameterStringFromValue request = {kMode, &two, nullptr};
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterStringFromValue, G, 0, &request), noErr);
  EXPECT_EQ(TakeText(request.outString), "Wild");
}

TEST_F(ParamPropertyTest, OneParameterRowsRefuseUnknownIdsOtherScopesAndMissingInputs) {
  const AudioUnitParameterValue value = 1;
  // Each request has a single flaw: first an unknown id with a good input, then a known id with a
  // null input. That ties each error code to its cause.
  AudioUnitParameterStringFromValue fromValue = {kCount, &value, nullptr};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterStringFromValue, G, 0, &fromValue),
            kAudioUnitErr_InvalidElement);
  fromValue = {kMode, nullptr, nullptr};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterStringFromValue, G, 0, &fromValue),
            kAudioUnitErr_InvalidPropertyValue);
  AudioUnitParameterValueFromString fromString = {kCount, CFSTR("1"), 0};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterValueFromString, G, 0, &fromString),
            kAudioUnitErr_InvalidElement);
  fromString = {kGain, nullptr, 0};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterValueFromString, G, 0, &fromString),
            kAudioUnitErr_InvalidPropertyValue);
  IDName(kCount, -1, kAudioUnitErr_InvalidElement);
  // In another scope nothing is answered, and nothing is left for the host to read.
  for (AudioUnitPropertyID id :
       {kAudioUnitProperty_ParameterStringFromValue, kAudioUnitProperty_ParameterIDName,
        kAudioUnitProperty_ParameterClumpName, kAudioUnitProperty_ParameterValueFromString}) {
    // One 24-byte record serves all four ids, as none of their records is larger. It is rebuilt
    // each time so that outString starts at null.
    fromValue = {kMode, &value, nullptr};
    EXPECT_EQ(GetValue(Unit(), id, kAudioUnitScope_Output, 0, &fromValue),
              kAudioUnitErr_InvalidProperty)
        << id;
    EXPECT_EQ(fromValue.outString, nullptr);
  }
}

TEST_F(ParamPropertyTest, IDNameCutToTheDesiredLength) {
  // The full-length constant is the one negative length with a meaning; -5 gives an empty name,
  // not an error. A length beyond the name, such as 10, adds no padding.
  EXPECT_EQ(IDName(kGain, kAudioUnitParameterName_Full), "Gain");
  EXPECT_EQ(IDName(kGain, 2), "Ga");
  EXPECT_EQ(IDName(kGain, 0), "");
  EXPECT_EQ(IDName(kGain, -5), "");
  EXPECT_EQ(IDName(kGain, 10), "Gain");
  const std::string cut(kLongName, 31);
  EXPECT_EQ(IDName(kLong, kAudioUnitParameterName_Full), cut);
  // Asking for 40 still gives 31 characters, so the desired length can shorten the name further
  // but never bring back what was cut.
  EXPECT_EQ(IDName(kLong, 40), cut);
  EXPECT_EQ(IDName(kLong, 30), cut.substr(0, 30));
}

TEST_F(ParamPropertyTest, ClumpNamesAreTheGroupsHostsHaveSeen) {
  AudioUnitParameterNameInfo clump = {1, kAudioUnitParameterName_Full, nullptr};
  // No group is known before the host asked for the parameters' descriptions.
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterClumpName, G, 0, &clump),
            kAudioUnitErr_PropertyNotInUse);
  // Goes through the ids upwards, so "Amp" is met before "Shape" and the numbers below are fixed.
  for (AudioUnitParameterID id = 0; id < kCount; ++id) Release(Info(id));
  struct Row {
    UInt32 id;
    OSStatus status;
    const char* name;
  };
  // Ids 0 and 3 lie just outside the two known groups; 0 is also the clump id of parameters
  // without a group.
  for (const Row& row :
       {Row{0, kAudioUnitErr_PropertyNotInUse, "<null>"}, Row{1, noErr, "Amp"},
        Row{2, noErr, "Shape"}, Row{3, kAudioUnitErr_PropertyNotInUse, "<null>"}}) {
    clump = {row.id, kAudioUnitParameterName_Full, nullptr};
    EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterClumpName, G, 0, &clump), row.status);
    EXPECT_EQ(TakeText(clump.outName), row.name) << row.id;
  }
}

TEST_F(ParamPropertyTest, ValueFromString) {
  struct Row {
    AudioUnitParameterID id;
    const char* text;
    // What outValue holds before the call. "wild" matches no text of Mode, so the 42 is still
    // there afterwards although the call returns noErr.
    float hostValue;
    float expected;
  };
  const Row rows[] = {
      {kMode, "Wild", 0, 2},        // a display text
      {kMode, "wild", 42, 42},      // matched exactly or not at all
      {kGain, "-3.5", 0, -3.5f},    // read as a number
      {kGain, "12 dB", 0, 12},      // as far as it is one
      {kNegated, "3.5", 0, -3.5f},  // shown negated, so read negated
  };
  for (const Row& row : rows) {
    CFStringRef text = CFStringCreateWithCString(nullptr, row.text, kCFStringEncodingUTF8);
    AudioUnitParameterValueFromString request = {row.id, text, row.hostValue};
    EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ParameterValueFromString, G, 0, &request), noErr);
    EXPECT_EQ(request.outValue, row.expected) << row.text;
    // The input string stays the caller's. Had the unit released it, the release below would be
    // one too many and TearDown would report it.
    EXPECT_EQ(request.inString, text);
    CFRelease(text);
  }
}

}  // namespace

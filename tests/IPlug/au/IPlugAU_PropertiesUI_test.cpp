// The unit's description: bus names, the current preset, and the editor's two ways in (the view
// component list and the Cocoa view), with and without an attached editor. Every object handed over is new and gone once the host releases it.
#include <MacStandIn/Bundles.h>
#include <MacStandIn/CFLiveObjects.h>
#include <MacStandIn/SystemQueries.h>

#include <string>

#include "AUPlugFixture.h"
#include "AUProperties.h"
#include "RecordingGraphics.h"

namespace {

using au_host::TakeText;

using au_host::GetValue;
using au_plug_test::AUPlugTest;

constexpr AudioUnitScope G = kAudioUnitScope_Global;
constexpr AudioUnitScope In = kAudioUnitScope_Input;
constexpr AudioUnitScope Out = kAudioUnitScope_Output;
// The view is looked up through this id, so a test that wants a Cocoa view registers a bundle
// under the same one.
constexpr const char* kBundleID = "com.tests.RecordingAU";

// Opens a unit that has a bundle id and a view class name but no editor; tests that need one call
// AttachEditor. The object counts are compared around each test as a check on who owns what is
// handed over.
class DescriptionTest : public AUPlugTest {
 protected:
  void SetUp() override {
    RecordingAUPlug::nextConfig = RecordingAUPlug::Config();
    RecordingAUPlug::nextConfig.bundleID = kBundleID;
    RecordingAUPlug::nextConfig.viewFactoryClassName = "Recording_View";
    // The version is written as hexadecimal digits, 0x1068 for 10.6.8. It is set before the unit
    // opens and again in TearDown, because it is shared by all tests and one of them changes it.
    MacStandIn_SetSystemVersion(0x1068, true);
    SetUpUnit();
  }
  void TearDown() override {
    MacStandIn_SetSystemVersion(0x1068, true);
    EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
    EXPECT_EQ(MacStandIn_CFOverReleaseCount(), overReleasesBefore);
  }
  // Needs the open unit's plug. An editor belongs to that one unit, so it has to be attached again
  // after another SetUpUnit.
  void AttachEditor() { plug->AttachGraphics(new RecordingGraphics(plug)); }

  // Taken when the fixture is constructed, before SetUp opens the unit, so anything the open unit
  // still holds counts as live in TearDown.
  CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  CFIndex overReleasesBefore = MacStandIn_CFOverReleaseCount();
};

struct NameRow {
  AudioUnitScope scope;
  AudioUnitElement element;
  OSStatus status;
  // Refused rows expect "<null>", the text for a name that was never filled in.
  const char* name;
};

TEST_F(DescriptionTest, ElementNamesAreTheBusLabels) {
  const NameRow rows[] = {
      {In, 0, noErr, "input"},
      {In, 1, noErr, "aux input"},  // labelled although there is no second input bus
      {In, 2, kAudioUnitErr_InvalidElement, "<null>"},
      {Out, 0, noErr, "output 1"},
      {Out, 1, kAudioUnitErr_InvalidElement, "<null>"},
      {G, 0, kAudioUnitErr_InvalidScope, "<null>"},
      {kAudioUnitScope_Group, 0, kAudioUnitErr_InvalidScope, "<null>"},
  };
  for (const NameRow& row : rows) {
    CFStringRef name = nullptr;
    EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_ElementName, row.scope, row.element, &name),
              row.status);
    EXPECT_EQ(TakeText(name), row.name) << row.scope << " " << row.element;
  }
  // The info call refuses the very bus whose name was just read, yet still reports the 8 bytes of
  // a string reference. The get works and the info call does not, so the two must not be folded
  // into one check.
  const au_host::PropertyInfo info =
      au_host::GetInfo(Unit(), kAudioUnitProperty_ElementName, Out, 0);
  EXPECT_EQ(info.status, kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(info.size, 8u);
}

TEST_F(DescriptionTest, CurrentAndPresentPresetNameTheRestoredPreset) {
  for (AudioUnitPropertyID id :
       {kAudioUnitProperty_CurrentPreset, kAudioUnitProperty_PresentPreset}) {
    // Starts at -1 so that the 0 expected below must have been written by the unit.
    AUPreset preset = {-1, nullptr};
    EXPECT_EQ(GetValue(Unit(), id, G, 0, &preset), noErr);
    EXPECT_EQ(preset.presetNumber, 0);
    // Only the present preset's name is the host's to release.
    if (id == kAudioUnitProperty_PresentPreset) {
      EXPECT_EQ(TakeText(preset.presetName), "Init");
    } else {
      // The current preset's name still belongs to the unit. The extra reference taken here is the
      // one TakeText gives back; without it the unit's own reference would be released.
      EXPECT_EQ(CFRetain(preset.presetName), preset.presetName);
      EXPECT_EQ(TakeText(preset.presetName), "Init");
    }
  }
  // Has to happen before TearDown, which would otherwise count the name the open unit keeps as a
  // leftover object.
  unit->Close();  // the unit's own name goes with it
}

TEST_F(DescriptionTest, WithoutAnEditorThereIsNoView) {
  ComponentDescription view = {};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_GetUIComponentList, G, 0, &view),
            kAudioUnitErr_InvalidProperty);
  // With the bundle registered, the missing editor is the only reason left for the refusal.
  MacStandIn_RegisterBundle(kBundleID, "/Library/Audio/Plug-Ins/Components/Recording.component");
  AudioUnitCocoaViewInfo cocoa = {};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_CocoaUI, G, 0, &cocoa),
            kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(cocoa.mCocoaAUViewBundleLocation, nullptr);
}

TEST_F(DescriptionTest, TheViewComponentIsNamedAfterTheUnit) {
  AttachEditor();
  ComponentDescription view = {};
  // Asked in the output scope with element 4 on purpose: neither keeps the unit from answering.
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_GetUIComponentList, Out, 4, &view), noErr);
  EXPECT_EQ(view.componentType, static_cast<OSType>(kAudioUnitCarbonViewComponentType));
  // Subtype and manufacturer are the unit's own codes; only the component type differs, which is
  // how a host gets from the unit to its view.
  EXPECT_EQ(view.componentSubType, MakeFourCC("Rcau"));
  EXPECT_EQ(view.componentManufacturer, MakeFourCC("Test"));
  EXPECT_EQ(view.componentFlags, 0u);
  EXPECT_EQ(view.componentFlagsMask, 0u);
}

TEST_F(DescriptionTest, TheCocoaViewIsTheBundlesFactoryClass) {
  AttachEditor();
  MacStandIn_RegisterBundle(kBundleID, "/Library/Audio/Plug-Ins/Components/Recording.component");
  const au_host::PropertyInfo info = au_host::GetInfo(Unit(), kAudioUnitProperty_CocoaUI, G, 0);
  EXPECT_EQ(info.status, noErr);
  // Two pointers of 8 bytes: the bundle's location and one class name.
  EXPECT_EQ(info.size, 16u);
  AudioUnitCocoaViewInfo cocoa = {};
  ASSERT_EQ(GetValue(Unit(), kAudioUnitProperty_CocoaUI, G, 0, &cocoa), noErr);
  ASSERT_NE(cocoa.mCocoaAUViewBundleLocation, nullptr);
  EXPECT_EQ(
      TakeText(CFURLCopyFileSystemPath(cocoa.mCocoaAUViewBundleLocation, kCFURLPOSIXPathStyle)),
      "/Library/Audio/Plug-Ins/Components/Recording.component");
  CFRelease(cocoa.mCocoaAUViewBundleLocation);
  EXPECT_EQ(TakeText(cocoa.mCocoaAUViewClass[0]), "Recording_View");
}

TEST_F(DescriptionTest, NoCocoaViewBeforeTenFiveOrWithoutTheBundle) {
  AttachEditor();
  MacStandIn_RegisterBundle(kBundleID, "/Library/Audio/Plug-Ins/Components/Recording.component");
  AudioUnitCocoaViewInfo cocoa = {};
  // Editor and bundle are both in place, so each refusal comes from the system query alone: first
  // 10.4.9, then 10.6.8 with the second argument false. 10.5.0 is the first version tried here
  // that gets an answer.
  MacStandIn_SetSystemVersion(0x1049, true);
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_CocoaUI, G, 0, &cocoa),
            kAudioUnitErr_InvalidProperty);
  MacStandIn_SetSystemVersion(0x1068, false);
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_CocoaUI, G, 0, &cocoa),
            kAudioUnitErr_InvalidProperty);
  MacStandIn_SetSystemVersion(0x1050, true);
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_CocoaUI, G, 0, &cocoa), noErr);
  CFRelease(cocoa.mCocoaAUViewBundleLocation);
  CFRelease(cocoa.mCocoaAUViewClass[0]);
  // A unit whose bundle is not loaded cannot point the host at its view.
  RecordingAUPlug::nextConfig.bundleID = "com.tests.NotLoaded";
  SetUpUnit();
  AttachEditor();
  // The successful call left pointers to objects that have since been released. Clearing them
  // makes the null check at the end meaningful.
  cocoa = {};
  EXPECT_EQ(GetValue(Unit(), kAudioUnitProperty_CocoaUI, G, 0, &cocoa),
            kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(au_host::GetInfo(Unit(), kAudioUnitProperty_CocoaUI, G, 0).status,
            kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(cocoa.mCocoaAUViewBundleLocation, nullptr);
}

}  // namespace

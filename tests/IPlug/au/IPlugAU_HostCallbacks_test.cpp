// What the plug-in asks of an Audio Unit host: tempo, sample position, time signature and the
// full time record through the host's callbacks, and the view component through which older
// hosts ask for an editor.
#include <climits>
#include <cmath>
#include <limits>

#include "AUPlugFixture.h"
#include "AUProperties.h"
#include "RecordingGraphics.h"

namespace {

using au_plug_test::AUPlugTest;

// What the test host reports through its three callbacks.
struct HostClock {
  // All fields start at zero or false, so a test that sets one field gets a host that reports
  // nothing positive for the rest. The order matters too: GetTimeFillsOnlyWhatTheHostReports fills
  // the struct by position.
  double beat = 0.0, tempo = 0.0;
  double samplePos = 0.0, cycleStart = 0.0, cycleEnd = 0.0;
  bool playing = false, cycling = false;
  float numerator = 0.0f;
  UInt32 denominator = 0;
  double downBeat = 0.0;
};

// The user pointer is the HostClock registered in SetUp. It is read on every call, so a test can
// change the clock between two queries without registering the callbacks again.
OSStatus BeatAndTempo(void* user, Float64* beat, Float64* tempo) {
  const auto* clock = static_cast<HostClock*>(user);
  *beat = clock->beat;
  *tempo = clock->tempo;
  return noErr;
}

// The samples to the next beat are a fixed 17 because HostClock has no field for them. The
// numerator is a Float32, which is why fractions, infinities and NaN have to be handled on the
// plug-in side.
OSStatus MusicalTimeLocation(void* user, UInt32* toNextBeat, Float32* numerator,
                             UInt32* denominator, Float64* downBeat) {
  const auto* clock = static_cast<HostClock*>(user);
  *toNextBeat = 17;
  *numerator = clock->numerator;
  *denominator = clock->denominator;
  *downBeat = clock->downBeat;
  return noErr;
}

// The changed flag is true on every call, whether or not the clock moved, so no test here may rely
// on it to detect a transport change.
OSStatus TransportState(void* user, Boolean* playing, Boolean* changed, Float64* samplePos,
                        Boolean* cycling, Float64* cycleStart, Float64* cycleEnd) {
  const auto* clock = static_cast<HostClock*>(user);
  *playing = clock->playing;
  *changed = true;
  *samplePos = clock->samplePos;
  *cycling = clock->cycling;
  *cycleStart = clock->cycleStart;
  *cycleEnd = clock->cycleEnd;
  return noErr;
}

class HostTimeTest : public AUPlugTest {
 protected:
  void SetUp() override {
    AUPlugTest::SetUp();
    // Cleared first, so that any callback slot not set below is null rather than a stray address.
    HostCallbackInfo info = {};
    // The callbacks get this address back, so the clock must stay in place for as long as the
    // plug-in can query the host. A member of the fixture does; a local of SetUp would not.
    info.hostUserData = &clock;
    info.beatAndTempoProc = &BeatAndTempo;
    info.musicalTimeLocationProc = &MusicalTimeLocation;
    info.transportStateProc = &TransportState;
    ASSERT_EQ(au_host::SetValue(Unit(), kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0,
                                info),
              noErr);
  }
  HostClock clock;
};

// Zero and negative tempos count as not reported. After 90 has been read once, reports of 0 and -5
// both give 90 again.
TEST_F(HostTimeTest, TheTempoStaysWhileTheHostReportsNone) {
  clock.tempo = 90.0;
  EXPECT_EQ(plug->GetTempo(), 90.0);
  clock.tempo = 0.0;
  EXPECT_EQ(plug->GetTempo(), 90.0);
  clock.tempo = -5.0;
  EXPECT_EQ(plug->GetTempo(), 90.0);
}

// The expected values match adding 0.5 and truncating toward zero: 99.5 gives 100, -0.4 becomes
// 0.1 and gives 0, and -3.7 becomes -3.2 and gives -3, not -4. Values beyond the int range end at
// INT_MAX or INT_MIN, and NaN gives 0.
TEST_F(HostTimeTest, TheSamplePositionIsRoundedAndLimitedToTheIntRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double reported;
    int expected;
  } cases[] = {{99.4, 99},      {99.5, 100},       {0.0, 0},
               {-0.4, 0},       {-3.7, -3},        {2147483646.6, INT_MAX},
               {1e12, INT_MAX}, {inf, INT_MAX},    {-1e12, INT_MIN},
               {-inf, INT_MIN}, {std::nan(""), 0}, {2147483645.0, 2147483645}};
  for (const auto& c : cases) {
    clock.samplePos = c.reported;
    EXPECT_EQ(plug->GetSamplePos(), c.expected) << c.reported;
  }
}

// The numerator loses its fraction instead of being rounded, so 6.9 over 8 reads as 6/8 and not
// 7/8.
TEST_F(HostTimeTest, TheTimeSignatureTruncatesTheNumerator) {
  clock.numerator = 6.9f;
  clock.denominator = 8;
  int numerator = 0, denominator = 0;
  plug->GetTimeSig(&numerator, &denominator);
  EXPECT_EQ(numerator, 6);
  EXPECT_EQ(denominator, 8);
}

// The numerator is truncated and limited to the int range as the sample position is, in both
// queries that read it.
TEST_F(HostTimeTest, TheNumeratorIsLimitedToTheIntRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float reported;
    int expected;
  } cases[] = {{6.9f, 6},          {-2.5f, -2},     {1e10f, INT_MAX},
               {-1e10f, INT_MIN},  {inf, INT_MAX},  {-inf, INT_MIN},
               {std::nanf(""), 0}, {3e9f, INT_MAX}, {-3e9f, INT_MIN}};
  clock.denominator = 4;
  for (const auto& c : cases) {
    clock.numerator = c.reported;
    // Starting from 12345 shows that the query really writes its result; with a start of 0 the NaN
    // row would pass even if nothing were stored.
    int numerator = 12345, denominator = 0;
    plug->GetTimeSig(&numerator, &denominator);
    EXPECT_EQ(numerator, c.expected) << c.reported;
    ITimeInfo info;
    plug->GetTime(&info);
    EXPECT_EQ(info.Numerator, c.expected) << c.reported;
  }
}

TEST_F(HostTimeTest, GetTimeFillsOnlyWhatTheHostReports) {
  ITimeInfo info;
  // Nonzero markers, all different: if GetTime copied one of the clock's zeros over a field, or
  // mixed two fields up, the checks below would show it.
  info.Tempo = 111.0;
  info.PPQPos = 3.0;
  info.SamplePos = 44.0;
  info.CycleStart = 1.0;
  info.CycleEnd = 2.0;
  info.LastBarPos = 5.0;
  clock.playing = true;
  clock.numerator = 3.0f;
  clock.denominator = 4;
  plug->GetTime(&info);
  // Nothing positive reported: the caller's values stay; flags and signature always come.
  EXPECT_EQ(info.Tempo, 111.0);
  EXPECT_EQ(info.PPQPos, 3.0);
  EXPECT_EQ(info.SamplePos, 44.0);
  EXPECT_EQ(info.CycleStart, 1.0);
  EXPECT_EQ(info.CycleEnd, 2.0);
  EXPECT_EQ(info.LastBarPos, 5.0);
  EXPECT_TRUE(info.TransportIsRunning);
  EXPECT_FALSE(info.TransportLoopEnabled);
  EXPECT_EQ(info.Numerator, 3);
  EXPECT_EQ(info.Denominator, 4);

  // By position: beat 8.5, tempo 140, sample 88200, cycle 4 to 12, stopped, looping, signature
  // 7/8, downbeat 6. The same record is filled again, so the running flag must go from true back
  // to false.
  clock = HostClock{8.5, 140.0, 88200.0, 4.0, 12.0, false, true, 7.0f, 8, 6.0};
  plug->GetTime(&info);
  EXPECT_EQ(info.Tempo, 140.0);
  EXPECT_EQ(info.PPQPos, 8.5);
  EXPECT_EQ(info.SamplePos, 88200.0);
  EXPECT_EQ(info.CycleStart, 4.0);
  EXPECT_EQ(info.CycleEnd, 12.0);
  EXPECT_EQ(info.LastBarPos, 6.0);
  EXPECT_FALSE(info.TransportIsRunning);
  EXPECT_TRUE(info.TransportLoopEnabled);
  EXPECT_EQ(info.Numerator, 7);
  EXPECT_EQ(info.Denominator, 8);
  // The time record leaves the kept tempo alone.
  clock.tempo = 0.0;
  // GetTime saw 140 just above, so an answer of 140 here would mean that it had stored the tempo.
  // With no positive tempo ever read through GetTempo, the plug-in still answers 120.
  EXPECT_EQ(plug->GetTempo(), 120.0);
}

// The plug-in is built directly, without the fixture that registers the callbacks, so GetTime has
// nobody to ask. The running flag is preset to true so that an overwrite with false would show.
TEST(HostTimeWithoutCallbacks, GetTimeLeavesEveryField) {
  RecordingAUPlug plug{RecordingAUPlug::Config()};
  ITimeInfo info;
  info.Tempo = 1.0;
  info.SamplePos = 2.0;
  info.Numerator = 5;
  info.TransportIsRunning = true;
  plug.GetTime(&info);
  EXPECT_EQ(info.Tempo, 1.0);
  EXPECT_EQ(info.SamplePos, 2.0);
  EXPECT_EQ(info.Numerator, 5);
  EXPECT_TRUE(info.TransportIsRunning);
}

// ---- the view component ----

ComponentDescription ViewDescription() {
  // Zeroed so that the flags and the flags mask, which are not set below, hold 0.
  ComponentDescription description = {};
  description.componentType = kAudioUnitCarbonViewComponentType;
  description.componentSubType = MakeFourCC("Rcau");
  description.componentManufacturer = MakeFourCC("Test");
  return description;
}

// Passes the call on unchanged, so the tests drive the plug-in's own dispatcher through the
// component interface.
ComponentResult ViewEntry(ComponentParameters* params, Handle storage) {
  return IPlugAU::IPlugAUCarbonViewEntry(params, storage);
}

// Created on first use and never deleted, so the component outlives every view opened from it, and
// no destructor runs at program exit.
au_host::AUComponent& ViewComponent() {
  static auto* component = new au_host::AUComponent(&ViewEntry, ViewDescription());
  return *component;
}

// An editor that counts the window calls the view component makes.
class WindowCountingGraphics : public RecordingGraphics {
 public:
  using RecordingGraphics::OpenWindow;
  using RecordingGraphics::RecordingGraphics;
  // The qualified call turns off virtual dispatch and runs the IGraphics version; an unqualified
  // call with the same arguments would land in this override again.
  void* OpenWindow(void* window, void* control, short left, short top) override {
    ++inWindowOpens;
    return IGraphics::OpenWindow(window, control, left, top);
  }
  void CloseWindow() override {
    ++closes;
    RecordingGraphics::CloseWindow();
  }
  int inWindowOpens = 0;
  int closes = 0;
};

class ViewEntryTest : public AUPlugTest {
 protected:
  // Needs view to be set first. No window and no parent control are given, and one zero point
  // serves as both location and size, so the call exercises the link between view and unit without
  // real window objects.
  OSStatus Create(AudioUnit edited, ControlRef* control) {
    const Float32Point origin = {0, 0};
    return AudioUnitCarbonViewCreate(view->Unit(), edited, nullptr, nullptr, &origin, &origin,
                                     control);
  }
  // A failed open is recorded as a test failure, but the instance is still returned, so the caller
  // carries on with it.
  std::unique_ptr<au_host::AUInstance> OpenView() {
    auto opened = std::make_unique<au_host::AUInstance>(ViewComponent().Get());
    EXPECT_EQ(opened->OpenStatus(), noErr);
    return opened;
  }
  // As a member of the derived fixture, it is destroyed before the members of the base fixture.
  std::unique_ptr<au_host::AUInstance> view;
};

TEST_F(ViewEntryTest, CreateGivesANullControlAndCloseLeavesTheEditorOpen) {
  auto* editor = new WindowCountingGraphics(plug);
  plug->AttachGraphics(editor);
  view = OpenView();
  // The component storage is typed as a Handle, hence the cast by way of void. Opening the view
  // already fills ViewInstance, while Plug stays null until Create succeeds; the same record is
  // read again after Create.
  const auto* record = static_cast<const IPlugAU::CarbonViewRecord*>(
      static_cast<void*>(GetComponentInstanceStorage(view->Unit())));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->ViewInstance, view->Unit());
  EXPECT_EQ(record->Plug, nullptr);

  // A non-null start value proves that Create writes the null itself and does not merely leave the
  // variable alone.
  ControlRef control = reinterpret_cast<ControlRef>(0x1);
  EXPECT_EQ(Create(Unit(), &control), noErr);
  EXPECT_EQ(control, nullptr);
  EXPECT_EQ(record->Plug, plug);
  EXPECT_EQ(editor->inWindowOpens, 1);
  EXPECT_EQ(view->Close(), noErr);
  // The view opened nothing, so it closes nothing: a Cocoa editor of the same unit stays.
  EXPECT_EQ(editor->closes, 0);
}

// No editor is attached here, so a valid unit is refused just like a null one, with the same code
// that unknown selectors get.
TEST_F(ViewEntryTest, CreateWithoutAnEditorAndUnknownSelectors) {
  view = OpenView();
  ControlRef control = nullptr;
  EXPECT_EQ(Create(Unit(), &control), static_cast<ComponentResult>(badComponentSelector));
  EXPECT_EQ(Create(nullptr, &control), static_cast<ComponentResult>(badComponentSelector));
  const SInt16 others[] = {kComponentCanDoSelect, kComponentVersionSelect,
                           kAudioUnitCarbonViewSetEventListenerSelect, 1};
  for (SInt16 selector : others) {
    EXPECT_EQ(view->Call(selector), static_cast<ComponentResult>(badComponentSelector)) << selector;
  }
}

TEST_F(ViewEntryTest, OnlyAUnitOfItsOwnComponentIsEdited) {
  plug->AttachGraphics(new WindowCountingGraphics(plug));
  view = OpenView();
  ControlRef control = nullptr;
  // The view itself, and a unit of another component: their storage is no plug-in of ours.
  EXPECT_EQ(Create(view->Unit(), &control), static_cast<ComponentResult>(badComponentSelector));
  // Same entry point, different subtype: the unit is a working one, so the refusal has to come
  // from comparing components and not from a failed call into it.
  ComponentDescription other = au_plug_test::RecordingDescription();
  other.componentSubType = MakeFourCC("Othr");
  // Declared before the instance opened from it, so it is destroyed after that instance.
  au_host::AUComponent otherComponent(&au_plug_test::FrontEndEntry, other);
  au_host::AUInstance otherUnit(otherComponent.Get());
  ASSERT_EQ(otherUnit.OpenStatus(), noErr);
  EXPECT_EQ(Create(otherUnit.Unit(), &control), static_cast<ComponentResult>(badComponentSelector));
  const auto* record = static_cast<const IPlugAU::CarbonViewRecord*>(
      static_cast<void*>(GetComponentInstanceStorage(view->Unit())));
  EXPECT_EQ(record->Plug, nullptr);
  // The two refusals left Plug null and did no lasting harm: the same view still accepts a unit of
  // its own component.
  EXPECT_EQ(Create(Unit(), &control), noErr);
}

// After Create the view's record points at the plug-in. The unit is closed first, so closing the
// view must not follow that pointer.
TEST_F(ViewEntryTest, ClosingTheUnitFirstLeavesTheViewSafeToClose) {
  plug->AttachGraphics(new WindowCountingGraphics(plug));
  view = OpenView();
  ControlRef control = nullptr;
  EXPECT_EQ(Create(Unit(), &control), noErr);
  EXPECT_EQ(unit->Close(), noErr);
  // Under the sanitizers a touch of the closed plug-in would be reported here.
  EXPECT_EQ(view->Close(), noErr);
}

}  // namespace

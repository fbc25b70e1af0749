// Parameter values between host and plug-in through both roads (the selectors and the
// fast-dispatch functions), and the events that tell the host about an editor gesture.
#include <MacStandIn/AUEventLog.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AUPlugFixture.h"
#include "AUProperties.h"
#include "IKnobControl.h"
#include "RecordingGraphics.h"

namespace {

using au_host::GetValue;
using au_plug_test::AUPlugTest;
using Call = RecordingAUPlug::Call;

constexpr AudioUnitScope G = kAudioUnitScope_Global;

// The two ways a host reaches a parameter.
struct Road {
  const char* name;
  OSStatus (*get)(AudioUnit, AudioUnitParameterID, AudioUnitScope, AudioUnitParameterValue*);
  OSStatus (*set)(AudioUnit, AudioUnitParameterID, AudioUnitScope, AudioUnitParameterValue);
};

// Fast-dispatch functions take the instance storage where the selector calls take the unit.
void* StorageOf(AudioUnit unit) { return GetComponentInstanceStorage(unit); }

const Road kRoads[] = {
    {"selectors",
     [](AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
        AudioUnitParameterValue* value) {
       return AudioUnitGetParameter(unit, id, scope, 0, value);
     },
     [](AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
        AudioUnitParameterValue value) {
       return AudioUnitSetParameter(unit, id, scope, 0, value, 0);
     }},
    {"fast dispatch",
     [](AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
        AudioUnitParameterValue* value) {
       // The function pointer is fetched through the property, with the selector of the wanted
       // function passed as the element. The call after it goes straight to the plug-in's
       // function, past the component dispatch.
       AudioUnitGetParameterProc get = nullptr;
       EXPECT_EQ(
           GetValue(unit, kAudioUnitProperty_FastDispatch, G, kAudioUnitGetParameterSelect, &get),
           noErr);
       return get(StorageOf(unit), id, scope, 0, value);
     },
     [](AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
        AudioUnitParameterValue value) {
       AudioUnitSetParameterProc set = nullptr;
       EXPECT_EQ(
           GetValue(unit, kAudioUnitProperty_FastDispatch, G, kAudioUnitSetParameterSelect, &set),
           noErr);
       // The buffer offset is 9 here and 0 on the other road, with the same results expected from
       // both.
       return set(StorageOf(unit), id, scope, 0, value, 9);
     }},
};

class ParamRoadTest : public AUPlugTest {
 protected:
  void SetUp() override {
    AUPlugTest::SetUp();
    editor = new RecordingGraphics(plug);
    plug->AttachGraphics(editor);
    // Attaching may itself update the editor, so the record is emptied afterwards and the tests
    // count only their own updates. The event log belongs to the whole program and would otherwise
    // keep events of earlier tests.
    editor->ClearUpdates();
    MacStandIn_ClearAUEvents();
  }
  RecordingGraphics* editor = nullptr;
};

// The parameter runs from 0 to 1, so 2 is stored as 1 and -3 as 0, while 0.375 passes unchanged. A
// value out of range is no error on either road.
TEST_F(ParamRoadTest, ASetIsLimitedFollowedByTheEditorAndNotEchoed) {
  struct Case {
    AudioUnitParameterValue value;
    float stored;
  };
  const Case cases[] = {{2.0f, 1.0f}, {-3.0f, 0.0f}, {0.375f, 0.375f}};
  for (const Road& road : kRoads) {
    for (const Case& c : cases) {
      plug->ClearEvents();
      editor->ClearUpdates();
      ASSERT_EQ(road.set(Unit(), 3, G, c.value), noErr) << road.name;
      // Outside the parameter's range, so a get that returned noErr without writing would be
      // caught.
      AudioUnitParameterValue value = -1.0f;
      EXPECT_EQ(road.get(Unit(), 3, G, &value), noErr) << road.name;
      EXPECT_FLOAT_EQ(value, c.stored) << road.name << " " << c.value;
      // The editor gets the plain value as sent and limits it itself.
      ASSERT_EQ(editor->Updates().size(), 1u) << road.name;
      EXPECT_EQ(editor->Updates()[0].paramIdx, 3);
      EXPECT_DOUBLE_EQ(editor->Updates()[0].value, c.value);
      EXPECT_FALSE(editor->Updates()[0].normalized);
      const auto changes = plug->EventsOf(Call::kOnParamChange);
      ASSERT_EQ(changes.size(), 1u) << road.name;
      EXPECT_EQ(changes[0].value, 3);
      EXPECT_FALSE(changes[0].fromGUI);
    }
  }
  EXPECT_EQ(MacStandIn_AUEventCount(), 0u);  // the host is not told of its own change
}

// A bad index gives an element error and a scope other than global gives a property error, on both
// roads. Refused calls must leave no trace: no event, no editor update, no changed value.
TEST_F(ParamRoadTest, ScopeIndexAndValueErrorsChangeNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Road& road : kRoads) {
    plug->ClearEvents();
    AudioUnitParameterValue value = -1.0f;
    EXPECT_EQ(road.get(Unit(), 23, G, &value), kAudioUnitErr_InvalidElement) << road.name;
    EXPECT_EQ(road.get(Unit(), 0, kAudioUnitScope_Input, &value), kAudioUnitErr_InvalidProperty);
    EXPECT_EQ(road.set(Unit(), 23, G, 0.1f), kAudioUnitErr_InvalidElement) << road.name;
    EXPECT_EQ(road.set(Unit(), 0, kAudioUnitScope_Output, 0.1f), kAudioUnitErr_InvalidProperty);
    // Infinities are refused like NaN rather than limited to an end of the range, unlike finite
    // values that lie too far out.
    for (float bad : {nan, inf, -inf}) {
      EXPECT_EQ(road.set(Unit(), 4, G, bad), kAudioUnitErr_InvalidPropertyValue) << road.name;
    }
    // A failed get leaves the caller's variable alone.
    EXPECT_EQ(value, -1.0f);
    EXPECT_DOUBLE_EQ(plug->GetParamAt(4)->GetPlainValue(), 0.5);
    EXPECT_TRUE(plug->Events().empty()) << road.name;
  }
  EXPECT_TRUE(editor->Updates().empty());
}

// The events are applied in order and the first failure ends the run. The second event is valid
// and would store 0.25, so its parameter still reading 0.5 shows that it was never reached.
TEST_F(ParamRoadTest, AScheduledValueThatIsNoNumberStopsTheEvents) {
  AudioUnitParameterEvent events[2] = {};
  for (auto& event : events) event.eventType = kParameterEvent_Immediate;
  events[0].parameter = 1;
  events[0].eventValues.immediate.value = std::numeric_limits<float>::quiet_NaN();
  events[1].parameter = 2;
  events[1].eventValues.immediate.value = 0.25f;
  EXPECT_EQ(AudioUnitScheduleParameters(Unit(), events, 2), kAudioUnitErr_InvalidPropertyValue);
  EXPECT_DOUBLE_EQ(plug->GetParamAt(1)->GetPlainValue(), 0.5);
  EXPECT_DOUBLE_EQ(plug->GetParamAt(2)->GetPlainValue(), 0.5);
}

// The events the host received, as (type, parameter) pairs.
std::vector<std::pair<AudioUnitEventType, AudioUnitParameterID>> SentEvents(AudioUnit unit) {
  std::vector<std::pair<AudioUnitEventType, AudioUnitParameterID>> sent;
  // Every logged event is checked on the way: no sender is named, and the address is this unit,
  // global scope, element 0. Only type and parameter are left for the caller to compare.
  for (UInt32 i = 0; i < MacStandIn_AUEventCount(); ++i) {
    MacStandInAUEvent event = {};
    MacStandIn_AUEventAt(i, &event);
    EXPECT_EQ(event.sendingListener, nullptr);
    EXPECT_EQ(event.sendingObject, nullptr);
    EXPECT_EQ(event.event.mArgument.mParameter.mAudioUnit, unit);
    EXPECT_EQ(event.event.mArgument.mParameter.mScope, static_cast<AudioUnitScope>(G));
    EXPECT_EQ(event.event.mArgument.mParameter.mElement, 0u);
    sent.emplace_back(event.event.mEventType, event.event.mArgument.mParameter.mParameterID);
  }
  return sent;
}

class GestureKnob : public IKnobControl {
 public:
  using IKnobControl::IKnobControl;
  // Paints nothing, so the mouse behaviour inherited from IKnobControl can be tested without a
  // drawing surface.
  bool Draw(IGraphics*) override { return true; }
};

TEST_F(ParamRoadTest, AKnobDragTellsTheHostBeginChangesAndEnd) {
  editor->AttachControl(new GestureKnob(plug, IRECT(0, 0, 40, 40), 6));
  plug->RedrawParamControls();  // the knob starts at the parameter's 0.5
  IMouseMod left(true, false);
  {
    // The mouse calls are made while holding the plug-in's mutex, and the block releases it before
    // the events are read.
    WDL_MutexLock lock(plug->GetInstanceMutex());
    editor->OnMouseDown(20, 30, &left);
    // A smaller y is further up and raises the value. Each step of 5 pixels adds 5 / 40 / 4 =
    // 0.03125, so the value goes from 0.5 to 0.53125 and then to 0.5625. The release happens at
    // the last drag position and adds no change.
    editor->OnMouseDrag(20, 25, &left);
    editor->OnMouseDrag(20, 20, &left);
    editor->OnMouseUp(20, 20, &left);
  }
  using Sent = std::pair<AudioUnitEventType, AudioUnitParameterID>;
  const std::vector<Sent> expected = {{kAudioUnitEvent_BeginParameterChangeGesture, 6},
                                      {kAudioUnitEvent_ParameterValueChange, 6},
                                      {kAudioUnitEvent_ParameterValueChange, 6},
                                      {kAudioUnitEvent_EndParameterChangeGesture, 6}};
  EXPECT_EQ(SentEvents(Unit()), expected);
  // Two drags of 5 pixels up over 40 at gearing 4.
  EXPECT_DOUBLE_EQ(plug->GetParamAt(6)->GetPlainValue(), 0.5625);
  const auto changes = plug->EventsOf(Call::kOnParamChange);
  // One call for each drag step; the mouse down and up events open and close the gesture without
  // changing the value.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].fromGUI);
}

}  // namespace

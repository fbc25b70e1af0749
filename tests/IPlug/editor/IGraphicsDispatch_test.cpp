// Mouse and key dispatch: hit testing and capture, the host gestures around a press, the host
// context-menu road, drags, wheel, keys, mouse-over and the automation helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IControl.h"
#include "IGraphicsHeadless.h"
#include "IPlugPlatform.h"
#include "RecordingPlug.h"

namespace {

using Call = RecordingPlug::Call;

// A plug-in that also writes its host gestures and context-menu requests into a timeline
// shared with the controls, so that the order of both can be checked.
class TimelinePlug : public RecordingPlug {
 public:
  TimelinePlug(const Config& config, std::vector<std::string>* timeline)
      : RecordingPlug(config), mTimeline(timeline) {}
  void BeginInformHostOfParamChange(int paramIdx) override {
    // The base class still records the call, so tests can use EventsOf as well as the timeline.
    RecordingPlug::BeginInformHostOfParamChange(paramIdx);
    mTimeline->push_back("begin " + std::to_string(paramIdx));
  }
  void EndInformHostOfParamChange(int paramIdx) override {
    RecordingPlug::EndInformHostOfParamChange(paramIdx);
    mTimeline->push_back("end " + std::to_string(paramIdx));
  }
  void PopupHostContextMenuForParam(int paramIdx, int x, int y) override {
    RecordingPlug::PopupHostContextMenuForParam(paramIdx, x, y);
    mTimeline->push_back("host menu " + std::to_string(paramIdx));
  }

 private:
  std::vector<std::string>* mTimeline;
};

// A control that writes every event it receives into the timeline as "name event".
class ProbeControl : public IControl {
 public:
  ProbeControl(IPlugBase* plug, IRECT rect, int paramIdx, std::vector<std::string>* timeline,
               std::string name)
      : IControl(plug, rect, paramIdx), mTimeline(timeline), mName(std::move(name)) {}
  bool Draw(IGraphics*) override { return true; }
  void OnMouseDown(int x, int y, IMouseMod* mod) override {
    // The modifier may be null, so it is checked before its right-button flag is read.
    Log("down" + Where(x, y) + (mod && mod->R ? " right" : ""));
  }
  void OnMouseUp(int x, int y, IMouseMod*) override { Log("up" + Where(x, y)); }
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod*) override {
    Log("drag" + Where(x, y) + " by" + Where(dX, dY));
  }
  void OnMouseDblClick(int x, int y, IMouseMod*) override { Log("dblclick" + Where(x, y)); }
  void OnMouseWheel(int, int, IMouseMod*, int d) override { Log("wheel " + std::to_string(d)); }
  bool OnKeyDown(int, int, int key) override {
    // Logged before answering, so a key that the control refuses still shows up in the timeline.
    Log("key " + std::to_string(key));
    return takesKeys;
  }
  void OnMouseOver(int x, int y, IMouseMod*) override { Log("over" + Where(x, y)); }
  void OnMouseOut() override { Log("out"); }
  void OnGUIIdle() override { Log("idle"); }

  void SetDblAsSingleClick(bool on) { DblAsSingleClick = on; }
  void SetMOWhenGrayed(bool on) { MOWhenGrayed = on; }
  bool takesKeys = true;

 private:
  static std::string Where(int x, int y) {
    return " " + std::to_string(x) + "," + std::to_string(y);
  }
  void Log(const std::string& event) { mTimeline->push_back(mName + " " + event); }

  std::vector<std::string>* mTimeline;
  std::string mName;
};

// An attached headless editor of 100 x 100 pixels over a plug-in of four parameters, with the
// instance mutex held as a back-end holds it around its calls.
struct Dispatch {
  explicit Dispatch(EAPI api = kAPIVST3) : plug(MakeConfig(api), &timeline) {
    for (int i = 0; i < plug.GetParamCount(); ++i) {
      plug.GetParamAt(i)->InitDouble("param", 0.0, 0.0, 1.0, 0.01);
    }
    graphics = new IGraphicsHeadless(&plug, 100, 100, 25, "");
    // Hands the editor over to the plug-in, which is why nothing in this struct deletes it.
    plug.AttachGraphics(graphics);
    plug.GetInstanceMutex()->Lock();
  }
  // The destructor's body runs before the members are destroyed, so the mutex is unlocked while
  // the plug-in that holds it still exists.
  ~Dispatch() { plug.GetInstanceMutex()->Unlock(); }
  static RecordingPlug::Config MakeConfig(EAPI api) {
    RecordingPlug::Config config;
    config.api = api;
    return config;
  }
  // A parameter index of -1 means that the control is bound to none, so a press on it opens no
  // gesture.
  ProbeControl* Add(IRECT rect, const std::string& name, int paramIdx = -1) {
    auto* control = new ProbeControl(&plug, rect, paramIdx, &timeline, name);
    graphics->AttachControl(control);
    return control;
  }
  // The usual layout: a background, a knob on parameter 3 and a label on top of the knob's
  // lower right quarter.
  void AddLayout() {
    // The attach order fixes the indices that the hit tests expect: background 0, knob 1, label 2.
    // The background has to come first, because keys pressed over the control at index 0 go to the
    // key catcher.
    background = Add(IRECT(0, 0, 100, 100), "background");
    knob = Add(IRECT(10, 10, 50, 50), "knob", 3);
    label = Add(IRECT(30, 30, 60, 60), "label");
  }

  // Declared before plug so that it is destroyed after it: the plug-in and the controls keep a
  // pointer to this vector.
  std::vector<std::string> timeline;
  TimelinePlug plug;
  IGraphicsHeadless* graphics;  // owned by plug
  ProbeControl* background = nullptr;
  ProbeControl* knob = nullptr;
  ProbeControl* label = nullptr;
  IMouseMod left{true, false};
  IMouseMod right{false, true};
};

using Timeline = std::vector<std::string>;

// ---- Hit testing ----

struct HitCase {
  // One pointer position with the label's state. The expected value is an index in attach order,
  // or -1 where nothing is hit.
  const char* what;
  int x, y;
  bool hideLabel, grayLabel, labelOverWhenGrayed, forMouseOver;
  int expected;
};

TEST(GetMouseControlIdx, LaterAttachedWinsAndHiddenOrGrayedControlsAreSkipped) {
  const HitCase cases[] = {
      {"background alone", 5, 5, false, false, false, false, 0},
      {"knob alone", 15, 15, false, false, false, false, 1},
      {"overlap: the later label", 40, 40, false, false, false, false, 2},
      {"label alone", 55, 55, false, false, false, false, 2},
      {"hidden label: the knob below", 40, 40, true, false, false, false, 1},
      {"hidden label: the background below", 55, 55, true, false, false, false, 0},
      {"grayed label: the knob below", 40, 40, false, true, false, false, 1},
      {"grayed label, mouse-over not asked for", 40, 40, false, true, false, true, 1},
      {"grayed label asking for mouse-over, a click", 40, 40, false, true, true, false, 1},
      {"grayed label asking for mouse-over, mouse-over", 40, 40, false, true, true, true, 2},
      {"right edge is outside", 100, 50, false, false, false, false, -1},
      {"outside everything", -1, 5, false, false, false, false, -1},
  };
  for (const HitCase& c : cases) {
    Dispatch d;
    d.AddLayout();
    d.label->Hide(c.hideLabel);
    d.label->GrayOut(c.grayLabel);
    // This flag counts only when the question is asked for mouse-over. At (40, 40) a grayed label
    // that has it set is passed over for a click, which gives the knob at 1, but is found for
    // mouse-over, which gives 2.
    d.label->SetMOWhenGrayed(c.labelOverWhenGrayed);
    EXPECT_EQ(d.graphics->GetMouseControlIdx(c.x, c.y, c.forMouseOver), c.expected) << c.what;
  }
}

TEST(GetMouseControlIdx, TheCapturedControlIsAnsweredWhereverThePointerIs) {
  Dispatch d;
  d.AddLayout();
  d.graphics->OnMouseDown(15, 15, &d.left);
  EXPECT_EQ(d.graphics->GetMouseCapture(), 1);
  // (55, 55) lies on the label alone, yet the knob is answered while it holds the capture, as it
  // is for a point outside the editor. Once the release has dropped the capture, the same point
  // gives the label again.
  EXPECT_EQ(d.graphics->GetMouseControlIdx(55, 55), 1);
  EXPECT_EQ(d.graphics->GetMouseControlIdx(500, -3), 1);
  d.graphics->OnMouseUp(500, -3, &d.left);
  EXPECT_EQ(d.graphics->GetMouseCapture(), -1);
  EXPECT_EQ(d.graphics->GetMouseControlIdx(55, 55), 2);
}

// ---- Presses and host gestures ----

TEST(OnMouseDown, TheGestureBeginsBeforeTheControlsPressAndEndsAfterItsRelease) {
  Dispatch d;
  d.AddLayout();
  d.graphics->OnMouseDown(15, 15, &d.left);
  d.graphics->OnMouseUp(80, 90, &d.left);  // released far away: still the knob's release
  // The begin must come before the press and the end after the release, so that any value the
  // control pushes from either handler falls inside the gesture.
  EXPECT_EQ(d.timeline, (Timeline{"begin 3", "knob down 15,15", "knob up 80,90", "end 3"}));
}

TEST(OnMouseDown, APressOnAControlWithoutParameterBeginsNoGesture) {
  Dispatch d;
  d.AddLayout();
  d.graphics->OnMouseDown(55, 55, &d.left);
  d.graphics->OnMouseUp(55, 55, &d.left);
  EXPECT_EQ(d.timeline, (Timeline{"label down 55,55", "label up 55,55"}));
}

TEST(OnMouseDown, APressThatHitsNothingCapturesNothing) {
  Dispatch d;
  // The usual layout is left out because its background covers the whole editor, and then no press
  // inside it could miss.
  d.knob = d.Add(IRECT(10, 10, 50, 50), "knob", 3);
  d.graphics->OnMouseDown(90, 90, &d.left);
  EXPECT_EQ(d.graphics->GetMouseCapture(), -1);
  // This point is on the knob, but a drag goes to the captured control only, and the press
  // captured none.
  d.graphics->OnMouseDrag(20, 20, &d.left);
  EXPECT_TRUE(d.timeline.empty());
}

TEST(OnMouseUp, AReleaseWithoutCaptureReachesTheControlButEndsNoGestureThatNeverBegan) {
  Dispatch d;
  d.AddLayout();
  // Without a capture the release is delivered by hit testing, so the knob hears of it. The end of
  // a gesture depends on an earlier begin, not on the control under the pointer having a
  // parameter.
  d.graphics->OnMouseUp(15, 15, &d.left);
  EXPECT_EQ(d.timeline, (Timeline{"knob up 15,15"}));
  EXPECT_TRUE(d.plug.EventsOf(Call::kEndInformHostOfParamChange).empty());
}

TEST(OnMouseUp, AGestureWhoseCaptureWasTakenAwayStillEndsOnTheRelease) {
  Dispatch d;
  d.AddLayout();
  d.graphics->OnMouseDown(15, 15, &d.left);
  d.graphics->ReleaseMouseCapture();  // as a back-end does before it shows a menu
  d.graphics->OnMouseUp(55, 55, &d.left);
  // The open gesture is remembered apart from the capture. With the capture gone, the release goes
  // to the label by position, yet the gesture that ends is the one for the knob's parameter 3.
  EXPECT_EQ(d.timeline, (Timeline{"begin 3", "knob down 15,15", "label up 55,55", "end 3"}));
}

TEST(OnMouseUp, AReleaseOverNothingStillEndsTheGestureThePressBegan) {
  Dispatch d;
  d.knob = d.Add(IRECT(10, 10, 50, 50), "knob", 3);
  d.graphics->OnMouseDown(15, 15, &d.left);
  d.graphics->ReleaseMouseCapture();
  // No control is at (90, 90), so none hears of the release, but the gesture must still be closed
  // or the host would see parameter 3 as held.
  d.graphics->OnMouseUp(90, 90, &d.left);
  EXPECT_EQ(d.timeline, (Timeline{"begin 3", "knob down 15,15", "end 3"}));
}

TEST(OnMouseDown, APressWhoseReleaseNeverCameEndsItsGestureBeforeTheNextBegins) {
  Dispatch d;
  d.AddLayout();
  d.Add(IRECT(70, 70, 90, 90), "other", 1);
  d.graphics->OnMouseDown(15, 15, &d.left);
  // The second press arrives while the gesture for parameter 3 is open. That one is ended before
  // parameter 1 begins, so two gestures do not overlap; the knob itself gets no release.
  d.graphics->OnMouseDown(75, 75, &d.left);
  d.graphics->OnMouseUp(75, 75, &d.left);
  EXPECT_EQ(d.timeline, (Timeline{"begin 3", "knob down 15,15", "end 3", "begin 1",
                                  "other down 75,75", "other up 75,75", "end 1"}));
}

TEST(OnMouseDblClick, AControlTakingDoubleClicksAsPressesIsCapturedWithoutAGesture) {
  Dispatch d;
  d.AddLayout();
  d.knob->SetDblAsSingleClick(true);
  // The answer is true because the double click was handled as a press: the control gets
  // OnMouseDown and the capture, but the host hears of no gesture. The position is stored as well,
  // so the drag to (16, 12) reports a movement of 1 and -3 from (15, 15).
  EXPECT_TRUE(d.graphics->OnMouseDblClick(15, 15, &d.left));
  EXPECT_EQ(d.graphics->GetMouseCapture(), 1);
  d.graphics->OnMouseDrag(16, 12, &d.left);
  d.graphics->OnMouseUp(16, 12, &d.left);
  EXPECT_EQ(d.timeline, (Timeline{"knob down 15,15", "knob drag 16,12 by 1,-3", "knob up 16,12"}));
}

TEST(OnMouseDblClick, OtherControlsGetTheDoubleClickAndNothingIsCaptured) {
  Dispatch d;
  d.AddLayout();
  d.graphics->OnMouseDown(15, 15, &d.left);
  d.graphics->OnMouseUp(15, 15, &d.left);
  EXPECT_FALSE(d.graphics->OnMouseDblClick(15, 15, &d.left));
  EXPECT_EQ(d.graphics->GetMouseCapture(), -1);
  // The release after the double click finds no capture and reaches the knob by position. No end
  // follows it, since the first click's gesture was closed by its own release.
  d.graphics->OnMouseUp(15, 15, &d.left);
  EXPECT_EQ(d.timeline, (Timeline{"begin 3", "knob down 15,15", "knob up 15,15", "end 3",
                                  "knob dblclick 15,15", "knob up 15,15"}));
}

TEST(OnMouseDblClick, ADoubleClickThatHitsNothingAnswersFalse) {
  Dispatch d;
  d.knob = d.Add(IRECT(10, 10, 50, 50), "knob", 3);
  EXPECT_FALSE(d.graphics->OnMouseDblClick(80, 80, &d.left));
  EXPECT_TRUE(d.timeline.empty());
}

// ---- The host's context menu for a parameter (the Windows road under VST3) ----

TEST(HostContextMenu, TheRoadIsTakenOnWindowsOnly) {
  Dispatch d;
  // This is the default for the platform of the build. The table of right clicks below sets the
  // flag itself, so its results do not depend on the platform.
  EXPECT_EQ(d.graphics->GetHostContextMenuOnRightClick(), VANTOREL_WINDOWS != 0);
}

struct RightClickCase {
  const char* what;
  bool road;
  EAPI api;
  bool rightButton;
  int x, y;  // the knob (parameter 3) or the label (no parameter)
  Timeline expected;
};

// The host's menu needs four things at once: the road switched on, VST3, the right button and a
// control with a parameter. The first case has them all, and each of the others takes away exactly
// one and must then behave as an ordinary press.
TEST(HostContextMenu, ARightClickOnAParametersControlUnderVST3AsksTheHostInstead) {
  const RightClickCase cases[] = {
      {"road, VST3, right click on the knob",
       true,
       kAPIVST3,
       true,
       15,
       16,
       {"host menu 3", "knob up 15,16"}},
      {"road, VST3, right click on a control without parameter",
       true,
       kAPIVST3,
       true,
       55,
       55,
       {"label down 55,55 right", "label up 55,55"}},
      {"road, VST3, left click on the knob",
       true,
       kAPIVST3,
       false,
       15,
       16,
       {"begin 3", "knob down 15,16", "knob up 15,16", "end 3"}},
      {"road, Audio Unit, right click on the knob",
       true,
       kAPIAU,
       true,
       15,
       16,
       {"begin 3", "knob down 15,16 right", "knob up 15,16", "end 3"}},
      {"no road, VST3, right click on the knob",
       false,
       kAPIVST3,
       true,
       15,
       16,
       {"begin 3", "knob down 15,16 right", "knob up 15,16", "end 3"}},
  };
  for (const RightClickCase& c : cases) {
    Dispatch d(c.api);
    d.AddLayout();
    d.graphics->SetHostContextMenuOnRightClick(c.road);
    IMouseMod mod(!c.rightButton, c.rightButton);
    d.graphics->OnMouseDown(c.x, c.y, &mod);
    // The press is replaced by the request, so the control gets no press, no capture is set and no
    // gesture begins. The release that follows is delivered by position, which is why the timeline
    // still holds the knob's release but no end.
    if (c.expected.front() == "host menu 3") {
      EXPECT_EQ(d.graphics->GetMouseCapture(), -1) << c.what;
      const auto requests = d.plug.EventsOf(Call::kPopupHostContextMenuForParam);
      ASSERT_EQ(requests.size(), 1u) << c.what;
      // The recording plug-in keeps the x coordinate in the event's value and the y coordinate in
      // contextMenuY.
      EXPECT_EQ(requests[0].value, c.x) << c.what;
      EXPECT_EQ(d.plug.contextMenuY, c.y) << c.what;
    }
    d.graphics->OnMouseUp(c.x, c.y, &mod);
    EXPECT_EQ(d.timeline, c.expected) << c.what;
  }
}

// ---- Drags and the wheel ----

TEST(OnMouseDrag, TheCapturedControlGetsTheMovementSinceTheLastEvent) {
  Dispatch d;
  d.AddLayout();
  // The press sets the point that the first movement is measured from, and each drag that moves
  // sets the next: (25, 12) is 5 and -8 away from (20, 20), and (95, 99) is 70 and 87 away from
  // (25, 12).
  d.graphics->OnMouseDown(20, 20, &d.left);
  d.graphics->OnMouseDrag(20, 20, &d.left);  // not moved: nothing
  d.graphics->OnMouseDrag(25, 12, &d.left);
  d.graphics->OnMouseDrag(25, 12, &d.left);  // not moved again
  d.graphics->OnMouseDrag(95, 99, &d.left);  // outside the knob: still the knob's drag
  EXPECT_EQ(d.timeline, (Timeline{"begin 3", "knob down 20,20", "knob drag 25,12 by 5,-8",
                                  "knob drag 95,99 by 70,87"}));
  d.timeline.clear();
  d.graphics->OnMouseUp(95, 99, &d.left);
  d.graphics->OnMouseDrag(40, 40, &d.left);  // no capture any more
  EXPECT_EQ(d.timeline, (Timeline{"knob up 95,99", "end 3"}));
}

TEST(OnMouseWheel, TheControlUnderThePointerTurnsWithoutAGesture) {
  Dispatch d;
  d.AddLayout();
  // The distance is passed on with its sign. The knob has a parameter, yet no begin or end is sent
  // around a wheel turn.
  d.graphics->OnMouseWheel(15, 15, &d.left, -2);
  d.graphics->OnMouseWheel(55, 55, &d.left, 3);
  d.graphics->OnMouseWheel(150, 15, &d.left, 1);  // nothing there
  EXPECT_EQ(d.timeline, (Timeline{"knob wheel -2", "label wheel 3"}));
}

// ---- Keys ----

TEST(OnKeyDown, AControlOverTheBackgroundTakesTheKeyItself) {
  Dispatch d;
  d.AddLayout();
  // The catcher has an empty rectangle and gets keys only as a fallback, not by position.
  d.graphics->AttachKeyCatcher(new ProbeControl(&d.plug, IRECT(), -1, &d.timeline, "catcher"));
  EXPECT_TRUE(d.graphics->OnKeyDown(15, 15, kKeySpace));
  d.knob->takesKeys = false;
  // The knob's refusal is the final answer; the catcher is chosen by where the pointer is, not by
  // whether a control declined the key.
  EXPECT_FALSE(d.graphics->OnKeyDown(15, 15, kKeyUpArrow));  // not passed on to the catcher
  EXPECT_EQ(d.timeline, (Timeline{"knob key 0", "knob key 1"}));
}

TEST(OnKeyDown, OverTheBackgroundOrNothingTheKeyCatcherGetsTheKey) {
  Dispatch d;
  d.AddLayout();
  EXPECT_FALSE(d.graphics->OnKeyDown(5, 5, kKeyAlphaA));  // no catcher yet
  auto* catcher = new ProbeControl(&d.plug, IRECT(), -1, &d.timeline, "catcher");
  d.graphics->AttachKeyCatcher(catcher);
  EXPECT_TRUE(d.graphics->OnKeyDown(5, 5, kKeyAlphaZ));
  // Digits are numbered from 5, so this is 5 + 9 = 14. The pointer is outside all controls, which
  // counts the same as being over the background.
  EXPECT_TRUE(d.graphics->OnKeyDown(-10, -10, kKeyDigit0 + 9));
  catcher->takesKeys = false;
  EXPECT_FALSE(d.graphics->OnKeyDown(5, 5, kKeyRightArrow));
  EXPECT_EQ(d.timeline, (Timeline{"catcher key 40", "catcher key 14", "catcher key 4"}));
}

TEST(KeyNumberForCharacter, SpaceDigitsAndLettersOfEitherCaseHaveKeyNumbers) {
  // Digits take 5 to 14 and letters 15 to 40, so 'M', twelve after 'A', is 27. The characters next
  // to each range in ASCII ('/' and ':', '@' and '[', '`' and '{') catch a bound that is off by
  // one. An int holds 0xE9 as 233, where a signed char would make it negative.
  const struct {
    int character;
    int expected;
  } cases[] = {{' ', 0},  {'0', 5},  {'9', 14},  {'A', 15}, {'a', 15}, {'M', 27},
               {'z', 40}, {'Z', 40}, {'/', -1},  {':', -1}, {'@', -1}, {'[', -1},
               {'`', -1}, {'{', -1}, {'\n', -1}, {0xE9, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeyNumberForCharacter(c.character), c.expected) << c.character;
  }
}

// ---- Mouse-over, idle and the automation helpers ----

TEST(OnMouseOver, WithMouseOverHandlingOffNothingHappens) {
  Dispatch d;
  d.AddLayout();
  EXPECT_FALSE(d.graphics->OnMouseOver(15, 15, &d.left));
  EXPECT_TRUE(d.timeline.empty());
}

TEST(OnMouseOver, TheControlUnderThePointerHearsOfItAndThePreviousOneOfLeaving) {
  Dispatch d;
  d.AddLayout();
  d.graphics->HandleMouseOver(true);
  EXPECT_TRUE(d.graphics->OnMouseOver(15, 15, nullptr));
  EXPECT_TRUE(d.graphics->OnMouseOver(16, 15, nullptr));  // same control: no leaving
  EXPECT_TRUE(d.graphics->OnMouseOver(55, 55, nullptr));
  // Moving over nothing does not count as leaving, so the label hears that it was left only when
  // the background takes over. The new control is told first and the previous one second.
  EXPECT_TRUE(d.graphics->OnMouseOver(150, 150, nullptr));  // nothing there: nothing changes
  EXPECT_TRUE(d.graphics->OnMouseOver(5, 5, nullptr));
  EXPECT_EQ(d.timeline, (Timeline{"knob over 15,15", "knob over 16,15", "label over 55,55",
                                  "knob out", "background over 5,5", "label out"}));
}

TEST(OnMouseOver, AGrayedControlAskingForItStillGetsMouseOver) {
  Dispatch d;
  d.AddLayout();
  d.graphics->HandleMouseOver(true);
  d.label->GrayOut(true);
  // While the grayed label has not asked for mouse-over, the background beneath it is the control
  // found. One pixel further on, with the flag set, the label takes over and the background is
  // left.
  d.graphics->OnMouseOver(55, 55, nullptr);
  d.label->SetMOWhenGrayed(true);
  d.graphics->OnMouseOver(56, 55, nullptr);
  EXPECT_EQ(d.timeline, (Timeline{"background over 55,55", "label over 56,55", "background out"}));
}

TEST(OnMouseOut, EveryControlHearsOfItAndNoControlIsUnderThePointerAfterwards) {
  Dispatch d;
  d.AddLayout();
  d.graphics->HandleMouseOver(true);
  d.graphics->OnMouseOver(15, 15, nullptr);
  // All three controls are told, including the two the pointer was not over. The remembered
  // control is cleared too, or the next move onto the label would send the knob a second leave.
  d.graphics->OnMouseOut();
  d.graphics->OnMouseOver(55, 55, nullptr);  // the knob is not told again that it was left
  EXPECT_EQ(d.timeline, (Timeline{"knob over 15,15", "background out", "knob out", "label out",
                                  "label over 55,55"}));
}

TEST(OnGUIIdle, EveryControlIdlesInAttachOrder) {
  Dispatch d;
  d.AddLayout();
  d.graphics->OnGUIIdle();
  EXPECT_EQ(d.timeline, (Timeline{"background idle", "knob idle", "label idle"}));
}

TEST(AutomationHelpers, TheParameterUnderThePointerIsRememberedUntilAskedFor) {
  Dispatch d;
  d.AddLayout();
  EXPECT_EQ(d.graphics->GetLastClickedParamForPTAutomation(), -1);
  EXPECT_EQ(d.graphics->GetParamIdxForPTAutomation(15, 15), 3);
  // Asking also clears the remembered parameter, so the same question right afterwards gives -1.
  EXPECT_EQ(d.graphics->GetLastClickedParamForPTAutomation(), 3);
  EXPECT_EQ(d.graphics->GetLastClickedParamForPTAutomation(), -1);
  EXPECT_EQ(d.graphics->GetParamIdxForPTAutomation(5, 5), -1);      // the background
  EXPECT_EQ(d.graphics->GetParamIdxForPTAutomation(55, 55), -1);    // no parameter
  EXPECT_EQ(d.graphics->GetParamIdxForPTAutomation(150, 150), -1);  // nothing
  d.graphics->OnMouseDown(15, 15, &d.left);
  // The capture outranks the position here too: (5, 5) is on the background, which has no
  // parameter, but the pressed knob answers with 3.
  EXPECT_EQ(d.graphics->GetParamIdxForPTAutomation(5, 5), 3);  // the captured knob
}

}  // namespace

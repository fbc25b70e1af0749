// The VST3 front-end's editor view and the host operations that go through it: creating views
// and the references they hold, attaching and removing (also without a window), sizes, the
// frame's resize requests, gestures to the component handler, latency and the host's context
// menu with the instance mutex released.
#include "IPlugVST3View.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "IGraphicsHeadless.h"
#include "MutexProbe.h"
#include "NChanDelayLine.h"
#include "RecordingVST3Plug.h"
#include "VST3HostObjects.h"
#include "VST3TestHost.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_host::AudioBlock;
using vst3_host::ContextMenu;
using vst3_host::PlugFrame;
using vst3_host::RecordingComponentHandler;
using vst3_host::Ref;
using Call = RecordingVST3Plug::Call;

// A headless editor whose window never opens, as a back-end that cannot make one.
class WindowlessGraphics : public IGraphicsHeadless {
 public:
  explicit WindowlessGraphics(IPlugBase* plug) : IGraphicsHeadless(plug, 30, 20, 25, "") {}
  // The null result is what makes attached refuse. Overriding this one overload would hide the
  // base's others, which the using declaration below brings back.
  void* OpenWindow(void*) override { return nullptr; }
  using IGraphicsHeadless::OpenWindow;
};

// The caller owns the one reference the new plug-in starts with: it puts the pointer in a Ref or
// calls release itself.
RecordingVST3Plug* MakePlug(bool withEditor) {
  RecordingVST3Plug::Config config;
  config.withEditor = withEditor;
  return new RecordingVST3Plug(config);
}

int Count(const Ref<RecordingVST3Plug>& plug, Call call) {
  return static_cast<int>(plug->EventsOf(call).size());
}

TEST(IPlugVST3View, CreateViewForEditorOnly) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  // The name has to match exactly: a different case, a trailing space or a missing letter gets no
  // view.
  for (const char* name : {"Editor", "editor ", "edito", "", "view"}) {
    EXPECT_EQ(plug->createView(name), nullptr) << name;
  }
  EXPECT_EQ(plug->createView(nullptr), nullptr);
  EXPECT_EQ(plug->GetOpenViewCount(), 0);
  // The refused calls left no reference behind; the one counted here is the test's own.
  EXPECT_EQ(plug->RefCount(), 1u);
}

TEST(IPlugVST3View, EachViewHoldsThePlugIn) {
  // The count is shared by all plug-ins in the process, so the test compares with its value at the
  // start.
  const int destroyedBefore = RecordingVST3Plug::destroyedCount;
  RecordingVST3Plug* plug = MakePlug(true);
  IPlugView* first = plug->createView("editor");
  IPlugView* second = plug->createView("editor");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(plug->GetOpenViewCount(), 2);
  // One reference from MakePlug and one for each of the two views.
  EXPECT_EQ(plug->RefCount(), 3u);
  // The host lets go of the plug-in first: the views keep it alive.
  EXPECT_EQ(plug->release(), 2u);
  EXPECT_EQ(RecordingVST3Plug::destroyedCount, destroyedBefore);
  // The 0 is the view's own count. Its end also gives up a reference to the plug-in, which second
  // still keeps alive for the next line; once second is released, plug must not be used again.
  EXPECT_EQ(first->release(), 0u);
  EXPECT_EQ(plug->GetOpenViewCount(), 1);
  EXPECT_EQ(second->release(), 0u);
  EXPECT_EQ(RecordingVST3Plug::destroyedCount, destroyedBefore + 1);
}

TEST(IPlugVST3View, LastViewGoneLeavesNothingToResizeOrAsk) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  RecordingComponentHandler handler;
  ContextMenu menu;
  handler.menu = &menu;
  plug->setComponentHandler(&handler);
  PlugFrame frame;
  IPlugView* view = plug->createView("editor");
  view->setFrame(&frame);
  // While the view lives, both requests reach the host through it.
  plug->ResizeGraphics(10, 10);
  plug->PopupHostContextMenuForParam(0, 1, 1);
  EXPECT_EQ(frame.requests.size(), 1u);
  EXPECT_EQ(menu.popups.size(), 1u);
  // Emptied so that the checks after the release see only what comes later. The menu's popups are
  // not cleared, which is why their count is still 1 at the end.
  frame.requests.clear();
  handler.ClearCalls();
  // The view goes with the frame it still holds.
  view->release();
  EXPECT_EQ(frame.References(), 0);
  EXPECT_EQ(plug->GetOpenViewCount(), 0);
  plug->ResizeGraphics(10, 10);
  plug->PopupHostContextMenuForParam(0, 1, 1);
  EXPECT_TRUE(frame.requests.empty());
  EXPECT_TRUE(handler.Calls().empty());
  EXPECT_EQ(menu.popups.size(), 1u);
  // The handler is declared after plug and so destroyed before it; the plug-in has to let go of it
  // here, while it still exists. The other tests with a handler do the same.
  plug->setComponentHandler(nullptr);
}

TEST(IPlugVST3View, AttachOpensTheEditorAndRemoveClosesIt) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  Ref<IPlugView> view(plug->createView("editor"));
  auto* graphics = static_cast<IGraphicsHeadless*>(plug->GetGraphics());
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultOk);
  // Type names are compared with their case, so "hwnd" is refused although kPlatformTypeHWND is
  // accepted.
  for (FIDString other : {kPlatformTypeNSView, kPlatformTypeHIView, "hwnd", ""})
    EXPECT_EQ(view->isPlatformTypeSupported(other), kResultFalse) << other;
  EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, kPlatformTypeNSView), kResultFalse);
  EXPECT_EQ(graphics->GetWindow(), nullptr);

  // Only the address matters: it serves as a parent window that is not null.
  int parent = 0;
  for (int round = 0; round < 2; ++round) {  // each attach opens a new window
    EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultOk);
    EXPECT_NE(graphics->GetWindow(), nullptr);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(graphics->GetWindow(), nullptr);
  }
  // This third removal succeeds without a callback, so the count of kOnGUIClose below stays at 2,
  // one for each round.
  EXPECT_EQ(view->removed(), kResultOk);  // nothing open: nothing to close
  EXPECT_EQ(Count(plug, Call::kOnGUIOpen), 2);
  EXPECT_EQ(Count(plug, Call::kOnGUIClose), 2);

  // Filled with other numbers first, so that a field getSize failed to write would show.
  ViewRect size = {1, 2, 3, 4};
  EXPECT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.left, 0);
  EXPECT_EQ(size.top, 0);
  EXPECT_EQ(size.right, 100);
  EXPECT_EQ(size.bottom, 80);
  for (auto answer : {view->onWheel(1.f), view->onKeyDown(u'a', 0, 0), view->onKeyUp(u'a', 0, 0),
                      view->onFocus(true), view->canResize(), view->checkSizeConstraint(&size)}) {
    EXPECT_EQ(answer, kResultFalse);
  }
}

TEST(IPlugVST3View, AttachFailsWhenNoWindowOpens) {
  Ref<RecordingVST3Plug> plug(MakePlug(false));
  // The plug-in was made without an editor, so the one that cannot open a window is the one its
  // view uses.
  plug->AttachGraphics(new WindowlessGraphics(plug.get()));
  Ref<IPlugView> view(plug->createView("editor"));
  int parent = 0;
  EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->removed(), kResultOk);
  // The callbacks come in pairs: an attach that failed reports no opening, and the removal after
  // it no closing.
  EXPECT_EQ(Count(plug, Call::kOnGUIOpen), 0);
  EXPECT_EQ(Count(plug, Call::kOnGUIClose), 0);
}

// A careless host lets go of an attached view without removing it first.
TEST(IPlugVST3View, AViewReleasedWhileAttachedClosesItsWindowAndTheNextViewOpens) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  auto* graphics = static_cast<IGraphicsHeadless*>(plug->GetGraphics());
  int parent = 0;
  IPlugView* careless = plug->createView("editor");
  ASSERT_EQ(careless->attached(&parent, kPlatformTypeHWND), kResultOk);
  IPlugView* refused = plug->createView("editor");
  // The editor has one window, and careless already holds it, so a second view cannot attach in
  // the meantime.
  ASSERT_EQ(refused->attached(&parent, kPlatformTypeHWND), kResultFalse);
  // A view that opened nothing closes nothing when it goes.
  EXPECT_EQ(refused->release(), 0u);
  EXPECT_NE(graphics->GetWindow(), nullptr);
  EXPECT_EQ(Count(plug, Call::kOnGUIClose), 0);

  // Releasing the attached view does what removed would have done: the window closes and the
  // plug-in hears of it once. If the window stayed open, the next view would be refused as the
  // second one was.
  EXPECT_EQ(careless->release(), 0u);
  EXPECT_EQ(graphics->GetWindow(), nullptr);
  EXPECT_EQ(Count(plug, Call::kOnGUIClose), 1);
  Ref<IPlugView> next(plug->createView("editor"));
  EXPECT_EQ(next->attached(&parent, kPlatformTypeHWND), kResultOk);
  EXPECT_NE(graphics->GetWindow(), nullptr);
  EXPECT_EQ(next->removed(), kResultOk);
  EXPECT_EQ(Count(plug, Call::kOnGUIOpen), 2);
  EXPECT_EQ(Count(plug, Call::kOnGUIClose), 2);
}

TEST(IPlugVST3View, WithoutAnEditorEveryCallRefuses) {
  Ref<RecordingVST3Plug> plug(MakePlug(false));
  Ref<IPlugView> view(plug->createView("editor"));
  // A plug-in without an editor still hands out a view; it is the view's calls that refuse.
  ASSERT_TRUE(view);
  int parent = 0;
  ViewRect size = {};
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->getSize(&size), kResultFalse);
  // Removing and resizing answer kResultOk even here, as there is nothing for them to do, and no
  // callback reaches the plug-in.
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(view->onSize(&size), kResultOk);
  EXPECT_TRUE(plug->Events().empty());
}

TEST(IPlugVST3View, ResizeGoesThroughTheFrameAndTheNextOnSizeAnswersIt) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  Ref<IPlugView> view(plug->createView("editor"));
  ViewRect hostSize = {0, 0, 640, 480};
  EXPECT_EQ(view->onSize(&hostSize), kResultOk);  // not asked for: no resize callback
  EXPECT_EQ(view->onSize(nullptr), kResultOk);
  EXPECT_EQ(Count(plug, Call::kOnWindowResize), 0);
  // A request made without a frame is dropped and not kept for later: the onSize that follows is
  // not taken as its answer.
  plug->ResizeGraphics(300, 200);  // no frame yet: nothing happens
  EXPECT_EQ(view->onSize(&hostSize), kResultOk);
  EXPECT_EQ(Count(plug, Call::kOnWindowResize), 0);

  PlugFrame frame;
  ASSERT_EQ(view->setFrame(&frame), kResultOk);
  plug->ResizeGraphics(300, 200);
  ASSERT_EQ(frame.requests.size(), 1u);
  EXPECT_EQ(frame.requests[0].view, view.get());
  EXPECT_EQ(frame.requests[0].rect.right, 300);
  EXPECT_EQ(frame.requests[0].rect.bottom, 200);
  EXPECT_EQ(frame.requests[0].rect.left, 0);
  ViewRect answer = {0, 0, 300, 200};
  view->onSize(&answer);
  view->onSize(&answer);
  // Two onSize calls but one callback: the first answers the pending request, and the second finds
  // none.
  EXPECT_EQ(Count(plug, Call::kOnWindowResize), 1);
  // The frame is declared after view and so destroyed first; the view has to give it up before
  // that.
  view->setFrame(nullptr);
}

// The host shows the view that holds the editor's window; another one, made first, was refused.
TEST(IPlugVST3View, ResizeAndContextMenuGoToTheViewWithTheWindow) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  RecordingComponentHandler handler;
  ContextMenu menu;
  handler.menu = &menu;
  plug->setComponentHandler(&handler);
  PlugFrame refusedFrame, shownFrame;
  // Made first but attached last, so choosing a view by the order of creation would pick the wrong
  // one.
  Ref<IPlugView> refused(plug->createView("editor"));
  Ref<IPlugView> shown(plug->createView("editor"));
  refused->setFrame(&refusedFrame);
  shown->setFrame(&shownFrame);
  int parent = 0;
  ASSERT_EQ(shown->attached(&parent, kPlatformTypeHWND), kResultOk);
  ASSERT_EQ(refused->attached(&parent, kPlatformTypeHWND), kResultFalse);

  plug->ResizeGraphics(300, 200);
  EXPECT_TRUE(refusedFrame.requests.empty());
  ASSERT_EQ(shownFrame.requests.size(), 1u);
  EXPECT_EQ(shownFrame.requests[0].view, shown.get());
  ViewRect answer = {0, 0, 300, 200};
  // The size from the view without the window leaves the request pending, so the same size from
  // shown can still answer it.
  refused->onSize(&answer);
  EXPECT_EQ(Count(plug, Call::kOnWindowResize), 0);
  shown->onSize(&answer);
  EXPECT_EQ(Count(plug, Call::kOnWindowResize), 1);

  plug->PopupHostContextMenuForParam(0, 5, 5);
  EXPECT_EQ(handler.menuView, shown.get());
  EXPECT_EQ(menu.popups.size(), 1u);

  EXPECT_EQ(shown->removed(), kResultOk);
  refused->setFrame(nullptr);
  shown->setFrame(nullptr);
  plug->setComponentHandler(nullptr);
}

TEST(IPlugVST3HostCalls, KnobDragReachesTheHandlerAsBeginPerformEnd) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  RecordingComponentHandler handler;
  ASSERT_EQ(plug->setComponentHandler(&handler), kResultOk);
  IGraphics* graphics = plug->GetGraphics();
  IMouseMod left(true, false);
  // The point lies on the knob of parameter 0. The y coordinate grows downwards, so going from 30
  // to 20 drags up and raises the value.
  graphics->OnMouseDown(30, 30, &left);
  graphics->OnMouseDrag(30, 25, &left);
  graphics->OnMouseDrag(30, 20, &left);
  graphics->OnMouseUp(30, 20, &left);
  const auto& calls = handler.Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front().what, "begin");
  EXPECT_EQ(calls.back().what, "end");
  // Checks what lies between the first and the last call. The number of performs is left open; the
  // size check above ensures that there is at least one.
  for (size_t i = 1; i + 1 < calls.size(); ++i) {
    EXPECT_EQ(calls[i].what, "perform") << i;
    EXPECT_EQ(calls[i].id, 0u);
  }
  EXPECT_GT(calls[calls.size() - 2].value, 0.0);  // dragged up from the knob's start at 0
  // The last perform, just before the end, tells the host the value the parameter really has. With
  // three calls it is the one at index 1.
  EXPECT_DOUBLE_EQ(calls[calls.size() - 2].value, plug->GetParamAt(0)->GetNormalized());
  plug->setComponentHandler(nullptr);
  EXPECT_EQ(handler.References(), 0);
}

TEST(IPlugVST3HostCalls, LatencyStoredAndToldToTheHandler) {
  RecordingVST3Plug::Config effect;
  effect.isInstrument = false;
  Ref<RecordingVST3Plug> plug(new RecordingVST3Plug(effect));
  plug->SetLatency(12);  // no handler: stored only
  EXPECT_EQ(plug->getLatencySamples(), 12u);
  // The latency reported to the host and the delay line's length are set together, so both read
  // 12.
  EXPECT_EQ(plug->DelayLine()->GetDelayFrames(), 12u);
  RecordingComponentHandler handler;
  plug->setComponentHandler(&handler);
  plug->SetLatency(3);
  // One call for two changes of latency, since the first was made before there was a handler.
  ASSERT_EQ(handler.Calls().size(), 1u);
  EXPECT_EQ(handler.Calls()[0].what, "restart");
  EXPECT_EQ(handler.Calls()[0].value, static_cast<double>(kLatencyChanged));
  plug->setComponentHandler(nullptr);
}

// A right click on a knob asks the host for its menu; while the menu is open the audio thread
// still gets through process.
TEST(IPlugVST3HostCalls, ContextMenuOpensWithTheMutexReleased) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  // Brings the plug-in to the point where process writes sound: initialised, its output active,
  // and set up for 32-bit samples in blocks of up to 64 frames. The block of 32 used below fits
  // within that.
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  plug->activateBus(kAudio, kOutput, 0, true);
  ProcessSetup setup = {kRealtime, kSample32, 64, 48000.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
  RecordingComponentHandler handler;
  ContextMenu menu;
  handler.menu = &menu;
  plug->setComponentHandler(&handler);
  Ref<IPlugView> view(plug->createView("editor"));

  bool processed = false;
  bool takenWhileOpen = false;
  // Runs while the menu is open, on the thread that asked for it. The join inside keeps the menu
  // open until the audio thread is done, so process really runs during the popup.
  menu.whilePopup = [&] {
    takenWhileOpen = TakenByAnotherThread(*plug->GetInstanceMutex());
    if (!takenWhileOpen) return;  // the audio thread would wait for the menu: a failure, not a hang
    std::thread audio([&] {
      AudioBlock block(kSample32, 32);
      // A good result alone would not show that process did its work, so the output must also have
      // been written to.
      processed = plug->process(block.data) == kResultOk && !block.AllUntouched(0);
    });
    audio.join();
  };
  auto* graphics = static_cast<IGraphicsHeadless*>(plug->GetGraphics());
  graphics->SetHostContextMenuOnRightClick(true);
  IMouseMod right(false, true);
  {
    // The window back-end holds the mutex around its mouse calls.
    WDL_MutexLock lock(plug->GetInstanceMutex());
    // A second level of locking: giving up just one would leave the mutex held and the audio
    // thread waiting.
    WDL_MutexLock deeper(plug->GetInstanceMutex());
    graphics->OnMouseDown(30, 30, &right);
    // Asked inside the scope of both locks, so the mutex must be held again by the time
    // OnMouseDown returns.
    EXPECT_FALSE(TakenByAnotherThread(*plug->GetInstanceMutex()));  // taken back on return
  }
  EXPECT_TRUE(takenWhileOpen);
  EXPECT_TRUE(processed);
  ASSERT_EQ(menu.popups.size(), 1u);
  EXPECT_EQ(menu.popups[0], std::make_pair(30, 30));
  ASSERT_EQ(handler.Calls().size(), 1u);
  EXPECT_EQ(handler.Calls()[0].what, "menu");
  EXPECT_EQ(handler.Calls()[0].id, 0u);
  EXPECT_EQ(handler.menuView, view.get());
  EXPECT_EQ(menu.References(), 0);  // released after the popup
  plug->setComponentHandler(nullptr);
  EXPECT_EQ(handler.References(), 0);
  plug->terminate();
}

TEST(IPlugVST3HostCalls, NoContextMenuWithoutTheHandlersMenuInterface) {
  Ref<RecordingVST3Plug> plug(MakePlug(true));
  Ref<IPlugView> view(plug->createView("editor"));
  // Outlives the handlers, which are made anew in each round, so its popups have to be cleared
  // between rounds.
  ContextMenu menu;
  for (bool offersMenus : {true, false}) {
    SCOPED_TRACE(offersMenus ? "the handler offers menus" : "the handler offers none");
    RecordingComponentHandler handler;  // without a menu IComponentHandler3 is refused
    handler.menu = offersMenus ? &menu : nullptr;
    plug->setComponentHandler(&handler);
    menu.popups.clear();
    plug->PopupHostContextMenuForParam(0, 5, 5);
    // Asked either way; only a handler that has the interface is asked for a menu.
    EXPECT_EQ(handler.menuInterfaceRequests, 1);
    EXPECT_EQ(handler.Calls().size(), offersMenus ? 1u : 0u);
    EXPECT_EQ(menu.popups.size(), offersMenus ? 1u : 0u);
    // This round's handler ends with the loop body, so the plug-in has to drop it first; the count
    // of 0 confirms that it did.
    plug->setComponentHandler(nullptr);
    EXPECT_EQ(handler.References(), 0);
  }
  EXPECT_EQ(menu.References(), 0);
}

}  // namespace

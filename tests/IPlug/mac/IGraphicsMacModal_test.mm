// While a menu, panel or alert waits for the user, the instance mutex is free: a render call
// from the host's audio thread completes meanwhile, whatever depth the main thread held.
#import "CocoaEditorFixture.h"

#include <MacStandIn/MacStandIn.h>

#include <chrono>
#include <future>
#include <thread>

#include "AUPlugFixture.h"
#include "IPopupMenu.h"

using cocoa_testing::ModalAnswers;

namespace {

class ModalMutexTest : public au_plug_test::AUPlugTest {
 public:
  void SetUp() override {
    AUPlugTest::SetUp();
    graphics = new IGraphicsMac(plug, 100, 80, 25);
    plug->AttachGraphics(graphics);
    window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, 100, 80)
                                         styleMask:NSBorderlessWindowMask
                                           backing:NSBackingStoreBuffered
                                             defer:NO];
    [window setReleasedWhenClosed:NO];
    [[window contentView] addSubview:static_cast<NSView*>(graphics->OpenWindow(nullptr))];
  }
  void TearDown() override {
    graphics->CloseWindow();
    [window close];
    [window release];
    MacStandIn_SetAlertHook(nullptr, nullptr);
    AUPlugTest::TearDown();
    [pool release];
  }
  // Renders one block on another thread; true when it finished within two seconds. The render
  // thread is joined before the test ends.
  bool RenderCompletesMeanwhile() {
    depthWhileOpen.push_back(plug->GetInstanceMutex()->HeldDepth());
    auto done = std::make_shared<std::promise<OSStatus>>();
    std::future<OSStatus> status = done->get_future();
    // A capture list of its own: "[this, done]" reads as a message to Objective-C++.
    renders.emplace_back([=] { done->set_value(au_host::RenderBlock(Unit(), 0, 64, &buffers)); });
    const bool completed = status.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    completedWhileOpen.push_back(completed && status.get() == noErr);
    return completed;
  }
  void JoinRenders() {
    for (auto& t : renders) t.join();
    renders.clear();
  }

  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  IGraphicsMac* graphics = nullptr;  // owned by plug
  NSWindow* window = nil;
  au_host::AURenderBuffers buffers{2, 1024};
  std::vector<std::thread> renders;
  std::vector<int> depthWhileOpen;
  std::vector<bool> completedWhileOpen;
};

TEST_F(ModalMutexTest, MenusPanelsAndAlertsFreeTheMutexAndRestoreTheCallersDepth) {
  ModalAnswers answers;
  answers.onMenu = [this](NSMenu*, NSView*) { RenderCompletesMeanwhile(); };
  answers.onPanel = [this](NSSavePanel*, NSString*, NSString*, NSArray*) -> NSString* {
    RenderCompletesMeanwhile();
    return nil;
  };
  answers.Install();
  MacStandIn_SetAlertHook(
      [](void* test) { static_cast<ModalMutexTest*>(test)->RenderCompletesMeanwhile(); }, this);

  WDL_Mutex* mutex = plug->GetInstanceMutex();
  for (int depth = 1; depth <= 3; ++depth) {
    for (int i = 0; i < depth; ++i) mutex->Lock();
    IPopupMenu menu;
    menu.AddItem("one");
    IRECT area(0, 0, 10, 10);
    graphics->CreateIPopupMenu(&menu, &area);
    EXPECT_EQ(mutex->HeldDepth(), depth);
    WDL_String file, folder("/tmp/");
    char extensions[] = "vantorelpreset";
    graphics->PromptForFile(&file, kFileSave, &folder, extensions);
    EXPECT_EQ(mutex->HeldDepth(), depth);
    graphics->PromptForFile(&file, kFileOpen, &folder, extensions);
    EXPECT_EQ(mutex->HeldDepth(), depth);
    graphics->ShowMessageBox("text", "caption", 0);
    EXPECT_EQ(mutex->HeldDepth(), depth);
    for (int i = 0; i < depth; ++i) mutex->Unlock();
    JoinRenders();
  }
  EXPECT_EQ(depthWhileOpen, std::vector<int>(12, 0));
  EXPECT_EQ(completedWhileOpen, std::vector<bool>(12, true));
  EXPECT_EQ(plug->EventsOf(RecordingAUPlug::Call::kProcess).size(), 12u);
}

}  // namespace

// The file selector: its states through a use of the headless back-end's scripted dialog, the
// toggled value, the path, and what the dialog is handed.
#include "IFileSelectorControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditorFixture.h"

namespace {

using editor_testing::Editor;
using editor_testing::MakeWhereBitmap;
using editor_testing::Where;
using Call = RecordingPlug::Call;

// An open editor with a save selector on parameter 1 at (10, 10, 14, 13), whose pressed image
// is a 6 x 5 bitmap.
struct Selector : Editor {
  Selector() : Editor(30, 30), pixels(MakeWhereBitmap(6, 5)) {
    IBitmap bitmap(pixels.get(), 6, 5);
    graphics->OpenWindow(nullptr);
    char folder[] = "/presets/";
    char extensions[] = "vantorelpreset txt";
    selector = new IFileSelectorControl(&plug, IRECT(10, 10, 14, 13), 1, &bitmap, kFileSave, folder,
                                        extensions);
    graphics->AttachControl(selector);
  }
  // One use of the selector from its mouse-down, as the back-end delivers it.
  void Use(IMouseMod mod = IMouseMod(true, false)) {
    WDL_MutexLock lock(plug.GetInstanceMutex());
    graphics->OnMouseDown(11, 11, &mod);
    graphics->OnMouseUp(11, 11, &mod);
  }
  std::string LastFile() const {
    WDL_String path;
    selector->GetLastSelectedFileForPlug(&path);
    return path.Get();
  }

  std::unique_ptr<LICE_MemBitmap> pixels;
  IFileSelectorControl* selector;
};

TEST(IFileSelectorControl, StartsIdleWithNoFile) {
  Selector s;
  EXPECT_EQ(s.selector->GetState(), IFileSelectorControl::kFSNone);
  EXPECT_EQ(s.selector->GetFileAction(), kFileSave);
  EXPECT_STREQ(s.selector->GetFolder(), "/presets/");
  EXPECT_STREQ(s.selector->GetExtensions(), "vantorelpreset txt");
  EXPECT_EQ(s.LastFile(), "");
  IBitmap none;
  IFileSelectorControl bare(&s.plug, IRECT(), -1, &none, kFileOpen, nullptr, nullptr);
  EXPECT_STREQ(bare.GetFolder(), "");
  EXPECT_STREQ(bare.GetExtensions(), "");
}

TEST(IFileSelectorControl, AChoiceIsRememberedWithItsFolderAndPushedAsAToggle) {
  Selector s;
  s.graphics->QueueFileAnswer("/chosen/Warm.vantorelpreset");
  s.Use();
  ASSERT_EQ(s.graphics->FilePrompts().size(), 1u);
  EXPECT_EQ(s.graphics->FilePrompts()[0].action, kFileSave);
  EXPECT_EQ(s.graphics->FilePrompts()[0].folder, "/presets/");
  EXPECT_EQ(s.graphics->FilePrompts()[0].extensions, "vantorelpreset txt");
  EXPECT_EQ(s.LastFile(), "/chosen/Warm.vantorelpreset");
  EXPECT_STREQ(s.selector->GetFolder(), "/chosen/");
  EXPECT_DOUBLE_EQ(s.selector->GetValue(), 1.0);
  EXPECT_EQ(s.selector->GetState(), IFileSelectorControl::kFSDone);
  EXPECT_TRUE(s.selector->IsDirty());

  s.graphics->QueueFileAnswer("/chosen/Cold.vantorelpreset");
  s.Use();
  EXPECT_EQ(s.graphics->FilePrompts()[1].folder, "/chosen/");  // starts where the last ended
  EXPECT_EQ(s.LastFile(), "/chosen/Cold.vantorelpreset");
  EXPECT_DOUBLE_EQ(s.selector->GetValue(), 0.0);
}

TEST(IFileSelectorControl, ACancelStillTogglesAndPushesWithAnEmptyPath) {
  Selector s;
  s.selector->SetLastSelectedFileFromPlug("/before.vantorelpreset");
  std::string fileSeenByPlug = "unset";
  s.plug.onParamChange = [&](int) { fileSeenByPlug = s.LastFile(); };
  s.Use();  // nothing queued: the dialog is cancelled
  EXPECT_EQ(fileSeenByPlug, "");
  EXPECT_DOUBLE_EQ(s.selector->GetValue(), 1.0);
  s.Use();
  EXPECT_DOUBLE_EQ(s.selector->GetValue(), 0.0);
  std::vector<double> pushed;
  for (const auto& event : s.plug.EventsOf(Call::kInformHostOfParamChange))
    pushed.push_back(event.value);
  EXPECT_EQ(pushed, (std::vector<double>{1.0, 0.0}));
}

TEST(IFileSelectorControl, APartValueWrapsToZero) {
  Selector s;
  s.selector->SetValue(0.5);
  s.Use();
  EXPECT_DOUBLE_EQ(s.selector->GetValue(), 0.0);
}

TEST(IFileSelectorControl, IsSelectingWhileTheDialogIsOpenAndDrawsItsPressedImageThen) {
  Selector s;
  s.SettleAll();
  IFileSelectorControl::EFileSelectorState during = IFileSelectorControl::kFSNone;
  bool dirtyDuring = false;
  s.graphics->whileModal = [&] {
    during = s.selector->GetState();
    dirtyDuring = s.selector->IsDirty();
    s.graphics->Tick();  // the redraw timer keeps running while the dialog is open
  };
  s.Use();
  EXPECT_EQ(during, IFileSelectorControl::kFSSelecting);
  EXPECT_TRUE(dirtyDuring);
  // The top-left 4 x 3 pixels of the bitmap fill the selector's rectangle, and no more.
  EXPECT_EQ(s.Pixel(10, 10), Where(0, 0));
  EXPECT_EQ(s.Pixel(13, 12), Where(3, 2));
  EXPECT_EQ(s.Pixel(14, 10), LICE_RGBA(0, 0, 0, 0));
  EXPECT_EQ(s.Pixel(10, 13), LICE_RGBA(0, 0, 0, 0));
}

TEST(IFileSelectorControl, IsDirtyOnceMoreAfterADialogThenIdle) {
  Selector s;
  s.SettleAll();
  s.Use();
  EXPECT_TRUE(s.graphics->Tick());   // the pushed value
  EXPECT_TRUE(s.graphics->Tick());   // the pass after the dialog
  EXPECT_FALSE(s.graphics->Tick());  // nothing more
  EXPECT_EQ(s.selector->GetState(), IFileSelectorControl::kFSNone);

  s.Use();
  s.selector->SetClean();
  EXPECT_EQ(s.selector->GetState(), IFileSelectorControl::kFSDone);
  EXPECT_TRUE(s.selector->IsDirty());
  EXPECT_EQ(s.selector->GetState(), IFileSelectorControl::kFSNone);
  EXPECT_FALSE(s.selector->IsDirty());
}

TEST(IFileSelectorControl, TheChangeFollowingTheDialogRunsUnderTheInstanceMutexInsideAGesture) {
  Selector s;
  s.plug.ClearEvents();
  s.plug.checkMutex = true;
  s.graphics->QueueFileAnswer("/a.vantorelpreset");
  s.Use();
  std::vector<Call> calls;
  for (const auto& event : s.plug.Events()) {
    calls.push_back(event.call);
    EXPECT_TRUE(event.mutexHeld);
  }
  EXPECT_EQ(calls,
            (std::vector<Call>{Call::kBeginInformHostOfParamChange, Call::kInformHostOfParamChange,
                               Call::kOnParamChange, Call::kEndInformHostOfParamChange}));
  EXPECT_TRUE(s.plug.EventsOf(Call::kOnParamChange)[0].paramChangeFromGUI);
}

TEST(IFileSelectorControl, AnyButtonUsesIt) {
  Selector s;
  s.Use(IMouseMod(false, true));
  EXPECT_EQ(s.graphics->FilePrompts().size(), 1u);
}

// The second press of a double click is a use of its own: the dialog opens again, and what it
// answers (here a cancel) is the path the plug-in finds, never the last one.
TEST(IFileSelectorControl, ADoubleClickIsAUse) {
  Selector s;
  s.graphics->QueueFileAnswer("/chosen/Warm.vantorelpreset");
  s.Use();
  std::string fileSeenByPlug = "unset";
  s.plug.onParamChange = [&](int) { fileSeenByPlug = s.LastFile(); };
  IMouseMod left(true, false);
  {
    WDL_MutexLock lock(s.plug.GetInstanceMutex());
    s.graphics->OnMouseDblClick(11, 11, &left);
    s.graphics->OnMouseUp(11, 11, &left);
  }
  ASSERT_EQ(s.graphics->FilePrompts().size(), 2u);
  EXPECT_EQ(s.graphics->FilePrompts()[1].action, kFileSave);
  EXPECT_EQ(fileSeenByPlug, "");
  EXPECT_DOUBLE_EQ(s.selector->GetValue(), 0.0);
}

TEST(IFileSelectorControl, WithoutAnAttachedEditorAClickDoesNothing) {
  RecordingPlug plug;
  IBitmap none;
  IFileSelectorControl selector(&plug, IRECT(0, 0, 5, 5), 0, &none, kFileOpen);
  selector.SetClean();
  selector.OnMouseDown(1, 1, nullptr);
  EXPECT_EQ(selector.GetState(), IFileSelectorControl::kFSNone);
  EXPECT_EQ(selector.GetValue(), 0.0);
  EXPECT_FALSE(selector.IsDirty());
  EXPECT_TRUE(plug.Events().empty());
}

TEST(IFileSelectorControl, ThePlugInCanHandItAPath) {
  Selector s;
  s.selector->SetLastSelectedFileFromPlug("/factory/Bonfire.vantorelpreset");
  EXPECT_EQ(s.LastFile(), "/factory/Bonfire.vantorelpreset");
  s.selector->SetLastSelectedFileFromPlug(nullptr);
  EXPECT_EQ(s.LastFile(), "");
}

}  // namespace

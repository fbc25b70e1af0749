/*
 * Checks the editor back-end that works without a screen: a test queues the answers a user would
 * give, makes the call, then reads back what the back-end recorded. Answers have to be queued
 * before the call that uses them, and menus and file prompts also need OpenWindow first. Modal
 * calls are made with the plug-in's instance mutex held; they free it completely while they are
 * open and take it back before they return. Redraws happen when the test calls Tick. The last two
 * tests build the back-end directly, because they choose its resource folder or set its paths and
 * clipboard.
 */
#include "IGraphicsHeadless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "EditorFixture.h"
#include "png_writer.h"

namespace {

using editor_testing::Editor;
using editor_testing::LoggingControl;

// Tries the mutex from a second thread, because the thread that holds it can lock it again and
// would learn nothing from its own try. A successful try is undone at once, so the probe leaves
// the mutex as it was. The join comes before taken is read, so the two threads never use it at the
// same time.
bool HeldElsewhere(WDL_Mutex* mutex) {
  bool taken = false;
  std::thread other([&] {
    taken = mutex->TryLock();
    if (taken) mutex->Unlock();
  });
  other.join();
  return !taken;
}

// The preset menu's shape: three items, the third opening five.
struct MenuTree {
  MenuTree() {
    for (const char* text : {"one", "two", "three", "four", "five"}) sub.AddItem(text);
    main.AddItem("library");
    main.AddItem("welcome");
    main.AddItem("factory", &sub);
  }
  // Declared before main and so destroyed after it, since main's third item refers to this menu.
  IPopupMenu sub;
  IPopupMenu main;
};

TEST(IGraphicsHeadless, MenuChoiceIsRecordedInTheMenuThatHoldsIt) {
  Editor e;
  // Modal operations are called, as from a back-end's callback, with the mutex held once.
  WDL_MutexLock lock(e.plug.GetInstanceMutex());
  e.graphics->OpenWindow(nullptr);
  MenuTree tree;
  tree.main.SetChosenIndex(1);
  IRECT area(1, 1, 5, 5);
  // An answer is a path of positions from the top menu down: 2 is "factory", which opens sub, and
  // 0 is "one" there. The call returns the menu that holds the final choice, here sub.
  e.graphics->QueueMenuAnswer({2, 0});
  EXPECT_EQ(e.graphics->CreateIPopupMenu(&tree.main, &area), &tree.sub);
  EXPECT_EQ(tree.sub.GetChosenIndex(), 0);
  EXPECT_EQ(tree.main.GetChosenIndex(), 1);  // the parent keeps its earlier choice

  e.graphics->QueueMenuAnswer({0});
  EXPECT_EQ(e.graphics->CreateIPopupMenu(&tree.main, &area), &tree.main);
  EXPECT_EQ(tree.main.GetChosenIndex(), 0);
  EXPECT_EQ(e.graphics->ShownMenus().size(), 2u);
  EXPECT_EQ(e.graphics->ShownMenus()[0].labels,
            (std::vector<std::string>{"library", "welcome", "factory"}));
}

TEST(IGraphicsHeadless, DismissedOrImpossibleChoicesAnswerNull) {
  Editor e;
  WDL_MutexLock lock(e.plug.GetInstanceMutex());
  e.graphics->OpenWindow(nullptr);
  MenuTree tree;
  tree.sub.AddItem("disabled", -1, IPopupMenuItem::kDisabled);
  tree.sub.AddSeparator();
  IRECT area;
  // In order: dismissed; stopped at "factory", which only opens a submenu; a position past the
  // three items; the disabled item, which follows the five in sub; the separator after it; and a
  // step below "library", which has no submenu.
  const std::vector<std::vector<int>> answers = {{}, {2}, {7}, {2, 5}, {2, 6}, {0, 1}};
  for (const auto& answer : answers) e.graphics->QueueMenuAnswer(answer);
  for (size_t i = 0; i <= answers.size(); ++i) {  // the last one has no answer queued
    EXPECT_EQ(e.graphics->CreateIPopupMenu(&tree.main, &area), nullptr) << i;
  }
  EXPECT_EQ(tree.main.GetChosenIndex(), -1);
  EXPECT_EQ(tree.sub.GetChosenIndex(), -1);
}

TEST(IGraphicsHeadless, ModalOperationsReleaseTheInstanceMutexWhileOpen) {
  Editor e;
  e.graphics->OpenWindow(nullptr);
  WDL_Mutex* mutex = e.plug.GetInstanceMutex();
  std::vector<bool> heldWhileOpen;
  e.graphics->whileModal = [&] { heldWhileOpen.push_back(HeldElsewhere(mutex)); };
  MenuTree tree;
  IRECT area;
  WDL_String file, folder;
  char extensions[] = "vantorelpreset";
  // A caller deep in nested locked calls still frees the mutex entirely while it waits.
  mutex->Lock();
  mutex->Lock();
  e.graphics->CreateIPopupMenu(&tree.main, &area);
  e.graphics->PromptForFile(&file, kFileOpen, &folder, extensions);
  e.graphics->ShowMessageBox("text", "caption", 0);
  // Measured while both locks should be back in place; the expectations wait until the mutex has
  // been unlocked.
  const bool heldAfter = HeldElsewhere(mutex);
  const int depthAfter = mutex->HeldDepth();
  mutex->Unlock();
  mutex->Unlock();
  // One entry each for the menu, the file prompt and the message box, all seen from another thread
  // while open.
  EXPECT_EQ(heldWhileOpen, std::vector<bool>(3, false));
  EXPECT_TRUE(heldAfter);
  EXPECT_EQ(depthAfter, 2);
}

TEST(IGraphicsHeadless, MenuNeedsAnOpenWindow) {
  Editor e;
  WDL_MutexLock lock(e.plug.GetInstanceMutex());
  MenuTree tree;
  IRECT area;
  // An answer is ready, so the null result below comes from the closed window and not from an
  // empty queue.
  e.graphics->QueueMenuAnswer({0});
  EXPECT_EQ(e.graphics->CreateIPopupMenu(&tree.main, &area), nullptr);
  EXPECT_TRUE(e.graphics->ShownMenus().empty());
}

TEST(IGraphicsHeadless, FilePromptConfirmsCancelsAndNeedsAWindow) {
  Editor e;
  WDL_MutexLock lock(e.plug.GetInstanceMutex());
  WDL_String file("stale"), folder("/start/");
  char extensions[] = "vantorelpreset";
  // The prompt on the closed editor does not use this answer up: it is still there for the same
  // call after OpenWindow.
  e.graphics->QueueFileAnswer("/presets/mine.vantorelpreset");
  e.graphics->PromptForFile(&file, kFileSave, &folder, extensions);
  EXPECT_STREQ(file.Get(), "");  // closed: nothing opens
  EXPECT_TRUE(e.graphics->FilePrompts().empty());

  e.graphics->OpenWindow(nullptr);
  e.graphics->PromptForFile(&file, kFileSave, &folder, extensions);
  EXPECT_STREQ(file.Get(), "/presets/mine.vantorelpreset");
  // A confirmed choice moves folder to that of the chosen path, while the recorded prompt keeps
  // the folder it was opened with.
  EXPECT_STREQ(folder.Get(), "/presets/");
  ASSERT_EQ(e.graphics->FilePrompts().size(), 1u);
  EXPECT_EQ(e.graphics->FilePrompts()[0].action, kFileSave);
  EXPECT_EQ(e.graphics->FilePrompts()[0].folder, "/start/");
  EXPECT_EQ(e.graphics->FilePrompts()[0].extensions, "vantorelpreset");

  // An empty answer is a cancel: the file name is emptied and the folder stays where the last
  // choice left it.
  e.graphics->QueueFileAnswer("");
  e.graphics->PromptForFile(&file, kFileOpen, &folder, extensions);
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(folder.Get(), "/presets/");
}

TEST(IGraphicsHeadless, TimerTicksRedrawTheDirtyArea) {
  Editor e(100, 100);
  LoggingControl* a = e.Add(IRECT(10, 10, 20, 20), "a");
  LoggingControl* b = e.Add(IRECT(30, 30, 40, 40), "b");
  EXPECT_FALSE(e.graphics->Tick());  // no window, no timer
  e.graphics->OpenWindow(nullptr);
  EXPECT_TRUE(e.graphics->Tick());
  // One update covers both dirty controls: the smallest rectangle around (10, 10, 20, 20) and (30,
  // 30, 40, 40).
  EXPECT_EQ(e.graphics->ScreenUpdates(), std::vector<IRECT>{IRECT(10, 10, 40, 40)});
  EXPECT_FALSE(e.graphics->Tick());
  b->SetDirty(false);
  EXPECT_TRUE(e.graphics->Tick());
  EXPECT_EQ(e.graphics->ScreenUpdates().back(), IRECT(30, 30, 40, 40));
  EXPECT_EQ(e.log, (std::vector<std::string>{"a", "b", "b"}));
  (void)a;
}

TEST(IGraphicsHeadless, TextEntryEndsThroughTheParameterOrTheControl) {
  Editor e;
  e.graphics->OpenWindow(nullptr);
  LoggingControl* gain = e.Add(IRECT(0, 0, 10, 10), "gain", 2);
  LoggingControl* label = e.Add(IRECT(0, 0, 10, 10), "label");
  IRECT area(0, 0, 10, 10);
  EXPECT_FALSE(e.graphics->FinishTextEntry("1"));
  e.graphics->CreateTextEntry(gain, gain->GetText(), &area, "0", e.plug.GetParamAt(2));
  EXPECT_TRUE(e.graphics->FinishTextEntry("4"));
  EXPECT_DOUBLE_EQ(e.plug.GetParamAt(2)->GetPlainValue(), 4.0);
  EXPECT_FALSE(e.graphics->CurrentTextEntry().open);

  e.graphics->CreateTextEntry(label, label->GetText(), &area, "old", nullptr);
  EXPECT_TRUE(e.graphics->FinishTextEntry("new text"));
  EXPECT_EQ(label->typed, "new text");

  e.graphics->CreateTextEntry(label, label->GetText(), &area, "old", nullptr);
  // Closes the entry without handing over a text, so there is nothing left for FinishTextEntry to
  // end.
  e.graphics->ForceEndUserEdit();
  EXPECT_FALSE(e.graphics->FinishTextEntry("dropped"));
  EXPECT_EQ(label->typed, "new text");
}

TEST(IGraphicsHeadless, BitmapsComeFromTheResourceFolder) {
  char folderTemplate[] = "/tmp/vantorel_headless_XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::string folder = folderTemplate;
  lice_testing::PngImage image;
  image.width = 3;
  image.height = 2;
  image.colourType = 6;  // RGBA
  // Four bytes a pixel, 24 in all, start at zero; only the first pixel is then given a red value
  // and full alpha.
  image.rows.assign(3 * 2 * 4, 0);
  image.rows[0] = 200;  // red of the first pixel
  image.rows[3] = 255;
  const std::vector<unsigned char> png = lice_testing::EncodePng(image);
  ASSERT_FALSE(png.empty());
  const std::string path = folder + "/image.png";
  // The stream is a temporary that closes at the end of this statement, so the image is completely
  // written before it is loaded.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  RecordingPlug plug;
  IGraphicsHeadless editor(&plug, 10, 10, 25, folder.c_str());
  LICE_IBitmap* bitmap = editor.OSLoadBitmap(42, "image.png");
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->getWidth(), 3);
  EXPECT_EQ(bitmap->getHeight(), 2);
  EXPECT_EQ(LICE_GETR(LICE_GetPixel(bitmap, 0, 0)), 200u);
  delete bitmap;
  // As in a bundle, the name's folders are not looked for: its last component is the file.
  bitmap = editor.OSLoadBitmap(44, "resources/img/image.png");
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->getWidth(), 3);
  delete bitmap;
  EXPECT_EQ(editor.OSLoadBitmap(43, "missing.png"), nullptr);
  // Identifiers are noted in the order of the calls, including 43, whose load failed.
  EXPECT_EQ(editor.LoadedBitmapIds(), (std::vector<int>{42, 44, 43}));
  // The image goes first, as a folder that still holds something cannot be removed.
  std::remove(path.c_str());
  std::remove(folder.c_str());
}

TEST(IGraphicsHeadless, PathsClipboardAndURLsAnswerWhatTheTestSet) {
  RecordingPlug plug;
  IGraphicsHeadless editor(&plug, 10, 10, 25, "");
  editor.desktopPath = "/home/user/Desktop";
  editor.appSupportPath = "/user/support";
  editor.systemAppSupportPath = "/system/support";
  WDL_String path;
  editor.DesktopPath(&path);
  EXPECT_STREQ(path.Get(), "/home/user/Desktop");
  editor.AppSupportPath(&path, true);
  EXPECT_STREQ(path.Get(), "/system/support");
  editor.AppSupportPath(&path, false);
  EXPECT_STREQ(path.Get(), "/user/support");
  // With no clipboard text set, the call also empties the string, which still held the support
  // path.
  EXPECT_FALSE(editor.GetTextFromClipboard(&path));
  EXPECT_STREQ(path.Get(), "");
  editor.clipboardText = "pasted";
  EXPECT_TRUE(editor.GetTextFromClipboard(&path));
  EXPECT_STREQ(path.Get(), "pasted");
  EXPECT_FALSE(editor.OpenURL("http://example.invalid", "", nullptr, nullptr));
  EXPECT_EQ(editor.OpenedURLs(), std::vector<std::string>{"http://example.invalid"});
  IColor colour = COLOR_RED;
  char prompt[] = "pick";
  EXPECT_FALSE(editor.PromptForColor(&colour, prompt));
  EXPECT_EQ(colour, COLOR_RED);
}

}  // namespace

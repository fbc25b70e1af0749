// The Windows editor's modal dialogs under wine, with the user's part answered through the
// replaceable modal calls: the file dialogs' records and results, the colour dialog, message
// boxes and their owner, URL opening, and the instance mutex given up while each waits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "IFileSelectorControl.h"
#include "WinModalFixture.h"

using win_testing::HostWindow;
using win_testing::ModalCall;
using win_testing::ModalCallsTest;
using win_testing::Pump;

namespace {

using Names = std::vector<std::string>;

// The filter's strings up to and including the empty one that ends it.
std::string FilterOf(const OPENFILENAMEA* dialog) {
  if (!dialog->lpstrFilter) return "(none)";
  const char* p = dialog->lpstrFilter;
  while (p[0] || p[1]) ++p;
  return std::string(dialog->lpstrFilter, static_cast<size_t>(p - dialog->lpstrFilter) + 2);
}

// What a file dialog was handed.
struct FileDialogSeen {
  DWORD size = 0;
  HWND owner = nullptr;
  std::string file, folder, filter, defaultExtension;
  DWORD maxFile = 0;
  DWORD flags = 0;
};

using FileDialogTest = ModalCallsTest;

// A dialog answer that records the record and, when chosen is given, confirms that path.
std::function<BOOL(OPENFILENAMEA*)> Answer(FileDialogSeen* seen, const char* chosen) {
  return [seen, chosen](OPENFILENAMEA* dialog) {
    seen->size = dialog->lStructSize;
    seen->owner = dialog->hwndOwner;
    seen->file = dialog->lpstrFile;
    seen->folder = dialog->lpstrInitialDir ? dialog->lpstrInitialDir : "(none)";
    seen->filter = FilterOf(dialog);
    seen->defaultExtension = dialog->lpstrDefExt ? dialog->lpstrDefExt : "(none)";
    seen->maxFile = dialog->nMaxFile;
    seen->flags = dialog->Flags;
    if (!chosen) return FALSE;
    snprintf(dialog->lpstrFile, dialog->nMaxFile, "%s", chosen);
    return TRUE;
  };
}

TEST_F(FileDialogTest, SavingHandsTheDialogItsRecordAndGivesBackTheFileAndItsFolder) {
  HWND window = Open();
  FileDialogSeen seen;
  fileDialog = Answer(&seen, "C:\\users\\flame\\Presets\\Bonfire.vantorelpreset");
  WDL_String file("Bonfire");
  WDL_String folder("C:\\users\\flame\\Presets");
  char extensions[] = "vantorelpreset";
  editor->PromptForFile(&file, kFileSave, &folder, extensions);

  EXPECT_EQ(CallNames(), Names{"save"});
  EXPECT_EQ(seen.size, 152u);
  EXPECT_EQ(seen.owner, window);
  EXPECT_EQ(seen.file, "Bonfire");
  EXPECT_EQ(seen.maxFile, 255u);
  EXPECT_EQ(seen.folder, "C:\\users\\flame\\Presets");
  EXPECT_EQ(seen.filter, std::string("*.vantorelpreset\0*.vantorelpreset\0\0", 35));
  EXPECT_EQ(seen.defaultExtension, "vantorelpreset");
  EXPECT_EQ(seen.flags, 0x802u);  // overwrite prompt, path must exist
  EXPECT_STREQ(file.Get(), "C:\\users\\flame\\Presets\\Bonfire.vantorelpreset");
  EXPECT_STREQ(folder.Get(), "C:\\users\\flame\\Presets\\");
}

TEST_F(FileDialogTest, OpeningAsksForAnExistingFileOfAnyListedExtension) {
  Open();
  FileDialogSeen seen;
  fileDialog = Answer(&seen, "D:\\Jet.fxp");
  WDL_String file, folder("D:\\");
  char extensions[] = "vantorelpreset  fxp";
  editor->PromptForFile(&file, kFileOpen, &folder, extensions);

  EXPECT_EQ(CallNames(), Names{"open"});
  EXPECT_EQ(seen.flags, 0x1800u);  // path and file must exist
  EXPECT_EQ(seen.file, "");
  EXPECT_EQ(seen.filter, std::string("*.vantorelpreset;*.fxp\0*.vantorelpreset;*.fxp\0\0", 47));
  EXPECT_EQ(seen.defaultExtension, "vantorelpreset");
  EXPECT_STREQ(file.Get(), "D:\\Jet.fxp");
  EXPECT_STREQ(folder.Get(), "D:\\");
}

TEST_F(FileDialogTest, FilterAndTextsAreCutToTheDialogsBuffers) {
  Open();
  FileDialogSeen seen;
  fileDialog = Answer(&seen, nullptr);
  // Twenty extensions of ten letters make more patterns than the filter holds: it keeps the
  // whole patterns that fit.
  std::string list;
  for (int i = 0; i < 20; ++i) list += std::string(i ? " " : "") + "abcdefghi" + char('a' + i);
  WDL_String file(std::string(300, 'f').c_str()), folder(std::string(300, 'd').c_str());
  editor->PromptForFile(&file, kFileOpen, &folder, &list[0]);

  const std::string pattern = seen.filter.substr(0, seen.filter.find('\0'));
  EXPECT_LE(pattern.size(), 126u);
  EXPECT_EQ(pattern.size() % 13, 12u) << pattern;  // "*.abcdefghia" and ";*.abcdefghib"...
  EXPECT_EQ(seen.file, std::string(255, 'f'));
  EXPECT_EQ(seen.folder, std::string(255, 'd'));
  EXPECT_EQ(seen.defaultExtension, "abcdefghia");

  // No extensions: no filter and no default extension.
  editor->PromptForFile(&file, kFileOpen, &folder, nullptr);
  EXPECT_EQ(seen.filter, "(none)");
  EXPECT_EQ(seen.defaultExtension, "(none)");
}

TEST_F(FileDialogTest, AnEmptyFolderStartsOnTheDesktopAndStaysThereWhenCancelled) {
  Open();
  FileDialogSeen seen;
  fileDialog = Answer(&seen, nullptr);
  WDL_String desktop;
  editor->DesktopPath(&desktop);
  ASSERT_GT(desktop.GetLength(), 0);
  WDL_String file("Old.vantorelpreset"), folder;
  char extensions[] = "vantorelpreset";
  editor->PromptForFile(&file, kFileSave, &folder, extensions);

  EXPECT_EQ(seen.folder, desktop.Get());
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(folder.Get(), desktop.Get());
}

TEST_F(FileDialogTest, WithoutAWindowTheFileIsEmptyAndNoDialogOpens) {
  WDL_String file("Old.vantorelpreset"), folder("C:\\");
  char extensions[] = "vantorelpreset";
  editor->PromptForFile(&file, kFileOpen, &folder, extensions);
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(folder.Get(), "C:\\");
  EXPECT_TRUE(calls.empty());
}

// The preset buttons' road: a click in the window reaches a file selector, whose dialog runs
// with the mutex given up, and the chosen path and its folder land in the selector; the value
// change that follows runs under the mutex again.
TEST_F(FileDialogTest, AFileSelectorClickedInTheWindowGetsTheChosenPath) {
  HWND window = Open();
  IBitmap pressed;
  auto* selector = new IFileSelectorControl(plug.get(), IRECT(0, 0, 50, 50), 1, &pressed, kFileOpen,
                                            "C:\\users\\flame\\Presets", "vantorelpreset");
  editor->AttachControl(selector);
  FileDialogSeen seen;
  fileDialog = Answer(&seen, "C:\\users\\flame\\Presets\\Pan.vantorelpreset");
  plug->checkMutex = true;
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  plug->checkMutex = false;

  ASSERT_EQ(CallNames(), Names{"open"});
  EXPECT_TRUE(calls[0].mutexFree);
  EXPECT_EQ(seen.folder, "C:\\users\\flame\\Presets");
  WDL_String chosen;
  selector->GetLastSelectedFileForPlug(&chosen);
  EXPECT_STREQ(chosen.Get(), "C:\\users\\flame\\Presets\\Pan.vantorelpreset");
  EXPECT_STREQ(selector->GetFolder(), "C:\\users\\flame\\Presets\\");
  const auto changes = plug->EventsOf(RecordingPlug::Call::kOnParamChange);
  ASSERT_FALSE(changes.empty());
  for (const auto& change : changes) EXPECT_TRUE(change.mutexHeld);
}

using ColourDialogTest = ModalCallsTest;

TEST_F(ColourDialogTest, TheDialogStartsFromTheColourAndKeepsItsAlphaAndCustomColours) {
  HWND window = Open();
  // The dialog window that the hook titles: a child of the host, standing in for the dialog.
  HWND dialogWindow = HostWindow::MakeChild(host.Handle(), 10, 10);
  CHOOSECOLORA seen = {};
  std::string title;
  colourDialog = [&](CHOOSECOLORA* dialog) {
    seen = *dialog;
    title.clear();
    EXPECT_EQ(dialog->lpfnHook(dialogWindow, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(dialog)),
              0u);
    char text[64] = {};
    GetWindowTextA(dialogWindow, text, sizeof(text));
    title = text;
    dialog->lpCustColors[3] = RGB(1, 2, 3);  // the user keeps a custom colour
    dialog->rgbResult = RGB(200, 100, 50);
    return TRUE;
  };
  IColor colour(128, 10, 20, 30);
  char prompt[] = "Flame colour";
  EXPECT_TRUE(editor->PromptForColor(&colour, prompt));

  EXPECT_EQ(seen.lStructSize, 72u);
  EXPECT_EQ(seen.hwndOwner, window);
  EXPECT_EQ(seen.rgbResult, RGB(10, 20, 30));
  EXPECT_EQ(seen.Flags, 0x193u);
  EXPECT_EQ(title, "Flame colour");
  EXPECT_EQ(colour, IColor(128, 200, 100, 50));
  ASSERT_NE(editor->Customs(), nullptr);
  EXPECT_EQ(seen.lpCustColors, editor->Customs());

  // The next dialog gets the same custom colours; without a prompt the hook leaves the title.
  SetWindowTextA(dialogWindow, "Colour");
  EXPECT_TRUE(editor->PromptForColor(&colour, nullptr));
  EXPECT_EQ(seen.lpCustColors[3], RGB(1, 2, 3));
  EXPECT_EQ(seen.rgbResult, RGB(200, 100, 50));
  EXPECT_EQ(title, "Colour");
  DestroyWindow(dialogWindow);
}

TEST_F(ColourDialogTest, CancellingOrNoWindowLeavesTheColour) {
  IColor colour(255, 1, 2, 3);
  EXPECT_FALSE(editor->PromptForColor(&colour, nullptr));
  EXPECT_TRUE(calls.empty());
  Open();
  colourDialog = [](CHOOSECOLORA* dialog) {
    dialog->rgbResult = RGB(9, 9, 9);
    return FALSE;
  };
  EXPECT_FALSE(editor->PromptForColor(&colour, nullptr));
  EXPECT_EQ(CallNames(), Names{"colour"});
  EXPECT_EQ(colour, IColor(255, 1, 2, 3));
}

using OpenURLTest = ModalCallsTest;

TEST_F(OpenURLTest, EachRoadAsksWhatItMustAndAnswersWhetherTheSystemTookTheURL) {
  const struct {
    const char* road;
    const char* confirm;
    const char* error;
    int confirmAnswer;
    BOOL connected;
    INT_PTR shellAnswer;
    bool opened;
    Names calls;
  } rows[] = {
      {"confirmed", "Visit?", "Failed", IDYES, TRUE, 42, true, {"box", "connected", "shell"}},
      {"declined", "Visit?", "Failed", IDNO, TRUE, 42, false, {"box"}},
      {"box closed", "Visit?", "Failed", IDCANCEL, TRUE, 42, false, {"box"}},
      {"offline", "Visit?", "Failed", IDYES, FALSE, 42, false, {"box", "connected", "box"}},
      {"refused", nullptr, "Failed", 0, TRUE, 32, false, {"connected", "shell", "box"}},
      {"refused, no error text", nullptr, nullptr, 0, TRUE, 2, false, {"connected", "shell"}},
      {"no confirmation", nullptr, "Failed", 0, TRUE, 33, true, {"connected", "shell"}},
  };
  HWND window = Open();
  for (const auto& row : rows) {
    calls.clear();
    messageBox = [&row](const ModalCall& call) {
      return call.type == MB_YESNO ? row.confirmAnswer : IDOK;
    };
    connected = row.connected;
    shellAnswer = row.shellAnswer;
    EXPECT_EQ(editor->OpenURL("https://example.com/fire", "Vantorel", row.confirm, row.error),
              row.opened)
        << row.road;
    EXPECT_EQ(CallNames(), row.calls) << row.road;
    for (const ModalCall& call : calls) {
      EXPECT_TRUE(call.mutexFree) << row.road << " " << call.name;
      if (call.name == "box") {
        EXPECT_EQ(call.owner, window) << row.road;
        EXPECT_EQ(call.caption, "Vantorel") << row.road;
        const bool asks = &call == &calls.front() && row.confirm;
        EXPECT_EQ(call.text, asks ? row.confirm : row.error) << row.road;
        EXPECT_EQ(call.type, asks ? UINT(MB_YESNO) : UINT(MB_OK)) << row.road;
      }
      if (call.name == "shell") {
        EXPECT_EQ(call.owner, window);
        EXPECT_EQ(call.caption, "open");
        EXPECT_EQ(call.text, "https://example.com/fire");
        EXPECT_EQ(call.type, UINT(SW_SHOWNORMAL));
      }
    }
  }
}

using MessageBoxTest = ModalCallsTest;

TEST_F(MessageBoxTest, TheHostsTopLevelWindowOwnsTheBoxAndTheAnswerComesBack) {
  // The editor sits two windows deep in the host, as in a host's frame.
  HWND frame = HostWindow::MakeChild(parent, 300, 200);
  editor->OpenWindow(frame);
  messageBox = [](const ModalCall&) { return IDRETRY; };
  EXPECT_EQ(editor->ShowMessageBox("Overwrite?", "Vantorel", MB_RETRYCANCEL), IDRETRY);
  ASSERT_EQ(CallNames(), Names{"box"});
  EXPECT_EQ(calls[0].owner, host.Handle());
  EXPECT_EQ(calls[0].text, "Overwrite?");
  EXPECT_EQ(calls[0].caption, "Vantorel");
  EXPECT_EQ(calls[0].type, UINT(MB_RETRYCANCEL));
  EXPECT_EQ(editor->RememberedMainWindow(), host.Handle());
  EXPECT_STREQ(editor->RememberedMainWindowClass(), "VantorelTestHost");
}

// A host that closes its main window (and the editor's frame with it) and goes on with another
// of the same class: the box is owned by the window that is there now, found by its class.
TEST_F(MessageBoxTest, AfterTheHostsWindowWentTheBoxFindsAnotherOfItsClass) {
  {
    HostWindow first(300, 200);
    editor->OpenWindow(HostWindow::MakeChild(first.Handle(), 300, 200));
    editor->ShowMessageBox("One", "Vantorel", MB_OK);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, first.Handle());
    editor->CloseWindow();
  }
  editor->ShowMessageBox("Two", "Vantorel", MB_OK);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].owner, host.Handle());
  EXPECT_EQ(editor->RememberedMainWindow(), host.Handle());
}

TEST_F(MessageBoxTest, AnEditorThatNeverHadAWindowShowsAnUnownedBox) {
  EXPECT_EQ(editor->ShowMessageBox("Hello", "Vantorel", MB_OK), IDOK);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].owner, nullptr);
}

// Every modal operation gives the instance mutex up entirely while it waits, however deep the
// caller held it, and takes it back as deep before it returns.
TEST_F(ModalCallsTest, EveryModalOperationLetsAnotherThreadTakeTheMutexAndRestoresTheDepth) {
  Open();
  const struct {
    const char* operation;
    std::function<void()> run;
    Names calls;
  } rows[] = {
      {"open dialog",
       [&] {
         WDL_String file, folder("C:\\");
         editor->PromptForFile(&file, kFileOpen, &folder, nullptr);
       },
       {"open"}},
      {"save dialog",
       [&] {
         WDL_String file, folder("C:\\");
         editor->PromptForFile(&file, kFileSave, &folder, nullptr);
       },
       {"save"}},
      {"colour dialog",
       [&] {
         IColor colour;
         editor->PromptForColor(&colour, nullptr);
       },
       {"colour"}},
      {"message box", [&] { editor->ShowMessageBox("Text", "Caption", MB_OK); }, {"box"}},
      {"url",
       [&] { editor->OpenURL("https://example.com", "T", "Go?", "No"); },
       {"box", "connected", "shell"}},
  };
  messageBox = [](const ModalCall&) { return IDYES; };
  WDL_Mutex* mutex = plug->GetInstanceMutex();
  for (const auto& row : rows) {
    calls.clear();
    mutex->Lock();
    mutex->Lock();
    row.run();
    EXPECT_EQ(mutex->HeldDepth(), 2) << row.operation;
    mutex->Unlock();
    mutex->Unlock();
    EXPECT_EQ(CallNames(), row.calls) << row.operation;
    for (const ModalCall& call : calls) EXPECT_TRUE(call.mutexFree) << row.operation;
  }
}

}  // namespace

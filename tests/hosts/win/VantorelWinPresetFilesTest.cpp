// The instrument's preset files through its Windows editor as a user meets them: clicks and
// double clicks on the load and save images of the real window, the file dialogs answered in the
// user's place, and what the files and the name bar hold afterwards. Paths are ANSI text, as the
// dialogs give them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "IFileSelectorControl.h"
#include "IGraphicsWin.h"
#include "IPlugVST3.h"
#include "IPlugVST3_Module.h"
#include "ITextControl.h"
#include "Vantorel.h"
#include "WinModalCalls.h"
#include "WinTestHost.h"

IPlugVST3* MakePlug();

namespace {

using win_testing::HostWindow;
using win_testing::Pump;

// A folder of the test's own in the system's temporary folder, removed with its files; its name
// holds namePart (ANSI text).
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& namePart = "") {
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    for (int i = 0; mPath.empty() && i < 1000; ++i) {
      const std::string candidate = std::string(temporary) + "vantorel-presets-" + namePart +
                                    std::to_string(GetCurrentProcessId()) + "-" + std::to_string(i);
      if (CreateDirectoryA(candidate.c_str(), nullptr)) mPath = candidate;
    }
  }
  ~ScratchFolder() {
    for (const std::string& name : Names()) DeleteFileA(Path(name).c_str());
    RemoveDirectoryA(mPath.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Made() const { return !mPath.empty(); }
  std::string Path(const std::string& name) const { return mPath + "\\" + name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Path("*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

 private:
  std::string mPath;
};

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char buffer[512];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  std::fclose(file);
  return bytes;
}

// The file dialogs in the user's place: each records its kind and hands over the next queued
// path; with none queued it is cancelled.
struct DialogScript {
  std::vector<std::string> asked;  // "open" or "save", in order
  std::deque<std::string> answers;
};
DialogScript* gScript = nullptr;

BOOL Answer(const char* kind, OPENFILENAMEA* dialog) {
  gScript->asked.push_back(kind);
  if (gScript->answers.empty()) return FALSE;
  const std::string path = gScript->answers.front();
  gScript->answers.pop_front();
  if (path.size() >= dialog->nMaxFile) return FALSE;
  std::memcpy(dialog->lpstrFile, path.c_str(), path.size() + 1);
  return TRUE;
}
BOOL WINAPI AnswerOpen(OPENFILENAMEA* dialog) { return Answer("open", dialog); }
BOOL WINAPI AnswerSave(OPENFILENAMEA* dialog) { return Answer("save", dialog); }

// The instrument as the module's factory makes it, its editor open in a host window.
class VantorelWinPresetFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Made());
    gHInstance = GetModuleHandleA(nullptr);
    gScript = &script;
    WinModal().getOpenFileName = &AnswerOpen;
    WinModal().getSaveFileName = &AnswerSave;
    plug = dynamic_cast<Vantorel*>(MakePlug());
    ASSERT_NE(plug, nullptr);
    window = static_cast<HWND>(plug->GetGraphics()->OpenWindow(parent));
    ASSERT_NE(window, nullptr);
    Pump(50);
  }
  void TearDown() override {
    if (plug) {
      plug->GetGraphics()->CloseWindow();
      plug->release();
    }
    WinModal() = WinPlatformModalCalls();
    gScript = nullptr;
    if (IsWindow(parent)) DestroyWindow(parent);
  }

  // The centre of a selector, as the mouse messages carry it.
  static LPARAM At(IFileSelectorControl* selector) {
    const IRECT* r = selector->GetRECT();
    return MAKELPARAM((r->Left + r->Right) / 2, (r->Top + r->Bottom) / 2);
  }
  void Click(LPARAM at) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
  }
  // The second press of a double click and its release; the first press may have hit the same
  // point (DoubleClick) or one just beside it.
  void SecondPress(LPARAM at) {
    SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
  }
  void DoubleClick(LPARAM at) {
    Click(at);
    SecondPress(at);
  }
  std::string NameBar() const { return plug->GetPresetNameBar()->GetTextString(); }
  double Volume() const { return plug->GetParamAt(Vantorel::kAmpMainVolume)->GetPlainValue(); }

  ScratchFolder folder;
  DialogScript script;
  Vantorel* plug = nullptr;
  HWND parent = HostWindow::MakeChild(HostWindow::Shared().Handle(), 1000, 960);
  HWND window = nullptr;
};

// Forty copyright signs (0xA9 in the ANSI code page): the saved file takes the old one's place,
// and the name bar cuts the name after 35 of them.
TEST_F(VantorelWinPresetFiles, ASaveReplacesTheFileAndNamesItInItsOwnCharacters) {
  const std::string name = std::string(40, '\xA9') + ".vantorelpreset";
  const std::string path = folder.Path(name);
  ASSERT_TRUE(WriteFile(path, "an older preset"));
  script.answers.push_back(path);
  Click(At(plug->GetSaveSelector()));
  EXPECT_EQ(script.asked, std::vector<std::string>{"save"});
  const std::string saved = ReadFile(path);
  EXPECT_EQ(saved.size(), 322u);
  EXPECT_EQ(saved.substr(0, 29), "<Company>Tavo Audio</Company>");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{name}) << "nothing else left behind";
  EXPECT_EQ(NameBar(), std::string(35, '\xA9') + "...");
}

// Whether every byte of text is a character of the ANSI code page that Latin-1 reads as another
// one: only such names show whether a path is read as the code page's text.
bool ReadsOtherwiseInLatin1(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int count =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                          &wide[0], static_cast<int>(wide.size()));
  if (count != static_cast<int>(text.size())) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (wide[i] == static_cast<unsigned char>(text[i])) return false;
  }
  return true;
}

// File and folder names with bytes that are other characters in the ANSI code page than in
// Latin-1 (in cp1252 0x80 is the euro sign, 0x92 a right single quotation mark): loading such a
// file applies it, and a save over it replaces it byte for byte with nothing left beside it.
TEST_F(VantorelWinPresetFiles, FilesWithAnsiNamesAreReplacedAndLoaded) {
  struct AnsiName {
    const char* folderPart;
    const char* stem;  // the file's name before its extension
  };
  const AnsiName kNames[] = {
      {"", "\x80 Embers"},
      {"", "\x92Tis the Hearth"},
      {"\x80-", "\x92Red Coals\x80"},
  };
  ASSERT_TRUE(ReadsOtherwiseInLatin1("\x80\x92")) << "a code page that shows the fault";
  const std::string reference = folder.Path("Reference.vantorelpreset");
  plug->SetParameterFromGUI(Vantorel::kAmpMainVolume, 0.25);
  script.answers.push_back(reference);
  Click(At(plug->GetSaveSelector()));
  const std::string preset = ReadFile(reference);
  ASSERT_EQ(preset.size(), 322u);

  for (const AnsiName& name : kNames) {
    const std::string file = std::string(name.stem) + ".vantorelpreset";
    SCOPED_TRACE(std::string(name.folderPart) + file);
    ScratchFolder named(name.folderPart);
    ASSERT_TRUE(named.Made());
    const std::string path = named.Path(file);
    ASSERT_TRUE(WriteFile(path, preset));
    plug->SetParameterFromGUI(Vantorel::kAmpMainVolume, 0.75);
    script.answers.push_back(path);
    Click(At(plug->GetLoadSelector()));
    EXPECT_EQ(Volume(), 0.25);

    ASSERT_TRUE(WriteFile(path, "an older preset"));
    plug->SetParameterFromGUI(Vantorel::kAmpMainVolume, 0.25);
    script.answers.push_back(path);
    Click(At(plug->GetSaveSelector()));
    EXPECT_EQ(ReadFile(path), preset);
    EXPECT_EQ(named.Names(), std::vector<std::string>{file}) << "nothing else left behind";
    EXPECT_EQ(NameBar(), name.stem);
  }
}

// A preset the user made read-only is not replaced: the save cannot be opened.
TEST_F(VantorelWinPresetFiles, AReadOnlyPresetIsNotReplaced) {
  const std::string path = folder.Path("Kept.vantorelpreset");
  ASSERT_TRUE(WriteFile(path, "a preset kept as it is"));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  script.answers.push_back(path);
  Click(At(plug->GetSaveSelector()));
  EXPECT_EQ(ReadFile(path), "a preset kept as it is");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Kept.vantorelpreset"});
  EXPECT_EQ(NameBar(), "< Presets Library >");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A double click on the save or load image opens its dialog twice, and with both cancelled
// nothing is written or read; a second press alone (its first fell just beside the image) opens
// the dialog once, and does not save or load the last file again either.
TEST_F(VantorelWinPresetFiles, DoubleClicksOnTheSelectorsOpenTheirDialogs) {
  const std::string path = folder.Path("Last.vantorelpreset");
  script.answers = {path, path};
  Click(At(plug->GetSaveSelector()));
  Click(At(plug->GetLoadSelector()));
  ASSERT_EQ(script.asked, (std::vector<std::string>{"save", "open"}));
  const std::string saved = ReadFile(path);
  ASSERT_EQ(saved.size(), 322u);
  plug->SetParameterFromGUI(Vantorel::kAmpMainVolume, 0.125);

  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "double click" : "second press only");
    script.asked.clear();
    const LPARAM save = At(plug->GetSaveSelector()), load = At(plug->GetLoadSelector());
    whole ? DoubleClick(save) : SecondPress(save);
    whole ? DoubleClick(load) : SecondPress(load);
    EXPECT_EQ(script.asked, whole ? (std::vector<std::string>{"save", "save", "open", "open"})
                                  : (std::vector<std::string>{"save", "open"}));
    EXPECT_EQ(ReadFile(path), saved) << "the last file was not written again";
    EXPECT_EQ(Volume(), 0.125) << "nor loaded again";
  }
}

}  // namespace

// The Windows editor's folders and clipboard text under wine, through the real system.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "IGraphicsWin.h"
#include "RecordingPlug.h"
#include "WinClipboardText.h"
#include "WinTestHost.h"

using win_testing::HostWindow;

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Environment(const char* name) {
  char value[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA(name, value, MAX_PATH);
  return n && n < MAX_PATH ? value : "";
}

std::string ModuleFileName(HMODULE module) {
  char name[MAX_PATH] = {};
  GetModuleFileNameA(module, name, MAX_PATH);
  return name;
}

class WinSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor = new IGraphicsWin(&plug, 200, 100, 25);
    plug.AttachGraphics(editor);
  }
  RecordingPlug plug;
  IGraphicsWin* editor = nullptr;
};

TEST(WinModuleFolder, IsTheModulesFileNameUpToItsLastBackslash) {
  const struct { const char* module; } rows[] = {{nullptr}, {"kernel32.dll"}, {"user32.dll"}};
  for (const auto& row : rows) {
    HMODULE module = GetModuleHandleA(row.module);
    const std::string name = ModuleFileName(module);
    ASSERT_NE(name.rfind('\\'), std::string::npos) << name;
    WDL_String folder("previous");
    GetModuleFolder(module, &folder);
    EXPECT_EQ(folder.Get(), name.substr(0, name.rfind('\\') + 1)) << name;
  }
  // A handle that names no module gives no folder.
  WDL_String folder("previous");
  GetModuleFolder(reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x10)), &folder);
  EXPECT_STREQ(folder.Get(), "");
}

TEST_F(WinSystemTest, HostAndPluginPathsAreTheirModulesFoldersWithATrailingBackslash) {
  // The test program stands for the host; the module here is kernel32's, as a plug-in's DLL.
  HMODULE plugModule = GetModuleHandleA("kernel32.dll");
  editor->SetModuleHandle(plugModule);
  WDL_String host, plugin;
  editor->HostPath(&host);
  editor->PluginPath(&plugin);
  const std::string program = ModuleFileName(nullptr);
  EXPECT_EQ(host.Get(), program.substr(0, program.rfind('\\') + 1));
  EXPECT_EQ(Lower(plugin.Get()), Lower(Environment("SystemRoot")) + "\\system32\\");
  EXPECT_EQ(plugin.Get()[plugin.GetLength() - 1], '\\');
}

TEST_F(WinSystemTest, DesktopAndApplicationDataFoldersComeFromTheShell) {
  WDL_String desktop, system, user, sandbox;
  editor->DesktopPath(&desktop);
  editor->AppSupportPath(&system, true);
  editor->AppSupportPath(&user, false);
  editor->SandboxSafeAppSupportPath(&sandbox);
  const std::string profile = Lower(Environment("USERPROFILE"));
  ASSERT_FALSE(profile.empty());
  EXPECT_EQ(Lower(desktop.Get()), profile + "\\desktop");  // no trailing backslash
  EXPECT_EQ(Lower(system.Get()), Lower(Environment("ProgramData")));
  EXPECT_EQ(Lower(user.Get()), Lower(Environment("LOCALAPPDATA")));
  EXPECT_NE(Lower(system.Get()), Lower(user.Get()));
  EXPECT_STREQ(sandbox.Get(), user.Get());
}

// The clipboard owned by the host window, holding one block of format.
void SetClipboardBlock(UINT format, const void* data, size_t bytes) {
  ASSERT_TRUE(OpenClipboard(HostWindow::Shared().Handle()));
  EmptyClipboard();
  if (data) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    EXPECT_NE(SetClipboardData(format, block), nullptr);
  }
  CloseClipboard();
}

TEST_F(WinSystemTest, UnicodeTextOnTheClipboardComesBackAsUTF8) {
  const wchar_t text[] = L"Feu \u00e0 l'\u00e2tre \u2014 \U0001F525";
  SetClipboardBlock(CF_UNICODETEXT, text, sizeof(text));
  WDL_String read("previous");
  EXPECT_TRUE(editor->GetTextFromClipboard(&read));
  EXPECT_STREQ(read.Get(), "Feu \xC3\xA0 l'\xC3\xA2tre \xE2\x80\x94 \xF0\x9F\x94\xA5");
  // The clipboard was closed again: another program can open it.
  EXPECT_TRUE(OpenClipboard(nullptr));
  CloseClipboard();
}

TEST_F(WinSystemTest, AnEmptyClipboardOrOneWithoutTextGivesNoText) {
  WDL_String read("previous");
  SetClipboardBlock(CF_UNICODETEXT, nullptr, 0);
  EXPECT_FALSE(editor->GetTextFromClipboard(&read));
  EXPECT_STREQ(read.Get(), "");

  const UINT privateFormat = RegisterClipboardFormatA("Vantorel test data");
  const char data[] = "not text";
  SetClipboardBlock(privateFormat, data, sizeof(data));
  read.Set("previous");
  EXPECT_FALSE(editor->GetTextFromClipboard(&read));
  EXPECT_STREQ(read.Get(), "");
  EXPECT_TRUE(OpenClipboard(nullptr));
  CloseClipboard();
}

// Wine's clipboard ends every text block it is given with a terminator, so a block without one
// is read here as it comes from the clipboard, directly.
TEST(WinClipboardBlock, TextIsReadOnlyWithinTheBlockWhetherOrNotATerminatorEndsIt) {
  // 64 characters of 'x', then cut to 32: the memory past the block still holds 'x's.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64 * sizeof(wchar_t));
  ASSERT_NE(block, nullptr);
  auto* characters = static_cast<wchar_t*>(GlobalLock(block));
  for (int i = 0; i < 64; ++i) characters[i] = L'x';
  GlobalUnlock(block);
  block = GlobalReAlloc(block, 32 * sizeof(wchar_t), 0);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(GlobalSize(block), 32 * sizeof(wchar_t));
  WDL_String text;
  EXPECT_TRUE(TextOfUnicodeBlock(block, &text));
  EXPECT_EQ(std::string(text.Get()), std::string(32, 'x'));

  // A terminator inside the block ends the text; an odd last byte is no character.
  characters = static_cast<wchar_t*>(GlobalLock(block));
  characters[5] = L'\0';
  GlobalUnlock(block);
  EXPECT_TRUE(TextOfUnicodeBlock(block, &text));
  EXPECT_STREQ(text.Get(), "xxxxx");
  block = GlobalReAlloc(block, 3 * sizeof(wchar_t) + 1, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(TextOfUnicodeBlock(block, &text));
  EXPECT_STREQ(text.Get(), "xxx");
  GlobalFree(block);
}

TEST(WinClipboardBlock, NoBlockOrOneThatCannotBeLockedGivesNoText) {
  WDL_String text("previous");
  EXPECT_FALSE(TextOfUnicodeBlock(nullptr, &text));
  EXPECT_STREQ(text.Get(), "previous");
  // A discarded block has no memory to lock.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 16);
  ASSERT_NE(block, nullptr);
  block = GlobalDiscard(block);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(GlobalLock(block), nullptr);
  EXPECT_FALSE(TextOfUnicodeBlock(block, &text));
  EXPECT_STREQ(text.Get(), "previous");
  GlobalFree(block);
}

}  // namespace

// A Windows editor open in a host window, with its modal calls answered by the test in the
// user's place: each answer records what the call was handed and checks that another thread
// can take the instance mutex while it runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "IGraphicsWin.h"
#include "RecordingPlug.h"
#include "WinModalCalls.h"
#include "WinTestHost.h"

namespace win_testing {

// An editor that shows tests what it remembered between dialogs.
class DialogEditor : public IGraphicsWin {
 public:
  using IGraphicsWin::IGraphicsWin;
  HWND RememberedMainWindow() const { return MainWindow; }
  const char* RememberedMainWindowClass() const { return MainWindowClass.Get(); }
  COLORREF* Customs() const { return CustomColours; }
};

// One modal call, as its answer saw it.
struct ModalCall {
  std::string name;  // "open", "save", "colour", "box", "connected" or "shell"
  HWND owner = nullptr;
  std::string text;        // the message box's text; the shell's file
  std::string caption;     // the message box's caption; the shell's verb
  UINT type = 0;           // the message box's type; the shell's show command
  bool mutexFree = false;  // another thread took the instance mutex meanwhile
};

class ModalCallsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the editor in a child of the host window; answers the editor window.
  HWND Open();
  // The calls answered so far, by name only.
  std::vector<std::string> CallNames() const;

  // The answers; each test sets what it needs. The dialogs' answers may fill in their record.
  std::function<BOOL(OPENFILENAMEA*)> fileDialog = [](OPENFILENAMEA*) { return FALSE; };
  std::function<BOOL(CHOOSECOLORA*)> colourDialog = [](CHOOSECOLORA*) { return FALSE; };
  std::function<int(const ModalCall&)> messageBox = [](const ModalCall&) { return IDOK; };
  BOOL connected = TRUE;
  INT_PTR shellAnswer = 42;

  std::vector<ModalCall> calls;
  HostWindow& host = HostWindow::Shared();
  HWND parent = nullptr;
  std::unique_ptr<RecordingPlug> plug;
  DialogEditor* editor = nullptr;

 private:
  static ModalCallsTest* sCurrent;
  ModalCall& Record(const char* name, HWND owner);
  bool AnotherThreadTakesTheMutex();
  static BOOL WINAPI AnswerOpen(OPENFILENAMEA* dialog);
  static BOOL WINAPI AnswerSave(OPENFILENAMEA* dialog);
  static BOOL WINAPI AnswerColour(CHOOSECOLORA* dialog);
  static int WINAPI AnswerBox(HWND owner, const char* text, const char* caption, UINT type);
  static BOOL WINAPI AnswerConnected(DWORD* flags, DWORD reserved);
  static HINSTANCE WINAPI AnswerShell(HWND owner, const char* verb, const char* file,
                                      const char* parameters, const char* folder, int show);
  // Threads still waiting for the mutex when a check gave up on them; they end with the test.
  std::vector<std::future<void>> mWaiting;
};

}  // namespace win_testing

/*
 * Answers the editor's modal calls in the user's place. SetUp fills the table from WinModal with
 * static functions, which log the call through Record and then return what the test configured.
 * Those functions get no object argument, so they reach the running test through sCurrent, which
 * is set before the table is filled and cleared after the platform's calls are back.
 */
#include "WinModalFixture.h"

#include <chrono>

namespace win_testing {

ModalCallsTest* ModalCallsTest::sCurrent = nullptr;

void ModalCallsTest::SetUp() {
  sCurrent = this;
  WinModal() = {&AnswerOpen, &AnswerSave,      &AnswerColour,
                &AnswerBox,  &AnswerConnected, &AnswerShell};
  plug = std::make_unique<RecordingPlug>();
  editor = new DialogEditor(plug.get(), 200, 100, 25);
  editor->SetModuleHandle(GetModuleHandleA(nullptr));
  plug->AttachGraphics(editor);
  parent = HostWindow::MakeChild(host.Handle(), 400, 300);
}

void ModalCallsTest::TearDown() {
  WinModal() = WinPlatformModalCalls();
  sCurrent = nullptr;
  // Destroying a future from std::async waits for its thread, so this must come while plug, and
  // with it the mutex those threads want, still exists.
  mWaiting.clear();
  if (plug) editor->CloseWindow();
  plug.reset();
  if (IsWindow(parent)) DestroyWindow(parent);
}

HWND ModalCallsTest::Open() {
  HWND window = static_cast<HWND>(editor->OpenWindow(parent));
  Pump(20);
  return window;
}

std::vector<std::string> ModalCallsTest::CallNames() const {
  std::vector<std::string> names;
  for (const ModalCall& call : calls) names.push_back(call.name);
  return names;
}

bool ModalCallsTest::AnotherThreadTakesTheMutex() {
  WDL_Mutex* mutex = plug->GetInstanceMutex();
  // The lock is tried on a second thread because the thread that holds a WDL_Mutex can take it
  // again, which would prove nothing.
  std::future<void> taken = std::async(std::launch::async, [mutex] { WDL_MutexLock lock(mutex); });
  if (taken.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  // Dropping the future here would block until the mutex is free, so it is kept for TearDown.
  mWaiting.push_back(std::move(taken));
  return false;
}

ModalCall& ModalCallsTest::Record(const char* name, HWND owner) {
  ModalCall call;
  call.name = name;
  call.owner = owner;
  call.mutexFree = AnotherThreadTakesTheMutex();
  calls.push_back(call);
  // The reference holds only until the next call is recorded, since growth may move the elements.
  return calls.back();
}

BOOL WINAPI ModalCallsTest::AnswerOpen(OPENFILENAMEA* dialog) {
  sCurrent->Record("open", dialog->hwndOwner);
  return sCurrent->fileDialog(dialog);
}

BOOL WINAPI ModalCallsTest::AnswerSave(OPENFILENAMEA* dialog) {
  sCurrent->Record("save", dialog->hwndOwner);
  return sCurrent->fileDialog(dialog);
}

BOOL WINAPI ModalCallsTest::AnswerColour(CHOOSECOLORA* dialog) {
  sCurrent->Record("colour", dialog->hwndOwner);
  return sCurrent->colourDialog(dialog);
}

int WINAPI ModalCallsTest::AnswerBox(HWND owner, const char* text, const char* caption, UINT type) {
  ModalCall& call = sCurrent->Record("box", owner);
  // A std::string cannot be built from null, and the marker keeps null apart from an empty text.
  call.text = text ? text : "(null)";
  call.caption = caption ? caption : "(null)";
  call.type = type;
  return sCurrent->messageBox(call);
}

BOOL WINAPI ModalCallsTest::AnswerConnected(DWORD* flags, DWORD) {
  sCurrent->Record("connected", nullptr);
  *flags = 0;
  return sCurrent->connected;
}

HINSTANCE WINAPI ModalCallsTest::AnswerShell(HWND owner, const char* verb, const char* file,
                                             const char* parameters, const char* folder, int show) {
  ModalCall& call = sCurrent->Record("shell", owner);
  call.caption = verb ? verb : "(null)";
  call.text = file ? file : "(null)";
  call.type = static_cast<UINT>(show);
  EXPECT_EQ(parameters, nullptr);
  EXPECT_EQ(folder, nullptr);
  // ShellExecute reports success with values above 32, so the default 42 means success.
  return reinterpret_cast<HINSTANCE>(sCurrent->shellAnswer);
}

}  // namespace win_testing

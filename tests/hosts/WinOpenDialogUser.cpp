#include "WinOpenDialogUser.h"

#include <chrono>
#include <cstring>
#include <future>
#include <utility>

namespace vantorel_hosts {

namespace {

// Wine on a loaded machine may take seconds to build the dialog (it lists a folder) or to close
// it (it checks the file).
constexpr DWORD kDialogWaitMs = 30000;
constexpr auto kCallWait = std::chrono::seconds(10);
// The file name box: a combo box in the Explorer-style dialog (cmb13; its edit field takes the
// text given to it), an edit box in the older one (edt1).
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;

bool IsDialogBox(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof(name));
  return std::strcmp(name, "#32770") == 0 && IsWindowVisible(window);
}

// The shown dialog boxes of thread, at most max of them; owner, when given, must own them.
int FindDialogBoxes(DWORD thread, HWND owner, HWND* found, int max) {
  struct Search {
    HWND owner;
    HWND* found;
    int max, count;
  } search = {owner, found, max, 0};
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (IsDialogBox(window) && (!s->owner || GetWindow(window, GW_OWNER) == s->owner)) {
          s->found[s->count++] = window;
        }
        return s->count < s->max;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.count;
}

HWND FileNameBox(HWND dialog) {
  HWND box = GetDlgItem(dialog, kFileNameCombo);
  return box ? box : GetDlgItem(dialog, kFileNameEdit);
}

// The open dialog once it is shown whole: owned by owner, with its file name box and Open button.
HWND WaitForOpenDialog(DWORD thread, HWND owner) {
  const DWORD start = GetTickCount();
  do {
    HWND dialog = nullptr;
    if (FindDialogBoxes(thread, owner, &dialog, 1) && FileNameBox(dialog) &&
        GetDlgItem(dialog, IDOK)) {
      return dialog;
    }
    Sleep(10);
  } while (GetTickCount() - start < kDialogWaitMs);
  return nullptr;
}

bool WaitUntilGone(HWND window) {
  const DWORD start = GetTickCount();
  while (IsWindow(window)) {
    if (GetTickCount() - start >= kDialogWaitMs) return false;
    Sleep(10);
  }
  return true;
}

// What the user types into the box, read back from it.
bool Type(HWND box, const std::string& text) {
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  std::string shown(text.size() + 2, '\0');
  const LRESULT length = SendMessageA(box, WM_GETTEXT, static_cast<WPARAM>(shown.size()),
                                      reinterpret_cast<LPARAM>(&shown[0]));
  return length == static_cast<LRESULT>(text.size()) && shown.compare(0, text.size(), text) == 0;
}

void Press(HWND dialog, int button) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// Cancels whatever the thread shows until dialog is gone (a message over it first, which the
// dialog's own check of the file may have opened), so that the program ends rather than waits.
void CancelUntilGone(DWORD thread, HWND dialog) {
  const DWORD start = GetTickCount();
  while (IsWindow(dialog) && GetTickCount() - start < kDialogWaitMs) {
    HWND shown[8];
    const int count = FindDialogBoxes(thread, nullptr, shown, 8);
    for (int i = 0; i < count; ++i) Press(shown[i], IDCANCEL);
    Sleep(100);
  }
}

}  // namespace

OpenDialogUser::OpenDialogUser(DWORD uiThread, HWND owner, std::string path,
                               std::function<void()> whileOpen)
    : UiThread(uiThread), Owner(owner), Path(std::move(path)), WhileOpen(std::move(whileOpen)) {
  User = std::thread(&OpenDialogUser::Run, this);
}

OpenDialogUser::~OpenDialogUser() {
  if (User.joinable()) User.join();
}

const OpenDialogSeen& OpenDialogUser::Seen() {
  if (User.joinable()) User.join();
  return Result;
}

void OpenDialogUser::Run() {
  HWND dialog = WaitForOpenDialog(UiThread, Owner);
  if (!dialog) return;
  Result.ownerDisabled = !IsWindowEnabled(Owner);
  // The call waits for the dialog to close if the plug-in holds its lock over it; it is let
  // finish after the dialog is answered.
  std::packaged_task<void()> call(WhileOpen);
  std::future<void> returned = call.get_future();
  std::thread caller(std::move(call));
  Result.callReturned = returned.wait_for(kCallWait) == std::future_status::ready;
  if (Type(FileNameBox(dialog), Path)) {
    Press(dialog, IDOK);
    Result.answered = WaitUntilGone(dialog);
  }
  if (!Result.answered) CancelUntilGone(UiThread, dialog);
  caller.join();
}

}  // namespace vantorel_hosts

// A user in front of the system's real open dialog, for programs that drive an editor under wine
// without a person: on a thread of its own it waits for the dialog that the program's UI thread
// opens over the host window, types a file's path into the dialog's file name box and presses
// its Open button. While the dialog is open it also looks at what a host sees of it: whether the
// host window is disabled (the dialog is modal) and whether a call into the plug-in from another
// thread returns (the plug-in does not hold its instance lock over the dialog).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

namespace vantorel_hosts {

// What the user saw; every field false until the dialog came.
struct OpenDialogSeen {
  bool answered = false;       // the dialog came, took the path and closed
  bool ownerDisabled = false;  // the host window took no input while the dialog was open
  bool callReturned = false;   // the call made while the dialog was open returned in time
};

class OpenDialogUser {
 public:
  // Starts the user's thread. uiThread: the thread that will open the dialog; owner: the host's
  // top-level window the dialog belongs to; path: the file to choose, as typed; whileOpen: a
  // call into the plug-in, made on another thread while the dialog is open.
  OpenDialogUser(DWORD uiThread, HWND owner, std::string path, std::function<void()> whileOpen);
  // Waits for the user's thread (Seen() does too).
  ~OpenDialogUser();
  OpenDialogUser(const OpenDialogUser&) = delete;
  OpenDialogUser& operator=(const OpenDialogUser&) = delete;

  // Waits until the user is done (the dialog answered, closed after a failure, or never seen)
  // and tells what the user saw. Call it once the UI thread has left the dialog.
  const OpenDialogSeen& Seen();

 private:
  void Run();

  const DWORD UiThread;
  const HWND Owner;
  const std::string Path;
  const std::function<void()> WhileOpen;
  OpenDialogSeen Result;
  std::thread User;
};

}  // namespace vantorel_hosts

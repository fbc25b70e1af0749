// The platform calls with which the Windows editor waits for the user or asks the system what
// only a live machine can answer: the open and save dialogs, the colour dialog, message boxes,
// the connection state and the shell's opening of a URL. Each is one replaceable function, so
// that tests can answer in the user's place: a dialog would wait for a user who is not there,
// and the connection and the shell depend on the machine. Everything around these calls runs for
// real. Main thread.
#pragma once

// The common dialogs' and the shell's headers build on windows.h, which must come first.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

struct WinModalCalls {
  BOOL(WINAPI* getOpenFileName)(OPENFILENAMEA* dialog);
  BOOL(WINAPI* getSaveFileName)(OPENFILENAMEA* dialog);
  BOOL(WINAPI* chooseColor)(CHOOSECOLORA* dialog);
  int(WINAPI* messageBox)(HWND owner, const char* text, const char* caption, UINT type);
  // Whether the machine reports an Internet connection; flags receives how it is connected.
  BOOL(WINAPI* internetConnected)(DWORD* flags, DWORD reserved);
  // Answers a value above 32 when the system took the file or URL.
  HINSTANCE(WINAPI* shellExecute)
  (HWND owner, const char* verb, const char* file, const char* parameters, const char* folder,
   int show);
};

// The calls in use: the platform's unless a test replaced them.
WinModalCalls& WinModal();
// The platform's own calls.
WinModalCalls WinPlatformModalCalls();

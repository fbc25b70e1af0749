// clang-format off
#include "WinModalCalls.h"
#include <shellapi.h>
#include <wininet.h>
// clang-format on

WinModalCalls WinPlatformModalCalls() {
  // Filled by position, so the order must match the struct's fields.
  return {&GetOpenFileNameA, &GetSaveFileNameA,          &ChooseColorA,
          &MessageBoxA,      &InternetGetConnectedState, &ShellExecuteA};
}

WinModalCalls& WinModal() {
  // Built on first use and shared, so a replaced call stays replaced.
  static WinModalCalls calls = WinPlatformModalCalls();
  return calls;
}

// The folders the Windows editor reports: the host's and the module's, the desktop and the
// folders for application data.
// The shell's header builds on windows.h, which must come first.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include <cstring>

#include "IGraphicsWin.h"

namespace {

// Module file names, in characters with the terminator.
constexpr DWORD kModuleNameChars = 256;

// The shell's folder csidl into path; "" when the shell has none.
void SetShellFolder(int csidl, WDL_String* path) {
  char folder[MAX_PATH] = {};
  path->Set(SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder))
                ? folder
                : "");
}

}  // namespace

void GetModuleFolder(HMODULE module, WDL_String* path) {
  path->Set("");
  char name[kModuleNameChars] = {};
  const DWORD length = GetModuleFileNameA(module, name, kModuleNameChars);
  // A name that filled the buffer was cut: its folder would be wrong.
  if (length == 0 || length >= kModuleNameChars) return;
  const char* last = strrchr(name, '\\');
  if (last && last[1]) path->Set(name, static_cast<int>(last - name) + 1);
}

void IGraphicsWin::HostPath(WDL_String* path) { GetModuleFolder(GetModuleHandleA(nullptr), path); }

void IGraphicsWin::PluginPath(WDL_String* path) { GetModuleFolder(ModuleHandle, path); }

void IGraphicsWin::DesktopPath(WDL_String* path) {
  char folder[MAX_PATH] = {};
  path->Set(SHGetSpecialFolderPathA(nullptr, folder, CSIDL_DESKTOP, FALSE) ? folder : "");
}

void IGraphicsWin::AppSupportPath(WDL_String* path, bool systemWide) {
  SetShellFolder(systemWide ? CSIDL_COMMON_APPDATA : CSIDL_LOCAL_APPDATA, path);
}

void IGraphicsWin::SandboxSafeAppSupportPath(WDL_String* path) { AppSupportPath(path, false); }

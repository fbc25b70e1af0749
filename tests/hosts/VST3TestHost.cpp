/*
 * Loads a plug-in module through the platform's dynamic loader, looks its exports up by name, and
 * implements the host objects that the plug-in calls back. Module's constructor turns the given
 * path into one library file and opens it, and the export calls and the destructor work on the
 * handle it leaves. The host objects hand out counted references but live as long as their owner
 * keeps them, so a test can compare counts at the end. The component handler also appends its
 * edit, restart and menu calls to one log, in order.
 */
#include "VST3TestHost.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using namespace Steinberg;

namespace vst3_host {

namespace {

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFDIR) != 0;
}

// A path ending in a separator gives an empty name, so a bundle path must come without one.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

#if defined(_WIN32)
constexpr const char* kArchitectureFolder = "x86_64-win";

std::wstring WidePath(const std::string& path) {
  std::wstring wide;
  for (char c : path) wide += static_cast<wchar_t>(c == '/' ? '\\' : c);
  return wide;
}

std::string ProgramFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  std::string path;
  for (DWORD i = 0; i < length; ++i) path += static_cast<char>(buffer[i]);
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// "C:\x", "\x" and "/x" count as absolute; "x" and the empty path are relative.
bool IsRelative(const std::string& path) {
  return !(path.size() > 1 && path[1] == ':') &&
         !(!path.empty() && (path[0] == '\\' || path[0] == '/'));
}
#else
constexpr const char* kArchitectureFolder = "x86_64-linux";
#endif

}  // namespace

Module::Module(const std::string& path) {
  std::string binary = path;
#if defined(_WIN32)
  if (IsRelative(binary)) binary = ProgramFolder() + "\\" + binary;
#endif
  // A bundle folder holds the binary under its own name, per architecture.
  if (IsFolder(binary)) {
    // On Linux, "out/Foo.vst3" becomes "out/Foo.vst3/Contents/x86_64-linux/Foo.vst3".
    binary += std::string("/Contents/") + kArchitectureFolder + "/" + BaseName(path);
  }
  Binary = binary;
#if defined(_WIN32)
  Library = LoadLibraryW(WidePath(binary).c_str());
  if (!Library)
    Message = "LoadLibrary failed for " + binary + ", error " + std::to_string(GetLastError());
#else
  // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
  // keeps the module's symbols from resolving those of libraries loaded later.
  Library = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Library) Message = std::string("dlopen failed: ") + dlerror();
#endif
}

// References into the module must be released first, because their release() code may be unmapped
// here.
Module::~Module() {
  if (!Library) return;
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(Library));
#else
  dlclose(Library);
#endif
}

void* Module::FindSymbol(const char* name) const {
  if (!Library) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(Library), name));
#else
  return dlsym(Library, name);
#endif
}

bool Module::InitDll() {
  auto init = reinterpret_cast<bool (*)()>(FindSymbol("InitDll"));
  return init && init();
}

bool Module::ExitDll() {
  auto exit = reinterpret_cast<bool (*)()>(FindSymbol("ExitDll"));
  return exit && exit();
}

Ref<IPluginFactory> Module::GetPluginFactory() {
  auto get = reinterpret_cast<GetFactoryProc>(FindSymbol("GetPluginFactory"));
  // Ref adds no reference of its own: it takes over the one that the export returned.
  return Ref<IPluginFactory>(get ? get() : nullptr);
}

HostApplication::HostApplication(const char* name) : Name(Widen(name)) {}

tresult PLUGIN_API HostApplication::queryInterface(const TUID _iid, void** obj) {
  if (iidEqual(_iid, FUnknown::iid) || iidEqual(_iid, Vst::IHostApplication::iid)) {
    addRef();
    *obj = static_cast<Vst::IHostApplication*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API HostApplication::addRef() { return static_cast<uint32>(++Count); }

// One release too many returns 4294967295, while References() shows -1.
uint32 PLUGIN_API HostApplication::release() { return static_cast<uint32>(--Count); }

tresult PLUGIN_API HostApplication::getName(Vst::String128 name) {
  ++NameCalls;
  size_t i = 0;
  // Stops at 127 units so that the terminator still fits into the 128 of String128.
  for (; i < 127 && i < Name.size(); ++i) name[i] = Name[i];
  name[i] = 0;
  return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID, TUID, void** obj) {
  *obj = nullptr;
  return kResultFalse;
}

tresult PLUGIN_API BareContext::queryInterface(const TUID _iid, void** obj) {
  if (iidEqual(_iid, FUnknown::iid)) {
    addRef();
    *obj = this;
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

// Both bases derive from FUnknown, so each answer is cast to one named base; FUnknown always goes
// through IComponentHandler, which keeps the object's identity pointer the same.
tresult PLUGIN_API RecordingComponentHandler::queryInterface(const TUID _iid, void** obj) {
  if (iidEqual(_iid, FUnknown::iid) || iidEqual(_iid, Vst::IComponentHandler::iid)) {
    addRef();
    *obj = static_cast<Vst::IComponentHandler*>(this);
    return kResultOk;
  }
  // Counted before menu is checked, so refused queries count too.
  if (iidEqual(_iid, Vst::IComponentHandler3::iid)) ++menuInterfaceRequests;
  if (menu && iidEqual(_iid, Vst::IComponentHandler3::iid)) {
    addRef();
    *obj = static_cast<Vst::IComponentHandler3*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

Vst::IContextMenu* PLUGIN_API
RecordingComponentHandler::createContextMenu(IPlugView* plugView, const Vst::ParamID* paramID) {
  // A null paramID is logged as 0xFFFFFFFF, and the request is logged even when no menu is set.
  Log.push_back({"menu", paramID ? *paramID : 0xFFFFFFFFu, 0.0});
  menuView = plugView;
  // This reference belongs to the caller, who must release it.
  if (menu) menu->addRef();
  return menu;
}

tresult PLUGIN_API RecordingComponentHandler::beginEdit(Vst::ParamID id) {
  Log.push_back({"begin", id, 0.0});
  return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue value) {
  Log.push_back({"perform", id, value});
  return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::endEdit(Vst::ParamID id) {
  Log.push_back({"end", id, 0.0});
  return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::restartComponent(int32 flags) {
  // A double holds every int32 exactly, so the flags survive the conversion.
  Log.push_back({"restart", 0, static_cast<double>(flags)});
  return kResultOk;
}

std::string Narrow(const char16* text) {
  std::string narrow;
  for (; text && *text; ++text) narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
  return narrow;
}

std::u16string Widen(const char* text) {
  std::u16string wide;
  // Without the unsigned step, a signed char 0xE9 would widen to 0xFFE9 instead of 0x00E9.
  for (; text && *text; ++text) wide += static_cast<char16>(static_cast<unsigned char>(*text));
  return wide;
}

std::string HexBytes(const void* bytes) {
  std::string hex;
  char digits[3];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(digits, sizeof(digits), "%02X", static_cast<const unsigned char*>(bytes)[i]);
    hex += digits;
  }
  return hex;
}

}  // namespace vst3_host

/*
 * Describes a module's classes to the host and creates their instances. Registration builds a
 * UTF-16 twin of each 8-bit description once, so the later info calls are plain copies out of the
 * stored entry. Hosts list classes by index, then pass a class's cid to createInstance, which
 * searches the same list. The lock covers only the global pointer and the release of factories,
 * not the list.
 */
#include "CPluginFactory.h"

#include "UString.h"

namespace Steinberg {

CPluginFactory* gPluginFactory = nullptr;

std::mutex& PluginFactoryLock() {
  // Made on first use (thread-safe), so that no module-loading order matters.
  static std::mutex lock;
  return lock;
}

namespace {

template <int N>
void Widen(char16 (&dest)[N], const char8* text) {
  // One unit stays free for the terminator: with N = 64, at most 63 characters are copied.
  UString(dest, N).fromAscii(text, N - 1);
}

void WidenClassInfo(const PClassInfo2& from, PClassInfoW* to) {
  std::memset(to, 0, sizeof(*to));
  std::memcpy(to->cid, from.cid, sizeof(TUID));
  to->cardinality = from.cardinality;
  std::memcpy(to->category, from.category, sizeof(to->category));
  Widen(to->name, from.name);
  to->classFlags = from.classFlags;
  std::memcpy(to->subCategories, from.subCategories, sizeof(to->subCategories));
  Widen(to->vendor, from.vendor);
  Widen(to->version, from.version);
  Widen(to->sdkVersion, from.sdkVersion);
}

}  // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : FactoryInfo(info) {}

CPluginFactory::~CPluginFactory() {
  // An unpublished factory can be destroyed while another is published, so only its own pointer is
  // cleared.
  if (gPluginFactory == this) gPluginFactory = nullptr;
}

uint32 PLUGIN_API CPluginFactory::release() {
  // The mutex lives outside the object because the call below may delete this factory before the
  // guard unlocks.
  std::lock_guard<std::mutex> guard(PluginFactoryLock());
  return FObject::release();
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID _iid, void** obj) {
  if (!obj || !_iid) return kInvalidArgument;
  if (iidEqual(_iid, FUnknown::iid) || iidEqual(_iid, IPluginFactory::iid) ||
      iidEqual(_iid, IPluginFactory2::iid) || iidEqual(_iid, IPluginFactory3::iid)) {
    // FObject and IPluginFactory3 each bring an FUnknown base; the cast picks one, so every query
    // returns the same pointer.
    return answer(static_cast<IPluginFactory3*>(this), obj);
  }
  *obj = nullptr;
  return kNoInterface;
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateInstanceFunc createFunc,
                                   void* context) {
  if (!info || !createFunc) return false;
  ClassEntry entry;
  entry.info8 = *info;
  WidenClassInfo(*info, &entry.info16);
  entry.createFunc = createFunc;
  entry.context = context;
  try {
    // A failed push_back leaves the list unchanged, so earlier classes stay registered.
    Classes.push_back(entry);
  } catch (...) {
    return false;
  }
  return true;
}

bool CPluginFactory::isRegistered(const TUID cid) const {
  for (const ClassEntry& entry : Classes) {
    if (iidEqual(entry.info8.cid, cid)) return true;
  }
  return false;
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const {
  // With two classes, 0 and 1 are valid; -1 and 2 give null.
  if (index < 0 || index >= static_cast<int32>(Classes.size())) return nullptr;
  return &Classes[index];
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
  if (!info) return kInvalidArgument;
  *info = FactoryInfo;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
  const ClassEntry* entry = entryAt(index);
  if (!info) return kInvalidArgument;
  if (!entry) return kInvalidArgument;
  std::memset(info, 0, sizeof(*info));
  std::memcpy(info->cid, entry->info8.cid, sizeof(TUID));
  info->cardinality = entry->info8.cardinality;
  std::memcpy(info->category, entry->info8.category, sizeof(info->category));
  std::memcpy(info->name, entry->info8.name, sizeof(info->name));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
  const ClassEntry* entry = entryAt(index);
  if (!info || !entry) return kInvalidArgument;
  *info = entry->info8;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
  const ClassEntry* entry = entryAt(index);
  if (!info || !entry) return kInvalidArgument;
  *info = entry->info16;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (!cid || !_iid) return kInvalidArgument;
  for (const ClassEntry& entry : Classes) {
    // cid is compared as 16 raw bytes, not as text, so zero bytes inside it do not end it.
    if (!iidEqual(entry.info8.cid, cid)) continue;
    FUnknown* instance = entry.createFunc(entry.context);
    if (!instance) return kOutOfMemory;
    // The new instance holds one reference. Success makes it 2 and the release below brings it
    // back to 1, the caller's; on failure the release drops the only one.
    const tresult result = instance->queryInterface(_iid, obj);
    instance->release();
    if (result == kResultOk && *obj) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  return kNoInterface;
}

}  // namespace Steinberg

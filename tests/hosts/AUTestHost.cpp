/*
 * Registers a component's entry point, opens instances of it and passes properties and render
 * calls to them. An entry point comes either from a loaded library or directly from the caller,
 * and both ways meet in Register, whose result decides whether the component is valid. An instance
 * is opened from that registration and must be closed before the component goes. Render calls take
 * their output list from AURenderBuffers, which rebuilds it for each call and afterwards gives
 * access to whatever memory the unit left in it.
 */
#include "AUTestHost.h"

#include <MacStandIn/ComponentRegistry.h>
#include <dlfcn.h>

#include <cstddef>
#include <cstring>

namespace au_host {

namespace {

constexpr OSType kVantorelSubType = 0x54767133;       // 'Tvq3'
constexpr OSType kVantorelManufacturer = 0x54617664;  // 'Tavd'

}  // namespace

ComponentDescription VantorelDescription() {
  ComponentDescription description = {};
  description.componentType = kAudioUnitType_MusicDevice;
  description.componentSubType = kVantorelSubType;
  description.componentManufacturer = kVantorelManufacturer;
  return description;
}

// Each failure returns early with Message set and Registered still null. When only the symbol is
// missing, Library stays loaded for FindSymbol and the destructor.
AUComponent::AUComponent(const char* path, const char* entryName,
                         const ComponentDescription& description) {
  // RTLD_NOW makes unresolved functions fail here, with a message, and not at a later call;
  // RTLD_LOCAL keeps the library's symbols from resolving those of libraries loaded later.
  Library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!Library) {
    const char* why = dlerror();
    Message = why ? why : "cannot load the component";
    return;
  }
  void* entry = dlsym(Library, entryName);
  if (!entry) {
    Message = std::string("no entry point ") + entryName;
    return;
  }
  // A component entry takes its storage as a Handle; the plug-in's takes it as a pointer.
  ComponentRoutineUPP routine = nullptr;
  static_assert(sizeof(routine) == sizeof(entry), "function and object pointers have one size");
  // Copies the pointer's bits, because C++ does not guarantee a cast from an object pointer to a
  // function pointer.
  std::memcpy(&routine, &entry, sizeof(routine));
  Register(routine, description);
}

AUComponent::AUComponent(ComponentRoutineUPP entry, const ComponentDescription& description) {
  Register(entry, description);
}

void AUComponent::Register(ComponentRoutineUPP entry, const ComponentDescription& description) {
  // RegisterComponent takes a non-const pointer, so it gets a copy.
  ComponentDescription registered = description;
  Registered = RegisterComponent(&registered, entry, 0, nullptr, nullptr, nullptr);
  if (!Registered) Message = "the Component Manager refused the entry point";
}

// Unregisters first: the registered routine lies in the library, and must not be reachable once
// that is unloaded.
AUComponent::~AUComponent() {
  if (Registered) UnregisterComponent(Registered);
  if (Library) dlclose(Library);
}

void* AUComponent::FindSymbol(const char* name) const {
  return Library ? dlsym(Library, name) : nullptr;
}

AUInstance::AUInstance(Component component) {
  Opened = MacStandIn_OpenAComponent(component, &Instance);
}

AUInstance::~AUInstance() { Close(); }

// Clearing Instance makes a second close, such as the destructor's after an explicit one, return
// noErr without a call.
ComponentResult AUInstance::Close() {
  if (!Instance) return noErr;
  const ComponentResult result = MacStandIn_CloseComponent(Instance);
  Instance = nullptr;
  return result;
}

// Samples holds the channels one after another: for 2 channels of 512 frames, 1024 floats with
// channel 1 starting at 512. AudioBufferList declares a single buffer, so ListBytes adds room for
// the rest, and keeps one even for zero channels.
AURenderBuffers::AURenderBuffers(int nChannels, int maxFrames)
    : Channels(nChannels),
      MaxFrames(maxFrames),
      Samples(static_cast<size_t>(nChannels) * static_cast<size_t>(maxFrames)),
      ListBytes(offsetof(AudioBufferList, mBuffers) +
                sizeof(AudioBuffer) * static_cast<size_t>(nChannels > 0 ? nChannels : 1)) {}

// Fills every field again, since a render may have replaced the data pointers. nFrames must not
// exceed MaxFrames, which is not checked. The list belongs to this object and the next call
// overwrites it.
AudioBufferList* AURenderBuffers::List(int nFrames, bool withMemory) {
  auto* list = reinterpret_cast<AudioBufferList*>(ListBytes.data());
  list->mNumberBuffers = static_cast<UInt32>(Channels);
  for (int c = 0; c < Channels; ++c) {
    AudioBuffer& buffer = list->mBuffers[c];
    buffer.mNumberChannels = 1;
    buffer.mDataByteSize = static_cast<UInt32>(nFrames * sizeof(float));
    buffer.mData = withMemory ? Samples.data() + static_cast<size_t>(c) * MaxFrames : nullptr;
  }
  return list;
}

// Reads the pointer from the list, not from Samples, to follow a unit that substituted its own
// memory. Null before the first List call.
const float* AURenderBuffers::Channel(int c) const {
  const auto* list = reinterpret_cast<const AudioBufferList*>(ListBytes.data());
  return static_cast<const float*>(list->mBuffers[c].mData);
}

CFPropertyListRef SaveClassInfo(AudioUnit unit, OSStatus* status) {
  CFPropertyListRef classInfo = nullptr;
  UInt32 size = sizeof(classInfo);
  const OSStatus result = AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo,
                                               kAudioUnitScope_Global, 0, &classInfo, &size);
  if (status) *status = result;
  return result == noErr ? classInfo : nullptr;
}

OSStatus RestoreClassInfo(AudioUnit unit, CFPropertyListRef classInfo) {
  return AudioUnitSetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                              &classInfo, sizeof(classInfo));
}

OSStatus SetHostCallbacks(AudioUnit unit, const HostCallbackInfo& callbacks) {
  // Hosts hand over the record as they know it; the older 32 bytes are what every host passes.
  return AudioUnitSetProperty(unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0,
                              &callbacks, sizeof(callbacks));
}

OSStatus RenderBlock(AudioUnit unit, double sampleTime, int nFrames, AURenderBuffers* buffers,
                     UInt32 outputBus) {
  AudioTimeStamp timeStamp = {};
  timeStamp.mSampleTime = sampleTime;
  timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
  AudioUnitRenderActionFlags flags = 0;
  return AudioUnitRender(unit, &flags, &timeStamp, outputBus, static_cast<UInt32>(nFrames),
                         buffers->List(nFrames));
}

}  // namespace au_host

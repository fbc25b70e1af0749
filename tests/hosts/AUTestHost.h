// A small Audio Unit host for tests and tools: loads a component's code (a shared library),
// finds its entry point by name, registers it with the Component Manager, opens instances and
// drives them only through the component calls, as an Audio Unit host does. Main thread unless a
// call says otherwise.
#pragma once

#include <AudioUnit/AudioUnit.h>
#include <ComponentCallBlock.h>

#include <string>
#include <vector>

namespace au_host {

// Where the instrument's component code was built, and its entry point's name.
constexpr const char* kVantorelComponentPath = VANTOREL_AU_COMPONENT_PATH;
constexpr const char* kVantorelEntryName = "Vantorel_Entry";
constexpr const char* kVantorelViewEntryName = "Vantorel_ViewEntry";

// The codes the instrument's bundle metadata registers it under: a music device 'Tvq3' by 'Tavd'.
ComponentDescription VantorelDescription();

// A component registered with the Component Manager; unregistered when destroyed (its instances
// must be closed by then).
class AUComponent {
 public:
  // Loads the shared library at path and registers its entry point entryName under description.
  // On failure IsValid() is false and Error() says why.
  AUComponent(const char* path, const char* entryName, const ComponentDescription& description);
  // Registers an entry point already in the process (tests of a front-end class itself).
  AUComponent(ComponentRoutineUPP entry, const ComponentDescription& description);
  ~AUComponent();
  AUComponent(const AUComponent&) = delete;
  AUComponent& operator=(const AUComponent&) = delete;

  bool IsValid() const { return Registered != nullptr; }
  const std::string& Error() const { return Message; }
  Component Get() const { return Registered; }
  // Another symbol of the loaded library by name; null when absent or nothing was loaded.
  void* FindSymbol(const char* name) const;

 private:
  void Register(ComponentRoutineUPP entry, const ComponentDescription& description);

  void* Library = nullptr;
  Component Registered = nullptr;
  std::string Message;
};

// One instance of a component, opened on construction and closed on destruction.
class AUInstance {
 public:
  explicit AUInstance(Component component);
  ~AUInstance();
  AUInstance(const AUInstance&) = delete;
  AUInstance& operator=(const AUInstance&) = delete;

  // The open call's full status; the instance exists only when it is noErr.
  ComponentResult OpenStatus() const { return Opened; }
  AudioUnit Unit() const { return Instance; }
  // Closes now (later closes do nothing); the close call's full status.
  ComponentResult Close();

  // Any selector with its arguments in their published order. Any thread.
  template <typename... Args>
  ComponentResult Call(SInt16 selector, Args... args) const {
    auto call = MakeComponentCall(selector, Instance, args...);
    return CallComponentDispatch(call.Params());
  }
  ComponentResult CanDo(SInt16 selector) const { return Call(kComponentCanDoSelect, selector); }
  ComponentResult Version() const { return Call(kComponentVersionSelect); }

 private:
  AudioUnit Instance = nullptr;
  ComponentResult Opened = noErr;
};

// Non-interleaved float output a host owns for render calls: one buffer per channel.
class AURenderBuffers {
 public:
  AURenderBuffers(int nChannels, int maxFrames);
  // The list for a call of nFrames; withMemory false hands the unit null data pointers.
  AudioBufferList* List(int nFrames, bool withMemory = true);
  int ChannelCount() const { return Channels; }
  // Channel c's samples as the unit left them (its own memory when the host gave none).
  const float* Channel(int c) const;

 private:
  int Channels;
  int MaxFrames;
  std::vector<float> Samples;
  std::vector<unsigned char> ListBytes;
};

// The unit's class info as a host saves it with its project: a new dictionary the caller
// releases, or null when the unit gave none (status in *status when given).
CFPropertyListRef SaveClassInfo(AudioUnit unit, OSStatus* status = nullptr);
// Hands a saved class info back to the unit, as a host does when it opens the project.
OSStatus RestoreClassInfo(AudioUnit unit, CFPropertyListRef classInfo);
// Gives the unit the host's musical-time callbacks.
OSStatus SetHostCallbacks(AudioUnit unit, const HostCallbackInfo& callbacks);

// Renders nFrames at sampleTime into buffers through AudioUnitRender. Audio thread.
OSStatus RenderBlock(AudioUnit unit, double sampleTime, int nFrames, AURenderBuffers* buffers,
                     UInt32 outputBus = 0);

}  // namespace au_host

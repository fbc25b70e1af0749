// The one place that knows how a component call's instance and arguments sit in the slots of a
// ComponentParameters block: hosts pack calls with MakeComponentCall, entry points read them with
// ComponentCallArg. Written against the published layout only, so it serves the real Component
// Manager as well. Any thread; nothing here allocates or locks (render calls go through it).
#ifndef VANTOREL_MACOS_COMPONENTCALLBLOCK_H
#define VANTOREL_MACOS_COMPONENTCALLBLOCK_H

#include <CoreServices/CoreServices.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace component_call {

constexpr std::size_t kSlotSize = sizeof(long);
constexpr std::size_t kFirstSlotOffset = offsetof(ComponentParameters, params);
// paramSize is one byte of argument bytes.
constexpr int kMaxArgs = 255 / static_cast<int>(kSlotSize);

// Argument slots of a block (the instance slot not counted).
inline int ArgCount(const ComponentParameters* params) {
  return params->paramSize / static_cast<int>(kSlotSize);
}

// On x86_64 the instance is slot 0 and argument i is slot i + 1 (the published order); the 32-bit
// Component Manager reverses the arguments and puts the instance after them.
inline int InstanceSlot(const ComponentParameters* params) {
#if defined(__LP64__)
  (void)params;
  return 0;
#else
  return ArgCount(params);
#endif
}
inline int ArgSlot(const ComponentParameters* params, int argIndex) {
#if defined(__LP64__)
  (void)params;
  return argIndex + 1;
#else
  return ArgCount(params) - 1 - argIndex;
#endif
}

// Slot contents are read and written through byte copies at the slot's start: no type punning,
// and no indexing past the declared one-element array.
inline const unsigned char* SlotAddress(const ComponentParameters* params, int slot) {
  return reinterpret_cast<const unsigned char*>(params) + kFirstSlotOffset + slot * kSlotSize;
}

template <typename T>
T ReadSlot(const ComponentParameters* params, int slot) {
  static_assert(std::is_trivially_copyable<T>::value && sizeof(T) <= kSlotSize,
                "a component call argument fits one slot");
  T value;
  std::memcpy(&value, SlotAddress(params, slot), sizeof(T));
  return value;
}

}  // namespace component_call

// The instance a call is addressed to.
inline ComponentInstance ComponentCallInstance(const ComponentParameters* params) {
  return component_call::ReadSlot<ComponentInstance>(params, component_call::InstanceSlot(params));
}

// Argument `index` (0 = the first argument after the instance) of the call, as type T. The caller
// checks `index` against ComponentCallArgCount when the block may be short.
template <typename T>
T ComponentCallArg(const ComponentParameters* params, int index) {
  return component_call::ReadSlot<T>(params, component_call::ArgSlot(params, index));
}

// Number of arguments the block carries.
inline int ComponentCallArgCount(const ComponentParameters* params) {
  return component_call::ArgCount(params);
}

// A packed call of N arguments, built on the caller's stack; Params() is valid while it lives.
template <int N>
class ComponentCallBlock {
 public:
  static_assert(N >= 0 && N <= component_call::kMaxArgs, "argument count fits paramSize");

  template <typename... Args>
  ComponentCallBlock(SInt16 selector, ComponentInstance instance, Args... args) {
    static_assert(sizeof...(Args) == N, "one argument per slot");
    std::memset(bytes_, 0, sizeof(bytes_));
    ComponentParameters header = {};
    header.what = selector;
    header.paramSize = static_cast<UInt8>(N * component_call::kSlotSize);
    std::memcpy(bytes_, &header, component_call::kFirstSlotOffset);
    WriteSlot(component_call::InstanceSlot(Params()), instance);
    WriteArgs(0, args...);
  }
  ComponentCallBlock(const ComponentCallBlock&) = delete;
  ComponentCallBlock& operator=(const ComponentCallBlock&) = delete;

  ComponentParameters* Params() { return reinterpret_cast<ComponentParameters*>(bytes_); }

 private:
  template <typename T>
  void WriteSlot(int slot, T value) {
    static_assert(std::is_trivially_copyable<T>::value && sizeof(T) <= component_call::kSlotSize,
                  "a component call argument fits one slot");
    std::memcpy(bytes_ + component_call::kFirstSlotOffset + slot * component_call::kSlotSize,
                &value, sizeof(T));
  }
  void WriteArgs(int) {}
  template <typename First, typename... Rest>
  void WriteArgs(int index, First first, Rest... rest) {
    WriteSlot(component_call::ArgSlot(Params(), index), first);
    WriteArgs(index + 1, rest...);
  }

  static constexpr std::size_t kBytes =
      component_call::kFirstSlotOffset + (N + 1) * component_call::kSlotSize;
  alignas(ComponentParameters) unsigned char bytes_[kBytes < sizeof(ComponentParameters)
                                                        ? sizeof(ComponentParameters)
                                                        : kBytes];
};

// Packs `selector` for `instance` with the call's arguments in their published order.
template <typename... Args>
ComponentCallBlock<sizeof...(Args)> MakeComponentCall(SInt16 selector, ComponentInstance instance,
                                                      Args... args) {
  return ComponentCallBlock<sizeof...(Args)>(selector, instance, args...);
}

#endif

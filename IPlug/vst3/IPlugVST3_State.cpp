// The state stream through which a VST3 host saves and restores the plug-in with its project:
// the state chunk, then the bypass flag. The component's state calls and the controller's write
// and read the same stream. Main thread, under the instance mutex.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ByteChunk.h"
#include "IPlugVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int kValueSize = 8;  // the state chunk is a run of 8-byte doubles

// Reads up to count bytes, also from a stream that hands them over in pieces; the count read.
int32 ReadUpTo(IBStream* stream, void* dest, int32 count) {
  int32 total = 0;
  while (total < count) {
    int32 got = 0;
    if (stream->read(static_cast<char*>(dest) + total, count - total, &got) != kResultOk ||
        got <= 0 || got > count - total) {
      break;
    }
    total += got;
  }
  return total;
}

// Whether the stream took all count bytes.
bool WriteAll(IBStream* stream, const void* data, int32 count) {
  int32 total = 0;
  while (total < count) {
    int32 written = 0;
    const void* from = static_cast<const char*>(data) + total;
    if (stream->write(const_cast<void*>(from), count - total, &written) != kResultOk ||
        written <= 0 || written > count - total) {
      return false;
    }
    total += written;
  }
  return true;
}

}  // namespace

tresult IPlugVST3::getControllerState(IBStream* stream) {
  WDL_MutexLock lock(&InstanceMutex);
  ByteChunk chunk;
  if (!stream || !SerializeState(&chunk)) return kResultFalse;
  const int32_t bypass = IsBypassed ? 1 : 0;
  // A project saved without the plug-in's whole state must not be reported saved.
  if (!WriteAll(stream, chunk.GetData(), chunk.GetSize()) ||
      !WriteAll(stream, &bypass, sizeof(bypass))) {
    return kResultFalse;
  }
  return kResultOk;
}

tresult IPlugVST3::setControllerState(IBStream* stream) {
  WDL_MutexLock lock(&InstanceMutex);
  ByteChunk current;
  if (!stream || !SerializeState(&current) || current.GetSize() == 0) return kResultFalse;
  ByteChunk incoming;
  if (incoming.SetSize(current.GetSize()) != current.GetSize()) return kResultFalse;
  // A stream that does not hold the whole chunk (empty, or a project cut short) changes nothing,
  // as the Audio Unit's class info refuses a short chunk.
  if (ReadUpTo(stream, incoming.GetData(), incoming.GetSize()) != incoming.GetSize()) {
    return kResultFalse;
  }
  // Each value that is a number replaces the current one; a corrupt value keeps what the
  // plug-in had.
  for (int pos = 0; pos + kValueSize <= incoming.GetSize(); pos += kValueSize) {
    double value = 0.0;
    std::memcpy(&value, incoming.GetData() + pos, kValueSize);
    if (std::isfinite(value)) std::memcpy(current.GetData() + pos, &value, kValueSize);
  }
  UnserializeState(&current, 0);
  int32_t bypass = 0;
  const bool bypassArrived = ReadUpTo(stream, &bypass, sizeof(bypass)) == sizeof(bypass);
  if (bypassArrived) IsBypassed = bypass != 0;
  RedrawParamControls();
  return bypassArrived ? kResultOk : kResultFalse;
}

tresult IPlugVST3::getProcessorState(IBStream* stream) { return getControllerState(stream); }

tresult IPlugVST3::setProcessorState(IBStream* stream) { return setControllerState(stream); }

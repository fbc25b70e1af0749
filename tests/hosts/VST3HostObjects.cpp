/*
 * Answers the plug-in's calls on the host objects from plain vectors and a string held in memory,
 * and keeps what the plug-in did for the test to read back. List reads check the index first and
 * can be made to fail at one chosen index. AudioBlock allocates its channels in both sample sizes
 * but wires only one into its process data; a test fills the inputs, has the data processed, then
 * reads the outputs through Out, on which Peak and AllUntouched also rest.
 */
#include "VST3HostObjects.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3_host {

int32 PLUGIN_API ParamQueue::getPointCount() { return static_cast<int32>(Points.size()); }

tresult PLUGIN_API ParamQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
  // Counted before the checks, so refused reads count too.
  ++pointReads;
  if (index < 0 || index >= getPointCount() || index == failingPoint) return kResultFalse;
  sampleOffset = Points[static_cast<size_t>(index)].first;
  value = Points[static_cast<size_t>(index)].second;
  return kResultOk;
}

tresult PLUGIN_API ParamQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
  // Taken before the append, so it is the new point's own index: with two points held, the caller
  // gets 2. Points stay in the order of the calls and are not sorted by offset.
  index = getPointCount();
  Points.emplace_back(sampleOffset, value);
  return kResultOk;
}

int32 PLUGIN_API ParameterChanges::getParameterCount() { return static_cast<int32>(Queues.size()); }

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index) {
  if (index < 0 || index >= getParameterCount()) return nullptr;
  // A null entry inside the range comes back as null too, so a null answer does not have to mean a
  // bad index.
  return Queues[static_cast<size_t>(index)];
}

void EventList::AddNoteOn(int channel, int pitch, float velocity, int offset) {
  Event event;
  // Fields not set below, such as the bus index and the flags, stay 0.
  std::memset(&event, 0, sizeof(event));
  event.type = Event::kNoteOnEvent;
  event.sampleOffset = offset;
  event.noteOn.channel = static_cast<int16>(channel);
  event.noteOn.pitch = static_cast<int16>(pitch);
  event.noteOn.velocity = velocity;
  // In VST3, -1 means that the note has no identifier, so a note-off is matched by channel and
  // pitch.
  event.noteOn.noteId = -1;
  Events.push_back(event);
}

void EventList::AddNoteOff(int channel, int pitch, int offset) {
  Event event;
  std::memset(&event, 0, sizeof(event));
  event.type = Event::kNoteOffEvent;
  event.sampleOffset = offset;
  event.noteOff.channel = static_cast<int16>(channel);
  event.noteOff.pitch = static_cast<int16>(pitch);
  event.noteOff.noteId = -1;
  Events.push_back(event);
}

int32 PLUGIN_API EventList::getEventCount() { return static_cast<int32>(Events.size()); }

tresult PLUGIN_API EventList::getEvent(int32 index, Event& e) {
  if (index < 0 || index >= getEventCount() || index == failingEvent) return kResultFalse;
  e = Events[static_cast<size_t>(index)];
  return kResultOk;
}

tresult PLUGIN_API EventList::addEvent(Event& e) {
  Events.push_back(e);
  return kResultOk;
}

AudioBlock::AudioBlock(int32 sampleSize, int nFrames, int inChannels, int outChannels)
    : SampleSize(sampleSize), NFrames(nFrames) {
  // nFrames must not be negative: the cast would turn it into a huge size.
  const size_t frames = static_cast<size_t>(nFrames);
  In32.assign(static_cast<size_t>(inChannels), std::vector<float>(frames, 0.f));
  Out32.assign(static_cast<size_t>(outChannels), std::vector<float>(frames, kUntouched));
  In64.assign(static_cast<size_t>(inChannels), std::vector<double>(frames, 0.0));
  Out64.assign(static_cast<size_t>(outChannels), std::vector<double>(frames, kUntouched));
  // The pointers are taken once the vectors have their final size. Resizing a channel later would
  // leave them, and the bus that uses them, dangling.
  for (auto& b : In32) InPtr32.push_back(b.data());
  for (auto& b : Out32) OutPtr32.push_back(b.data());
  for (auto& b : In64) InPtr64.push_back(b.data());
  for (auto& b : Out64) OutPtr64.push_back(b.data());
  std::memset(&InBus, 0, sizeof(InBus));
  std::memset(&OutBus, 0, sizeof(OutBus));
  InBus.numChannels = inChannels;
  OutBus.numChannels = outChannels;
  // The two channelBuffers members share storage in a union, so only the one that matches the
  // sample size may be set.
  if (sampleSize == kSample64) {
    InBus.channelBuffers64 = InPtr64.data();
    OutBus.channelBuffers64 = OutPtr64.data();
  } else {
    InBus.channelBuffers32 = InPtr32.data();
    OutBus.channelBuffers32 = OutPtr32.data();
  }
  std::memset(&data, 0, sizeof(data));
  data.processMode = kRealtime;
  data.symbolicSampleSize = sampleSize;
  data.numSamples = nFrames;
  // Counts buses, not channels: it is 1 even for a block without input channels.
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &InBus;
  data.outputs = &OutBus;
}

// Calls f twice for each sample, once per sample size, so f must give the same result for the same
// arguments or the two sets of inputs differ.
void AudioBlock::FillInputs(const std::function<double(int, int)>& f) {
  for (size_t c = 0; c < In64.size(); ++c) {
    for (int s = 0; s < NFrames; ++s) {
      In64[c][static_cast<size_t>(s)] = f(static_cast<int>(c), s);
      In32[c][static_cast<size_t>(s)] = static_cast<float>(f(static_cast<int>(c), s));
    }
  }
}

double AudioBlock::Out(int channel, int frame) const {
  const size_t c = static_cast<size_t>(channel), s = static_cast<size_t>(frame);
  // kUntouched, 99, is exact in single precision, so widening a float does not disturb the
  // comparison in AllUntouched.
  return SampleSize == kSample64 ? Out64[c][s] : static_cast<double>(Out32[c][s]);
}

double AudioBlock::Peak(int channel) const {
  double peak = 0.0;
  for (int s = 0; s < NFrames; ++s) {
    const double v = Out(channel, s);
    // Samples of 0.25 and -0.5 give 0.5. A NaN fails both comparisons and leaves the peak as it
    // was.
    peak = v > peak ? v : (-v > peak ? -v : peak);
  }
  return peak;
}

bool AudioBlock::AllUntouched(int channel) const {
  for (int s = 0; s < NFrames; ++s) {
    if (Out(channel, s) != kUntouched) return false;
  }
  return true;
}

void AudioBlock::MarkUntouched() {
  // Filling in place keeps the storage, so the bus pointers stay valid.
  for (auto& b : Out32) std::fill(b.begin(), b.end(), static_cast<float>(kUntouched));
  for (auto& b : Out64) std::fill(b.begin(), b.end(), kUntouched);
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
  if (numBytes < 0) return kInvalidArgument;
  size_t n = static_cast<size_t>(numBytes < readPiece ? numBytes : readPiece);
  // A seek may have put Position past the end, where the plain subtraction would wrap. At position
  // 8 of 10 bytes, a request for 4 gets 2 and still kResultOk: only the count tells of the end.
  const size_t left = Position < Bytes.size() ? Bytes.size() - Position : 0;
  if (n > left) n = left;
  std::memcpy(buffer, Bytes.data() + Position, n);
  Position += n;
  if (numBytesRead) *numBytesRead = static_cast<int32>(n);
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
  if (numBytes < 0) return kInvalidArgument;
  size_t n = static_cast<size_t>(numBytes);
  // The limit is a position in the stream, not a count per call: with a limit of 10 and Position
  // 8, a write of 4 stores 2 bytes and still returns kResultOk.
  const size_t room = writeLimit > Position ? writeLimit - Position : 0;
  if (n > room) n = room;
  // Grows only past the present end, so overwriting in the middle keeps the tail. A gap left by a
  // seek is filled with zero bytes.
  if (Position + n > Bytes.size()) Bytes.resize(Position + n);
  std::memcpy(&Bytes[Position], buffer, n);
  Position += n;
  if (numBytesWritten) *numBytesWritten = static_cast<int32>(n);
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result) {
  int64 base = mode == kIBSeekCur ? static_cast<int64>(Position)
                                  : (mode == kIBSeekEnd ? static_cast<int64>(Bytes.size()) : 0);
  // Refused before Position changes. With 10 bytes, -4 from the end gives 6; a target past the end
  // is accepted.
  if (base + pos < 0) return kResultFalse;
  Position = static_cast<size_t>(base + pos);
  if (result) *result = static_cast<int64>(Position);
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos) {
  if (!pos) return kInvalidArgument;
  *pos = static_cast<int64>(Position);
  return kResultOk;
}

tresult PLUGIN_API PlugFrame::resizeView(IPlugView* view, ViewRect* newSize) {
  // The rectangle is copied, as the pointer belongs to the caller; a null one is recorded as all
  // -1. The view itself is not resized here.
  requests.push_back({view, newSize ? *newSize : ViewRect{-1, -1, -1, -1}});
  return kResultOk;
}

tresult PLUGIN_API ContextMenu::popup(int32 x, int32 y) {
  popups.emplace_back(x, y);
  // Runs inside the plug-in's own call, after the position is recorded, so a test can act while
  // popup has not yet returned. Calling an empty std::function would throw, hence the check.
  if (whilePopup) whilePopup();
  return kResultOk;
}

}  // namespace vst3_host

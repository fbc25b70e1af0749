// The host side of processing, state and the editor view for the VST3 test host: parameter
// queues, event lists, audio blocks of either sample size, a byte stream, a plug frame and a
// context menu. Each object counts the references the plug-in takes and never deletes itself:
// the test owns it and checks the count instead.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vst3_host.h"
#include "vst3_process.h"
#include "vst3_view.h"

namespace vst3_host {

// Reference counting for objects the test owns; I is the one interface answered besides FUnknown.
template <class I>
class Counted : public I {
 public:
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override {
    if (Steinberg::iidEqual(_iid, Steinberg::FUnknown::iid) || Steinberg::iidEqual(_iid, I::iid)) {
      this->addRef();
      *obj = static_cast<I*>(this);
      return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
  }
  Steinberg::uint32 PLUGIN_API addRef() override { return ++Count; }
  Steinberg::uint32 PLUGIN_API release() override { return --Count; }
  int References() const { return Count.load(); }

 private:
  std::atomic<int> Count{0};
};

// One parameter's points in one block.
class ParamQueue : public Counted<Steinberg::Vst::IParamValueQueue> {
 public:
  ParamQueue(Steinberg::Vst::ParamID id, std::vector<std::pair<int, double>> points)
      : Id(id), Points(std::move(points)) {}
  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return Id; }
  Steinberg::int32 PLUGIN_API getPointCount() override;
  // kResultFalse outside the points, and for the index of failingPoint.
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset,
                                         Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;
  int failingPoint = -1;
  int pointReads = 0;

 private:
  Steinberg::Vst::ParamID Id;
  std::vector<std::pair<int, double>> Points;
};

// One block's parameter changes; a null entry stands for a queue the host cannot deliver.
class ParameterChanges : public Counted<Steinberg::Vst::IParameterChanges> {
 public:
  // Appends a queue (null: an undeliverable one); the queue stays the caller's.
  void Add(ParamQueue* queue) { Queues.push_back(queue); }
  Steinberg::int32 PLUGIN_API getParameterCount() override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID&,
                                                                Steinberg::int32&) override {
    return nullptr;
  }

 private:
  std::vector<ParamQueue*> Queues;
};

// One block's events.
class EventList : public Counted<Steinberg::Vst::IEventList> {
 public:
  void AddNoteOn(int channel, int pitch, float velocity, int offset);
  void AddNoteOff(int channel, int pitch, int offset);
  void Add(const Steinberg::Vst::Event& event) { Events.push_back(event); }
  Steinberg::int32 PLUGIN_API getEventCount() override;
  // kResultFalse outside the list, and for the index of failingEvent.
  Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& e) override;
  Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& e) override;
  int failingEvent = -1;

 private:
  std::vector<Steinberg::Vst::Event> Events;
};

// The audio of one block in either sample size: one input and one output bus of the given
// channel counts, outputs filled with kUntouched so that a test sees what was written.
class AudioBlock {
 public:
  static constexpr double kUntouched = 99.0;

  AudioBlock(Steinberg::int32 sampleSize, int nFrames, int inChannels = 2, int outChannels = 2);
  AudioBlock(const AudioBlock&) = delete;
  AudioBlock& operator=(const AudioBlock&) = delete;

  // The data for process(), pointing at this block's buffers (no parameter changes, events or
  // context unless the test sets them).
  Steinberg::Vst::ProcessData data;
  // Input sample s of channel c := f(c, s).
  void FillInputs(const std::function<double(int, int)>& f);
  double Out(int channel, int frame) const;
  // Peak magnitude of one output channel over the block.
  double Peak(int channel) const;
  bool AllUntouched(int channel) const;
  // Every output sample back to kUntouched.
  void MarkUntouched();
  int Frames() const { return NFrames; }

 private:
  Steinberg::int32 SampleSize;
  int NFrames;
  std::vector<std::vector<float>> In32, Out32;
  std::vector<std::vector<double>> In64, Out64;
  std::vector<float*> InPtr32, OutPtr32;
  std::vector<double*> InPtr64, OutPtr64;
  Steinberg::Vst::AudioBusBuffers InBus, OutBus;
};

// A host's byte stream over memory. Writes stop taking bytes after writeLimit bytes; reads hand
// bytes over in pieces of at most readPiece.
class MemoryStream : public Counted<Steinberg::IBStream> {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::string contents) : Bytes(std::move(contents)) {}
  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes,
                                     Steinberg::int32* numBytesRead) override;
  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                      Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode,
                                     Steinberg::int64* result) override;
  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

  const std::string& Contents() const { return Bytes; }
  size_t writeLimit = static_cast<size_t>(-1);
  Steinberg::int32 readPiece = 1 << 30;

 private:
  std::string Bytes;
  size_t Position = 0;
};

// The host's frame around a view: records each resize request.
class PlugFrame : public Counted<Steinberg::IPlugFrame> {
 public:
  struct Request {
    Steinberg::IPlugView* view;
    Steinberg::ViewRect rect;
  };
  Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                           Steinberg::ViewRect* newSize) override;
  std::vector<Request> requests;
};

// A host context menu: popup runs whilePopup (the user looking at the menu) and records where.
class ContextMenu : public Counted<Steinberg::Vst::IContextMenu> {
 public:
  Steinberg::int32 PLUGIN_API getItemCount() override { return 0; }
  Steinberg::tresult PLUGIN_API getItem(Steinberg::int32, Item&,
                                        Steinberg::Vst::IContextMenuTarget**) override {
    return Steinberg::kResultFalse;
  }
  Steinberg::tresult PLUGIN_API addItem(const Item&, Steinberg::Vst::IContextMenuTarget*) override {
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API removeItem(const Item&,
                                           Steinberg::Vst::IContextMenuTarget*) override {
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API popup(Steinberg::int32 x, Steinberg::int32 y) override;

  std::function<void()> whilePopup;
  std::vector<std::pair<int, int>> popups;
};

}  // namespace vst3_host

// Named data buffers: the sample memory of the engine's delay lines.
#include <new>

#include "genlib.h"

namespace {

// frames x channels, or -1 when the product does not fit a long; 0 when either is not positive.
long SampleCount(long frames, long channels) {
  if (frames <= 0 || channels <= 0) return 0;
  if (frames > kGenlibDataMaxSamples * 8 / channels) return -1;
  return frames * channels;
}

bool AboveCap(long frames, long channels) {
  const long count = SampleCount(frames, channels);
  return count < 0 || count > kGenlibDataMaxSamples;
}

long NonNegative(long value) { return value > 0 ? value : 0; }

void CopyFitting(const GenlibData& old, double* samples, long frames, long channels) {
  const long keptFrames = old.Frames < frames ? old.Frames : frames;
  if (old.Channels == channels) {
    sysmem_copyptr(old.Samples, samples, keptFrames * channels * static_cast<long>(sizeof(double)));
    return;
  }
  const long keptChannels = old.Channels < channels ? old.Channels : channels;
  for (long f = 0; f < keptFrames; ++f)
    for (long c = 0; c < keptChannels; ++c)
      samples[f * channels + c] = old.Samples[f * old.Channels + c];
}

void Adopt(GenlibData* data, double* samples, long frames, long channels) {
  if (data->Samples && samples != data->Samples) CopyFitting(*data, samples, frames, channels);
  sysmem_freeptr(data->Samples);
  data->Samples = samples;
  data->Frames = static_cast<int>(frames);
  data->Channels = static_cast<int>(channels);
}

}  // namespace

GenlibData* genlib_obtain_data_from_reference(void*) {
  void* memory = sysmem_newptr(sizeof(GenlibData));
  return memory ? new (memory) GenlibData() : nullptr;
}

int genlib_data_getinfo(GenlibData* data, GenlibDataInfo* info) {
  info->Frames = data->Frames;
  info->Channels = data->Channels;
  info->Samples = data->Samples;
  return 0;
}

// Gives the record memory for frames x channels samples. A resize that keeps the total size
// clears the contents; one that changes it keeps what fits. When memory runs out it retries
// smaller (512 frames, then 4, of one channel) and gives up after the 4-frame request fails,
// leaving the record as it was.
void genlib_data_resize(GenlibData* data, long frames, long channels) {
  for (;;) {
    if (AboveCap(frames, channels)) {
      frames = kGenlibDataMaxSamples / channels;
      genlib_report_message("warning: constraining [data] to < 256MB");
    }
    const long count = SampleCount(frames, channels);
    const long oldCount = SampleCount(data->Frames, data->Channels);
    if (data->Samples && count == oldCount) {
      data->Frames = static_cast<int>(frames);
      data->Channels = static_cast<int>(channels);
      set_zero64(data->Samples, count);
      return;
    }
    if (count == 0) {
      sysmem_freeptr(data->Samples);
      data->Samples = nullptr;
      data->Frames = static_cast<int>(NonNegative(frames));
      data->Channels = static_cast<int>(NonNegative(channels));
      return;
    }
    double* samples =
        static_cast<double*>(sysmem_newptr(count * static_cast<long>(sizeof(double))));
    if (samples) {
      set_zero64(samples, count);
      Adopt(data, samples, frames, channels);
      return;
    }
    genlib_report_error("allocating [data]: out of memory");
    if (frames == 4 && channels == 1) return;
    frames = (frames > 512 || channels > 1) ? 512 : 4;
    channels = 1;
  }
}

long genlib_data_getcursor(GenlibData* data) { return static_cast<long>(data->Cursor); }

void genlib_data_setcursor(GenlibData* data, long position) {
  data->Cursor = static_cast<double>(position);
}

void genlib_data_release(GenlibData* data) {
  if (!data) return;
  sysmem_freeptr(data->Samples);
  data->~GenlibData();
  sysmem_freeptr(data);
}

// The engine runtime: memory blocks, named data buffers and messages.
#include <gtest/gtest.h>

#include <string>

#include "AllocationFailure.h"
#include "genlib.h"

using engine_test::AllocationFailure;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// Exercises the runtime below the engine: raw memory blocks that know their size, data records
// with resizable sample buffers, and the messages printed along the way. DataPtr owns a record and
// releases it through this deleter, also when an assertion ends a test early. Samples are
// interleaved, so frame f of channel c is at f * Channels + c. Tests of failing memory put an
// AllocationFailure in a scope of its own, and text output is caught between a Capture call and
// its GetCaptured call.
struct DataDeleter {
  void operator()(GenlibData* data) const { genlib_data_release(data); }
};
using DataPtr = std::unique_ptr<GenlibData, DataDeleter>;

DataPtr NewData() { return DataPtr(genlib_obtain_data_from_reference(nullptr)); }

// Counts from 1, so no filled sample is 0 and a kept sample can be told from a cleared one.
void Fill(GenlibData& data) {
  for (int i = 0; i < data.Frames * data.Channels; ++i) data.Samples[i] = i + 1;
}

// Also true for a buffer without samples, so a test that means to check cleared memory has to make
// sure that Samples is not null.
bool AllZero(const GenlibData& data) {
  for (int i = 0; i < data.Frames * data.Channels; ++i)
    if (data.Samples[i] != 0.0) return false;
  return true;
}

TEST(Memory, BlocksKnowTheirSizeAndClearWhatTheyGrow) {
  unsigned char* block = static_cast<unsigned char*>(sysmem_newptrclear(8));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(sysmem_ptrsize(block), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], 0);
  my_memset(block, 0xAB, 8);
  // The resize may move the block, so its result replaces the old pointer. The 0xAB bytes written
  // before it show that the first 8 bytes are carried over and only the 12 new ones are cleared.
  block = static_cast<unsigned char*>(sysmem_resizeptrclear(block, 20));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(sysmem_ptrsize(block), 20);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], 0xAB) << i;
  for (int i = 8; i < 20; ++i) EXPECT_EQ(block[i], 0) << i;
  sysmem_freeptr(block);

  void* empty = sysmem_newptrclear(0);  // what the allocator gives for 0 bytes; nothing cleared
  EXPECT_EQ(sysmem_ptrsize(empty), 0);
  sysmem_freeptr(empty);
  sysmem_freeptr(nullptr);
}

TEST(Memory, CopiesAndFillsIgnoreCountsBelowOne) {
  unsigned char from[4] = {1, 2, 3, 4}, to[4] = {9, 9, 9, 9};
  sysmem_copyptr(from, to, 0);
  my_memset(to, 0, -3);
  EXPECT_EQ(to[0], 9);
  // The argument order differs between the two copies: my_memcpy takes the destination first,
  // sysmem_copyptr the source. Three of the four bytes are copied, so the last stays 9.
  my_memcpy(to, from, 3);
  EXPECT_EQ(std::string(to, to + 4), std::string("\1\2\3\x09"));
  double samples[3] = {1, 2, 3};
  // The count is in doubles, not bytes: 2 clears the first two samples and leaves the third.
  set_zero64(samples, 2);
  EXPECT_EQ(samples[0], 0);
  EXPECT_EQ(samples[1], 0);
  EXPECT_EQ(samples[2], 3);
}

TEST(DataBuffer, NewRecordIsEmptyAndResizeGivesZeroedMemory) {
  DataPtr data = NewData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Frames, 0);
  EXPECT_EQ(data->Channels, 0);
  EXPECT_EQ(data->Samples, nullptr);
  EXPECT_EQ(genlib_data_getcursor(data.get()), 0);

  genlib_data_resize(data.get(), 2048, 1);
  GenlibDataInfo info;
  EXPECT_EQ(genlib_data_getinfo(data.get(), &info), 0);
  EXPECT_EQ(info.Frames, 2048);
  EXPECT_EQ(info.Channels, 1);
  ASSERT_NE(info.Samples, nullptr);
  EXPECT_TRUE(AllZero(*data));

  Fill(*data);
  // The size is the same, but the call is not a no-op: code that resizes on every setup loses its
  // samples each time.
  genlib_data_resize(data.get(), 2048, 1);
  EXPECT_TRUE(AllZero(*data)) << "a resize to the same total size clears";
}

TEST(DataBuffer, ResizeKeepsWhatFitsUnlessTheTotalIsUnchanged) {
  struct Case {
    int fromFrames, fromChannels, toFrames, toChannels;
    bool keeps;
  };
  // Old sample (frame f, channel c) holds f * fromChannels + c + 1.
  const Case cases[] = {
      {4, 2, 8, 1, false},  // equal total size: cleared
      {4, 2, 8, 2, true},   // more frames: all old frames kept
      {4, 2, 3, 1, true},   // fewer frames, one channel: first channel of the first 3 frames
      {4, 1, 4, 3, true},   // more channels: the new channels are zero
      {6, 1, 2, 1, true},
  };
  // For 4x2 to 3x1 the old frames are (1, 2), (3, 4), (5, 6), (7, 8), and 1, 3, 5 remain. For 4x1
  // to 4x3 the first frame becomes 1, 0, 0. Samples are thus moved by frame and channel, not
  // copied as one run.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromFrames << "x" << c.fromChannels << " to " << c.toFrames << "x"
                                    << c.toChannels);
    DataPtr data = NewData();
    genlib_data_resize(data.get(), c.fromFrames, c.fromChannels);
    Fill(*data);
    genlib_data_resize(data.get(), c.toFrames, c.toChannels);
    ASSERT_EQ(data->Frames, c.toFrames);
    ASSERT_EQ(data->Channels, c.toChannels);
    for (int f = 0; f < c.toFrames; ++f)
      for (int ch = 0; ch < c.toChannels; ++ch) {
        const bool old = c.keeps && f < c.fromFrames && ch < c.fromChannels;
        // The old value is worked out with the old channel count, while the position read below
        // uses the new one.
        const double expected = old ? f * c.fromChannels + ch + 1 : 0.0;
        EXPECT_EQ(data->Samples[f * c.toChannels + ch], expected) << "frame " << f << " channel " << ch;
      }
  }
}

TEST(DataBuffer, RequestsAboveTheCapAreConstrained) {
  DataPtr data = NewData();
  CaptureStdout();
  // 40000000 doubles take 320000000 bytes, more than the 268435456 of 256 MB. The cap divided by 8
  // bytes gives the 33554432 frames expected below.
  genlib_data_resize(data.get(), 40000000, 1);
  EXPECT_EQ(GetCapturedStdout(), "warning: constraining [data] to < 256MB\n");
  EXPECT_EQ(data->Frames, 33554432);
  EXPECT_EQ(data->Channels, 1);

  DataPtr overflowing = NewData();
  CaptureStdout();
  // The product is 2^56 samples. Under the cap 2^25 samples remain for 2^26 channels, which is
  // less than one whole frame.
  genlib_data_resize(overflowing.get(), 1L << 30, 1L << 26);  // fits a 32-bit long too
  EXPECT_EQ(GetCapturedStdout(), "warning: constraining [data] to < 256MB\n");
  EXPECT_EQ(overflowing->Frames, 0) << "the constrained product still rounds down to 0 frames";
}

TEST(DataBuffer, ProductsOfZeroOrLessGiveNoSamples) {
  // The last pair has a positive product, 6, and must still give no samples, so looking at the
  // sign of the product alone is not enough.
  for (auto dims : {std::pair<long, long>{0, 4}, {5, 0}, {-3, 2}, {-3, -2}}) {
    DataPtr data = NewData();
    // The record gets memory first, so the second resize has to give it up and not merely leave an
    // empty record empty.
    genlib_data_resize(data.get(), 16, 1);
    genlib_data_resize(data.get(), dims.first, dims.second);
    EXPECT_EQ(data->Samples, nullptr);
    EXPECT_GE(data->Frames, 0);
    EXPECT_GE(data->Channels, 0);
  }
}

TEST(DataBuffer, OutOfMemoryFallsBackAndThenGivesUp) {
  {
    // Only the large request fails: the fallback to 512 frames of one channel is granted.
    DataPtr data = NewData();
    // Starts after NewData, whose own allocation is not what is tested here. The limit of 4104
    // bytes lies between the fallback's 512 * 8 = 4096 and the request's 4096 * 2 * 8 = 65536.
    AllocationFailure failure(513 * 8);
    CaptureStderr();
    genlib_data_resize(data.get(), 4096, 2);
    EXPECT_EQ(GetCapturedStderr(), "allocating [data]: out of memory\n");
    EXPECT_EQ(data->Frames, 512);
    EXPECT_EQ(data->Channels, 1);
  }
  {
    // Nothing can be allocated: 4096 -> 512 -> 4 frames, then it stops; a new record stays empty.
    DataPtr data = NewData();
    AllocationFailure failure(1);
    CaptureStderr();
    genlib_data_resize(data.get(), 4096, 1);
    EXPECT_EQ(GetCapturedStderr(), std::string() +
                                       "allocating [data]: out of memory\n"
                                       "allocating [data]: out of memory\n"
                                       "allocating [data]: out of memory\n");
    // One refusal for each of the three sizes tried, matching the three printed lines: a failed
    // fallback is not tried again without end.
    EXPECT_EQ(failure.Refused(), 3);
    EXPECT_EQ(data->Samples, nullptr);
    EXPECT_EQ(data->Frames, 0);
  }
  {
    // A record that had memory keeps it.
    DataPtr data = NewData();
    genlib_data_resize(data.get(), 8, 1);
    Fill(*data);
    double* before = data->Samples;
    // The failure begins only once the record is filled, so there is something to lose.
    AllocationFailure failure(1);
    CaptureStderr();
    genlib_data_resize(data.get(), 3, 1);
    // The text is dropped, but the call is still needed: it ends the capture, and googletest
    // allows only one capture of stderr at a time.
    GetCapturedStderr();
    // The old block must outlive the failed attempt, so it may be released only once a new one has
    // been obtained.
    EXPECT_EQ(data->Samples, before);
    EXPECT_EQ(data->Frames, 8);
    EXPECT_EQ(data->Samples[7], 8);
  }
}

TEST(DataBuffer, CursorAndUnsupportedCalls) {
  DataPtr data = NewData();
  // The record has no frames yet, so the cursor is stored as given and not limited to the buffer's
  // length.
  genlib_data_setcursor(data.get(), 1500);
  EXPECT_EQ(genlib_data_getcursor(data.get()), 1500);
  EXPECT_EQ(genlib_obtain_reference_from_string("m_delay_1"), nullptr);
  EXPECT_EQ(genlib_obtain_buffer_from_reference(nullptr), nullptr);
  EXPECT_EQ(genlib_reference_getname(nullptr), nullptr);
  CaptureStderr();
  genlib_data_setbuffer(nullptr);
  EXPECT_EQ(GetCapturedStderr(), "not supported for export targets\n\n");
}

TEST(DataBuffer, ObtainingFailsWhenMemoryRunsOut) {
  // With a limit of 1 byte even the record itself is refused. The caller then gets null, which
  // genlib_data_release accepts.
  AllocationFailure failure(1);
  EXPECT_EQ(genlib_obtain_data_from_reference(nullptr), nullptr);
  genlib_data_release(nullptr);
}

TEST(Messages, ErrorsGoToStderrAndMessagesToStdout) {
  CaptureStderr();
  genlib_report_error("failed to acquire data");
  // The reporting function adds the newline itself, and so does genlib_report_message below.
  EXPECT_EQ(GetCapturedStderr(), "failed to acquire data\n");
  CaptureStdout();
  genlib_report_message("hello");
  EXPECT_EQ(GetCapturedStdout(), "hello\n");
  EXPECT_EQ(systime_ticks(), 0u);
  EXPECT_EQ(gen_msp_pow(2, 10), 1024);
}

}  // namespace

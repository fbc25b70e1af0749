// A write that fails part way, as on a full disk: while the object lives, no file of this process
// may grow beyond a few bytes, so a write stores the bytes that fit and then fails (EFBIG; the
// signal the system would send instead is ignored meanwhile). POSIX only.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    mSaved = getrlimit(RLIMIT_FSIZE, &mBefore) == 0;
    if (!mSaved) return;
    mHandlerBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = mBefore;
    limit.rlim_cur = bytes;
    made = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    if (!mSaved) return;
    setrlimit(RLIMIT_FSIZE, &mBefore);
    if (mHandlerBefore != SIG_ERR) std::signal(SIGXFSZ, mHandlerBefore);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool made = false;  // the limit is in force

 private:
  bool mSaved = false;
  rlimit mBefore = {};
  void (*mHandlerBefore)(int) = SIG_ERR;
};

}  // namespace test_support

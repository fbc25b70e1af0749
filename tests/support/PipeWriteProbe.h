// What a write aimed at a named pipe does: whether it returns on its own and what reaches the
// pipe. A writer that opens a pipe waits for a reader for good, so the write runs on a thread of
// its own; one still waiting after the grace period is given a reader, so that the test ends
// either way. POSIX only.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace test_support {

struct PipeWriteResult {
  bool returned = false;  // the write returned within the grace period, with no reader
  std::string reached;    // the bytes it put into the pipe
  bool stillAPipe = false;
};

inline PipeWriteResult ProbePipeWrite(const std::string& pipe, const std::function<void()>& write) {
  PipeWriteResult result;
  std::future<void> done = std::async(std::launch::async, write);
  result.returned = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  done.wait();
  char bytes[512];
  ssize_t count;
  while (reader >= 0 && (count = read(reader, bytes, sizeof bytes)) > 0) {
    result.reached.append(bytes, static_cast<size_t>(count));
  }
  if (reader >= 0) close(reader);
  struct stat status;
  result.stillAPipe = stat(pipe.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
  return result;
}

}  // namespace test_support

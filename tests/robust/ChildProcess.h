#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace cantoplex::testing {

struct ChildEnd {
  int exitStatus = -1;    // when it exited
  int signal = 0;         // when a signal ended it
  long peakMemoryKb = 0;  // its largest resident set, as last seen while it ran
  double seconds = 0;     // from the start to its end, in real time
};

// A program run as a child process in a folder of its choosing, with its
// output thrown away; killed and reaped if the test leaves it running.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const std::string& folder,
               const std::vector<std::string>& extraEnvironment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Kill();
  // Whether it has ended, without waiting.
  bool Ended();
  // Waits for the end, looking at the child's peak memory every few
  // milliseconds meanwhile.
  ChildEnd Wait();

 private:
  bool Reap(int options);
  void NotePeakMemory();

  pid_t pid_ = -1;
  bool reaped_ = false;
  ChildEnd end_;
  std::chrono::steady_clock::time_point start_;
};

// The program under test, cantoplex, with ASan's quarantine of freed memory
// kept small, so that its peak memory is the program's own.
std::vector<std::string> CantoplexEnvironment();

}  // namespace cantoplex::testing

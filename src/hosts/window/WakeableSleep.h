#pragma once

#include <chrono>

namespace cantoplex {

// The host's sleep while the program waits: until the display's connection
// has something to read, until another thread (the signal watch, the audio
// device) wakes it, or until the time is over. Waking is safe from any
// thread, and the wake-up is kept if it comes before the sleep.
class WakeableSleep {
 public:
  WakeableSleep();
  ~WakeableSleep();
  WakeableSleep(const WakeableSleep&) = delete;
  WakeableSleep& operator=(const WakeableSleep&) = delete;

  void Wake() const;
  // Whether the connection became readable (false on a wake-up or at the end of the time).
  bool Sleep(int connectionFd, std::chrono::milliseconds time) const;

 private:
  int wakeFd_ = -1;
};

}  // namespace cantoplex

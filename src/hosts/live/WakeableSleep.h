#pragma once

#include <chrono>

namespace cantoplex {

// How a sleep ended.
enum class SleepEnd {
  Input,   // the input has something to read (or has closed)
  Woken,   // a wake-up came
  TimeUp,  // neither, within the time (or the sleep was interrupted)
};

// The host's sleep while the program waits: until its input (the display's
// connection, the terminal) has something to read, until it is woken (by a
// signal handler, the audio device's thread), or until the time is over.
// Waking is safe from any thread and from a signal handler, and a wake-up
// that comes before the sleep is kept for it.
class WakeableSleep {
 public:
  WakeableSleep();
  ~WakeableSleep();
  WakeableSleep(const WakeableSleep&) = delete;
  WakeableSleep& operator=(const WakeableSleep&) = delete;

  void Wake() const;
  // A negative inputFd sleeps until a wake-up or the end of the time alone.
  SleepEnd Sleep(int inputFd, std::chrono::milliseconds time) const;

 private:
  int wakeFd_ = -1;
};

}  // namespace cantoplex

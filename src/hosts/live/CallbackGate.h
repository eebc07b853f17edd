#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace cantoplex {

// A gate the audio device's callback passes at its start. Closed, it holds
// the device's thread there, so that a device that is better kept open
// takes no buffers and wakes no one; opened, the thread goes on. While the
// thread is held the callback holds SDL's lock of the device, so nothing
// may pause or close the device until the gate is open again.
class CallbackGate {
 public:
  // On the device's thread, at the start of each callback.
  void Pass();
  // Closes the gate and waits, at most the time given, for the device's
  // thread to be held at it; when it does not come (a device that stopped),
  // opens the gate again and says false.
  bool CloseAndHold(std::chrono::milliseconds time);
  void Open();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool closed_ = false;
  bool holding_ = false;
};

}  // namespace cantoplex

#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace cantoplex {

// While it lives, SIGINT, SIGTERM and SIGHUP no longer end the process at
// once: they are taken on a thread of their own and reported, so the host
// can end the program the way Quit does, with every file closed. Must be
// made before any other thread starts (SDL's included), since a thread
// inherits the blocked signals from the one that starts it.
class SignalWatch {
 public:
  // Called on the watching thread, once per signal.
  explicit SignalWatch(std::function<void(int signalNumber)> onSignal);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  static sigset_t Watched();

  std::function<void(int)> onSignal_;
  sigset_t previousMask_{};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace cantoplex

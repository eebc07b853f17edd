#include "hosts/SignalWatch.h"

#include <pthread.h>

#include <ctime>

namespace cantoplex {

sigset_t SignalWatch::Watched() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

SignalWatch::SignalWatch(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  const sigset_t set = Watched();
  pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
  thread_ = std::thread([this, set] {
    for (;;) {
      int signalNumber = 0;
      if (sigwait(&set, &signalNumber) != 0) continue;
      if (stopping_) return;
      onSignal_(signalNumber);
    }
  });
}

SignalWatch::~SignalWatch() {
  stopping_ = true;
  pthread_kill(thread_.native_handle(), SIGHUP);
  thread_.join();
  // A signal that came while the program was ending has been answered
  // already: the program is ending. It must not kill the process now.
  const sigset_t set = Watched();
  const timespec noWait{0, 0};
  while (sigtimedwait(&set, nullptr, &noWait) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace cantoplex

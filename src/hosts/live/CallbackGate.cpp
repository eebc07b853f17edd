/*
 * closed_ parks the thread in Pass until Open, and holding_ tells CloseAndHold that it has
 * arrived; both change under the one mutex.
 */
#include "hosts/live/CallbackGate.h"

namespace cantoplex {

void CallbackGate::Pass() {
  std::unique_lock lock(mutex_);
  if (!closed_) return;
  holding_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !closed_; });
  holding_ = false;
}

bool CallbackGate::CloseAndHold(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  closed_ = true;
  if (changed_.wait_for(lock, time, [this] { return holding_; })) return true;
  // Reopened under the lock, so a thread that comes later passes straight through.
  closed_ = false;
  return false;
}

void CallbackGate::Open() {
  const std::lock_guard lock(mutex_);
  closed_ = false;
  changed_.notify_all();
}

}  // namespace cantoplex

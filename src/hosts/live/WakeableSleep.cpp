#include "hosts/live/WakeableSleep.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace cantoplex {

WakeableSleep::WakeableSleep() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeableSleep::~WakeableSleep() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

// A plain write, the one call here a signal handler may make; it keeps
// errno as it was for the code the handler interrupted.
void WakeableSleep::Wake() const {
  if (wakeFd_ < 0) return;
  const int saved = errno;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
  errno = saved;
}

SleepEnd WakeableSleep::Sleep(int inputFd, std::chrono::milliseconds time) const {
  pollfd watched[2] = {{inputFd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  if (poll(watched, 2, static_cast<int>(time.count())) <= 0) return SleepEnd::TimeUp;
  if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) return SleepEnd::Input;
  eventfd_t count = 0;
  eventfd_read(wakeFd_, &count);
  return SleepEnd::Woken;
}

}  // namespace cantoplex

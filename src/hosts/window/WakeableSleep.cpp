/*
 * Waits in poll on the display's connection and on an eventfd counter that Wake raises, so a
 * wake-up stays pending until a Sleep reads it.
 */
#include "hosts/window/WakeableSleep.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace cantoplex {

WakeableSleep::WakeableSleep() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeableSleep::~WakeableSleep() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

void WakeableSleep::Wake() const {
  if (wakeFd_ >= 0) eventfd_write(wakeFd_, 1);
}

bool WakeableSleep::Sleep(int connectionFd, std::chrono::milliseconds time) const {
  pollfd watched[2] = {{connectionFd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  if (poll(watched, 2, static_cast<int>(time.count())) <= 0) return false;
  if (watched[1].revents & POLLIN) {
    eventfd_t count = 0;
    // One read sets the counter back to zero, so three wake-ups before a sleep cut short just one.
    eventfd_read(wakeFd_, &count);
  }
  return (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace cantoplex

/*
 * Turns signals into notes that the host collects, or restores the terminal inside the handler
 * when the program must die. The constructor opens the pipe, then installs the handlers;
 * OnEndSignal and OnNoticeSignal set an atomic note and call Wake, and Take empties the pipe and
 * hands the notes over. SetRestore fills in what RestoreTerminal writes when Perish calls it. All
 * of them meet in the one HandlerState.
 */
#include "hosts/terminal/TerminalSignals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <utility>
#include <unistd.h>

namespace cantoplex {
namespace {

// State a signal handler reaches. It is written by TerminalSignals before the
// handlers are installed and after they are removed; in between, handlers
// touch only the atomic notes, the pipe and the restore text.
struct HandlerState {
  std::atomic<bool> end{false};
  std::atomic<bool> stop{false};
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  std::atomic<bool> pending{false};
  int wakeRead = -1;
  int wakeWrite = -1;
  std::array<char, 512> restoreText{};
  std::size_t restoreLength = 0;
  termios settings{};
  bool haveSettings = false;
  // What the signals did before, given back when the host is done.
  std::array<std::pair<int, struct sigaction>, 12> previous{};
  // Slots used in previous; the three signal lists fill 3 + 3 + 6 = 12.
  std::size_t previousCount = 0;
};

// The constructor calls this before it installs a handler, so the static is already built when a
// signal arrives.
HandlerState& State() {
  static HandlerState state;
  return state;
}

constexpr std::array<int, 3> EndSignals{SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 3> NoticeSignals{SIGTSTP, SIGWINCH, SIGCONT};
constexpr std::array<int, 6> FatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// The note must be set before this call, so that a woken host finds it. When the pipe is full the
// write fails, but the pipe is readable then anyway. errno is put back because the interrupted
// code may be about to read it.
void Wake() {
  HandlerState& s = State();
  s.pending = true;
  const char byte = 0;
  const int saved = errno;
  [[maybe_unused]] const auto written = ::write(s.wakeWrite, &byte, 1);
  errno = saved;
}

// Does nothing until SetRestore has run: the length is 0 and haveSettings is false.
void RestoreTerminal() {
  HandlerState& s = State();
  std::size_t done = 0;
  while (done < s.restoreLength) {
    const auto written = ::write(STDOUT_FILENO, s.restoreText.data() + done, s.restoreLength - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  if (s.haveSettings) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &s.settings);
}

void Perish(int signal) {
  RestoreTerminal();
  // The signal is blocked while its handler runs, so the raised one strikes, with the default
  // action, once the handler returns.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnEndSignal(int signal) {
  HandlerState& s = State();
  // Take leaves end set, so a second end signal, say SIGTERM after SIGINT, finds true here.
  if (s.end.exchange(true)) Perish(signal);
  Wake();
}

void OnNoticeSignal(int signal) {
  HandlerState& s = State();
  if (signal == SIGTSTP) s.stop = true;
  if (signal == SIGWINCH) s.resized = true;
  if (signal == SIGCONT) s.continued = true;
  Wake();
}

void OnFatalSignal(int signal) { Perish(signal); }

void Install(int signal, void (*handler)(int), int flags, struct sigaction* previous = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, previous);
}

void InstallKeepingPrevious(int signal, void (*handler)(int), int flags) {
  HandlerState& s = State();
  auto& [number, previous] = s.previous[s.previousCount++];
  number = signal;
  Install(signal, handler, flags, &previous);
}

void MakeNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

TerminalSignals::TerminalSignals() {
  HandlerState& s = State();
  std::array<int, 2> fds{};
  if (::pipe(fds.data()) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  MakeNonBlocking(fds[0]);
  MakeNonBlocking(fds[1]);
  s.wakeRead = fds[0];
  s.wakeWrite = fds[1];
  s.end = s.stop = s.resized = s.continued = s.pending = false;
  s.previousCount = 0;
  for (const int signal : EndSignals) InstallKeepingPrevious(signal, OnEndSignal, SA_RESTART);
  for (const int signal : NoticeSignals) InstallKeepingPrevious(signal, OnNoticeSignal, SA_RESTART);
  for (const int signal : FatalSignals) InstallKeepingPrevious(signal, OnFatalSignal, SA_RESETHAND);
}

TerminalSignals::~TerminalSignals() {
  HandlerState& s = State();
  // The handlers go first, so that none can write to a closed pipe.
  for (std::size_t i = 0; i < s.previousCount; ++i) ::sigaction(s.previous[i].first, &s.previous[i].second, nullptr);
  s.previousCount = 0;
  ::close(s.wakeRead);
  ::close(s.wakeWrite);
  s.wakeRead = s.wakeWrite = -1;
  s.restoreLength = 0;
  s.haveSettings = false;
}

int TerminalSignals::WakeDescriptor() const { return State().wakeRead; }

bool TerminalSignals::Pending() const { return State().pending.load(std::memory_order_relaxed); }

TerminalSignals::Notes TerminalSignals::Take() {
  HandlerState& s = State();
  // Cleared before the notes are read: a signal that comes later sets it again, at worst for one
  // empty Take, and is not lost.
  s.pending = false;
  std::array<char, 64> drain{};
  while (::read(s.wakeRead, drain.data(), drain.size()) > 0) {
  }
  return {s.end.load(), s.stop.exchange(false), s.resized.exchange(false), s.continued.exchange(false)};
}

void TerminalSignals::SetRestore(const std::string& text, const termios& settings) {
  HandlerState& s = State();
  // Handlers must never see a half-written text: hold them off meanwhile.
  sigset_t all, previous;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &previous);
  s.restoreLength = std::min(text.size(), s.restoreText.size());
  std::copy_n(text.data(), s.restoreLength, s.restoreText.data());
  s.settings = settings;
  s.haveSettings = true;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void TerminalSignals::StopProcessGroup() {
  // With the handler still in place the signal would only be noted again. Installing it afterwards
  // passes no previous, so the action saved for the destructor stays the one found at the start.
  std::signal(SIGTSTP, SIG_DFL);
  ::kill(0, SIGTSTP);
  // Here the process has been continued (or was never stopped: an orphaned
  // process group ignores the signal).
  Install(SIGTSTP, OnNoticeSignal, SA_RESTART);
  State().stop = false;
}

}  // namespace cantoplex

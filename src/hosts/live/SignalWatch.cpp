#include "hosts/live/SignalWatch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <signal.h>
#include <utility>
#include <unistd.h>

namespace cantoplex {
namespace {

// State a signal handler reaches. It is written by SignalWatch before the
// handlers are installed and after they are removed; in between, handlers
// touch only the atomic notes, the wake-up and the restore bytes.
struct HandlerState {
  std::atomic<bool> end{false};
  std::atomic<bool> stop{false};
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  std::atomic<bool> pending{false};
  const WakeableSleep* wake = nullptr;
  std::array<char, 512> restoreText{};
  std::size_t restoreLength = 0;
  termios settings{};
  bool haveSettings = false;
  bool fatalHandled = false;
  // What the signals did before, given back when the host is done.
  std::array<std::pair<int, struct sigaction>, 12> previous{};
  std::size_t previousCount = 0;
};

HandlerState& State() {
  static HandlerState state;
  return state;
}

constexpr std::array<int, 3> EndSignals{SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 3> JobControlSignals{SIGTSTP, SIGWINCH, SIGCONT};
constexpr std::array<int, 6> FatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

void Wake() {
  HandlerState& s = State();
  s.pending = true;
  if (s.wake != nullptr) s.wake->Wake();
}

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

// The signal is blocked while its handler runs, so raising it again takes
// effect, with its default action, as soon as the handler returns.
void Perish(int signal) {
  RestoreTerminal();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnEndSignal(int signal) {
  HandlerState& s = State();
  if (s.end.exchange(true)) Perish(signal);
  Wake();
}

void OnJobControlSignal(int signal) {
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

// Handlers must never see half-written state: they are held off meanwhile.
template <typename Change>
void WithSignalsHeld(Change change) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &previous);
  change();
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

SignalWatch::SignalWatch(const WakeableSleep& wake, JobControl jobControl) {
  HandlerState& s = State();
  s.wake = &wake;
  s.end = s.stop = s.resized = s.continued = s.pending = false;
  s.previousCount = 0;
  s.fatalHandled = false;
  for (const int signal : EndSignals) InstallKeepingPrevious(signal, OnEndSignal, SA_RESTART);
  if (jobControl == JobControl::Noted) {
    for (const int signal : JobControlSignals) InstallKeepingPrevious(signal, OnJobControlSignal, SA_RESTART);
  }
}

SignalWatch::~SignalWatch() {
  HandlerState& s = State();
  for (std::size_t i = 0; i < s.previousCount; ++i) ::sigaction(s.previous[i].first, &s.previous[i].second, nullptr);
  s.previousCount = 0;
  s.wake = nullptr;
  s.restoreLength = 0;
  s.haveSettings = false;
}

bool SignalWatch::Pending() const { return State().pending.load(std::memory_order_relaxed); }

SignalWatch::Notes SignalWatch::Take() {
  HandlerState& s = State();
  s.pending = false;
  return {s.end.load(), s.stop.exchange(false), s.resized.exchange(false), s.continued.exchange(false)};
}

void SignalWatch::SetRestore(const std::string& text, const termios& settings) {
  HandlerState& s = State();
  WithSignalsHeld([&] {
    s.restoreLength = std::min(text.size(), s.restoreText.size());
    std::copy_n(text.data(), s.restoreLength, s.restoreText.data());
    s.settings = settings;
    s.haveSettings = true;
  });
  if (s.fatalHandled) return;
  s.fatalHandled = true;
  for (const int signal : FatalSignals) InstallKeepingPrevious(signal, OnFatalSignal, SA_RESETHAND);
}

void SignalWatch::StopProcessGroup() {
  std::signal(SIGTSTP, SIG_DFL);
  ::kill(0, SIGTSTP);
  // Here the process has been continued (or was never stopped: an orphaned
  // process group ignores the signal).
  Install(SIGTSTP, OnJobControlSignal, SA_RESTART);
  State().stop = false;
}

}  // namespace cantoplex

#include "hosts/terminal/TerminalHost.h"

#include <algorithm>
#include <array>
#include <poll.h>
#include <unistd.h>

#include "console/Keyboard.h"
#include "console/Screen.h"
#include "hosts/terminal/KeyCollector.h"

namespace cantoplex {
namespace {

// Pump runs at every step of the program; it looks at the terminal only
// this often, which is still quicker than a key can be noticed.
constexpr auto PumpInterval = std::chrono::milliseconds(8);
// A wait wakes at least this often, even with nothing to do.
constexpr std::chrono::milliseconds LongestSleep{500};
// Input taken in one go: a terminal that floods us must not stop the
// program from noticing a signal.
constexpr int LongestInput = 4096;

}  // namespace

TerminalHost::TerminalHost() : painter_(session_.Depth()) {
  signals_.SetRestore(session_.RestoreText(), session_.OriginalSettings());
  session_.AskForKittyKeyboard();
}

TerminalHost::~TerminalHost() = default;

void TerminalHost::Attach(const Screen& screen, Keyboard& keyboard) {
  screen_ = &screen;
  keyboard_ = &keyboard;
}

SampleTime TerminalHost::Now() { return audio_.Now(); }

WaitResult TerminalHost::Pump() {
  if (signals_.Pending()) TakeSignals();
  const auto now = std::chrono::steady_clock::now();
  if (now >= nextPoll_) {
    nextPoll_ = now + PumpInterval;
    ReadKeys();
    Show();
  }
  return endRequested_ ? WaitResult::EndRequested : WaitResult::Continue;
}

WaitResult TerminalHost::Wait(WaitReason /*reason*/, SampleTime deadline) {
  for (;;) {
    TakeSignals();
    if (endRequested_) return WaitResult::EndRequested;
    const bool delivered = ReadKeys();
    Show();
    if (delivered || endRequested_ || Now() >= deadline) break;
    SleepUntil(deadline);
  }
  return endRequested_ ? WaitResult::EndRequested : WaitResult::Continue;
}

// Sleeps until input or a signal comes, or the deadline passes.
void TerminalHost::SleepUntil(SampleTime deadline) {
  const auto sleep = std::min(audio_.RealTimeUntil(deadline), LongestSleep);
  const int timeout = static_cast<int>(sleep.count());
  std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {signals_.WakeDescriptor(), POLLIN, 0}}};
  ::poll(fds.data(), fds.size(), timeout);
}

void TerminalHost::TakeSignals() {
  const TerminalSignals::Notes notes = signals_.Take();
  if (notes.end) endRequested_ = true;
  if (notes.stop) Stop();
  if (notes.resized || notes.continued) {
    session_.Resized();
    redraw_ = true;
  }
}

// Ctrl-Z, or SIGTSTP from elsewhere: the sound stops, the terminal is handed
// back, and on fg everything is drawn anew.
void TerminalHost::Stop() {
  audio_.Suspend(true);
  session_.Leave();
  signals_.StopProcessGroup();
  session_.Resume();
  audio_.Suspend(false);
  session_.Resized();
  redraw_ = true;
}

bool TerminalHost::ReadKeys() {
  bool delivered = false;
  const NextInput next = [this] { return session_.NextInput(); };
  for (int item = 0; item < LongestInput && !endRequested_; ++item) {
    const auto first = session_.NextInput();
    if (!first) break;
    if (TerminalSession::IsResize(*first)) {
      session_.Resync();
      redraw_ = true;
      continue;
    }
    delivered = Deliver(CollectKey(*first, next, session_.KeyCodes())) || delivered;
    if (signals_.Pending()) TakeSignals();
  }
  return delivered;
}

bool TerminalHost::Deliver(const TerminalKey& key) {
  switch (key.kind) {
    case TerminalKey::Kind::KittyAnswer:
      session_.UseKittyKeyboard();
      signals_.SetRestore(session_.RestoreText(), session_.OriginalSettings());
      keypadDistinct_ = true;
      return false;
    case TerminalKey::Kind::Suspend:
      Stop();
      return false;
    case TerminalKey::Kind::None:
      return false;
    default:
      break;
  }
  if (keyboard_ == nullptr) return false;
  if (key.fromKeypad) keypadDistinct_ = true;
  const auto press = PressForTerminalKey(ArrowForKeypad(key, keypadDistinct_, *keyboard_));
  if (!press) return false;
  keyboard_->Press(*press);
  return true;
}

void TerminalHost::Show() {
  if (screen_ == nullptr) return;
  const TerminalSize size = session_.Size();
  const bool small = size.columns < Screen::Columns || size.rows < Screen::Rows;
  if (small) {
    if (!tooSmall_ || redraw_) session_.Write(TooSmallNotice(size.columns, size.rows));
    tooSmall_ = true;
    redraw_ = false;
    return;
  }
  if (tooSmall_) redraw_ = true;
  tooSmall_ = false;
  if (!redraw_ && screen_->Version() == shownVersion_) return;
  if (redraw_) painter_.Invalidate();
  redraw_ = false;
  shownVersion_ = screen_->Version();
  LookOfScreen(*screen_, looks_);
  session_.Write(painter_.Paint(looks_));
}

void TerminalHost::ToneQueued(const ToneSpan& tone) {
  audio_.AddTone(tone);
}

void TerminalHost::SoundStopped(SampleTime at) { audio_.StopAt(at); }

// The sound stops with the program, and the terminal shows what the program
// left on the screen until it is handed back.
void TerminalHost::ProgramEnding() {
  if (ended_) return;
  ended_ = true;
  audio_.StopAt(audio_.Now());
  Show();
}

}  // namespace cantoplex

#include "hosts/window/WindowHost.h"

#include <algorithm>
#include <limits>

#include "console/Keyboard.h"
#include "console/Screen.h"

namespace cantoplex {
namespace {

// SDL is read at most this often from the program's steps.
constexpr auto PollInterval = std::chrono::milliseconds(1);
// The longest single sleep, so that nothing missed can hold the program for long.
constexpr int LongestSleepMs = 250;

// On X11 the host sleeps on the display's connection itself rather than in
// SDL's event wait: a wake-up there is an event sent to the window, which
// for a window destroyed from outside becomes an error that Xlib answers by
// ending the process; and a sleep that ends with nothing to read needs no
// round of reads through SDL, which is most of what a key loop costs.

bool IsAltEnter(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0 &&
         (key.keysym.mod & KMOD_CTRL) == 0;
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options)
    : signals_([this](int) { RequestEnd(); }),
      display_(options.pixelExact, options.verbose),
      keys_([this](const KeyPress& press) {
        if (!keyboard_) return;
        keyboard_->Press(press);
        delivered_ = true;
      }),
      audio_(options.verbose),
      refresh_(display_.RefreshInterval()) {
  audio_.SetWakeUp([this] { sleep_.Wake(); });
}

WindowHost::~WindowHost() = default;

void WindowHost::Attach(const Screen& screen, Keyboard& keyboard) {
  screen_ = &screen;
  keyboard_ = &keyboard;
}

void WindowHost::RequestEnd() {
  endRequested_ = true;
  sleep_.Wake();
}

WaitResult WindowHost::Pump() {
  if (ended_ || endRequested_) return WaitResult::EndRequested;
  const Instant now = std::chrono::steady_clock::now();
  if (now - lastPoll_ < PollInterval) return WaitResult::Continue;
  lastPoll_ = now;
  ReadEvents();
  ShowIfDue(now);
  return endRequested_ ? WaitResult::EndRequested : WaitResult::Continue;
}

WaitResult WindowHost::Wait(WaitReason, SampleTime deadline) {
  if (ended_ || endRequested_) return WaitResult::EndRequested;
  delivered_ = false;
  // Reading SDL's queue costs a round of reads on the display's connection;
  // a key loop comes here every few milliseconds straight from a poll.
  if (std::chrono::steady_clock::now() - lastPoll_ >= PollInterval) ReadEvents();
  for (;;) {
    const Instant now = std::chrono::steady_clock::now();
    ShowIfDue(now);
    if (endRequested_) return WaitResult::EndRequested;
    // Any press ends the wait, even a wait for a tone: the console looks for
    // Ctrl-Break after every wait.
    if (delivered_ || audio_.Now() >= deadline) return WaitResult::Continue;
    SleepAndRead(deadline, SleepTime(deadline, now));
  }
}

void WindowHost::SleepAndRead(SampleTime deadline, std::chrono::milliseconds time) {
  const int connection = display_.ConnectionFd();
  if (connection < 0) {
    // Elsewhere SDL's own wait; a signal is then seen within the longest sleep.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(time.count())) == 1) {
      Handle(event);
      ReadEvents();
    }
  } else if (display_.EventsWaiting()) {
    ReadEvents();
  } else {
    audio_.WakeAt(deadline);
    if (sleep_.Sleep(connection, time)) ReadEvents();
    audio_.WakeAt(std::numeric_limits<SampleTime>::max());
  }
  // Nothing came on the connection unless it was read.
  lastPoll_ = std::chrono::steady_clock::now();
}

std::chrono::milliseconds WindowHost::SleepTime(SampleTime deadline, Instant now) const {
  auto sleep = std::min<std::chrono::milliseconds>(audio_.RealTimeUntil(deadline),
                                                   std::chrono::milliseconds(LongestSleepMs));
  if (FramePending()) {
    const auto untilFrame = std::chrono::ceil<std::chrono::milliseconds>(lastShown_ + refresh_ - now);
    sleep = std::clamp(untilFrame, std::chrono::milliseconds(0), sleep);
  }
  return sleep;
}

void WindowHost::ReadEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) Handle(event);
  keys_.Flush();
}

void WindowHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: endRequested_ = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
      if (IsAltEnter(event.key)) {
        if (event.key.repeat == 0) display_.ToggleFullscreen();
        repaint_ = true;
        break;
      }
      keys_.KeyDown(event.key.keysym);
      break;
    case SDL_TEXTINPUT: keys_.Text(event.text.text); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: repaint_ = true; break;
    case SDL_SYSWMEVENT:
      if (display_.Destroyed(event)) endRequested_ = true;
      break;
    default: break;
  }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: endRequested_ = true; break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MOVED:
      refresh_ = display_.RefreshInterval();
      repaint_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: repaint_ = true; break;
    default: break;
  }
}

bool WindowHost::FramePending() const {
  return screen_ && (repaint_ || !shownOnce_ || screen_->Version() != shownVersion_);
}

void WindowHost::ShowIfDue(Instant now) {
  if (!FramePending() || (shownOnce_ && now - lastShown_ < refresh_)) return;
  if (!shownOnce_ || screen_->Version() != shownVersion_) {
    display_.Show(*screen_);
    shownVersion_ = screen_->Version();
    shownOnce_ = true;
  } else {
    display_.Repaint();
  }
  repaint_ = false;
  lastShown_ = now;
}

void WindowHost::ToneQueued(const ToneSpan& tone) {
  audio_.AddTone(tone);
}

void WindowHost::SoundStopped(SampleTime at) { audio_.StopAt(at); }

// The last frame the program left is shown before the window closes, and
// the sound stops with the program.
void WindowHost::ProgramEnding() {
  if (ended_) return;
  ended_ = true;
  audio_.StopAt(audio_.Now());
  if (screen_ && (!shownOnce_ || screen_->Version() != shownVersion_)) {
    display_.Show(*screen_);
    shownVersion_ = screen_->Version();
  }
}

}  // namespace cantoplex

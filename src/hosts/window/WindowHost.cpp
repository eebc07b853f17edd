#include "hosts/window/WindowHost.h"

#include <algorithm>

#include "console/Keyboard.h"
#include "console/Screen.h"

namespace cantoplex {
namespace {

// SDL is read at most this often from the program's steps.
constexpr auto PollInterval = std::chrono::milliseconds(1);
// The longest single sleep, so that nothing missed can hold the program for long.
constexpr int LongestSleepMs = 250;

// The host sleeps on timeouts reckoned from the audio device's clock rather
// than being woken by the device's thread: on X11 such a wake-up is sent to
// the window, and a window destroyed from outside would turn it into an
// error that Xlib answers by ending the process. The clock may still be up
// to one buffer short when the timeout ends; the wait then sleeps once more.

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
  const std::lock_guard lock(wakeMutex_);
  canWake_ = true;
}

WindowHost::~WindowHost() {
  const std::lock_guard lock(wakeMutex_);
  canWake_ = false;
}

void WindowHost::Attach(const Screen& screen, Keyboard& keyboard) {
  screen_ = &screen;
  keyboard_ = &keyboard;
}

void WindowHost::RequestEnd() {
  endRequested_ = true;
  const std::lock_guard lock(wakeMutex_);
  if (!canWake_) return;
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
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
  ReadEvents();
  for (;;) {
    const Instant now = std::chrono::steady_clock::now();
    ShowIfDue(now);
    if (endRequested_) return WaitResult::EndRequested;
    // Any press ends the wait, even a wait for a tone: the console looks for
    // Ctrl-Break after every wait.
    if (delivered_ || audio_.Now() >= deadline) return WaitResult::Continue;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, SleepMs(deadline, now)) == 1) {
      Handle(event);
      ReadEvents();
    }
    lastPoll_ = std::chrono::steady_clock::now();
  }
}

int WindowHost::SleepMs(SampleTime deadline, Instant now) const {
  auto sleep = std::min<std::chrono::milliseconds>(audio_.RealTimeUntil(deadline),
                                                   std::chrono::milliseconds(LongestSleepMs));
  if (FramePending()) {
    const auto untilFrame = std::chrono::ceil<std::chrono::milliseconds>(lastShown_ + refresh_ - now);
    sleep = std::clamp(untilFrame, std::chrono::milliseconds(0), sleep);
  }
  return static_cast<int>(sleep.count());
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

void WindowHost::ToneQueued(SampleTime start, SampleTime end, int frequencyHz, int) {
  audio_.AddTone(start, end, frequencyHz);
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

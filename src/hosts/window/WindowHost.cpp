#include "hosts/window/WindowHost.h"

#include <algorithm>

#include "console/Screen.h"

namespace cantoplex {
namespace {

// SDL is read at most this often from the program's steps.
constexpr auto PumpInterval = std::chrono::milliseconds(1);

bool IsAltEnter(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0 &&
         (key.keysym.mod & KMOD_CTRL) == 0;
}

}  // namespace

WindowHost::WindowHost(const LiveRun& options)
    : LiveHost(JobControl::Default, PumpInterval),
      display_(options.pixelExact, options.verbose, ColoursOf(options.colours)),
      keys_([this](const KeyPress& press) { delivered_ = Deliver(press) || delivered_; }, options.keys),
      refresh_(display_.RefreshInterval()) {
  OpenAudio(AudioReport::AtStart, options.verbose);
  if (!Audio().Opened()) display_.SetTitle(std::string(WindowDisplay::Title) + " (no sound)");
}

WindowHost::~WindowHost() { CloseAudio(); }

bool WindowHost::EndAsked() {
  if (Signals().Pending()) TakeSignalNotes();
  return Ended() || EndRequested();
}

WaitResult WindowHost::Pump() {
  if (EndAsked()) return WaitResult::EndRequested;
  const Instant now = std::chrono::steady_clock::now();
  if (!PumpDue(now)) return WaitResult::Continue;
  Pumped(now);
  ReadEvents();
  ShowIfDue(now);
  return EndAsked() ? WaitResult::EndRequested : WaitResult::Continue;
}

WaitResult WindowHost::Wait(WaitReason, SampleTime deadline) {
  if (EndAsked()) return WaitResult::EndRequested;
  delivered_ = false;
  // Reading SDL's queue costs a round of reads on the display's connection;
  // a key loop comes here every few milliseconds straight from a poll.
  if (PumpDue(std::chrono::steady_clock::now())) ReadEvents();
  for (;;) {
    const Instant now = std::chrono::steady_clock::now();
    ShowIfDue(now);
    if (EndAsked()) return WaitResult::EndRequested;
    // Any press ends the wait, even a wait for a tone: the console looks for
    // Ctrl-Break after every wait.
    if (delivered_ || Audio().Now() >= deadline) return WaitResult::Continue;
    SleepAndRead(deadline, SleepTime(deadline, now));
  }
}

// On X11 the host sleeps on the display's connection itself rather than in
// SDL's event wait: a wake-up there is an event sent to the window, which
// for a window destroyed from outside becomes an error that Xlib answers by
// ending the process; and a sleep that ends with nothing to read needs no
// round of reads through SDL, which is most of what a key loop costs.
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
  } else if (Sleep(connection, deadline, time) == SleepEnd::Input) {
    ReadEvents();
  }
  // Nothing came on the connection unless it was read.
  Pumped(std::chrono::steady_clock::now());
}

std::chrono::milliseconds WindowHost::SleepTime(SampleTime deadline, Instant now) const {
  auto sleep = SleepLimit(deadline);
  if (Changes().Pending()) {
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
    case SDL_QUIT: RequestEnd(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
      if (IsAltEnter(event.key)) {
        if (event.key.repeat == 0) display_.ToggleFullscreen();
        Changes().WantRepaint();
        break;
      }
      keys_.KeyDown(event.key.keysym, AttachedKeyboard());
      break;
    case SDL_TEXTINPUT: keys_.Text(event.text.text); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: Changes().WantRepaint(); break;
    case SDL_SYSWMEVENT:
      if (display_.Destroyed(event)) RequestEnd();
      break;
    default: break;
  }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: RequestEnd(); break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MOVED:
      refresh_ = display_.RefreshInterval();
      Changes().WantRepaint();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: Changes().WantRepaint(); break;
    default: break;
  }
}

void WindowHost::ShowIfDue(Instant now) {
  if (!Changes().Pending() || (lastShown_ != Instant{} && now - lastShown_ < refresh_)) return;
  Show();
  lastShown_ = now;
}

// A new frame is taken from the screen; a repaint alone shows the last one
// again, laid out for the window as it is now.
void WindowHost::Show() {
  if (Changes().Changed()) {
    display_.Show(*Changes().Attached());
  } else {
    display_.Repaint();
  }
  Changes().Shown();
}

void WindowHost::ShowLastFrame() {
  if (Changes().Changed()) display_.Show(*Changes().Attached());
  Changes().Shown();
}

}  // namespace cantoplex

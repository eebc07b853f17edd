#pragma once

#include <SDL.h>

#include <chrono>

#include "hosts/shared/LiveHosts.h"
#include "hosts/live/LiveHost.h"
#include "hosts/window/WindowDisplay.h"
#include "hosts/window/WindowKeys.h"

namespace cantoplex {

// The program in a desktop window: the screen shown as it changes, at most
// once per display refresh, the keys of the real keyboard, and the tones
// on the audio device. Closing the window ends the program as Quit does,
// as the end signals do. While the program waits, the process sleeps until
// input comes, the moment waited for is reached on the audio device's
// clock, or the next frame falls due. Without an audio device, the title
// says so from the start.
class WindowHost final : public LiveHost {
 public:
  explicit WindowHost(const LiveRun& options);  // throws HostUnavailable
  ~WindowHost() override;

  WaitResult Pump() override;
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;

 private:
  void ShowLastFrame() override;
  void ReadEvents();
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  // Whether the program is to end: the window went, or an end signal came.
  bool EndAsked();
  // Shows the screen if it changed (or the window needs painting) and a
  // refresh has passed since the last frame.
  void ShowIfDue(Instant now);
  void Show();
  std::chrono::milliseconds SleepTime(SampleTime deadline, Instant now) const;
  // Sleeps until input, a wake-up, or the time; reads what came.
  void SleepAndRead(SampleTime deadline, std::chrono::milliseconds time);

  WindowDisplay display_;
  WindowKeys keys_;
  bool delivered_ = false;
  Instant lastShown_{};
  std::chrono::nanoseconds refresh_;
};

}  // namespace cantoplex

#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <string>

#include "console/Host.h"
#include "hosts/AudioOutput.h"
#include "hosts/SignalWatch.h"
#include "hosts/window/KeyTranslator.h"
#include "hosts/window/WakeableSleep.h"
#include "hosts/window/WindowDisplay.h"

namespace cantoplex {

struct WindowOptions {
  bool pixelExact = false;  // whole-number scaling only, without the 4:3 shape
  bool verbose = false;     // report the audio device and the renderer obtained
};

// The program in a desktop window: the screen shown as it changes, the keys
// of the real keyboard, the tones on the audio device, and the device's
// clock. Closing the window or SIGINT, SIGTERM and SIGHUP end the program
// as Quit does. While the program waits, the process sleeps until input
// comes, the moment waited for is reached on the audio device's clock, or
// the next frame falls due.
class WindowHost final : public Host {
 public:
  explicit WindowHost(const WindowOptions& options);  // throws WindowUnavailable
  ~WindowHost() override;

  void Attach(const Screen& screen, Keyboard& keyboard) override;
  SampleTime Now() override { return audio_.Now(); }
  WaitResult Pump() override;
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;
  SampleTime AudioLeadSamples() const override { return audio_.LeadSamples(); }
  void ToneQueued(const ToneSpan& tone) override;
  void SoundStopped(SampleTime at) override;
  void ProgramEnding() override;
  void Tell(std::string_view line) override { told_.emplace_back(line); }

  // What the program had to tell, for standard error once the display is
  // handed back.
  const std::vector<std::string>& Told() const { return told_; }

  // To be said on standard error once the window has closed: empty when the
  // sound played all along.
  std::string SilenceNote() const { return audio_.SilenceNote(); }

 private:
  using Instant = std::chrono::steady_clock::time_point;

  void ReadEvents();
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void RequestEnd();
  bool FramePending() const;
  // Shows the screen if it changed (or the window needs painting) and a
  // refresh has passed since the last frame; when the next frame is due.
  void ShowIfDue(Instant now);
  std::chrono::milliseconds SleepTime(SampleTime deadline, Instant now) const;
  // Sleeps until input, a wake-up, or the time; reads what came.
  void SleepAndRead(SampleTime deadline, std::chrono::milliseconds time);

  std::atomic<bool> endRequested_{false};
  WakeableSleep sleep_;
  SignalWatch signals_;
  WindowDisplay display_;
  KeyTranslator keys_;
  AudioOutput audio_;

  const Screen* screen_ = nullptr;
  Keyboard* keyboard_ = nullptr;
  bool delivered_ = false;
  bool ended_ = false;
  std::vector<std::string> told_;
  bool repaint_ = true;
  std::uint64_t shownVersion_ = 0;
  bool shownOnce_ = false;
  Instant lastShown_{};
  Instant lastPoll_{};
  std::chrono::nanoseconds refresh_;
};

}  // namespace cantoplex

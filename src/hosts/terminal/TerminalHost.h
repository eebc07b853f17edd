#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <memory>

#include "console/Host.h"
#include "hosts/AudioOutput.h"
#include "hosts/terminal/CellLook.h"
#include "hosts/terminal/FramePainter.h"
#include "hosts/terminal/TerminalKey.h"
#include "hosts/terminal/TerminalSession.h"
#include "hosts/terminal/TerminalSignals.h"

namespace cantoplex {

// The host for people in a terminal, over ssh or in tmux: the screen as
// text cells in the palette's colours, keys from the terminal's key
// sequences, the sound through the audio device when there is one, and the
// program's clock from it (or in real time, silent, when there is none).
class TerminalHost final : public Host {
 public:
  // Throws TerminalUnavailable when the terminal cannot be used.
  TerminalHost();
  ~TerminalHost() override;

  // For standard error once the terminal is handed back: the audio device
  // obtained, and what to tell about a silent run.
  std::string AudioDescription() const { return audio_.Description(); }
  std::string SilenceNote() const { return audio_.SilenceNote(); }

  void Attach(const Screen& screen, Keyboard& keyboard) override;
  SampleTime Now() override;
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

 private:
  void TakeSignals();
  bool ReadKeys();
  bool Deliver(const TerminalKey& key);
  void Show();
  void Stop();
  void SleepUntil(SampleTime deadline);

  // The handlers come first: ncurses leaves alone the signals that already
  // have one. The audio device opens once the terminal shows the alternate
  // screen, so that what a sound library writes there is painted over.
  TerminalSignals signals_;
  TerminalSession session_;
  AudioOutput audio_{false};
  FramePainter painter_;
  ScreenLooks looks_{};
  const Screen* screen_ = nullptr;
  Keyboard* keyboard_ = nullptr;

  bool endRequested_ = false;
  // Once the terminal has shown that it reports the keypad's keys apart
  // from the separate cursor keys, the arrows stop standing in for them.
  bool keypadDistinct_ = false;
  bool tooSmall_ = false;
  bool redraw_ = true;
  std::uint64_t shownVersion_ = 0;
  std::chrono::steady_clock::time_point nextPoll_{};
  bool ended_ = false;
  std::vector<std::string> told_;
};

}  // namespace cantoplex

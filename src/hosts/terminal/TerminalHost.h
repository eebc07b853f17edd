#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "console/Host.h"
#include "hosts/terminal/CellLook.h"
#include "hosts/terminal/FramePainter.h"
#include "hosts/terminal/TerminalKey.h"
#include "hosts/terminal/TerminalSession.h"
#include "hosts/terminal/TerminalSignals.h"

namespace cantoplex {

// The host for people in a terminal, over ssh or in tmux: the screen as
// text cells in the palette's colours, keys from the terminal's key
// sequences, the program's clock in real time.
class TerminalHost final : public Host {
 public:
  // Throws TerminalUnavailable when the terminal cannot be used.
  explicit TerminalHost(bool verbose);
  ~TerminalHost() override;

  void Attach(const Screen& screen, Keyboard& keyboard) override;
  SampleTime Now() override;
  WaitResult Pump() override;
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;
  void ToneQueued(SampleTime start, SampleTime end, int frequencyHz, int periods) override;
  void SoundStopped(SampleTime at) override;
  void ProgramEnding() override;

 private:
  void TakeSignals();
  bool ReadKeys();
  bool Deliver(const TerminalKey& key);
  void Show();
  void Stop();
  void SleepUntil(SampleTime deadline);

  TerminalSignals signals_;
  TerminalSession session_;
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

  std::chrono::steady_clock::time_point clockStart_ = std::chrono::steady_clock::now();
};

}  // namespace cantoplex

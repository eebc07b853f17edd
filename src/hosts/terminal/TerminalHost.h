#pragma once

#include <chrono>
#include <cstdint>

#include "hosts/live/LiveHost.h"
#include "hosts/terminal/CellLook.h"
#include "hosts/terminal/TerminalDisplay.h"
#include "hosts/terminal/TerminalKeys.h"
#include "hosts/terminal/TerminalSession.h"

namespace cantoplex {

// The host for people in a terminal, over ssh or in tmux: the screen as
// text cells in the palette's colours, keys from the terminal's key
// sequences, the sound through the audio device when there is one, and the
// program's clock from it (or in real time, silent, when there is none).
// Ctrl-Z hands the terminal back until fg; a new size draws everything anew.
class TerminalHost final : public LiveHost {
 public:
  // Throws HostUnavailable when the terminal cannot be used. With verbose,
  // the audio device obtained is told once the terminal is handed back.
  explicit TerminalHost(bool verbose);
  ~TerminalHost() override;

  WaitResult Pump() override;
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;

 private:
  void ShowLastFrame() override { Show(); }
  void TakeSignals();
  bool ReadKeys();
  bool DeliverKey(const TerminalKey& key);
  void Show();
  void Stop();
  void SleepUntil(SampleTime deadline);
  void SetRestore();

  // The session is made after the signal handlers (in LiveHost): ncurses
  // leaves alone the signals that already have one.
  TerminalSession session_;
  TerminalDisplay display_;
  ScreenLooks looks_{};

  // Once the terminal has shown that it reports the keypad's keys apart
  // from the separate cursor keys, the arrows stop standing in for them.
  bool keypadDistinct_ = false;
  bool tooSmall_ = false;
};

}  // namespace cantoplex

#pragma once

#include <chrono>
#include <cstdint>

#include "hosts/shared/LiveHosts.h"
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
// Ctrl-Z hands the terminal back until fg; a new size draws everything anew,
// the picture in the middle of a larger terminal. A terminal too small for
// the picture shows a notice instead, and its keys do not reach the program.
// Of the run's options it takes the colours and, told once the terminal is
// handed back, whether to report the audio device obtained.
class TerminalHost final : public LiveHost {
 public:
  // Throws HostUnavailable when the terminal cannot be used.
  explicit TerminalHost(const LiveRun& options);
  ~TerminalHost() override;

  WaitResult Pump() override;
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;

 private:
  void ShowLastFrame() override { Show(); }
  void TakeSignals();
  bool ReadKeys();
  bool DeliverKey(const TerminalKey& key);
  void Show();
  static bool TooSmall(TerminalSize size);
  void Stop();
  void SleepUntil(SampleTime deadline);
  void SetRestore();

  // The session is made after the signal handlers (in LiveHost): ncurses
  // leaves alone the signals that already have one.
  TerminalSession session_;
  const EgaColours& colours_;
  TerminalDisplay display_;
  ScreenLooks looks_{};

  // Once the terminal has shown that it reports the keypad's keys apart
  // from the separate cursor keys, the arrows stop standing in for them.
  KeypadStandIn standIn_;
  bool tooSmall_ = false;
};

}  // namespace cantoplex

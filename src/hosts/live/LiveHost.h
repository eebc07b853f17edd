#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/Host.h"
#include "hosts/live/AudioOutput.h"
#include "hosts/live/HostUnavailable.h"
#include "hosts/live/ScreenChanges.h"
#include "hosts/live/SignalWatch.h"
#include "hosts/live/StandardErrorCapture.h"
#include "hosts/live/WakeableSleep.h"

namespace cantoplex {

struct KeyPress;

// When the host says on standard error what became of the sound.
enum class AudioReport {
  AtStart,  // as the device opens: the host's display is a window of its own
  AtEnd,    // once the display is handed back: the terminal would paint over it
};

// What the window and the terminal host do alike. The sound goes to the
// audio device, whose clock is the program's; the signals end the program
// the way Quit does; the screen is shown when it changed; what the program
// has to tell waits until the display is handed back. A host of its own
// reads the keys, shows the frames and sleeps while the program waits.
class LiveHost : public Host {
 public:
  ~LiveHost() override;
  LiveHost(const LiveHost&) = delete;
  LiveHost& operator=(const LiveHost&) = delete;

  void Attach(const Screen& screen, Keyboard& keyboard) final;
  SampleTime Now() final { return audio_->Now(); }
  SampleTime AudioLeadSamples() const final { return audio_->LeadSamples(); }
  void ToneQueued(const ToneSpan& tone) final { audio_->AddTone(tone); }
  void SoundStopped(SampleTime at) final { audio_->StopAt(at); }
  // The sound stops with the program, and the display shows what the
  // program left on the screen until it is handed back.
  void ProgramEnding() final;
  void Tell(std::string_view line) final { told_.emplace_back(line); }

  // For standard error once the display has been handed back, each line
  // with its end: what became of the sound (if it is told then), and what
  // the program had to tell.
  std::string ClosingNotes() const;
  const std::vector<std::string>& Told() const { return told_; }

 protected:
  using Instant = std::chrono::steady_clock::time_point;

  // The longest single sleep, so that nothing missed can hold the program
  // for long; the signals and the audio device wake a sleep sooner.
  static constexpr std::chrono::milliseconds LongestSleep{250};

  // Pump looks at the host's input at most once per pumpInterval.
  LiveHost(JobControl jobControl, std::chrono::milliseconds pumpInterval);

  // The audio device opens once the host's display is up and closes before
  // the display goes, so that nothing sounds on without a picture. What the
  // audio library writes meanwhile is kept from the user's terminal, and
  // told only when verbose, with the device obtained. Without a device,
  // one line says so.
  void OpenAudio(AudioReport report, bool verbose);
  void CloseAudio();
  AudioOutput& Audio() { return *audio_; }
  const AudioOutput& Audio() const { return *audio_; }

  const WakeableSleep& Sleeper() const { return wake_; }
  // Sleeps until the input (none when negative) has something to read, a
  // signal or the audio device wakes the host (the device once its clock
  // reaches the deadline), or the time is over.
  SleepEnd Sleep(int inputFd, SampleTime deadline, std::chrono::milliseconds time);
  // The real time until the deadline, at most LongestSleep.
  std::chrono::milliseconds SleepLimit(SampleTime deadline) const {
    return std::min<std::chrono::milliseconds>(Audio().RealTimeUntil(deadline), LongestSleep);
  }
  SignalWatch& Signals() { return signals_; }
  // The notes of the signals that came; an end signal asks the program to end.
  SignalWatch::Notes TakeSignalNotes();

  bool PumpDue(Instant now) const { return now - lastPump_ >= pumpInterval_; }
  void Pumped(Instant now) { lastPump_ = now; }

  void RequestEnd() { endRequested_ = true; }
  bool EndRequested() const { return endRequested_; }
  bool Ended() const { return ended_; }

  ScreenChanges& Changes() { return changes_; }
  const ScreenChanges& Changes() const { return changes_; }
  // Hands a press to the program's keyboard; false before there is one.
  bool Deliver(const KeyPress& press);
  const Keyboard* AttachedKeyboard() const { return keyboard_; }

  // Shows the screen as the program left it, whatever the pacing of frames.
  virtual void ShowLastFrame() = 0;

 private:
  // The wake-up is made first and goes last: the signal handlers and the
  // audio device's thread wake it for as long as they run.
  WakeableSleep wake_;
  SignalWatch signals_;
  ScreenChanges changes_;
  Keyboard* keyboard_ = nullptr;
  // What is said of the sound at the start or at the end.
  std::string AudioNotes() const;

  std::unique_ptr<AudioOutput> audio_;
  AudioReport audioReport_ = AudioReport::AtEnd;
  bool verbose_ = false;
  std::string audioChatter_;  // what the audio library wrote
  std::chrono::milliseconds pumpInterval_;
  Instant lastPump_{};
  bool endRequested_ = false;
  bool ended_ = false;
  std::vector<std::string> told_;
};

}  // namespace cantoplex

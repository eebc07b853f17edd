#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/Host.h"
#include "hosts/script/Script.h"

namespace cantoplex {

class SoundRecording;
class WholeFile;

struct ScriptOptions {
  std::string screenPath;  // .png or .txt, written at the end of the run
  std::string wavPath;     // every sample from clock 0 to the end, in the format of its extension
  std::string tonesPath;   // one line per tone queued
};

// Thrown when a run goes astray: its clock runs more than an hour past the
// last line. The launch (app/Launch) ends such a run with status 2.
struct ScriptRunaway {
  std::string message;
};

// The host for tests, demos and automation: keys come from a script, the
// clock is virtual and moves only while the program waits, and the screen,
// the sound and the tones go to files, each written whole or not at all.
class ScriptHost final : public Host {
 public:
  ScriptHost(std::vector<ScriptLine> lines, ScriptOptions options);
  ~ScriptHost() override;

  void Attach(const Screen& screen, Keyboard& keyboard) override;
  SampleTime Now() override { return now_; }
  WaitResult Pump() override { return WaitResult::Continue; }
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;
  void ToneQueued(const ToneSpan& tone) override;
  void SoundStopped(SampleTime at) override;
  void ProgramEnding() override;
  void Tell(std::string_view line) override { told_.emplace_back(line); }

  // Problems writing the outputs, for main to report.
  const std::vector<std::string>& OutputErrors() const { return outputErrors_; }
  // What the program had to tell, for standard error after the run.
  const std::vector<std::string>& Told() const { return told_; }

  // A program that goes this long in real time without waiting is stopped.
  static constexpr std::chrono::seconds RunawayRealTime{10};

 private:
  bool TakeDueLines(WaitReason reason);
  void WriteScreen(const std::string& path);
  void AdvanceTo(SampleTime moment);
  void StartWatchdog();
  void LogTone(std::string_view line);

  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
  ScriptOptions options_;
  const Screen* screen_ = nullptr;
  Keyboard* keyboard_ = nullptr;
  SampleTime now_ = 0;
  SampleTime lastMoment_ = 0;
  std::unique_ptr<WholeFile> toneLog_;
  std::unique_ptr<SoundRecording> sound_;
  bool ended_ = false;
  std::vector<std::string> outputErrors_;
  std::vector<std::string> told_;

  std::atomic<std::int64_t> lastWaitNs_{0};
  std::mutex watchdogMutex_;
  std::condition_variable watchdogWake_;
  bool stopWatchdog_ = false;
  std::thread watchdog_;
};

}  // namespace cantoplex

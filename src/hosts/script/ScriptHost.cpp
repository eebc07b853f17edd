/*
 * Plays a script of keys and screen dumps to the program against a sample clock that moves only
 * inside Wait. Each Wait first takes the lines already due and may then move the clock, rendering
 * the sound recording up to the new moment. Attach must come before any line falls due, because
 * taking one uses the screen or keyboard it stores. Failed writes gather in outputErrors_ and the
 * run goes on.
 */
#include "hosts/script/ScriptHost.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "console/Keyboard.h"
#include "console/WholeFile.h"
#include "console/Screen.h"
#include "output/SoundRecording.h"
#include "output/ScreenFiles.h"

namespace cantoplex {
namespace {

// Measured from the last line: with that at 20 s the clock may reach 3620 s, and one sample more
// throws.
constexpr SampleTime RunawayClock = SampleTime{3600} * SampleRateHz;
// Room for a moment, a frequency and a length in timer periods.
constexpr std::size_t LogLineBytes = 64;

std::int64_t RealNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

ScriptHost::ScriptHost(std::vector<ScriptLine> lines, ScriptOptions options)
    : lines_(std::move(lines)), options_(std::move(options)) {
  for (const ScriptLine& line : lines_) lastMoment_ = std::max(lastMoment_, line.moment);
  if (!options_.tonesPath.empty()) {
    try {
      toneLog_ = std::make_unique<WholeFile>(SystemFileSystem(), options_.tonesPath);
    } catch (const ConsoleError& error) {
      outputErrors_.push_back("cannot write the tone log " + FileErrorLine(options_.tonesPath, error));
    }
  }
  if (!options_.wavPath.empty()) sound_ = std::make_unique<SoundRecording>(options_.wavPath);
  // Started last, because an exception after this would destroy a joinable thread, and that ends
  // the process.
  StartWatchdog();
}

ScriptHost::~ScriptHost() {
  {
    // The flag changes under the mutex so that the watchdog cannot miss the wake-up between
    // testing it and going to sleep.
    const std::lock_guard lock(watchdogMutex_);
    stopWatchdog_ = true;
  }
  watchdogWake_.notify_all();
  if (watchdog_.joinable()) watchdog_.join();
}

// A program that computes without ever waiting would hold a test forever;
// the watchdog ends the process instead.
void ScriptHost::StartWatchdog() {
  lastWaitNs_ = RealNowNs();
  watchdog_ = std::thread([this] {
    const std::int64_t limitNs = std::chrono::nanoseconds(RunawayRealTime).count();
    std::unique_lock lock(watchdogMutex_);
    // True once a stop is asked for; false after each 100 ms without one, when the time since the
    // last Wait is checked.
    while (!watchdogWake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopWatchdog_; })) {
      if (RealNowNs() - lastWaitNs_ > limitNs) {
        static constexpr char Message[] =
            "cantoplex: the script run stopped: the program went 10 seconds without waiting\n";
        // Plain write and _Exit take no stream lock and run no destructors, so the thread still
        // computing cannot hold them up.
        [[maybe_unused]] const auto written = ::write(2, Message, sizeof Message - 1);
        std::_Exit(2);
      }
    }
  });
}

void ScriptHost::Attach(const Screen& screen, Keyboard& keyboard) {
  screen_ = &screen;
  keyboard_ = &keyboard;
}

// Takes the lines whose moment has come. A screen line is written only once
// the typed-ahead keys have been taken (or while a tone is awaited); until
// then it holds back every line after it. Returns whether a key was pressed.
bool ScriptHost::TakeDueLines(WaitReason reason) {
  bool pressed = false;
  while (next_ < lines_.size() && lines_[next_].moment <= now_) {
    const ScriptLine& line = lines_[next_];
    if (const auto* keys = std::get_if<ScriptLine::Keys>(&line.action)) {
      for (const KeyPress& press : keys->presses) keyboard_->Press(press);
      pressed = true;
    } else {
      // With keys and a screen line both due at 0, the keys go in first; outside a tone wait, any
      // still in the stream hold the screen back until a later call.
      const bool settled = keyboard_->StreamEmpty() || reason == WaitReason::Tone;
      // A wait for a key with keys still in the stream is a pause: nothing
      // would take them, so the screen is written as it stands.
      if (!settled && !(reason == WaitReason::Key && !pressed)) break;
      WriteScreen(std::get<ScriptLine::ScreenDump>(line.action).path);
    }
    ++next_;
  }
  return pressed;
}

WaitResult ScriptHost::Wait(WaitReason reason, SampleTime deadline) {
  lastWaitNs_ = RealNowNs();
  if (ended_) return WaitResult::EndRequested;
  if (reason == WaitReason::Tone) {
    for (;;) {
      if (TakeDueLines(reason)) return WaitResult::Continue;
      // Strictly before: a line at the deadline itself is left for the next call. From clock 0,
      // with a screen line at 100 and a deadline of 500, the clock stops at 100, the screen is
      // written, and the clock moves on to 500.
      if (next_ < lines_.size() && lines_[next_].moment < deadline) {
        AdvanceTo(lines_[next_].moment);
        continue;
      }
      AdvanceTo(deadline);
      return WaitResult::Continue;
    }
  }
  if (TakeDueLines(reason)) return WaitResult::Continue;
  if (next_ >= lines_.size()) return WaitResult::EndRequested;
  // Outside tones the deadline is not used: the clock jumps to the next line. A held-back screen
  // line may lie in the past, hence the max.
  AdvanceTo(std::max(now_, lines_[next_].moment));
  TakeDueLines(reason);
  return WaitResult::Continue;
}

void ScriptHost::AdvanceTo(SampleTime moment) {
  if (moment <= now_) return;
  if (moment > lastMoment_ + RunawayClock) {
    throw ScriptRunaway{"cantoplex: the script run stopped: its clock went more than an hour past its last line"};
  }
  now_ = moment;
  // Rendered samples are not redone, so a tone must be queued before the clock passes its start to
  // be recorded whole.
  if (sound_) sound_->RenderUntil(now_);
}

void ScriptHost::LogTone(std::string_view line) {
  if (!toneLog_) return;
  try {
    toneLog_->Write(line);
  } catch (const ConsoleError& error) {
    outputErrors_.push_back("cannot write the tone log " + FileErrorLine(options_.tonesPath, error));
    toneLog_.reset();
  }
}

void ScriptHost::ToneQueued(const ToneSpan& tone) {
  std::array<char, LogLineBytes> line;
  // A 440 Hz tone of 18 periods at 1.5 s gives "1.500000 440 18" and a newline.
  const int length = std::snprintf(line.data(), line.size(), "%.6f %d %d\n", SamplesToSeconds(tone.start),
                                   tone.frequencyHz, tone.periods);
  LogTone(std::string_view(line.data(), static_cast<std::size_t>(length)));
  if (sound_) sound_->AddTone(tone);
}

void ScriptHost::SoundStopped(SampleTime at) {
  std::array<char, LogLineBytes> line;
  const int length = std::snprintf(line.data(), line.size(), "%.6f stop\n", SamplesToSeconds(at));
  LogTone(std::string_view(line.data(), static_cast<std::size_t>(length)));
  if (sound_) sound_->StopAt(at);
}

void ScriptHost::ProgramEnding() {
  // A second call would write the files again; once ended_ is set, Wait answers EndRequested.
  if (ended_) return;
  ended_ = true;
  if (!options_.screenPath.empty()) WriteScreen(options_.screenPath);
  if (sound_ && !sound_->Finish(now_)) outputErrors_.push_back("cannot write the sound file " + sound_->Error());
  if (toneLog_) {
    try {
      toneLog_->Commit();
    } catch (const ConsoleError& error) {
      outputErrors_.push_back("cannot write the tone log " + FileErrorLine(options_.tonesPath, error));
    }
    toneLog_.reset();
  }
}

// The suffix test is case-sensitive, and a path without .txt at its end gets a PNG.
void ScriptHost::WriteScreen(const std::string& path) {
  std::string error;
  const bool ok =
      EndsWith(path, ".txt") ? WriteScreenText(*screen_, path, error) : WriteScreenPng(*screen_, path, error);
  if (!ok) outputErrors_.push_back(error);
}

}  // namespace cantoplex

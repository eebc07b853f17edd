#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/FileSystem.h"
#include "console/Host.h"

namespace cantoplex {

class SoundRecording;

// The host of the commands that run parts of the program with no one at
// the keyboard (render and import): no keys and no screen, a clock that
// moves only while the program waits for a tone, and, when a sound file is
// named, every sample from clock 0 until the last tone queued has sounded.
class OfflineHost final : public Host {
 public:
  // Without a path the run only keeps time.
  explicit OfflineHost(std::optional<std::string> soundFile = std::nullopt,
                       FileSystem& fileSystem = SystemFileSystem());
  ~OfflineHost() override;

  void Attach(const Screen&, Keyboard&) override {}
  SampleTime Now() override { return now_; }
  WaitResult Pump() override { return WaitResult::Continue; }
  // A key is never coming: a wait for one ends the run.
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;
  void ToneQueued(const ToneSpan& tone) override;
  void SoundStopped(SampleTime at) override;
  void ProgramEnding() override;
  // What the console tells at the end is the error that stopped the run,
  // which the command reports in a line of its own.
  void Tell(std::string_view) override {}

  // Drops the sound file unwritten: no file is made and an old one stays
  // as it was.
  void DiscardSound();
  // Why the sound file could not be written, in one line; empty when it was.
  const std::string& SoundError() const { return soundError_; }

 private:
  SampleTime now_ = 0;
  SampleTime soundEnd_ = 0;  // when the tones queued so far have sounded
  std::unique_ptr<SoundRecording> sound_;
  std::string soundError_;
  bool ended_ = false;
};

}  // namespace cantoplex

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/Host.h"

namespace cantoplex {

class SoundRecording;

// The host of a render: no keys and no screen, a clock that moves only
// while the program waits for a tone, and, when a sound file is named,
// every sample from clock 0 until the last tone queued has sounded.
class RenderHost final : public Host {
 public:
  // Without a path the run only keeps time.
  explicit RenderHost(std::optional<std::string> soundFile = std::nullopt);
  ~RenderHost() override;

  void Attach(const Screen&, Keyboard&) override {}
  SampleTime Now() override { return now_; }
  WaitResult Pump() override { return WaitResult::Continue; }
  // A key is never coming: a wait for one ends the run.
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;
  void ToneQueued(const ToneSpan& tone) override;
  void SoundStopped(SampleTime at) override;
  void ProgramEnding() override;
  // What the console tells at the end is the error that stopped the pass,
  // which the render reports in a line of its own (ReportPassFailure).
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

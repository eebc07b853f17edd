#pragma once

#include "console/Host.h"

namespace cantoplex::fuzz {

// A host for targets that only read files: no keys ever come, the clock
// stands still and nothing is shown or heard.
class QuietHost final : public Host {
 public:
  void Attach(const Screen&, Keyboard&) override {}
  SampleTime Now() override { return 0; }
  WaitResult Pump() override { return WaitResult::Continue; }
  WaitResult Wait(WaitReason, SampleTime) override { return WaitResult::EndRequested; }
  void ToneQueued(const ToneSpan&) override {}
  void Tell(std::string_view) override {}
  void SoundStopped(SampleTime) override {}
};

}  // namespace cantoplex::fuzz
